// The shell's reward routing and the advert-loading wait.
#include "ShellTestSupport.h"

#include "redpacket/AdLoadingTip.h"

using shelltest::ShellFixture;
using Strings = std::vector<std::string>;

namespace {

// Coin and money are texts because some rows hand the shell amounts that do not parse. The screens
// and messages are compared as whole lists, so an extra or reordered entry fails a row just as a
// missing one does.
struct RewardCase {
    const char* name;
    const char* coin;
    const char* money;
    double revenue;
    Strings screens; // after the overlay was opened by the request
    Strings messages;
};

// The shell fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class RoutingTest : public ShellFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RoutingTest, EachOutcomeClosesTheOverlayAndOpensWhatItShould) {
    const RewardCase& c = GetParam();
    auto& shell = MakeShell();
    ForgetScreens();
    ASSERT_TRUE(shell.OSPlayRewardedVideo(true, nullptr));
    // TakeScreens returns the names recorded since it was last asked, so the later comparison
    // starts after OpenAdLoadingTip. The entries themselves stay readable in the log.
    EXPECT_EQ(TakeScreens(), Strings{"OpenAdLoadingTip"});
    EXPECT_EQ(bridge->Count("playRewardedVideo:true"), 1u);

    Reward(c.coin, c.money, c.revenue);

    EXPECT_EQ(TakeScreens(), c.screens);
    EXPECT_EQ(screens->messages, c.messages);
    EXPECT_FALSE(shell.adLoadingTip().shown());
    EXPECT_FALSE(shell.videoPending());
    // Only a payout has amounts to compare, and they must arrive as the original texts, "1500" and
    // not 1500. The empty check comes first because back() on an empty list is undefined.
    if (!c.screens.empty() && c.screens.back() == "OpenGetRpNew") {
        const auto& detail = screens->Log()->Entries().back().detail;
        EXPECT_EQ(detail["coin"], c.coin);
        EXPECT_EQ(detail["money"], c.money);
    }
}

