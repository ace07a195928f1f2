/*
 * Tests turning C++ records into JSON text and back. The records below list their fields with
 * macros, and PairMap supplies its own codec to show a custom saved form. Serialize writes fields
 * in the listed order; Deserialize starts from a default record, fills in what fits and logs each
 * field of the wrong type with its path, keeping the default there. Text that cannot be parsed, or
 * whose top level has the wrong type, gives no record at all. The log capture lets the tests check
 * those messages.
 */
#include "engine/json/Json.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using engine::Json;
using engine::JsonCodec;
using engine::JsonReadContext;
using engine::JsonValue;

namespace savetest {

// A string -> int map kept in insertion order and saved as parallel "keys"/"values" lists,
// the shape the player record uses; shows that a type can bring its own saved form.
struct PairMap {
    // Equality compares the pairs in order, so a round trip that reorders the entries counts as a
    // difference.
    std::vector<std::pair<std::string, int>> entries;
    bool operator==(const PairMap&) const = default;
};

// The initial values matter: a key missing from the text leaves its field at the value given here.
struct PlayerRecord {
    PairMap propData;
    PairMap levelStarRecord;
    int lv = 0;
    int preLv = 0;
    bool isFirstGame = true;
    bool isFistTX = false;
    bool operator==(const PlayerRecord&) const = default;
};
// The order of this list is the order of the keys in the output, which the byte-for-byte test
// depends on.
BB_JSON_FIELDS(PlayerRecord, propData, levelStarRecord, lv, preLv, isFirstGame, isFistTX)

struct DayRecord {
    // The tests put the 64-bit limits through these fields, and -1 shows that a refused number
    // left the default alone.
    std::int64_t lastGameTicks = -1;
    int gameDays = -1;
    std::int64_t nextSignTime = -1;
    int signDays = -1;
    bool operator==(const DayRecord&) const = default;
};
BB_JSON_FIELDS(DayRecord, lastGameTicks, gameDays, nextSignTime, signDays)

struct Item {
    std::string name;
    float weight = 1.5f;
    bool operator==(const Item&) const = default;
};
BB_JSON_FIELDS(Item, name, weight)

enum class E_Kind : int { None = -1, Bomb = 0, Laser = 1 };

struct Bag {
    Item main;
    std::vector<Item> items;
    // The default is not empty, so a test can tell a list that was kept from one that was emptied
    // or half filled.
    std::vector<int> counts{7};
    std::vector<std::string> tags;
    E_Kind kind = E_Kind::None;
    double ratio = 0.25;
    std::uint32_t flags = 3;
    bool operator==(const Bag&) const = default;
};
BB_JSON_FIELDS(Bag, main, items, counts, tags, kind, ratio, flags)

class Secretive {
public:
    Secretive() = default;
    Secretive(int a, std::string b) : mA(a), mB(std::move(b)) {}
    bool operator==(const Secretive&) const = default;

private:
    int mA = 0;
    std::string mB;
    // This form sits inside the class so that the codec can reach the private members.
    BB_JSON_FIELDS_IN_CLASS(Secretive, mA, mB)
};

} // namespace savetest

template <> struct engine::JsonCodec<savetest::PairMap> {
    // Splits the pairs into two lists where position i of one belongs to position i of the other.
    static void Write(JsonValue& out, const savetest::PairMap& map) {
        std::vector<std::string> keys;
        std::vector<int> values;
        for (const auto& [k, v] : map.entries) {
            keys.push_back(k);
            values.push_back(v);
        }
        // Makes out an empty object first, whatever it held before, so that it ends up with just
        // these two keys.
        out = JsonValue::object();
        engine::WriteJsonField(out, "keys", keys);
        engine::WriteJsonField(out, "values", values);
    }
    static bool Read(const JsonValue& in, savetest::PairMap& map, JsonReadContext& ctx) {
        // Returning false reports that the value as a whole is unusable, while problems inside the
        // two lists are recorded by ReadJsonField and do not fail the read.
        if (!in.is_object()) {
            ctx.WrongType("an object", in);
            return false;
        }
        std::vector<std::string> keys;
        std::vector<int> values;
        engine::ReadJsonField(in, "keys", keys, ctx);
        engine::ReadJsonField(in, "values", values, ctx);
        map.entries.clear();
        // Stops at the shorter list, so a key without a value is dropped: three keys and two
        // values give two pairs.
        for (std::size_t i = 0; i < std::min(keys.size(), values.size()); ++i)
            map.entries.emplace_back(keys[i], values[i]);
        return true;
    }
};

