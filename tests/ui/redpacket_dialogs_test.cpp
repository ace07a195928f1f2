// The red-packet windows the overseas shell drives: the offer's late decline button, a level-end offer
// holding the win dialog until its reward is claimed, rewards adding up, and the advert-loading overlay.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "ui/GameRedPacketScreens.h"
#include "ui/RedPacketDialogs.h"
#include "ui/ScreensTestWorld.h"
#include "ui/UIAdLoadingTip.h"

using namespace uitest;

namespace {

// Drives the red-packet windows through GameRedPacketScreens and presses their buttons by name.
// Offer hands each offer a callback that counts in done, which tells a test whether the level end
// went on. Declining a PassLv offer runs that callback, while closing it as paid holds the
// callback back until the reward window's button is pressed. Buttons and closing depend on elapsed
// time, so the tests advance the clock between steps.
class RedPacketDialogs : public ScreensTestWorld {
protected:
    // The base set-up comes first because the registration needs its manager; the templates must
    // be in place before a test opens one of these windows.
    void SetUp() override {
        ScreensTestWorld::SetUp();
        ui::RegisterRedPacketTemplates(*manager);
    }
    // The callback captures the fixture, so it may only run while the test is alive. The manager
    // keeps the window; callers just borrow the pointer.
    UIRepackgeNew* Offer(UIRepackgeNew::E_RBPopUpType type) {
        UIRepackgeNew* offer = manager->OpenWindow<UIRepackgeNew>();
        offer->Init(type, nullptr, [this] { ++done; });
        return offer;
    }
    GameRedPacketScreens screens;
    int done = 0;
};

TEST_F(RedPacketDialogs, TheDeclineButtonAnswersOnlyAfterThreeSeconds) {
    Offer(UIRepackgeNew::E_RBPopUpType::PassLv);
    EXPECT_TRUE(screens.IsRepackgeNewOpen());
    EXPECT_EQ(TextIn(*manager->GetWindow<UIRepackgeNew>(true)->node(), "NumText"), "+Rp15");
    EXPECT_EQ(TextIn(*manager->GetWindow<UIRepackgeNew>(true)->node(), "UpTo"), "Up to")
        << "the largest reward is shown as such, not as a promise";
    RunSeconds(1.0f);
    ASSERT_TRUE(ClickButton("noBtn"));
    EXPECT_TRUE(screens.IsRepackgeNewOpen()) << "not clickable yet";
    EXPECT_EQ(done, 0);
    // The second press comes 1.0 + 3.1 = 4.1 s after the offer opened, past the delay that
    // swallowed the first.
    RunSeconds(3.1f);
    ASSERT_TRUE(ClickButton("noBtn"));
    EXPECT_EQ(done, 1) << "the level end goes on: the win dialog follows";
    RunSeconds(0.5f);
    EXPECT_FALSE(screens.IsRepackgeNewOpen());
}

TEST_F(RedPacketDialogs, ALevelEndOfferPaidByItsVideoWaitsForTheRewardToBeClaimed) {
    Offer(UIRepackgeNew::E_RBPopUpType::PassLv);
    RunSeconds(0.5f);
    // The shell's reward routing: a paid reward closes the offer and shows what was paid.
    screens.CloseRepackgeNew(true);
    screens.OpenGetRpNew("1000", "0.2");
    EXPECT_EQ(done, 0) << "the win dialog waits";
    RunSeconds(0.5f);
    screens.OpenGetRpNew("500", "0.1"); // a second reward while it is open adds up
    UIGetRpNew* reward = manager->GetWindow<UIGetRpNew>(true);
    // The amounts arrive as text and are added as numbers: 1000 + 500 = 1500 and 0.2 + 0.1 = 0.3,
    // shown without any binary rounding digits.
    EXPECT_EQ(TextIn(*reward->node(), "numTex"), "+1500");
    EXPECT_EQ(TextIn(*reward->node(), "RpNumTex"), "≈Rp 0.3");
    RunSeconds(3.1f);
    ASSERT_TRUE(ClickButton("getBtn"));
    RunSeconds(0.5f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(manager->IsWindowOpen<UIGetRpNew>());
    screens.OpenGetRpNew("200", "0.05");
    // The text is read through the pointer taken before the claim, so the closed window is reused
    // and its sums must be cleared; otherwise this would read +1700.
    EXPECT_EQ(TextIn(*reward->node(), "numTex"), "+200") << "a claim starts the amounts again";
}

TEST_F(RedPacketDialogs, OtherOffersCloseWithoutTouchingTheLevelEnd) {
    Offer(UIRepackgeNew::E_RBPopUpType::Box);
    // Waits past the decline delay, so a count of zero cannot come from a press that was ignored.
    RunSeconds(4.1f);
    ASSERT_TRUE(ClickButton("noBtn"));
    EXPECT_EQ(done, 0);
}

TEST_F(RedPacketDialogs, TheWelcomeGiftOpensOnceAndCloses) {
    screens.OpenNewHandGift();
    EXPECT_TRUE(screens.IsNewHandGiftOpen());
    EXPECT_EQ(TextIn(*manager->GetWindow<UINewHandGift>(true)->node(), "Title"), "Surprise Gift");
    screens.CloseNewHandGift();
    RunSeconds(0.5f);
    EXPECT_FALSE(screens.IsNewHandGiftOpen());
    // A second opening shows another title, so the gift remembers that it was already shown.
    screens.OpenNewHandGift();
    EXPECT_EQ(TextIn(*manager->GetWindow<UINewHandGift>(true)->node(), "Title"), "Welcome Back Gift");
}

TEST_F(RedPacketDialogs, TheAdvertOverlayTimesOutByItselfWithoutAShell) {
    screens.OpenAdLoadingTip();
    EXPECT_TRUE(manager->IsWindowOpen<UIAdLoadingTip>());
    // Brackets the time limit: the overlay is still open at 29.5 s and gone at 29.5 + 0.6 = 30.1
    // s.
    RunSeconds(29.5f);
    EXPECT_TRUE(manager->IsWindowOpen<UIAdLoadingTip>());
    RunSeconds(0.6f);
    EXPECT_FALSE(manager->IsWindowOpen<UIAdLoadingTip>());
    screens.OpenAdLoadingTip();
    // An explicit close takes effect at once, with no frame run before the check.
    screens.CloseAdLoadingTip();
    EXPECT_FALSE(manager->IsWindowOpen<UIAdLoadingTip>());
}

TEST_F(RedPacketDialogs, NoticesAndMessagesShow) {
    screens.OpenNotifyInform("Withdrawals open on Monday.");
    EXPECT_EQ(TextIn(*manager->GetWindow<UINotifyInform>(true)->node(), "txt"),
              "Withdrawals open on Monday.");
    RunSeconds(0.5f);
    ASSERT_TRUE(ClickButton("btnClose"));
    RunSeconds(0.5f);
    EXPECT_FALSE(manager->IsWindowOpen<UINotifyInform>());
    EXPECT_FALSE(screens.MakeLogoSprite({}).has_value()) << "no renderer, no logo";
}

} // namespace
