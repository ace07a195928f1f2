// The cash side as a player meets it, from the start of the game with the SDK stand-in: the balance in
// the top bar, the welcome gift's reward flying into it, the withdraw button opening the SDK's cash
// page, the one-time first-withdrawal guide, and nothing of it with cash rewards off.
#include <gtest/gtest.h>

#include "playthrough/Playthrough.h"
#include "redpacket/UIRBFlyItem.h"

namespace {

using playthrough::DataFolder;
using playthrough::Game;

// Adds up inFlight() over the fly items found in the world. With no fly item at all the sum is 0,
// so a wait for 0 also ends once the items are gone.
int CoinsInFlight(Game& g) {
    int n = 0;
    for (UIRBFlyItem* fly : g.world().FindComponents<UIRBFlyItem>(false))
        n += fly->inFlight();
    return n;
}

// Opens the welcome gift's video and waits for its reward dialog, claims it once it can be claimed.
bool ClaimTheWelcomeGift(Game& g) {
    // Both parts are needed: the timed gift further down also has a button named BtnAd, and the
    // dialog's name ties this one to the welcome gift. The wait is as long as loading takes
    // because callers come here straight after the start.
    if (!g.Until([&] { return g.Button("BtnAd") != nullptr && g.Shows("UINewHandGift"); }, Game::kLoadingSeconds))
        return false;
    g.Press("BtnAd");
    // The reward can't be claimed until the video has run, hence the long wait. A timeout returns
    // false and nothing is claimed.
    if (!g.Until([&] { return g.Button("getBtn") != nullptr; }, 12))
        return false;
    // Returns once the button is pressed, while the reward is still on its way. Callers wait for
    // the balance text themselves.
    return g.Press("getBtn");
}

TEST(Cash, TheBalanceShowsInTheTopBarOfTheMapAndOfALevel) {
    DataFolder data;
    Game g(data, {"--cash", "on"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.DismissWelcomeGift());
    EXPECT_TRUE(g.Until([&] { return g.ShowsText("0≈Rp 0.00"); }, 3)) << "coins ≈ unit money, on the map";
    EXPECT_TRUE(g.Shows("RpInfoRoot"));
    ASSERT_TRUE(g.PlayFromTheMap());
    EXPECT_TRUE(g.Until([&] { return g.ShowsText("0≈Rp 0.00"); }, 3)) << "and in the level";
}

TEST(Cash, TheClaimedRewardFliesIntoTheBalanceWhichRisesByWhatWasPaid) {
    DataFolder data;
    Game g(data, {"--cash", "on"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(ClaimTheWelcomeGift(g));
    // Has to come before the balance checks: it catches the moment when coins are in the air and
    // the next line can still find the old balance.
    EXPECT_TRUE(g.Until([&] { return CoinsInFlight(g) >= 8; }, 1)) << "coins fly";
    EXPECT_FALSE(g.ShowsText("1500≈Rp 0.15")) << "the balance rises as they land, not before";
    EXPECT_TRUE(g.Until([&] { return g.ShowsText("1500≈Rp 0.15"); }, 3)) << "the stand-in's paid 1500 and 0.15";
    EXPECT_TRUE(g.ShowsText("+1500")) << "the gain rises above the panel";
    EXPECT_TRUE(g.Until([&] { return CoinsInFlight(g) == 0; }, 2));
}

TEST(Cash, TheWithdrawButtonOpensTheSdksCashPage) {
    DataFolder data;
    Game g(data, {"--cash", "on"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.DismissWelcomeGift());
    ASSERT_TRUE(g.Until([&] { return g.Button("btnWithdraw") != nullptr; }, 2));
    ASSERT_TRUE(g.Press("btnWithdraw"));
    EXPECT_TRUE(g.Until([&] { return g.ShowsText("Cash-out page"); }, 1));
    EXPECT_TRUE(g.ShowsText("A test page")) << "a page, not an advert, stands in for the SDK's";
    EXPECT_FALSE(g.ShowsText("A test advert"));
    EXPECT_TRUE(g.Until([&] { return !g.ShowsText("Cash-out page"); }, 3)) << "and it closes again";
}

// A label reading just that ("0≈Rp 0.00", not "3000≈Rp 0.00").
bool ShowsExactly(Game& g, const std::string& text) {
    // Compares whole labels. ShowsText also accepts a part of a label, and "3000≈Rp 0.00" ends in
    // "0≈Rp 0.00", so it would pass with 3000 coins left over.
    const auto texts = g.Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(Cash, TheFirstWithdrawalGuideShowsOnceWhenTheBalanceReachesTheThreshold) {
    // Declared outside the inner block so that both games use the same folder. The first game is
    // destroyed at the end of that block, before the second one opens the data.
    DataFolder data;
    {
        // One reward pays 0.15, so a threshold of 0.3 takes two: 0.15 after the welcome gift stays
        // below it, 0.15 + 0.15 = 0.30 reaches it.
        Game g(data, {"--cash", "on", "--sdk-settings", Game::StandInSettings(data, {{"withdrawThreshold", 0.3}})});
        ASSERT_TRUE(g.ok());
        ASSERT_TRUE(ClaimTheWelcomeGift(g));
        // An absence can't be waited for, so the game runs on for a fixed time in which the guide
        // could have opened.
        g.Seconds(3);
        EXPECT_FALSE(g.Shows("FirstWithdrawGuide")) << "0.15 of 0.30";
        // The timed gift pays the rest.
        ASSERT_TRUE(g.Until([&] { return g.Button("btnRBAd") != nullptr; }, 2));
        ASSERT_TRUE(g.Press("btnRBAd"));
        ASSERT_TRUE(g.Until([&] { return g.Button("BtnAd") != nullptr; }, 2));
        ASSERT_TRUE(g.Press("BtnAd"));
        ASSERT_TRUE(g.Until([&] { return g.Button("getBtn") != nullptr; }, 12));
        EXPECT_FALSE(g.Shows("FirstWithdrawGuide")) << "it waits for the reward to be claimed";
        ASSERT_TRUE(g.Press("getBtn"));
        ASSERT_TRUE(g.Until([&] { return g.Button("btnTX") != nullptr; }, 2)) << "threshold reached: the guide";
        EXPECT_TRUE(g.ShowsText("Rp0.30"));
        ASSERT_TRUE(g.Press("btnTX"));
        EXPECT_TRUE(g.Until([&] { return g.ShowsText("Cash-out page"); }, 1));
        EXPECT_TRUE(g.Until([&] { return !g.Shows("FirstWithdrawGuide"); }, 2));
        ASSERT_TRUE(g.Until([&] { return !g.ShowsText("Cash-out page"); }, 3));
        EXPECT_TRUE(g.Until([&] { return ShowsExactly(g, "0≈Rp 0.00"); }, 2))
            << "the stand-in paid out when its page closed, the coins with the money";
    }
    // Next start: the stand-in kept the account (nothing left after the payout); one reward reaches
    // the new threshold, yet the guide has done its work.
    Game again(data, {"--cash", "on", "--sdk-settings", Game::StandInSettings(data, {{"withdrawThreshold", 0.15}})});
    ASSERT_TRUE(again.ok());
    // Checked before the claim, so that the 1500 seen afterwards is this run's reward alone and
    // exactly meets the threshold of 0.15. Without that, the missing guide would prove nothing.
    EXPECT_TRUE(again.Until([&] { return ShowsExactly(again, "0≈Rp 0.00"); }, Game::kLoadingSeconds));
    ASSERT_TRUE(ClaimTheWelcomeGift(again));
    ASSERT_TRUE(again.Until([&] { return again.ShowsText("1500≈Rp 0.15"); }, 4));
    again.Seconds(2);
    EXPECT_FALSE(again.Shows("FirstWithdrawGuide"));
}

TEST(Cash, TheBalanceIsKeptAcrossARestart) {
    DataFolder data;
    {
        Game g(data, {"--cash", "on"});
        ASSERT_TRUE(g.ok());
        ASSERT_TRUE(ClaimTheWelcomeGift(g));
        // The reward must have landed before the block ends and the game closes. The second run
        // claims nothing, so its 1500 can come from the kept account alone.
        ASSERT_TRUE(g.Until([&] { return g.ShowsText("1500≈Rp 0.15"); }, 4));
    }
    Game again(data, {"--cash", "on"});
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again.Until([&] { return again.ShowsText("1500≈Rp 0.15"); }, Game::kLoadingSeconds));
}

TEST(Cash, OverTheThresholdAtTheStartTheGuideFollowsTheFirstClaim) {
    DataFolder data;
    Game g(data, {"--cash", "on", "--sdk-settings",
                  Game::StandInSettings(data, {{"withdrawThreshold", 0.3}, {"startMoney", 0.3}})});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.Until([&] { return g.Shows("UINewHandGift"); }, Game::kLoadingSeconds));
    EXPECT_FALSE(g.Shows("FirstWithdrawGuide")) << "not over the welcome gift";
    ASSERT_TRUE(ClaimTheWelcomeGift(g));
    // btnTX is the guide's own button. The starting 0.3 already meets the threshold, so the claim
    // is what releases the guide, not the amount it adds.
    EXPECT_TRUE(g.Until([&] { return g.Button("btnTX") != nullptr; }, 2));
}

TEST(Cash, WithCashRewardsOffNoneOfItShows) {
    DataFolder data;
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    // Waits for the map first. On the loading screen the checks for absence would pass without
    // showing anything.
    ASSERT_TRUE(g.Until([&] { return g.Button("gameBtn") != nullptr; }, Game::kLoadingSeconds));
    const auto noneShows = [&] {
        for (const char* name : {"RpInfoRoot", "FRBInfoRoot", "btnWithdraw", "btnRBAd", "btnDaiLiang",
                                 "cashTaskBtn", "FirstWithdrawGuide", "UINewHandGift"})
            EXPECT_EQ(g.Button(name), nullptr) << name;
        // The sign stands in the balance text whatever the amount, so one search covers every
        // balance.
        EXPECT_FALSE(g.ShowsText("≈")) << "no balance text";
    };
    noneShows(); // on the map
    ASSERT_TRUE(g.PlayFromTheMap());
    g.Seconds(1);
    for (const char* name : {"RpInfoRoot", "FRBInfoRoot", "btnWithdraw", "btnRBAd", "btnDaiLiang", "cashTaskBtn",
                             "FirstWithdrawGuide", "UINewHandGift"})
        EXPECT_EQ(g.Button(name), nullptr) << name;
    EXPECT_FALSE(g.ShowsText("≈")) << "no balance text";
}

} // namespace
