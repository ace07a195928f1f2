/*
 * Checks the functions that stand between raw SDK data and the game: parsing numbers and rates,
 * classifying rewards, checking texts, reading picture files and parsing the game configuration.
 * Bad input is expected to come back as an empty result, false, a fallback or a default. The last
 * test covers the list of reward handlers, where the order of registration and the life of an
 * owner decide who gets an outcome. No SDK is started; the picture tests work on real files in a
 * directory of their own.
 */
#include "SdkTestSupport.h"

#include "sdk/oversea/GameConfigParam.h"
#include "sdk/oversea/RewardHandlers.h"
#include "sdk/oversea/SdkInput.h"

#include <cmath>
#include <fstream>

#include <sys/stat.h>

using namespace OverSeaSDK;

TEST(SdkInputTest, ParseNumberAcceptsOnlyPlainDecimals) {
    // An empty optional means refused. Spaces around a number are accepted but not inside it, and
    // the whole text has to be used up, so "12abc" does not count as 12. "1e999" is written
    // correctly but too large for a double.
    const std::vector<std::pair<const char*, std::optional<double>>> cases = {
        {"1500", 1500}, {" 0.15 ", 0.15}, {"-2", -2},  {"+3", 3},   {"1e3", 1000},
        {".5", 0.5},    {"5.", 5},        {"", {}},    {"  ", {}},  {"Rp1800", {}},
        {"1,000", {}},  {"12abc", {}},    {"nan", {}}, {"inf", {}}, {"1e999", {}},
        {"0x10", {}},   {"--1", {}},      {"1e", {}},  {".", {}},   {"1 2", {}},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(ParseNumber(text), want) << "'" << text << "'";
    // 65 digits would still fit a double, at about 1.1e64, so it is the length of the text that is
    // refused here.
    EXPECT_EQ(ParseNumber(std::string(65, '1')), std::nullopt);
}

TEST(SdkInputTest, RateKeepsTheLastGoodValue) {
    EXPECT_DOUBLE_EQ(ParseRate("12.5", 100), 12.5);
    // Zero and negative numbers parse well but make no usable rate, so they too give back the
    // previous value, 100.
    for (const char* bad : {"", "abc", "0", "-3", "1e999"})
        EXPECT_DOUBLE_EQ(ParseRate(bad, 100), 100) << bad;
}

TEST(SdkInputTest, RewardOutcomes) {
    struct Case {
        const char* amount;
        const char* money;
        double revenue;
        E_RewardOutcome want;
    };
    // When money is given, both texts must be numbers and the amount decides: "-2" means no
    // reward, and other negative amounts a failure. When money is empty, the revenue decides
    // instead: 0.012 is Completed, -2 is NoReward and -1 is Failed, whatever the amount says. NaN
    // counts as a failure.
    const std::vector<Case> cases = {
        {"1500", "0.15", 0.01, E_RewardOutcome::CashPaid}, {"-2", "0.2", 2.1, E_RewardOutcome::NoReward},
        {"-1", "0.2", 2.1, E_RewardOutcome::Failed},       {"abc", "0.2", 2.1, E_RewardOutcome::Failed},
        {"100", "abc", 2.1, E_RewardOutcome::Failed},      {"-7", "0.2", 2.1, E_RewardOutcome::Failed},
        {"0", "", 0.012, E_RewardOutcome::Completed},      {"x", "", -2, E_RewardOutcome::NoReward},
        {"1500", "", -1, E_RewardOutcome::Failed},         {"", "", std::nan(""), E_RewardOutcome::Failed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyReward(c.amount, c.money, c.revenue), c.want) << c.amount << "|" << c.money;
    }
    // Completed counts as rewarded although it carries no money text.
    EXPECT_TRUE(IsRewarded(E_RewardOutcome::CashPaid));
    EXPECT_TRUE(IsRewarded(E_RewardOutcome::Completed));
    EXPECT_FALSE(IsRewarded(E_RewardOutcome::NoReward));
    EXPECT_FALSE(IsRewarded(E_RewardOutcome::Failed));
}

TEST(SdkInputTest, SaneTexts) {
    EXPECT_TRUE(IsSaneText("Rp 1.800"));
    // Text outside ASCII and a line break are accepted, while other control characters such as
    // \x01 are not.
    EXPECT_TRUE(IsSaneText("提现成功\nok"));
    EXPECT_TRUE(IsSaneText(""));
    EXPECT_FALSE(IsSaneText("a\x01"));
    EXPECT_FALSE(IsSaneText("\xff"));
    // These are the first two of the three bytes of the first Chinese character above, as a cut in
    // the middle of a text would leave them.
    EXPECT_FALSE(IsSaneText("\xe6\x8f"));     // cut sequence
    EXPECT_FALSE(IsSaneText("\xc0\xaf"));     // overlong
    EXPECT_FALSE(IsSaneText("\xed\xa0\x80")); // surrogate
    // The limit is the second argument: 11 characters against a limit of 10.
    EXPECT_FALSE(IsSaneText(std::string(11, 'a'), 10));
}

namespace {
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override { dir = sdktest::FreshDir("picture"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so the file is closed and complete before its path is
        // returned.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    std::filesystem::path dir;
    // The eight-byte PNG signature followed by four bytes that are no image data, 12 bytes in all.
    // That is enough because only the start of the file is checked, not whether it decodes.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "rest";
};

TEST_F(PictureTest, ReadsALocalPngOrJpeg) {
    auto path = Write("logo.png", png);
    auto bytes = ReadPictureFile(path);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), png.size());
    EXPECT_TRUE(ReadPictureFile("file://" + path).has_value());
    EXPECT_TRUE(ReadPictureFile(Write("logo.jpg", "\xff\xd8\xff\xe0jpeg")).has_value());
}

TEST_F(PictureTest, RefusesAnythingElse) {
    auto good = Write("logo.png", png);
    // The link points to a good picture, so it can only be refused for being a link.
    std::filesystem::create_symlink(good, dir / "link.png");
    ::mkfifo((dir / "pipe.png").c_str(), 0600); // must be refused without blocking
    std::filesystem::create_directories(dir / "folder.png");
    // The file's name does not help: the script ends in .png but lacks a picture's first bytes. In
    // the last case the path names a good file up to the zero byte, and a C file call would stop
    // there and open it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty"},
        {"logo.png", "relative"},
        {(dir / "missing.png").string(), "missing"},
        {(dir / "link.png").string(), "a link"},
        {(dir / "pipe.png").string(), "a pipe"},
        {(dir / "folder.png").string(), "a folder"},
        {Write("script.png", "#!/bin/sh\necho hi\n"), "not a picture"},
        {Write("empty.png", ""), "empty file"},
        {good + std::string("\0x", 2), "embedded NUL"},
    };
    for (const auto& [path, why] : cases)
        EXPECT_FALSE(ReadPictureFile(path).has_value()) << why;
    // The cap is one byte below the file's size, 11 against 12.
    EXPECT_FALSE(ReadPictureFile(good, png.size() - 1).has_value()) << "over the size cap";
    // Reading never changes the file.
    EXPECT_EQ(std::filesystem::file_size(good), png.size());
}

