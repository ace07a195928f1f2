// The cash top bar in the whole "Game" scene on the software surface (the offline service: cash on),
// with pictures to look at under BB_SCREENSHOT_DIR: the bar with the balance, and a claimed reward's
// coins on their way into it.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "redpacket/OSGameManager.h"
#include "redpacket/UIRBFlyItem.h"
#include "ui/GameSceneHarness.h"
#include "ui/CashPanels.h"
#include "ui/RedPacketDialogs.h"
#include "ui/UIManager.h"

using uitest::GameSceneHarness;

namespace {

std::string BalanceText(engine::World& world) {
    for (engine::Node* r : world.Roots()) {
        if (engine::Node* rp = r->FindRecursive("RpInfoRoot")) {
            engine::Node* t = rp->FindRecursive("txtFRB");
            return t && t->activeInHierarchy() ? t->GetComponent<engine::ui::Text>()->text : "";
        }
    }
    return "";
}

int CoinsInFlight(engine::World& world) {
    int n = 0;
    for (UIRBFlyItem* fly : world.FindComponents<UIRBFlyItem>(false))
        n += fly->inFlight();
    return n;
}

TEST(CashScene, TheBarShowsTheBalanceAndTheRewardsCoinsFlyIntoIt) {
    GameSceneHarness h({1080, 1920}, {1080, 1920}); // a phone's full resolution: the text as read
    ASSERT_TRUE(h.platform->ok());
    h.Load();
    h.RunSeconds(1.0f);
    ASSERT_TRUE(UIManager::Instance()->IsWindowOpen<UINewHandGift>());
    EXPECT_EQ(BalanceText(*h.world), "100≈Rp 100.00") << "the offline service's balance";
    h.RunSeconds(0.5f);
    ASSERT_TRUE(h.ClickButton("BtnAd")); // the offline video pays at once
    ASSERT_TRUE(UIManager::Instance()->IsWindowOpen<UIGetRpNew>());
    h.RunSeconds(3.2f);
    ASSERT_TRUE(h.ClickButton("getBtn"));
    h.RunSeconds(0.75f);
    EXPECT_GE(CoinsInFlight(*h.world), 8);
    h.Shot("cash_coins_flying");
    EXPECT_EQ(BalanceText(*h.world), "100≈Rp 100.00") << "not before the coins land";
    h.RunSeconds(2.5f);
    EXPECT_EQ(CoinsInFlight(*h.world), 0);
    EXPECT_EQ(BalanceText(*h.world), "30100≈Rp 100.00") << "the offline service adds 30000 coins per video";
    // The guide (the offline balance is over the threshold) came with the claim; closed, the bar shows.
    ASSERT_TRUE(UIManager::Instance()->IsWindowOpen<FirstWithdrawGuide>());
    ASSERT_TRUE(h.ClickButton("closeBtn"));
    h.RunSeconds(1.0f);
    EXPECT_FALSE(UIManager::Instance()->IsWindowOpen<FirstWithdrawGuide>());
    h.Shot("cash_top_bar");
}

} // namespace
