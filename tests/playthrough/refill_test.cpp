// The refill offer when the balls run out: a paid video gives balls and play goes on; declining ends the
// level in the fail dialog; a video that fails, is skipped or never answers leaves the game playable.
#include <gtest/gtest.h>

#include "playthrough/Playthrough.h"

namespace {

using playthrough::DataFolder;
using playthrough::Game;

struct RefillCase {
    const char* name;
    const char* cash;
    // Found by GoogleTest through the argument's type; a failing case is then reported by its name
    // instead of its raw bytes.
    friend void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }
};

class Refill : public ::testing::TestWithParam<RefillCase> {};

TEST_P(Refill, APaidVideoGivesBallsAndPlayGoesOn) {
    DataFolder data;
    Game g(data, {"--cash", GetParam().cash});
    ASSERT_TRUE(g.ok());
    // Compared as a std::string because cash is a char pointer, and == on two pointers would
    // compare addresses. With cash on, the welcome gift has to be dismissed before the map can be
    // used.
    if (std::string(GetParam().cash) == "on") {
        ASSERT_TRUE(g.DismissWelcomeGift());
    }
    ASSERT_TRUE(g.PlayFromTheMap());
    ASSERT_TRUE(g.WasteUntilTheRefillOffer());
    EXPECT_EQ(g.BallCounter(), 0);
    ASSERT_TRUE(g.Press("advBtn"));
    ASSERT_TRUE(g.Until(Game::CanShoot, 10)) << "the video pays and the launcher is filled again";
    EXPECT_FALSE(g.Shows("UIGameAddBall"));
    // A counter that is not on screen counts as 0 here, so it fails the check instead of passing
    // unnoticed.
    EXPECT_GT(g.BallCounter().value_or(0), 0);
    EXPECT_TRUE(g.PlayShot()) << "and the player shoots on";
}

TEST_P(Refill, DecliningEndsTheLevelInTheFailDialog) {
    DataFolder data;
    Game g(data, {"--cash", GetParam().cash});
    ASSERT_TRUE(g.ok());
    if (std::string(GetParam().cash) == "on") {
        ASSERT_TRUE(g.DismissWelcomeGift());
    }
    ASSERT_TRUE(g.PlayFromTheMap());
    ASSERT_TRUE(g.WasteUntilTheRefillOffer());
    ASSERT_TRUE(g.Press("noneedBtn"));
    ASSERT_TRUE(g.Until([&] { return g.Button("againBtn") != nullptr; }, 5));
    // The folder is new, so 0 is the starting value; winning the first level would have saved 1.
    EXPECT_EQ(Game::SavedLevel(), 0) << "the level is not passed";
    ASSERT_TRUE(g.Press("againBtn"));
    EXPECT_TRUE(g.Until(Game::CanShoot, 5)) << "retry starts the level again";
}

// The generator turns the two cases into the test name endings cash_on and cash_off.
INSTANTIATE_TEST_SUITE_P(Cash, Refill, ::testing::Values(RefillCase{"on", "on"}, RefillCase{"off", "off"}),
                         [](const auto& info) { return std::string("cash_") + info.param.name; });

struct UnpaidCase {
    // Also becomes the ending of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    nlohmann::json settings;
    friend void PrintTo(const UnpaidCase& c, std::ostream* os) { *os << c.name; }
};

class UnpaidRefill : public ::testing::TestWithParam<UnpaidCase> {};

// The offer comes back, so the player can try again or give up; never an empty launcher with no way on.
TEST_P(UnpaidRefill, TheOfferComesBackAndItsButtonsStillWork) {
    DataFolder data;
    Game g(data, {"--cash", "off", "--sdk-settings", Game::StandInSettings(data, GetParam().settings, false)});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.PlayFromTheMap());
    ASSERT_TRUE(g.WasteUntilTheRefillOffer());
    ASSERT_TRUE(g.Press("advBtn"));
    bool rawKeySeen = false;
    ASSERT_TRUE(g.Until(
        [&] {
            // Latched on every check, because the notice may be gone again by the time the offer
            // is back; a single look afterwards could miss it.
            rawKeySeen = rawKeySeen || g.ShowsText("adErr");
            return g.Button("advBtn") != nullptr;
        },
        40))
        << "the offer is shown again";
    EXPECT_FALSE(rawKeySeen) << "the notice is written out, not its key";
    g.Seconds(1);
    EXPECT_FALSE(g.Shows("UIAdLoadingTip"));
    // Still 0, so the unpaid video gave no balls.
    EXPECT_EQ(g.BallCounter(), 0);
    ASSERT_TRUE(g.Press("noneedBtn"));
    EXPECT_TRUE(g.Until([&] { return g.Button("againBtn") != nullptr; }, 5)) << "declined: the fail dialog";
}

// The last case delays the video by 600000 ms, or 600 seconds, while the test waits only 40 for
// the offer, so the game has to give up on the video by itself to pass.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, UnpaidRefill,
    ::testing::Values(UnpaidCase{"failed", {{"videoFillRate", 0.0}}},
                      UnpaidCase{"skipped", {{"videoSkipRate", 1.0}}},
                      UnpaidCase{"never_answered", {{"delays", {{"videoLoadMs", 600000}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