// With a money text, the coin text carries the result: -1 shows adErr, -2 closes quietly, and zero
// coins still pay. With an empty money text the revenue takes over that part, so -1 and -2 there
// mean the same two outcomes. Whichever branch is taken, CloseAdLoadingTip comes first.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RoutingTest,
    ::testing::Values(
        RewardCase{"Paid", "1500", "0.15", 0.012, {"CloseAdLoadingTip", "OpenGetRpNew"}, {}},
        RewardCase{"PaidZeroCoins", "0", "0.15", 0.012, {"CloseAdLoadingTip", "OpenGetRpNew"}, {}},
        RewardCase{"FailCode", "-1", "0.15", 0.012, {"CloseAdLoadingTip", "ShowMsg"}, {"adErr"}},
        RewardCase{"NoRewardCode", "-2", "0.15", 0.012, {"CloseAdLoadingTip"}, {}},
        RewardCase{"EmptyMoneyFail", "0", "", -1, {"CloseAdLoadingTip", "ShowMsg"}, {"adErr"}},
        RewardCase{"EmptyMoneyNoReward", "0", "", -2, {"CloseAdLoadingTip"}, {}},
        // Watched to the end with no cash (an item video): no code, but the overlay still goes.
        RewardCase{"EmptyMoneyOtherRevenue", "0", "", 0.012, {"CloseAdLoadingTip"}, {}},
        // An amount that is not a number is a failure, not a crash.
        RewardCase{"AmountNotANumber", "lots", "0.15", 0.012, {"CloseAdLoadingTip", "ShowMsg"}, {"adErr"}},
        RewardCase{"MoneyNotANumber", "1500", "Rp 0,15", 0.012, {"CloseAdLoadingTip", "ShowMsg"}, {"adErr"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellFixture, APaidRewardClosesTheWelcomeGiftFirstElseTheOfferAsPaidByAnAdvert) {
    auto& shell = MakeShell();
    // Both screens are open at once so that the first reward has to choose: it closes the gift and
    // leaves the offer, and only the second reward, with the gift gone, closes the offer.
    screens->OpenNewHandGift();
    screens->OpenRepackgeNew();
    ForgetScreens();
    shell.OSPlayRewardedVideo(true, nullptr);
    Reward("1500", "0.15", 0.012);
    EXPECT_EQ(TakeScreens(),
              (Strings{"OpenAdLoadingTip", "CloseAdLoadingTip", "CloseNewHandGift", "OpenGetRpNew"}));
    EXPECT_TRUE(screens->repackgeNewOpen);

    shell.OSPlayRewardedVideo(true, nullptr);
    Reward("1500", "0.15", 0.012);
    EXPECT_EQ(TakeScreens(),
              (Strings{"OpenAdLoadingTip", "CloseAdLoadingTip", "CloseRepackgeNew", "OpenGetRpNew"}));
    // The last entry is OpenGetRpNew, so the one before it is CloseRepackgeNew, whose detail says
    // the offer was paid for by an advert.
    EXPECT_EQ(screens->Log()->Entries()[screens->Log()->Entries().size() - 2].detail["isAd"], true);
}

TEST_F(ShellFixture, TheCallerCallbackRunsOnceOnItsOwnOutcome) {
    auto& shell = MakeShell();
    Strings seen;
    shell.OSPlayRewardedVideo(
        true, [&](bool, const std::string& coin, const std::string&, double) { seen.push_back(coin); });
    // The first outcome uses up the callback. The second has no request of its own, so if the
    // callback were still registered "1500" would join the list.
    Reward("-2", "", -2);
    Reward("1500", "0.15", 0.012);
    EXPECT_EQ(seen, Strings{"-2"});
}

TEST_F(ShellFixture, HideProgressClosesTheOverlayAndItsCountStops) {
    auto& shell = MakeShell();
    shell.OSPlayRewardedVideo(true, nullptr);
    RunSeconds(1);
    Korvane::KorvaneSdk::HideProgress.Invoke();
    EXPECT_FALSE(shell.adLoadingTip().shown());
    // Together with the first second this makes 41, well past the 30 second limit, so a count that
    // had gone on would have stopped the advert by now.
    RunSeconds(40);
    EXPECT_EQ(bridge->Count("stopPlayAd"), 0u);
    EXPECT_TRUE(screens->messages.empty());
    EXPECT_TRUE(shell.videoPending()); // the video is on screen; its outcome is still to come
}

TEST_F(ShellFixture, AnAdvertThatNeverAnswersIsStoppedAfterThirtySeconds) {
    bridge->ibu = false; // no welcome gift in between
    auto& shell = MakeShell();
    // Set beforehand so that the check for false further down proves that the time-out clears it.
    shell.isPassLv = true;
    int called = 0;
    shell.OSPlayRewardedVideo(true, [&](bool, const std::string&, const std::string&, double) { ++called; });
    ForgetScreens();

    // The two runs bracket the limit: after 29.9 seconds nothing may have happened, and at 30.1 in
    // total the stop must have come.
    RunSeconds(29.9);
    EXPECT_TRUE(shell.adLoadingTip().shown());
    EXPECT_EQ(bridge->Count("stopPlayAd"), 0u);

    RunSeconds(0.2);
    // The message comes before the close here, the reverse of a failed reward, where the overlay
    // goes first.
    EXPECT_EQ(TakeScreens(), (Strings{"ShowMsg", "CloseAdLoadingTip"}));
    EXPECT_EQ(screens->messages, Strings{"ad is error"});
    EXPECT_EQ(bridge->Count("stopPlayAd"), 1u);
    EXPECT_FALSE(shell.isPassLv);
    EXPECT_FALSE(shell.videoPending());
    // The caller's callback has to be withdrawn together with the request, or the late reward
    // below would still reach it.
    EXPECT_EQ(OverSeaSDK::OverSeaRPManager::I().pendingRewardRelays(), 0u);

    // An outcome that turns up after the stop pays nobody's callback; a new request may go.
    Reward("1500", "0.15", 0.012);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(shell.OSPlayRewardedVideo(true, nullptr));
}

TEST_F(ShellFixture, ReopeningTheOverlayRestartsItsCount) {
    auto& shell = MakeShell();
    shell.OSPlayRewardedVideo(true, nullptr);
    RunSeconds(20);
    shell.OpenAdLoadingTip();
    // By now 40 seconds have passed since the request but only 20 since the overlay was reopened,
    // so no stop is due. Another 10.1 bring the new count to 30.1.
    RunSeconds(20);
    EXPECT_EQ(bridge->Count("stopPlayAd"), 0u);
    RunSeconds(10.1);
    EXPECT_EQ(bridge->Count("stopPlayAd"), 1u);
}

TEST_F(ShellFixture, ASecondRequestWaitsForTheFirstOutcomeUnlessTheFirstIsLost) {
    auto& shell = MakeShell();
    ASSERT_TRUE(shell.OSPlayRewardedVideo(true, nullptr));
    Korvane::KorvaneSdk::HideProgress.Invoke(); // on screen: no 30 s stop any more
    // A refused request returns false and must not reach the bridge, hence the count of zero for
    // its argument.
    EXPECT_FALSE(shell.OSPlayRewardedVideo(false, nullptr));
    EXPECT_EQ(bridge->Count("playRewardedVideo:false"), 0u);

    // An outcome without cash still ends the first request and frees the way for the next.
    Reward("0", "", 0.01);
    EXPECT_TRUE(shell.OSPlayRewardedVideo(false, nullptr));
    Korvane::KorvaneSdk::HideProgress.Invoke();

    // With the overlay hidden the 30 second stop cannot free the request, so only the longer
    // kVideoLostAfterSeconds limit can let the next one through.
    RunSeconds(OSGameManager::kVideoLostAfterSeconds + 1);
    EXPECT_TRUE(shell.OSPlayRewardedVideo(true, nullptr));
    EXPECT_EQ(bridge->Count("stopPlayAd"), 1u); // the lost request was given up first
    // The one relay left belongs to the new request; a count of two would mean that the lost
    // request had kept its own.
    EXPECT_EQ(OverSeaSDK::OverSeaRPManager::I().pendingRewardRelays(), 1u);
}

TEST(AdLoadingTipTest, CountsOnlyWhileShownAndSignalsOnceAtTheTimeOut) {
    RecordingRedPacketScreens screens;
    AdLoadingTip tip;
    // Time that passes before Open must not count, however long it is.
    EXPECT_FALSE(tip.Tick(100));
    tip.Open(screens);
    // 29.5 and 0.5 are exact in binary, so the sum is exactly 30 and shows that reaching the limit
    // is enough. The tick after it returns false because the signal is given once.
    EXPECT_FALSE(tip.Tick(29.5f));
    EXPECT_TRUE(tip.Tick(0.5f));
    EXPECT_FALSE(tip.Tick(0.5f));
    tip.Close(screens);
    // Closing a closed overlay must record nothing, so the log below holds a single
    // CloseAdLoadingTip.
    tip.Close(screens);
    EXPECT_EQ(screens.Log()->Names("screen"), (Strings{"OpenAdLoadingTip", "CloseAdLoadingTip"}));
}

} // namespace