TEST(GameConfigParamTest, ParsesDefensively) {
    auto full = GameConfigParam::Parse(R"({"hall_redPacket_interval":5,"game_video_time_limit":9,
        "game_video_synthesisTimes_limit":2,"isShowFullScreen":true,"passLv_video_time_limit":3,
        "isShowFullScree_gameRedPacket":false,"unknown":1})");
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->hall_redPacket_interval, 5);
    EXPECT_EQ(full->game_video_time_limit, 9);
    EXPECT_EQ(full->game_video_synthesisTimes_limit, 2);
    EXPECT_TRUE(full->isShowFullScreen);
    EXPECT_EQ(full->passLv_video_time_limit, 3);
    EXPECT_FALSE(full->isShowFullScree_gameRedPacket);

    // A value of the wrong type costs only that field, which keeps its default; the rest of the
    // record is still usable.
    auto wrongTypes = GameConfigParam::Parse(R"({"hall_redPacket_interval":"x","isShowFullScreen":1})");
    ASSERT_TRUE(wrongTypes.has_value());
    EXPECT_EQ(wrongTypes->hall_redPacket_interval, 30);
    EXPECT_FALSE(wrongTypes->isShowFullScreen);
    // A negative interval is raised to 0, but a number too large for an int is not cut down: it
    // falls back to the default of 30.
    EXPECT_EQ(GameConfigParam::Parse(R"({"hall_redPacket_interval":-5})")->hall_redPacket_interval, 0);
    EXPECT_EQ(GameConfigParam::Parse(R"({"hall_redPacket_interval":1e12})")->hall_redPacket_interval, 30);

    for (std::string bad : {"", "{", "[]", "42", "null"})
        EXPECT_FALSE(GameConfigParam::Parse(bad)) << bad;
    // 71680 spaces and then a valid empty object. Only the size can be the reason for refusing it.
    std::string oversized(70 * 1024, ' ');
    oversized += "{}";
    EXPECT_FALSE(GameConfigParam::Parse(oversized));
}

TEST(RewardHandlersTest, ADeadRelayStillTakesItsOutcome) {
    RewardHandlers handlers;
    std::vector<std::string> got;
    auto owner = std::make_shared<int>(0);
    // A relay answers one outcome only, and this one also depends on its owner, which is destroyed
    // before the first dispatch.
    handlers.AddOneShot(
        [&](bool, const std::string& a, const std::string&, double) { got.push_back("A" + a); }, owner);
    handlers.AddOneShot(
        [&](bool, const std::string& a, const std::string&, double) { got.push_back("B" + a); });
    handlers.Add([&](const std::string& a, const std::string&, double) { got.push_back("L" + a); });
    owner.reset();
    // The first outcome belongs to A, whose owner is gone: it is used up without a call, and only
    // L runs. If A were skipped instead, B would be paid for A's request. The second outcome goes
    // to B and the third finds no relay, so L runs alone.
    handlers.Dispatch("1", "m", 0);
    handlers.Dispatch("2", "m", 0);
    handlers.Dispatch("3", "m", 0);
    // The lasting handler was registered after the relays, so it runs after them.
    EXPECT_EQ(got, (std::vector<std::string>{"L1", "B2", "L2", "L3"}));
    EXPECT_EQ(handlers.PendingOneShots(), 0u);
    EXPECT_EQ(handlers.LastingCount(), 1u);
}

} // namespace