using namespace savetest;

namespace {

// The expected text has no spaces and keeps the key order of the field lists, so it also pins down
// the saved format.
constexpr const char* kSavedPlayer =
    R"({"propData":{"keys":["prop_Bomb","prop_Laser","prop_Colouring","prop_Flash"],"values":[1,2,0,0]},)"
    R"("levelStarRecord":{"keys":["star_0","star_1"],"values":[3,2]},"lv":2,"preLv":1,"isFirstGame":false,)"
    R"("isFistTX":false})";

// Builds the record that kSavedPlayer describes; isFistTX is not set because its default already
// matches.
PlayerRecord SamplePlayer() {
    PlayerRecord r;
    r.propData.entries = {{"prop_Bomb", 1}, {"prop_Laser", 2}, {"prop_Colouring", 0}, {"prop_Flash", 0}};
    r.levelStarRecord.entries = {{"star_0", 3}, {"star_1", 2}};
    r.lv = 2;
    r.preLv = 1;
    r.isFirstGame = false;
    return r;
}

} // namespace

TEST(JsonTest, WritesThePlayerRecordByteForByteAndReadsItBack) {
    EXPECT_EQ(Json::Serialize(SamplePlayer()), kSavedPlayer);
    auto back = Json::Deserialize<PlayerRecord>(kSavedPlayer, "GAMEDataSave");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, SamplePlayer());
}

TEST(JsonTest, ACustomSavedFormReadsLikeRecordFields) {
    testsupport::LogCapture log;
    auto r = Json::Deserialize<PlayerRecord>(
        R"({"propData":{"keys":["prop_Bomb","prop_Laser","extra"],"values":[4,5]},)"
        R"("levelStarRecord":{"keys":7}})",
        "GAMEDataSave");
    ASSERT_TRUE(r.has_value());
    // "extra" has no value at position 2, so it is left out.
    EXPECT_EQ(r->propData.entries,
              (std::vector<std::pair<std::string, int>>{{"prop_Bomb", 4}, {"prop_Laser", 5}}));
    EXPECT_TRUE(r->levelStarRecord.entries.empty());
    // The path runs through the custom codec, since it passes the same context on to
    // ReadJsonField.
    EXPECT_TRUE(log.Contains("JSON GAMEDataSave: levelStarRecord.keys should be a list but is number"));
}

TEST(JsonTest, CompactOutputKeepsDeclarationOrderAndShortFloats) {
    Bag bag;
    // 0.1f must come out as 0.1, the shortest text that reads back as the same float. Widening it
    // to double first would print extra digits such as 0.10000000149.
    bag.main = {"a b", 0.1f};
    bag.items = {{"x", 2.0f}, {"y", -0.3f}};
    bag.counts = {1, 2};
    bag.tags = {"\"q\"", "日本"};
    bag.kind = E_Kind::Laser;
    EXPECT_EQ(Json::Serialize(bag),
              R"({"main":{"name":"a b","weight":0.1},)"
              R"("items":[{"name":"x","weight":2.0},{"name":"y","weight":-0.3}],)"
              R"("counts":[1,2],"tags":["\"q\"","日本"],"kind":1,"ratio":0.25,"flags":3})");
}

TEST(JsonTest, NestedRecordsListsAndPrivateFieldsRoundTrip) {
    Bag bag;
    bag.main = {"main", 3.25f};
    bag.items = {{"first", 0.1f}, {"", 1e-7f}, {"third", -123456.78f}};
    // An empty list must come back empty and not turn into the default {7}.
    bag.counts = {};
    bag.tags = {"", "with,comma", "new\nline"};
    bag.kind = E_Kind::Bomb;
    bag.ratio = 1.0 / 3.0;
    // Larger than the biggest int, 2147483647, so it survives only if it is handled as unsigned.
    bag.flags = 4000000000u;
    auto back = Json::Deserialize<Bag>(Json::Serialize(bag));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, bag);

    Secretive s(42, "hidden");
    EXPECT_EQ(Json::Serialize(s), R"({"mA":42,"mB":"hidden"})");
    EXPECT_EQ(Json::Deserialize<Secretive>(Json::Serialize(s)), s);
}

