// The cash side of the top bar against the SDK service over a scripted bridge: which panels show for
// cash on and off and for the Arabic layout, the balance texts as the service gives them, the gain
// effect, the withdraw buttons, the withdrawal bar with its one-time guide, the gift button's
// cool-down on the game clock, the red-packet messages and the flying coins of a claimed reward.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLocale.h"
#include "foundation/events/GlobalEvent.h"
#include "game/App.h"
#include "redpacket/OSEvents.h"
#include "redpacket/OSGameManager.h"
#include "redpacket/UIRBFlyItem.h"
#include "sdk/korvane/KorvaneBridge.h"
#include "sdk/korvane/KorvaneSdk.h"
#include "sdk/oversea/OverSeaRPManager.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "ui/CashPanels.h"
#include "ui/GameRedPacketScreens.h"
#include "ui/RBTips.h"
#include "ui/RedPacketDialogs.h"
#include "ui/RewardEffects.h"
#include "ui/ScreenServices.h"
#include "ui/UiBurst.h"
#include "ui/UiTestWorld.h"

using namespace uitest;
using engine::Node;

namespace {

class CashBridge : public Korvane::KorvaneBridge {
public:
    bool ibu = true;
    std::string language = "in_id";
    double coin = 0;
    std::string money = "0.00";
    // Seconds of rest for the gift button after its video. The cool-down test's expected texts are
    // worked out from this 30.
    std::string config = R"({"hall_redPacket_interval":30})";
    bool offerWall = true;
    std::vector<std::string> calls;
    // Counts whole entries, so an argument is part of what is matched: `showDialog(0)` is found as
    // "showDialog:0", not as "showDialog".
    int Count(const std::string& c) const { return static_cast<int>(std::count(calls.begin(), calls.end(), c)); }

