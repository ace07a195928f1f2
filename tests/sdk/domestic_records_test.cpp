// The domestic service's records read from good and bad texts, and money texts made from fen.
#include "sdk/domestic/DomesticRecords.h"

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/domestic/WeChatDataManager.h"

using namespace QevNative::Ads;

namespace {

// The two totals are compared only when ok is true; in the refused rows they are mere fillers.
struct CoinsCase {
    const char* name;
    const char* json;
    bool ok;
    int totalNumber;
    int totalAmount;
};

class CoinsFromText : public ::testing::TestWithParam<CoinsCase> {};

TEST_P(CoinsFromText, GivesTheRecordOrNone) {
    const CoinsCase& c = GetParam();
    std::optional<CoinsChangeData> got;
    // The result is assigned inside the macro so that a throwing parser fails its row by name. Bad
    // text has to be reported as an empty optional.
    EXPECT_NO_THROW(got = ParseCoinsChangeData(c.json));
    // ASSERT ends the row here on a mismatch, before the lines below could read through an empty
    // optional.
    ASSERT_EQ(got.has_value(), c.ok);
    if (c.ok) {
        EXPECT_EQ(got->totalNumber, c.totalNumber);
        EXPECT_EQ(got->totalAmount, c.totalAmount);
    }
}

// A missing or null field keeps its default of 0. A field of the wrong type, a fraction, a
// negative balance or a number too large for an int refuses the whole record: 99999999999 is above
// 2147483647. The last row is cut short because its closing brace is missing.
INSTANTIATE_TEST_SUITE_P(
    Table, CoinsFromText,
    ::testing::Values(
        CoinsCase{"full",
                  R"({"actionType":1,"number":500,"amount":5,"totalNumber":1500,"totalAmount":15,"tips":""})",
                  true, 1500, 15},
        CoinsCase{"missing_fields_keep_defaults", R"({"totalAmount":250})", true, 0, 250},
        CoinsCase{"null_field_is_missing", R"({"totalAmount":null,"totalNumber":7})", true, 7, 0},
        CoinsCase{"empty_object", "{}", true, 0, 0},
        CoinsCase{"fractional_amount", R"({"totalAmount":1.5})", false, 0, 0},
        CoinsCase{"amount_as_text", R"({"amount":"5"})", false, 0, 0},
        CoinsCase{"negative_balance", R"({"totalAmount":-1})", false, 0, 0},
        CoinsCase{"huge_amount", R"({"totalAmount":99999999999})", false, 0, 0},
        CoinsCase{"flag_as_number", R"({"isMulti":1})", false, 0, 0},
        CoinsCase{"tips_as_number", R"({"tips":3})", false, 0, 0}, CoinsCase{"a_list", "[1,2]", false, 0, 0},
        CoinsCase{"not_json", "total=5", false, 0, 0}, CoinsCase{"empty_text", "", false, 0, 0},
        CoinsCase{"cut_short", R"({"totalAmount":5)", false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DomesticRecords, ListsReadEveryEntryAndABadEntryFailsTheWhole) {
    auto options = ParseWithDrawMissionData(
        R"({"datas":[{"curMoney":30,"itemType":2,"remainTimes":3},{"curMoney":50,"itemType":1,"remainTimes":0}]})");
    ASSERT_TRUE(options);
    ASSERT_EQ(options->datas.size(), 2u);
    EXPECT_EQ(options->datas[1].curMoney, 50);
    EXPECT_EQ(options->datas[1].remainTimes, 0);

    // The first entry is good, yet nothing is returned: a partly read list would look like a
    // complete one.
    EXPECT_FALSE(ParseWithDrawMissionData(R"({"datas":[{"curMoney":30},{"curMoney":0.5}]})"));
    EXPECT_FALSE(ParseWithDrawMissionData(R"({"datas":{"curMoney":30}})"));
    EXPECT_FALSE(ParseWithDrawMissionData(R"({"datas":[3]})"));
    EXPECT_FALSE(ParseTxRecordMissionData(R"({"data":[{"money":"100"}]})"));
    auto history = ParseTxRecordMissionData(R"({"data":[{"money":100,"date":"2022.3.25","state":"ok"}]})");
    ASSERT_TRUE(history);
    EXPECT_EQ(history->data.at(0).money, 100);
}

// Each record is written out, read back and compared with itself. An empty optional never equals a
// value, so a failed parse fails the comparison too. Fields are given values other than their
// defaults, since a dropped field that held its default would go unnoticed.
TEST(DomesticRecords, EveryRecordSurvivesItsOwnText) {
    CoinsChangeData c;
    c.actionType = 1;
    c.number = 500;
    c.totalAmount = 1234;
    c.isMulti = true;
    c.tips = "好";
    EXPECT_EQ(ParseCoinsChangeData(ToJson(c)), c);

    // The innermost values are filled in by position, so reordering the members of a record
    // changes what these lines mean.
    TxRecordMissionData tx{{{"wx", 50, "2022.3.25", "已经支付"}}};
    EXPECT_EQ(ParseTxRecordMissionData(ToJson(tx)), tx);

    WithDrawMissionData wd{{{30, 2000, 1, 6, 2, 3, 3000}}};
    EXPECT_EQ(ParseWithDrawMissionData(ToJson(wd)), wd);

    ApkInfoListData apps{{{"Sea", "AAAA", 1}}};
    EXPECT_EQ(ParseApkInfoListData(ToJson(apps)), apps);

    WeChatData w;
    w.IssiginweChat = true;
    w.iconURL = "standin://head/Mei";
    w.wechatname = "Mei";
    w.withDrawRecordList = {{"2022.3.25", 100}};
    EXPECT_EQ(ParseWeChatData(ToJson(w)), w);
}

struct ApkCase {
    const char* text;
    bool made;
    const char* name;
    const char* icon;
    int state;
};

// The text is split at underscores into name, icon and state. Parts left out stay empty or 0, and
// parts after the third are ignored. The state has to be a number as a whole, so "1x" gives 0 and
// not 1. Only an empty text makes no record; "__" makes one with an empty name and icon.
TEST(DomesticRecords, ApkInfoFromItsUnderscoreText) {
    const ApkCase cases[] = {
        {"", false, "", "", 0},
        {"Sea", true, "Sea", "", 0},
        {"Sea_AAAA", true, "Sea", "AAAA", 0},
        {"Sea_AAAA_1", true, "Sea", "AAAA", 1},
        {"Sea_AAAA_x", true, "Sea", "AAAA", 0},
        {"Sea_AAAA_1x", true, "Sea", "AAAA", 0},
        {"Sea_AAAA_2_extra_more", true, "Sea", "AAAA", 2},
        {"__", true, "", "", 0},
    };
    for (const ApkCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = ApkInfoData::CreateFromString(c.text);
        ASSERT_EQ(got.has_value(), c.made);
        // The assertion above has already matched this against the table, so an empty result here
        // is the expected one.
        if (!got)
            continue;
        EXPECT_EQ(got->appName, c.name);
        EXPECT_EQ(got->iconData, c.icon);
        EXPECT_EQ(got->state, c.state);
    }
}

// Rounding goes to the nearest and halves go away from zero: 95 fen with one decimal is 1.0, -95
// is -1.0, and 94 is 0.9. A negative amount that rounds to zero loses its sign, so -4 gives 0.0.
// INT64_MIN is listed because its positive counterpart does not fit in 64 bits and a plain
// negation would overflow.
TEST(MoneyText, FenAreShownExactly) {
    struct Case {
        int64_t fen;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 2, "0.00"},
        {5, 2, "0.05"},
        {150, 2, "1.50"},
        {12345, 2, "123.45"},
        {-5, 2, "-0.05"},
        {-150, 2, "-1.50"},
        {99, 1, "1.0"},
        {94, 1, "0.9"},
        {95, 1, "1.0"},
        {-95, 1, "-1.0"},
        {150, 0, "2"},
        {149, 0, "1"},
        {-4, 1, "0.0"},
        {INT64_MAX, 2, "92233720368547758.07"},
        {INT64_MIN, 2, "-92233720368547758.08"},
        {7, 9, "0.07"}, // an unknown number of places is two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        EXPECT_EQ(FenText(c.fen, c.decimals), c.text);
    }
    // The letter f counts in either case, and an empty format falls back to two places.
    EXPECT_EQ(DecimalsOf("f2"), 2);
    EXPECT_EQ(DecimalsOf("F1"), 1);
    EXPECT_EQ(DecimalsOf("f0"), 0);
    EXPECT_EQ(DecimalsOf("n2"), 2);
    EXPECT_EQ(DecimalsOf(""), 2);
}

TEST(WeChatDataManager, SavedProfileComesBackFieldForField) {
    // A store in memory keeps the test away from saved preferences. It is set process-wide, so the
    // end of the test has to take it out again.
    auto store = std::make_shared<engine::MemoryPreferenceStore>();
    engine::PlayerPrefs::SetStore(store);
    auto& m = QevNative::RedPacket::WeChatDataManager::Instance();
    m.weChatData.IssiginweChat = true;
    m.weChatData.iconURL = "standin://head/Mei";
    m.weChatData.wechatname = "Mei";
    m.weChatData.usercoins = 12;
    m.weChatData.usernumber = 3;
    m.weChatData.withDrawRecordList = {{"2022.3.25", 30}};
    const auto saved = m.weChatData;
    m.SaveData();
    // Emptied before loading; otherwise the comparison would hold even if LoadData did nothing.
    m.weChatData = {};
    m.LoadData();
    EXPECT_EQ(m.weChatData, saved);

    // A stored text that cannot be read leaves the profile as it is.
    engine::PlayerPrefs::SetString(QevNative::RedPacket::WeChatDataManager::kPrefKey, "[not a record");
    m.LoadData();
    EXPECT_EQ(m.weChatData, saved);
    engine::PlayerPrefs::SetStore(nullptr);
}

} // namespace