TEST(JsonTest, Int64RoundTripsExactlyBeyondDoublePrecision) {
    // A double holds whole numbers exactly only up to 2^53, about 9.0e15. The first two values lie
    // above that and would lose their last digits if they went through a double; the limits check
    // both ends of the range.
    const std::vector<std::int64_t> values = {637000000000000001LL,
                                              638512345678901237LL,
                                              std::numeric_limits<std::int64_t>::max(),
                                              std::numeric_limits<std::int64_t>::min(),
                                              -1,
                                              0};
    for (std::int64_t v : values) {
        DayRecord r;
        r.lastGameTicks = v;
        r.nextSignTime = v;
        const std::string text = Json::Serialize(r);
        EXPECT_THAT(text, testing::HasSubstr("\"lastGameTicks\":" + std::to_string(v) + ","));
        auto back = Json::Deserialize<DayRecord>(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(back->lastGameTicks, v);
        EXPECT_EQ(back->nextSignTime, v);
    }
    // A whole number written in exponent form is accepted exactly.
    auto exp = Json::Deserialize<DayRecord>(R"({"lastGameTicks":6.4e17})");
    ASSERT_TRUE(exp.has_value());
    EXPECT_EQ(exp->lastGameTicks, 640000000000000000LL);
}

TEST(JsonTest, MissingFieldsKeepDefaultsAndUnknownKeysAreIgnored) {
    auto r = Json::Deserialize<PlayerRecord>(R"({"lv":5,"future":{"x":[1,2]},"isFistTX":true})");
    ASSERT_TRUE(r.has_value());
    PlayerRecord expected;
    expected.lv = 5;
    expected.isFistTX = true;
    EXPECT_EQ(*r, expected);
    // An empty object is a valid record with every field at its default, unlike empty text, which
    // gives no record.
    EXPECT_EQ(Json::Deserialize<PlayerRecord>("{}"), PlayerRecord{});
}

TEST(JsonTest, WrongTypesKeepTheDefaultOfThatFieldOnly) {
    struct Case {
        const char* text;
        Bag expected;
    };
    Bag defaults;
    Bag withName = defaults;
    withName.main.name = "ok";
    Bag withRatio = defaults;
    withRatio.ratio = 2.0;
    // Each case breaks one or more fields and lists the record that should result. In the second,
    // the bad weight leaves the good name in place, because nested records are also read field by
    // field. A list is all or nothing when an element cannot be read: [1,"2",3] leaves {7}, not
    // {1,3}.
    const Case cases[] = {
        {R"({"main":{"name":7,"weight":"heavy"}})", defaults},
        {R"({"main":{"name":"ok","weight":null}})", withName},
        {R"({"counts":[1,"2",3]})", defaults}, // one bad element keeps the whole default list
        {R"({"counts":{"0":1}})", defaults},
        {R"({"items":[{"name":"a"},5]})", defaults},
        {R"({"kind":"Bomb","ratio":2})", withRatio}, // integer text is a fine double
        {R"({"flags":-1})", defaults},               // negative into unsigned
        {R"({"flags":1.5})", defaults},              // fractional into integer
        {R"({"main":[],"tags":"a"})", defaults},
        {R"({"main":{"weight":1e300}})", defaults}, // beyond float range
    };
    // A wrong field type never fails the whole read, so each case must still return a record.
    for (const Case& c : cases) {
        auto got = Json::Deserialize<Bag>(c.text, "case");
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(*got, c.expected) << c.text;
    }
}

TEST(JsonTest, IntegerRangeIsCheckedPerFieldType) {
    // 4294967296 is 2^32 and would become 0 if cut down to 32 bits; -2147483648 is the lowest int
    // and still fits. 9223372036854775808 is one more than the int64 maximum, and 9.3e18 exceeds
    // it in exponent form, so both 64-bit fields keep -1.
    auto r = Json::Deserialize<DayRecord>(R"({"gameDays":4294967296,"signDays":-2147483648,)"
                                          R"("nextSignTime":9223372036854775808,"lastGameTicks":9.3e18})");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->gameDays, -1);
    EXPECT_EQ(r->signDays, std::numeric_limits<int>::min());
    EXPECT_EQ(r->nextSignTime, -1);
    EXPECT_EQ(r->lastGameTicks, -1);
}

TEST(JsonTest, BadTextGivesNoRecordAndOneLogLine) {
    // The list mixes broken syntax, trailing text and valid JSON that is not an object; all end
    // the same way, with no record and one log line naming the source.
    for (const char* text :
         {"", "   ", "{", "{\"lv\":}", "secret-token", "{\"lv\":1} x", "[1,2]", "42", "null",
          // A number no double holds: the parser throws a range error rather than a syntax one.
          "{\"lv\":1e400}", "{\"a\":[-1e999]}"}) {
        // A fresh capture for each text, so the count of 1 belongs to that text alone.
        testsupport::LogCapture log;
        EXPECT_FALSE(Json::Deserialize<PlayerRecord>(text, "GAMEDataSave").has_value()) << '"' << text << '"';
        EXPECT_EQ(log.Size(), 1u) << text;
        EXPECT_EQ(log.Count("GAMEDataSave"), 1) << text;
        EXPECT_FALSE(log.Contains("secret")) << "the text itself is never logged";
    }
}