    std::string getGameConfig() override { return config; }
    bool isIBU() override { return ibu; }
    std::string getLanguage() override { return language; }
    std::string getMoneyUnit() override { return "Rp"; }
    std::string getRate() override { return "100"; }
    double getUserCoin() override { return coin; }
    std::string getUserMoney() override { return money; }
    std::string getMaxReward() override { return "15"; }
    void launchCash() override { calls.push_back("launchCash"); }
    void destroyBanner() override { calls.push_back("destroyBanner"); }
    // The dialog number goes into the entry so that a test can tell which page was asked for.
    void showDialog(int t) override { calls.push_back("showDialog:" + std::to_string(t)); }
    void showOfferWall() override { calls.push_back("showOfferWall"); }
    void playRewardedVideo(bool) override { calls.push_back("playRewardedVideo"); }
    bool isSdkInitialized() override { return true; }
    bool isShowOfferWall() override { return offerWall; }
};

// What a test chooses before the bar is built: cash on or off, the service's language ("ar_eg"
// selects the Arabic layout) and whether the bar stands in the game or on the home screen.
struct BarSetup {
    bool ibu = true;
    std::string language = "in_id";
    bool isGame = false;
};

// Puts the real cash panels and shell over the scripted bridge. A test first sets the bridge's
// coin, money and config, then calls `Build`, then raises SDK or game events and reads the node
// tree. Nothing is on the canvas for it to look at before `Build`.
class CashPanels : public UiTestWorld {
protected:
    void SetUp() override {
        // Must come first: the base class resets the process-wide state, which would undo a
        // bridge, service or screens installed earlier, and it makes the `manager` used below.
        UiTestWorld::SetUp();
        auto b = std::make_unique<CashBridge>();
        // The raw pointer is taken before the move, because ownership passes to `SetInstance`. It
        // is good for as long as this bridge stays installed.
        bridge = b.get();
        Korvane::KorvaneBridge::SetInstance(std::move(b));
        OverSeaSDK::OverSeaSDKManager::Use(OverSeaSDK::E_ServiceKind::Sdk);
        App::SetServices(std::make_unique<ScreenServices>());
        ui::RegisterRedPacketTemplates(*manager);
    }
    // Overwrites the bridge's `ibu` and `language` with those of the setup, so a test has to pass
    // these two here; setting them on the bridge beforehand has no effect. The other answers are
    // left as the test set them.
    void Build(const BarSetup& s = {}) {
        bridge->ibu = s.ibu;
        bridge->language = s.language;
        // Runs after the bridge has its final answers and before any panel exists, so that the
        // panels are built on an initialised manager.
        OverSeaSDK::OverSeaRPManager::I().Init();
        {
            // The whole tree is put together inside this scope, and the scope ends before the
            // first frame is stepped.
            engine::World::BuildScope scope(*world);
            effects = engine::ui::CreateUiNode(*world, "EffectRoot", canvasNode);
            ui::BuildRBTips(*canvasNode);
            ui::RegisterFlyItemTemplate(*world);
            Node* shellNode = world->CreateNode("OSGameManager");
            shell = &shellNode->AddComponent<OSGameManager>();
            shell->SetScreens(std::make_shared<GameRedPacketScreens>());
            // The shell is given the effect root by node id, not by pointer; flying coins are
            // later looked for under this node.
            shell->trsEffectRoot = effects->id();
            top = &ui::BuildTopRoot(*canvasNode, s.isGame);
        }
        Step(2);
        // Brings the rectangles up to date after the first frames, for tests that measure or tap.
        engine::ui::LayoutUi(*world);
    }
    // True when a player could see the node: it exists, is active along with its parents, and
    // neither it nor a parent is scaled to nothing. The scale matters because an active node under
    // a parent of scale 0 draws nothing.
    bool Shown(const char* path) const {
        Node* n = canvasNode->FindRecursive(path);
        return n && n->activeInHierarchy() && n->localScale().x > 0 && ScaledIn(n);
    }
    // Walks from the node itself up to the root and looks at the x scale alone. A child of scale 1
    // under a parent of scale 0 gives false.
    static bool ScaledIn(Node* n) {
        for (Node* at = n; at; at = at->parent())
            if (at->localScale().x <= 0)
                return false;
        return true;
    }
    // The part that is switched on and off, below the named root. The root must be in the tree,
    // since the result of the first search is used unchecked.
    Node* Panel(const char* which) const { return canvasNode->FindRecursive(which)->FindRecursive("Panel"); }
    // Reads the text whether or not the panel is active, which lets one test compare both layouts
    // while one of them is hidden.
    std::string Balance(const char* which) const { return TextIn(*Panel(which), "txtFRB"); }
    // Raises the SDK's balance news as the service would. The listeners run within the call, so
    // tests read the bar straight afterwards without a step. `coinStr` is shown as it stands, and
    // `progress` is the fill, with 1.0 as the full bar.
    static void UpdateBalance(const std::string& coinStr, double progress) {
        Korvane::KorvaneSdk::UpdateBalance.Invoke("0.00", coinStr, progress);
    }

