// The welcome gift, the offer's buttons and the interstitial after declines.
#include "ShellTestSupport.h"

#include "redpacket/RpOfferLogic.h"

using shelltest::ShellFixture;
using Strings = std::vector<std::string>;

namespace {

// reports is the exact list expected, in order. opened means that the shell itself opened the
// gift; one opened by the test beforehand does not count.
struct GiftCase {
    const char* name;
    bool ibu;
    bool adReady;
    bool alreadyOpen;
    Strings reports;
    bool opened;
};

class WelcomeGiftTest : public ShellFixture, public ::testing::WithParamInterface<GiftCase> {};

// The two runs bracket the half second: nothing is reported at 0.45 s, and by 0.55 s the offer has
// been decided. With cash off the advert is not even asked about, hence the expected count of 0
// for "isAdReady:1".
TEST_P(WelcomeGiftTest, OfferedHalfASecondAfterStartWhenCashIsOnAndAnAdvertReady) {
    const GiftCase& c = GetParam();
    bridge->ibu = c.ibu;
    bridge->adReady = c.adReady;
    MakeShell();
    if (c.alreadyOpen)
        screens->OpenNewHandGift();
    // Drops the gift the test may have opened itself, which would otherwise be taken for the
    // shell's.
    ForgetScreens();
    RunSeconds(0.45);
    EXPECT_TRUE(bridge->Reports().empty());
    RunSeconds(0.1);
    EXPECT_EQ(bridge->Reports(), c.reports);
    EXPECT_EQ(TakeScreens(), c.opened ? Strings{"OpenNewHandGift"} : Strings{});
    EXPECT_EQ(bridge->Count("isAdReady:1"), c.ibu ? 1u : 0u);
}

// AlreadyOpen still expects "game_new_succ": the report tells that an advert was ready, not that
// the dialog was opened.
INSTANTIATE_TEST_SUITE_P(
    Rules, WelcomeGiftTest,
    ::testing::Values(GiftCase{"CashOnReady", true, true, false, {"game_new_succ"}, true},
                      GiftCase{"CashOnNotReady", true, false, false, {"game_new_fail"}, false},
                      GiftCase{"CashOff", false, true, false, {}, false},
                      GiftCase{"AlreadyOpen", true, true, true, {"game_new_succ"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Asking for the title changes state. The first call stores 1 in "IsFirstNewHandGift" and later
// calls then give the return title, until the cash switch puts the flag back. Each call also sends
// a report, so an extra call in the code would show in the list at the end.
TEST_F(ShellFixture, TheGiftTitleIsASurpriseOnceThenAReturnGiftUntilCashIsSwitchedOnAgain) {
    bridge->ibu = false;
    MakeShell();
    EXPECT_EQ(RpOfferLogic::NewHandGiftTitleKey(), "Surprise Gift");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFirstNewHandGift"), 1);
    EXPECT_EQ(RpOfferLogic::NewHandGiftTitleKey(), "return gift");
    Korvane::KorvaneSdk::IbuChangeCallback.Invoke("1");
    EXPECT_EQ(RpOfferLogic::NewHandGiftTitleKey(), "Surprise Gift");
    EXPECT_EQ(bridge->Reports(),
              (Strings{"game_hb_show_new", "game_hb_show_back", "game_ibu_change", "game_hb_show_new"}));
}

// The unit changes after the shell was made, so the text is right only if the unit is read again
// when the amount is built. The new unit is kept in the shell as well.
TEST_F(ShellFixture, TheOfferedAmountCarriesTheFreshUnit) {
    auto& shell = MakeShell();
    bridge->unitText = "$";
    bridge->maxReward = "0.25";
    EXPECT_EQ(RpOfferLogic::OfferAmountText(), "+$0.25");
    EXPECT_EQ(shell.unit, "$");
}

// Declines of the offer and of the gift share one count. The first leaves it at 1 and shows
// nothing even after 2 s. The second sets it back to 0 at once and starts the wait: no
// interstitial at 0.95 s, one by 1.05 s.
TEST_F(ShellFixture, EverySecondDeclineInARowShowsAnInterstitialOneSecondLater) {
    bridge->ibu = false; // no welcome gift in between
    auto& shell = MakeShell();
    RpOfferLogic::ClickOfferNo();
    RunSeconds(2);
    EXPECT_EQ(bridge->Count("showInterAd"), 0u);
    RpOfferLogic::ClickGiftNo();
    EXPECT_EQ(shell.closeAdNum, 0);
    RunSeconds(0.95);
    EXPECT_EQ(bridge->Count("showInterAd"), 0u);
    RunSeconds(0.1);
    EXPECT_EQ(bridge->Count("showInterAd"), 1u);
    EXPECT_EQ(bridge->Reports(), (Strings{"game_hb_close", "game_hb_close_normal"}));
}

// Without the video the second decline would complete a pair and show an interstitial. Here the
// count ends at 1, although the video was closed early with "-2". Declining the gift also clears
// isPassLv.
TEST_F(ShellFixture, ARewardedVideoBetweenDeclinesRestartsTheCount) {
    bridge->ibu = false; // no welcome gift in between
    auto& shell = MakeShell();
    shell.isPassLv = true;
    RpOfferLogic::ClickGiftNo();
    EXPECT_FALSE(shell.isPassLv);
    shell.OSPlayRewardedVideo(true, nullptr);
    Reward("-2", "", -2);
    RpOfferLogic::ClickOfferNo();
    RunSeconds(3);
    EXPECT_EQ(bridge->Count("showInterAd"), 0u);
    EXPECT_EQ(shell.closeAdNum, 1);
}

// The action follows the end of the video and not its payment, so it runs even for the failure
// code "-1".
TEST_F(ShellFixture, TheOfferAdvertButtonPlaysACashVideoWhoseOutcomeRunsTheAction) {
    bridge->ibu = false; // no welcome gift in between
    MakeShell();
    int actions = 0;
    EXPECT_TRUE(RpOfferLogic::ClickOfferAds([&] { ++actions; }));
    EXPECT_EQ(bridge->Count("playRewardedVideo:true"), 1u);
    Reward("-1", "", -1); // any outcome
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(bridge->Reports(), (Strings{"game_hb_open", "game_hb_open_normal"}));
}

// The press is still reported before the failure is. The action is dropped and not kept for later,
// and the loading overlay is never opened, so nothing has to close it.
TEST_F(ShellFixture, TheOfferAdvertButtonWithoutAnInitializedSdkShowsTheLoadFailure) {
    bridge->ibu = false; // no welcome gift in between
    MakeShell();
    bridge->sdkInitialized = false;
    ForgetScreens();
    int actions = 0;
    EXPECT_FALSE(RpOfferLogic::ClickOfferAds([&] { ++actions; }));
    EXPECT_EQ(bridge->Count("playRewardedVideo:true"), 0u);
    EXPECT_EQ(screens->messages, Strings{"ad_load_failed"});
    EXPECT_EQ(TakeScreens(), Strings{"ShowMsg"}); // no overlay
    EXPECT_EQ(bridge->Reports(), (Strings{"game_hb_open", "game_hb_open_normal", "rv_sdk_not_ready"}));
    EXPECT_EQ(actions, 0);
}

TEST_F(ShellFixture, TheGiftAdvertButtonPaysThroughTheRoutingAndClosesTheGift) {
    MakeShell();
    // Passes the half-second delay, so the welcome gift is open before its button is pressed.
    RunSeconds(0.6);
    ASSERT_TRUE(screens->newHandGiftOpen);
    ForgetScreens();
    EXPECT_TRUE(RpOfferLogic::ClickGiftAds());
    Reward("1500", "0.15", 0.01);
    // The order matters: the loading tip and the gift are closed before the reward screen opens,
    // so it does not come up beneath them.
    EXPECT_EQ(TakeScreens(),
              (Strings{"OpenAdLoadingTip", "CloseAdLoadingTip", "CloseNewHandGift", "OpenGetRpNew"}));
    EXPECT_EQ(bridge->Reports().back(), "adBtnClicked");
}

} // namespace