TEST(JsonTest, ReadProblemsAreCountedWithTheirPath) {
    JsonReadContext ctx("test");
    Bag bag;
    auto value = JsonValue::parse(R"({"items":[{"name":"a"},{"name":3}],"ratio":"x"})");
    testsupport::LogCapture log;
    // Read returns true in spite of two bad fields: the value is an object, so the record is
    // usable, and the problems are counted in the context.
    EXPECT_TRUE(JsonCodec<Bag>::Read(value, bag, ctx));
    EXPECT_EQ(ctx.problemCount(), 2);
    EXPECT_TRUE(log.Contains("JSON test: items[1].name should be a string but is number"));
    EXPECT_TRUE(log.Contains("JSON test: ratio should be a number but is string"));
    Bag expected;
    expected.items = {{"a", 1.5f}, {"", 1.5f}}; // the element is kept, only its bad field defaults
    EXPECT_EQ(bag, expected);
}

TEST(JsonTest, TopLevelListsAndScalarsWork) {
    const std::vector<int> list = {3, 1, 2};
    EXPECT_EQ(Json::Serialize(list), "[3,1,2]");
    EXPECT_EQ(Json::Deserialize<std::vector<int>>("[3,1,2]"), list);
    // At the top level there is no enclosing field to fall back to, so an object where a list is
    // expected gives no value.
    EXPECT_FALSE(Json::Deserialize<std::vector<int>>("{\"a\":1}").has_value());
    EXPECT_EQ(Json::Deserialize<std::string>("\"x\""), std::string("x"));
}

TEST(JsonTest, InvalidUtf8IsReplacedInsteadOfFailing) {
    // The explicit length of 3 takes in the 0xFF byte, which can never appear in UTF-8. The output
    // holds EF BF BD in its place, the encoding of the replacement character U+FFFD, so the text
    // stays valid JSON.
    Item item{std::string("ab\xff", 3), 1.0f};
    const std::string text = Json::Serialize(item);
    EXPECT_EQ(text, "{\"name\":\"ab\xEF\xBF\xBD\",\"weight\":1.0}");
    EXPECT_TRUE(Json::Deserialize<Item>(text).has_value());
}

TEST(JsonTest, FloatValuesRoundTripExactly) {
    // The values include the largest float and the smallest normal one, plus 16777217, which a
    // float cannot hold and which is already 16777216 before it is written.
    for (float f : {0.1f, 1.0f / 3.0f, 16777217.0f, -0.0f, 3.4028235e38f, 1.17549435e-38f}) {
        auto back = Json::Deserialize<Item>(Json::Serialize(Item{"f", f}));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->weight, f);
    }
}

TEST(JsonTest, TextNestedDeeperThanTheLimitIsRefusedWhateverItHolds) {
    // Builds depth opening pieces followed by as many closing ones: a depth of 2 with brackets
    // gives [[]].
    const auto nested = [](int depth, std::string_view open, std::string_view close) {
        std::string s;
        for (int i = 0; i < depth; ++i)
            s += open;
        for (int i = 0; i < depth; ++i)
            s += close;
        return s;
    };
    // The limit itself is still accepted; one level more is refused.
    EXPECT_TRUE(engine::Json::Parse(nested(engine::Json::kMaxDepth, "[", "]")).has_value());
    EXPECT_FALSE(engine::Json::Parse(nested(engine::Json::kMaxDepth + 1, "[", "]")).has_value());
    // Objects count towards the depth just as lists do.
    EXPECT_FALSE(engine::Json::Parse(nested(70000, "{\"a\":", "}")).has_value());
    // Brackets inside strings, escaped quotes included, are text, not depth.
    const std::string quoted = "[\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"]";
    // Only the outer bracket counts here, so the depth is 1 despite 1000 brackets inside the
    // string. The escaped quote must not end the string, or the 500 braces after it would be
    // counted.
    EXPECT_TRUE(engine::Json::DepthWithin(quoted));
    EXPECT_TRUE(engine::Json::Parse(quoted).has_value());
}