    CashBridge* bridge = nullptr;
    OSGameManager* shell = nullptr;
    TopRoot* top = nullptr;
    Node* effects = nullptr;
};

// One row of the table: a setup and what must show for it. `rp` and `frb` are the normal and the
// Arabic balance panel; `gift` stands for three buttons that come and go together.
struct VisibilityCase {
    const char* name;
    BarSetup setup;
    bool rp, frb, bar, gift;
};

class CashVisibility : public CashPanels, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(CashVisibility, ExactlyTheRightPiecesShow) {
    const VisibilityCase& c = GetParam();
    Build(c.setup);
    EXPECT_EQ(Panel("RpInfoRoot")->activeInHierarchy(), c.rp);
    EXPECT_EQ(Panel("FRBInfoRoot")->activeInHierarchy(), c.frb);
    EXPECT_EQ(Shown("UIWithdrawTipRoot"), c.bar) << "the withdrawal bar is for the home screen";
    EXPECT_EQ(Shown("btnRBAd"), c.gift);
    EXPECT_EQ(Shown("btnDaiLiang"), c.gift);
    EXPECT_EQ(Shown("cashTaskBtn"), c.gift);
    // The two layouts inside the bar follow the balance panels. In each row with a bar exactly one
    // of `rp` and `frb` is true, so exactly one of the bar's roots has to be active.
    if (c.bar) {
        EXPECT_EQ(canvasNode->FindRecursive("UIWithdrawTipRoot")->FindRecursive("goARRoot")->activeInHierarchy(),
                  c.frb);
        EXPECT_EQ(canvasNode->FindRecursive("UIWithdrawTipRoot")->FindRecursive("goNormalRoot")->activeInHierarchy(),
                  c.rp);
    }
    const float scale = canvasNode->FindRecursive("rbRoot")->localScale().x;
    EXPECT_FLOAT_EQ(scale, c.setup.isGame ? 0.8f : 1.0f);
}

// Switching cash off hides everything in either language; being in the game takes away the bar and
// nothing else. The row names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CashVisibility,
    ::testing::Values(VisibilityCase{"HomeCashOn", {true, "in_id", false}, true, false, true, true},
                      VisibilityCase{"GameCashOn", {true, "in_id", true}, true, false, false, true},
                      VisibilityCase{"HomeArabic", {true, "ar_eg", false}, false, true, true, true},
                      VisibilityCase{"GameArabic", {true, "ar_eg", true}, false, true, false, true},
                      VisibilityCase{"HomeCashOff", {false, "in_id", false}, false, false, false, false},
                      VisibilityCase{"GameArabicCashOff", {false, "ar_eg", true}, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CashPanels, CashSwitchedOnLaterShowsTheBarAtOnce) {
    Build({false, "in_id", true});
    ASSERT_FALSE(Panel("RpInfoRoot")->activeInHierarchy());
    // The bridge still answers false to `isIBU`, so the panels can appear only by following the
    // "1" carried by the callback.
    Korvane::KorvaneSdk::IbuChangeCallback.Invoke("1");
    Step();
    EXPECT_TRUE(Panel("RpInfoRoot")->activeInHierarchy());
    EXPECT_TRUE(Shown("btnRBAd"));
}

// The normal layout puts the coins first and the unit before the money; the Arabic one leaves the
// unit out. Both texts are kept up to date, though only the normal panel is active here.
TEST_F(CashPanels, TheBalanceReadsAsTheServiceGivesItInBothLayouts) {
    bridge->coin = 1500;
    bridge->money = "15.05";
    Build();
    EXPECT_EQ(Balance("RpInfoRoot"), "1500≈Rp 15.05");
    EXPECT_EQ(Balance("FRBInfoRoot"), "15.05≈1500") << "money first";
}

TEST_F(CashPanels, AGainBurstsAndRisesAboveThePanelButAnUnchangedBalanceDoesNot) {
    bridge->coin = 100;
    Build();
    auto& panel = *canvasNode->FindRecursive("RpInfoRoot")->GetComponent<RpInfoRoot>();
    const int startGains = panel.gainsShown; // the first look counts the whole balance as won
    // From 100 to 1600 coins is a gain of 1500, which is the "+1500" expected below. The panel
    // works this out when the event is raised, so no step is needed before the checks.
    bridge->coin = 1600;
    bridge->money = "0.16";
    QevEvents::GlobalEvent::Dispatcher(OSEvents::OnFreshRealMoneyNum);
    EXPECT_EQ(panel.gainsShown, startGains + 1);
    EXPECT_EQ(TextIn(*Panel("RpInfoRoot"), "goFlyTipRoot"), "") << "no text on the holder itself";
    Node* tip = Panel("RpInfoRoot")->FindRecursive("goFlyTipRoot");
    EXPECT_TRUE(tip->activeInHierarchy());
    EXPECT_EQ(TextIn(*tip, "txtInfo"), "+1500");
    EXPECT_EQ(Balance("RpInfoRoot"), "1600≈Rp 0.16");
    RunSeconds(1.2f);
    EXPECT_FALSE(tip->activeInHierarchy()) << "the gain text has gone";
    QevEvents::GlobalEvent::Dispatcher(OSEvents::OnFreshRealMoneyNum);
    EXPECT_EQ(panel.gainsShown, startGains + 1) << "same balance: no effect";
}

TEST_F(CashPanels, TheWithdrawButtonsOpenTheServicesCashPages) {
    Build();
    ASSERT_TRUE(ClickButton("btnWithdraw"));
    EXPECT_EQ(bridge->Count("launchCash"), 1);
    // At least one, since the banner may also be taken down at other moments; the cash page itself
    // must open exactly once.
    EXPECT_GE(bridge->Count("destroyBanner"), 1);
    ASSERT_TRUE(ClickButton("btnDaiLiang"));
    EXPECT_EQ(bridge->Count("showDialog:0"), 1) << "recommended games";
    ASSERT_TRUE(ClickButton("cashTaskBtn"));
    EXPECT_EQ(bridge->Count("showOfferWall"), 1);
}

TEST_F(CashPanels, TheBarFollowsTheBalanceAndTheGuideShowsUntilItsWithdrawIsUsed) {
    Build();
    RunSeconds(1.0f);
    UpdateBalance("Rp50.00", 0.4);
    Node* bar = canvasNode->FindRecursive("UIWithdrawTipRoot");
    EXPECT_EQ(TextIn(*bar->FindRecursive("goNormalRoot"), "txtWithdrawValue"), "Rp50.00");
    EXPECT_FLOAT_EQ(bar->FindRecursive("imgWithdrawPg")->GetComponent<engine::ui::Image>()->fillAmount(), 0.4f);
    EXPECT_FALSE(manager->IsWindowOpen<FirstWithdrawGuide>());
    // The guide opens at the full bar and not at 0.4, and it does so within the call.
    UpdateBalance("Rp50.00", 1.0);
    ASSERT_TRUE(manager->IsWindowOpen<FirstWithdrawGuide>());
    Node* guide = manager->GetWindow<FirstWithdrawGuide>(true)->node();
    EXPECT_EQ(TextIn(*guide->FindRecursive("goNormalRoot"), "txtWithdrawValue"), "Rp50.00");
    RunSeconds(0.6f);
    ASSERT_TRUE(ClickButton("btnTX"));
    EXPECT_EQ(bridge->Count("launchCash"), 1);
    // The saved 2 marks the guide as used. It is what tells this way out from closing the window,
    // after which the guide returns.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cash::kTxguide, 0), 2);
    RunSeconds(1.0f);
    EXPECT_FALSE(manager->IsWindowOpen<FirstWithdrawGuide>());
    UpdateBalance("Rp50.00", 1.0);
    EXPECT_FALSE(manager->IsWindowOpen<FirstWithdrawGuide>()) << "once used, never again";
}

// Where a text is drawn across its box: as wide as it reads, from the side its alignment says (which a
// right-to-left language turns around).
struct Span {
    float left, right;
};
// The width is cut to the box, so the span never leaves it. For a box from 100 to 300 and a text
// 50 wide, left gives 100..150, right 250..300 and centre 175..225. The alignment comes from
// `StyleAt`, with the language's direction already applied. The layout must be up to date.
Span DrawnSpan(Node& n) {
    auto* t = n.GetComponent<engine::ui::Text>();
    const engine::Rect box = n.GetComponent<engine::ui::RectTransform>()->WorldRect();
    const float w = std::min(t->preferredWidth(), box.w);
    switch (t->StyleAt(static_cast<float>(t->fontSize)).align) {
    case engine::TextAlign::Left: return {box.x, box.x + w};
    case engine::TextAlign::Right: return {box.x + box.w - w, box.x + box.w};
    default: return {box.Center().x - w / 2, box.Center().x + w / 2};
    }
}

// The service's language picks the bar's layout, while `rightToLeft` is the reading direction of
// the game's own language. The two are independent, so all four pairs are tried.
struct BarTextsCase {
    const char* name;
    std::string serviceLanguage;
    bool rightToLeft;
    // Lets the test framework print a failing case by its name instead of as raw bytes.
    friend void PrintTo(const BarTextsCase& c, std::ostream* os) { *os << c.name; }
};

class WithdrawBarTexts : public CashPanels, public ::testing::WithParamInterface<BarTextsCase> {};

// The bar's title and the amount sit side by side in every layout, also when the game's language reads
// right to left.
TEST_P(WithdrawBarTexts, TheTitleAndTheAmountNeverCoverEachOther) {
    Build({true, GetParam().serviceLanguage, false});
    engine::ui::TextLocales::Set({engine::CjkVariant::SC, GetParam().rightToLeft});
    UpdateBalance("Rp50.00", 0.4);
    engine::ui::LayoutUi(*world);
    Node* bar = canvasNode->FindRecursive("UIWithdrawTipRoot");
    const char* shown = GetParam().serviceLanguage == "ar_eg" ? "goARRoot" : "goNormalRoot";
    Node* root = bar->FindRecursive(shown);
    ASSERT_TRUE(root->activeInHierarchy());
    const Span goal = DrawnSpan(*root->FindRecursive("Goal"));
    const Span value = DrawnSpan(*root->FindRecursive("txtWithdrawValue"));
    // An empty text has a span of no width and would pass the overlap check without proving
    // anything, so both widths must be positive first.
    EXPECT_GT(goal.right - goal.left, 0);
    EXPECT_GT(value.right - value.left, 0);
    // Either order is accepted, because the reading direction may swap the sides. Spans that just
    // touch do not count as covering each other.
    EXPECT_TRUE(goal.right <= value.left || value.right <= goal.left)
        << "title " << goal.left << ".." << goal.right << ", amount " << value.left << ".." << value.right;
}

INSTANTIATE_TEST_SUITE_P(Layouts, WithdrawBarTexts,
                         ::testing::Values(BarTextsCase{"Normal", "in_id", false},
                                           BarTextsCase{"NormalRightToLeft", "in_id", true},
                                           BarTextsCase{"Arabic", "ar_eg", false},
                                           BarTextsCase{"ArabicRightToLeft", "ar_eg", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CashPanels, TheGuideClosedWithoutWithdrawingComesBackWithTheNextBalance) {
    Build();
    RunSeconds(1.0f);
    UpdateBalance("Rp50.00", 1.0);
    RunSeconds(0.6f);
    // Closing does not count as use: unlike `btnTX`, it leaves the guide free to open at the next
    // full bar.
    ASSERT_TRUE(ClickButton("closeBtn"));
    RunSeconds(1.0f);
    ASSERT_FALSE(manager->IsWindowOpen<FirstWithdrawGuide>());
    UpdateBalance("Rp50.00", 1.0);
    EXPECT_TRUE(manager->IsWindowOpen<FirstWithdrawGuide>());
}

TEST_F(CashPanels, WhileTheRewardIsShownTheGuideWaitsForTheClaim) {
    Build();
    RunSeconds(1.0f);
    GameRedPacketScreens screens;
    screens.OpenGetRpNew("1500", "0.15");
    // A full bar would normally open the guide within this call; with the reward on screen the
    // opening is put off until `getBtn` is pressed.
    UpdateBalance("Rp0.15", 1.0);
    EXPECT_FALSE(manager->IsWindowOpen<FirstWithdrawGuide>());
    RunSeconds(3.2f);
    ASSERT_TRUE(ClickButton("getBtn"));
    EXPECT_TRUE(manager->IsWindowOpen<FirstWithdrawGuide>());
    // Nothing may be left waiting once the guide has opened.
    EXPECT_FALSE(shell->guideAC);
}

TEST_F(CashPanels, TheGiftButtonRestsForTheConfiguredTimeAfterItsVideo) {
    Build({true, "in_id", true});
    ASSERT_TRUE(ClickButton("btnRBAd"));
    ASSERT_TRUE(manager->IsWindowOpen<UIRepackgeNew>());
    EXPECT_TRUE(top->giftClickable()) << "no cool-down before a video";
    RunSeconds(0.5f);
    ASSERT_TRUE(ClickButton("BtnAd"));
    EXPECT_EQ(bridge->Count("playRewardedVideo"), 1);
    // The bridge merely noted the request for a video, so the test reports the finished one
    // itself. The cool-down starts from here.
    Korvane::KorvaneSdk::OnReward.Invoke(true, "1500", "0.15", 0.01);
    Step();
    EXPECT_FALSE(top->giftClickable());
    // With the single step before it this makes 55 frames, about 0.92 s. Some 29.08 s of the 30
    // are left, shown as "00:29" because fractions are dropped.
    RunSeconds(0.9f); // about a second after the video
    Node* timer = canvasNode->FindRecursive("boxTimeBGg");
    EXPECT_TRUE(timer->activeInHierarchy());
    EXPECT_EQ(TextOf("txtTime"), "00:29");
    // Now about 29.42 s have passed. The remaining 0.58 s already reads "00:00", yet the button
    // must still rest: the text reaching zero is not the end of the cool-down.
    RunSeconds(28.5f);
    EXPECT_FALSE(top->giftClickable());
    EXPECT_EQ(TextOf("txtTime"), "00:00");
    RunSeconds(1.0f);
    EXPECT_TRUE(top->giftClickable());
    EXPECT_FALSE(timer->activeInHierarchy());
}

TEST_F(CashPanels, WithoutAGameConfigurationTheGiftButtonNeverRests) {
    // An empty configuration gives no interval, so the same video as in the test above must leave
    // the button clickable.
    bridge->config = "";
    Build({true, "in_id", true});
    ASSERT_TRUE(ClickButton("btnRBAd"));
    RunSeconds(0.5f);
    ASSERT_TRUE(ClickButton("BtnAd"));
    EXPECT_EQ(bridge->Count("playRewardedVideo"), 1);
    Korvane::KorvaneSdk::OnReward.Invoke(true, "1500", "0.15", 0.01);
    RunSeconds(1.0f);
    EXPECT_TRUE(top->giftClickable());
}

// Fractions are cut off, not rounded: 95.7 becomes 95 s, or 1 minute 35. Times below zero read as
// zero.
TEST(CashCooldown, WholeSecondsAsMinutesAndSeconds) {
    EXPECT_EQ(cash::CooldownText(95.7), "01:35");
    EXPECT_EQ(cash::CooldownText(29.99), "00:29");
    EXPECT_EQ(cash::CooldownText(0), "00:00");
    EXPECT_EQ(cash::CooldownText(-3), "00:00");
}

TEST(GainText, APlusOnlyForAGain) {
    EXPECT_EQ(UIFlyTipRoot::TextFor(5), "+5");
    EXPECT_EQ(UIFlyTipRoot::TextFor(0), "0");
}

// The expected results fit length times the second argument against 720: 40 x 20 = 800 wraps and
// 30 x 20 = 600 does not. The six umlauts give exactly 720, which still fits; counted as UTF-8
// bytes they would be twelve and would wrap.
TEST(RBMessage, LongMessagesWrapInA720Box) {
    EXPECT_TRUE(UIRBMsgTip::Wraps(std::string(40, 'a'), 20));
    EXPECT_FALSE(UIRBMsgTip::Wraps(std::string(30, 'a'), 20));
    EXPECT_FALSE(UIRBMsgTip::Wraps("ÄÖÜäöü", 120)) << "characters, not bytes";
}

TEST_F(CashPanels, RedPacketMessagesRiseAndGoAway) {
    Build();
    GameRedPacketScreens screens;
    screens.ShowMsg("ad is error");
    screens.ShowMsg("second");
    UIRBTipsCtr* tips = UIRBTipsCtr::I();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->shownCount(), 2);
    Step();
    std::vector<std::string> shown;
    Node* root = canvasNode->FindRecursive("UIRBTipsCtr");
    // The holder may also have inactive children, so only the active ones are read. Their order is
    // the order in which the messages were shown.
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->activeSelf())
            shown.push_back(TextIn(*root->child(i), "txtInfo"));
    EXPECT_EQ(shown, (std::vector<std::string>{"ad is error", "second"}));
    RunSeconds(2.0f);
    EXPECT_EQ(tips->shownCount(), 0);
}

TEST(FlySpread, ExplodeOnAFullCircleDropOnAQuarter) {
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 e = UIRBFlyItem::SpreadPoint(UIRBFlyItem::SpawnType::Explode, {}, i, 8, 100);
        // Eight items on a full circle stand 45 degrees apart. `atan2` answers between -180 and
        // 180, so the items past the half circle are expected 360 lower: item 5 at 225 reads as
        // -135.
        EXPECT_NEAR(std::atan2(e.y, e.x) * 180 / M_PI, (i <= 4 ? 45.0 * i : 45.0 * i - 360), 1e-3);
        const engine::Vec3 d = UIRBFlyItem::SpreadPoint(UIRBFlyItem::SpawnType::Drop, {}, i, 8, 100);
        // A quarter circle over eight items gives steps of 90 / 8 = 11.25 degrees, so the last one
        // stands at 78.75 and not at 90.
        EXPECT_NEAR(std::atan2(d.y, d.x) * 180 / M_PI, 11.25 * i, 1e-3);
    }
    EXPECT_EQ(UIRBFlyItem::SpreadPoint(UIRBFlyItem::SpawnType::Liner, {3, 4, 0}, 2, 8, 100).x, 3);
}

TEST_F(CashPanels, ABurstWithoutPausesSpawnsAllAtOnceAndEveryItemLandsOnceAndIsReused) {
    Build();
    Node* emitterNode = world->prefabs().Instantiate(ui::kFlyItemPrefab, effects);
    auto& fly = *emitterNode->GetComponent<UIRBFlyItem>();
    // No pause between items, which is why one step is enough to have all eight in flight.
    fly.emitTime = 0;
    int landed = 0;
    // The counter is a local captured by reference, so each burst is given time to land before the
    // test ends.
    fly.onActEnd = [&](Node&) { ++landed; };
    fly.Emit({100, 100, 0}, {500, 1800, 0}, 8, 1.0f, nullptr);
    Step();
    EXPECT_EQ(fly.inFlight(), 8);
    RunSeconds(2.5f);
    EXPECT_EQ(landed, 8);
    EXPECT_EQ(fly.inFlight(), 0);
    EXPECT_EQ(fly.parkedCount(), 8u);
    // Landed items stay below the emitter, parked. An unchanged child count after the second burst
    // shows that they were taken again and no new ones were made.
    const int children = emitterNode->childCount();
    fly.Emit({100, 100, 0}, {500, 1800, 0}, 8, 1.0f, nullptr);
    RunSeconds(2.5f);
    EXPECT_EQ(emitterNode->childCount(), children) << "the same items fly again";
    EXPECT_EQ(landed, 16);
}

TEST_F(CashPanels, TheShortBurstsTakeTheirEndsFromTheEmitterAndItsTarget) {
    Build();
    Node* emitterNode = world->prefabs().Instantiate(ui::kFlyItemPrefab, effects);
    auto& fly = *emitterNode->GetComponent<UIRBFlyItem>();
    fly.emitTime = 0;
    std::vector<engine::Vec3> landings;
    // The position is noted at the moment of landing, before the item is parked or flies again.
    fly.onActEnd = [&](Node& item) { landings.push_back(item.position()); };
    // A failed `ASSERT` leaves this lambda, not the test, so the checks after the call still run.
    const auto expectAllAt = [&](engine::Vec3 at, size_t count) {
        ASSERT_EQ(landings.size(), count);
        for (const engine::Vec3& p : landings) {
            EXPECT_NEAR(p.x, at.x, 1e-3f);
            EXPECT_NEAR(p.y, at.y, 1e-3f);
        }
    };

    fly.startPosition = {100, 100, 0};
    fly.Emit(engine::Vec3{500, 1800, 0}, 3, 1.0f); // from the start already set
    RunSeconds(2.5f);
    expectAllAt({500, 1800, 0}, 3);

    Node* target = engine::ui::CreateUiNode(*world, "balanceIcon", effects);
    target->SetPosition({300, 900, 0});
    fly.targetObject = target->id();
    emitterNode->SetPosition({50, 60, 0});
    // Drops the first burst's three landings so that the next count covers the second burst alone.
    landings.clear();
    fly.Emit(2, 1.0f); // from the emitter to its target
    RunSeconds(2.5f);
    expectAllAt({300, 900, 0}, 2);
    // This form of `Emit` replaces the start set earlier with the emitter's own position.
    EXPECT_EQ(fly.startPosition, (engine::Vec3{50, 60, 0}));
}

TEST_F(CashPanels, ClaimedCoinsFlyIntoTheBalanceIconAndTheBalanceRisesAsTheyLand) {
    bridge->coin = 0;
    Build({true, "in_id", true});
    RunSeconds(1.0f);
    GameRedPacketScreens screens;
    screens.OpenGetRpNew("1500", "0.15");
    bridge->coin = 1500;
    bridge->money = "0.15";
    // The same event changes the text at once when no reward is open. Here the reward was opened
    // first, so the panel holds the old balance back until the coins arrive.
    QevEvents::GlobalEvent::Dispatcher(OSEvents::OnFreshRealMoneyNum); // the service's balance news
    EXPECT_EQ(Balance("RpInfoRoot"), "0≈Rp 0.00") << "the reward's coins are still to come";
    RunSeconds(3.2f);
    ASSERT_TRUE(ClickButton("getBtn"));
    RunSeconds(0.3f);
    auto* fly = effects->GetComponentInChildren<UIRBFlyItem>();
    ASSERT_NE(fly, nullptr) << "an emitter flies under the effect root";
    // The number of coins in a claim is not fixed; from 8 to 14 is accepted.
    EXPECT_GE(fly->inFlight(), 8);
    EXPECT_LE(fly->inFlight(), 14);
    RunSeconds(2.5f);
    EXPECT_EQ(Balance("RpInfoRoot"), "1500≈Rp 0.15");
    EXPECT_EQ(effects->GetComponentInChildren<UIRBFlyItem>(), nullptr) << "the emitter is back in its pool";
}

} // namespace

namespace {

// These effects need no cash service, so the plain UI world is enough.
class RewardEffects : public UiTestWorld {};

TEST_F(RewardEffects, ABurstEndsAsItsTypeSays) {
    struct Case {
        E_RBParticleType type;
        bool shownAfter, destroyedAfter;
    };
    for (const Case c : {Case{E_RBParticleType::Visible, false, false}, Case{E_RBParticleType::Destroy, false, true},
                         Case{E_RBParticleType::Pool, true, false}}) { // no such pool: it stays as it is
        Node* n = nullptr;
        RBBhvParticle* p = nullptr;
        {
            engine::World::BuildScope scope(*world);
            n = engine::ui::CreateUiNode(*world, "Bomb", canvasNode);
            UiBurst& burst = n->AddComponent<UiBurst>();
            burst.duration = 0.5f;
            p = &n->AddComponent<RBBhvParticle>();
            p->particleType = c.type;
            p->delayPlayTime = 0.25f;
        }
        Step();
        EXPECT_FLOAT_EQ(p->mParticleMaxTime, 0.5f) << "the sparkles' lifetime";
        // The id is kept because the node may be destroyed below; resolving it then gives null,
        // whereas `n` and `p` would dangle.
        const engine::NodeId id = n->id();
        p->Play("");
        // The burst is due at 0.25 s and over at 0.25 + 0.5 = 0.75 s. The looks at 0.2, 0.4 and
        // 1.1 s fall before it, during it and after its end.
        RunSeconds(0.2f);
        EXPECT_EQ(p->playCount, 0) << "waits its delay";
        RunSeconds(0.2f);
        EXPECT_EQ(p->playCount, 1);
        RunSeconds(0.7f);
        Node* after = world->Resolve(id);
        EXPECT_EQ(after == nullptr, c.destroyedAfter) << static_cast<int>(c.type);
        if (after) {
            EXPECT_EQ(after->activeSelf(), c.shownAfter) << static_cast<int>(c.type);
        }
    }
}

// The hand takes about a second each way: it is at the end near 1 s, back near 2 s and at the end
// again near 3 s. The looks fall close to these turns, and the tolerance of 3 covers the rest of
// the way.
TEST_F(RewardEffects, TheHandPressesTowardsItsEndAndComesBackWhileTheCircleGrowsAndFades) {
    Node* hand = nullptr;
    Node* circle = nullptr;
    {
        engine::World::BuildScope scope(*world);
        Node* hint = engine::ui::CreateUiNode(*world, "Hint", canvasNode);
        hand = engine::ui::CreateUiNode(*world, "Hand", hint);
        hand->SetLocalPosition({0, 0, 0});
        circle = engine::ui::CreateUiNode(*world, "Circle", hint);
        circle->AddComponent<engine::ui::Image>();
        // The hand and circle are handed over as ids, and all three fields are set before the
        // first step, which places the circle at `posEnd`.
        auto& move = hint->AddComponent<UIHanderMove>();
        move.trsHander = hand->id();
        move.trsCircle = circle->id();
        move.posEnd = {100, -50, 0};
    }
    Step();
    EXPECT_EQ(circle->localPosition().x, 100) << "the circle waits where the hand presses";
    RunSeconds(1.0f);
    EXPECT_NEAR(hand->localPosition().x, 100, 3);
    EXPECT_NEAR(hand->localScale().x, 0.9f, 0.01f);
    EXPECT_GT(circle->localScale().x, 0.0f);
    RunSeconds(0.9f);
    EXPECT_NEAR(hand->localPosition().x, 0, 3) << "and back, over and over";
    EXPECT_LT(circle->GetComponent<engine::ui::Image>()->color.a, 0.2f) << "the circle has faded";
    RunSeconds(1.1f);
    EXPECT_NEAR(hand->localPosition().x, 100, 3);
}

} // namespace
