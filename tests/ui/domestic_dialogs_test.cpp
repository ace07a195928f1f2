// The domestic dialogs and panel parts headless: each opened by its event (or its panel button) and
// its buttons pressed by name, over a local service of the test's own.
#include <gtest/gtest.h>

#include "components/UIFrameIndex.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "redpacket/domestic/RBCtrl.h"
#include "redpacket/domestic/RBEventManager.h"
#include "redpacket/domestic/RBEvents.h"
#include "redpacket/domestic/RBManager.h"
#include "sdk/domestic/BaseRPAdManager.h"
#include "sdk/domestic/DomesticDevice.h"
#include "ui/ScreensTestWorld.h"
#include "ui/UILoader.h"
#include "ui/UIAdLoadingTip.h"
#include "ui/UiKit.h"
#include "ui/domestic/DomesticDialogs.h"
#include "ui/domestic/DomesticPanel.h"
#include "ui/domestic/UIMoneySelectionTab.h"

using namespace uitest;
using namespace QevNative::Ads;

namespace {

// A local service that notes the requests a dialog makes, by name and in order, in calls. What it
// does not override, such as the coins paid by a video, is left to the base class, so the balances
// in these tests are the base class's own.
class CountingService : public BaseRPAdManager {
public:
    std::vector<std::string> calls;
    // What GetDLApkInfo hands out; empty until a test fills it.
    std::vector<ApkInfoData> apps;
    // With this channel and ibu true the panel stays visible. The last test changes both to hide
    // it.
    std::string channel = "csj";
    bool ibu = true;
    void StartTargetApk() override { calls.push_back("install"); }
    void RequestCalendarPermission() override { calls.push_back("calendar"); }
    void ShowCardAd(RedpacketCardAdType) override { calls.push_back("card"); }
    // Passed on to the device and not noted in calls, so a share shows up in device->requests.
    void Share(const std::string& url, int type) override {
        QevNative::DomesticDevice::Get().Share(url, type);
    }
    std::vector<ApkInfoData> GetDLApkInfo() override { return apps; }
    std::string GetChannel() override { return channel; }
    bool IsIBU() override { return ibu; }
};

// Fixture with a world, an RBCtrl and the manager, running over the counting service and a
// recording device. A test dispatches an event or opens a window, presses buttons by name and then
// looks at the open windows, the manager's amounts and the recorded requests.
class DomesticDialogs : public ScreensTestWorld {
protected:
    void SetUp() override {
        ScreensTestWorld::SetUp();
        // The service and the device go in before RBManager::Init, so the manager starts over the
        // test's own ones. The templates are registered before any window is opened.
        RPAdManagerWrapper::Set(service);
        QevNative::DomesticDevice::Set(device);
        ui::RegisterDomesticTemplates(*manager);
        {
            engine::World::BuildScope scope(*world);
            ctrl = &world->CreateNode("RBCtrl")->AddComponent<RBCtrl>();
            // Gives the controller the real dialogs as its screens, which is what lets the tests
            // below check for open windows after an event.
            ctrl->SetScreens(std::make_shared<DomesticScreens>());
        }
        RBManager::I().Init();
        Step();
    }
    template <class T> bool Open() { return manager->IsWindowOpen<T>(); }

    // Created with the fixture, which gtest constructs anew for each test, so recorded calls do
    // not carry over. The pointer is shared with the wrapper, so a test can change the answers
    // while the game code uses the service.
    std::shared_ptr<CountingService> service = std::make_shared<CountingService>();
    std::shared_ptr<QevNative::RecordingDomesticDevice> device =
        std::make_shared<QevNative::RecordingDomesticDevice>();
    // Owned by the world through its node. Tests that build the panel parts get a further
    // controller and must reach that one through RBCtrl::I().
    RBCtrl* ctrl = nullptr;
};

TEST_F(DomesticDialogs, NothingOpensByItselfAtTheStart) {
    // A second of frames without any event gives a dialog with a delayed opening the time to
    // appear.
    RunSeconds(1.0f);
    EXPECT_FALSE(Open<UIReloginAlert>());
    EXPECT_FALSE(Open<UIRBIIIegalDeviceTips>());
}

TEST_F(DomesticDialogs, TheReloginNoticeOpensItsAlertAndItsButtonReloadsTheGameFromItsLoadingScreen) {
    std::vector<std::string> loaded;
    // The reload needs a scene registered under the loading screen's name; a bare node is enough,
    // as only the load itself is observed.
    world->scenes().Register(ui::kLoadingScene, [](engine::World& w) { w.CreateNode("LoadingStandIn"); });
    // The listener refers to the local vector, so it is removed at the end, before that vector
    // goes out of scope.
    const int listener = world->scenes().AddLoadedListener([&](const std::string& name) { loaded.push_back(name); });
    // The event carries a text key, not the sentence; the alert looks the text up.
    RBEventManager::Dispatcher(RBEvents::Relogin_Trigger, "rb_relogin_expired");
    ASSERT_TRUE(Open<UIReloginAlert>());
    EXPECT_EQ(TextOf("txtInfo"), "Your login has expired. Please log in again.");
    RunSeconds(0.5f);
    ASSERT_TRUE(ClickButton("btnBack"));
    // The reload waits for the closing animation, so nothing may be loaded directly after the
    // click.
    EXPECT_TRUE(loaded.empty()) << "not before the alert has gone";
    RunSeconds(1.0f); // the screens of this world go with the reload
    EXPECT_EQ(loaded, std::vector<std::string>{ui::kLoadingScene});
    EXPECT_FALSE(RBManager::I().IsWeChatLogin()) << "no login of its own: the reloaded game asks for one";
    world->scenes().RemoveLoadedListener(listener);
}

TEST_F(DomesticDialogs, TheDeviceRiskNoticeQuitsWhenConfirmed) {
    RBEventManager::Dispatcher(RBEvents::LoginExit_Trigger);
    ASSERT_TRUE(Open<UIRBIIIegalDeviceTips>());
    RunSeconds(0.5f);
    ASSERT_TRUE(ClickButton("btnSure"));
    // Quitting is only a request noted by the world, so the test process goes on and can watch the
    // alert close. The request is made by the click itself, before the window has gone.
    EXPECT_TRUE(world->quitRequested());
    RunSeconds(1.0f);
    EXPECT_FALSE(Open<UIRBIIIegalDeviceTips>());
}

TEST_F(DomesticDialogs, TheDownloadRewardOpensOnlyForAPendingAppAndInstallsIt) {
    // The same event is sent twice, without and then with a pending app, so the pending app is the
    // only difference between the two results.
    RBEventManager::Dispatcher(RBEvents::InstallAppCheck);
    EXPECT_FALSE(Open<UIRBDownloadReward>()) << "nothing pending";
    RBManager::I().mApkInstallInfo = ApkInfoData{"Sea Story", "", 0};
    RBEventManager::Dispatcher(RBEvents::InstallAppCheck);
    ASSERT_TRUE(Open<UIRBDownloadReward>());
    // Looks for the app's name alone, which leaves the rest of the sentence free to change.
    EXPECT_NE(TextOf("txtDesc").find("Sea Story"), std::string::npos);
    RunSeconds(0.5f);
    ASSERT_TRUE(ClickButton("btnInstall"));
    RunSeconds(1.0f);
    // The whole list is compared, so one press must ask for the installation exactly once.
    EXPECT_EQ(service->calls, std::vector<std::string>{"install"});
    EXPECT_FALSE(RBManager::I().IsNeedInstallApk()) << "closing forgets the pending app";
    EXPECT_FALSE(Open<UIRBDownloadReward>());
}

TEST_F(DomesticDialogs, TheLoadingStateOpensAndClosesTheOverlay) {
    RBEventManager::Dispatcher(RBEvents::AdLoadingState, true);
    EXPECT_TRUE(Open<UIAdLoadingTip>());
    // The overlay opens during the dispatch, but its closing is checked only after a frame.
    RBEventManager::Dispatcher(RBEvents::AdLoadingState, false);
    Step();
    EXPECT_FALSE(Open<UIAdLoadingTip>());
}

TEST_F(DomesticDialogs, ThePassLevelPacketShowsItsCloseLateAndItsVideoPaysAndClosesIt) {
    // The tests that earn coins from a video initialise the service first.
    service->Init(true);
    int closed = 0;
    auto* bag = manager->OpenWindow<UIRBPassLvRedBag>();
    // The callback is counted, not just flagged, so a packet that reported its closing twice would
    // fail below.
    bag->Open(UIRBPassLvRedBag::E_RBPopUpType::PassLv, true, [&] { ++closed; });
    EXPECT_EQ(TextIn(*bag->node(), "Title"), "Level Red Packet");
    RunSeconds(0.5f);
    // ClickButton also reports whether the button could be pressed. At 0.5 s the close button is
    // still hidden; at 1.5 s it is there.
    EXPECT_FALSE(ClickButton("btnClose")) << "hidden for a second";
    RunSeconds(1.0f);
    // Only looked up, not pressed: pressing it would close the packet by the other route, the one
    // that leads to a card advert.
    ASSERT_TRUE(FindPressable("btnClose"));
    ASSERT_TRUE(ClickButton("btnOpen"));
    RunSeconds(1.0f);
    EXPECT_FALSE(Open<UIRBPassLvRedBag>()) << "the video started: the packet closes";
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ctrl->passLvPopUpState);
    EXPECT_EQ(RBManager::I().coins(), 500) << "the local service's coin video";
    // A full second has passed since the video, so a card advert on a delay would probably have
    // been noted by now.
    EXPECT_TRUE(service->calls.empty()) << "no card advert after a video";
}

TEST_F(DomesticDialogs, AnOpenPacketClosedByItsButtonShowsACardAdvertASecondLater) {
    // Three is the full count, the value at which the packet button's bar is filled and bursts.
    ctrl->SetRbConstOpenInterval(3);
    auto* bag = manager->OpenWindow<UIRBPassLvRedBag>();
    bag->Open(UIRBPassLvRedBag::E_RBPopUpType::OpenRB, true);
    EXPECT_EQ(TextIn(*bag->node(), "Title"), "Open a Red Packet");
    // Two seconds go past the delay before the close button appears.
    RunSeconds(2.0f);
    ASSERT_TRUE(ClickButton("btnClose"));
    // Brackets the delay: no advert at 0.5 s after the close, exactly one at 1.5 s.
    RunSeconds(0.5f);
    EXPECT_TRUE(service->calls.empty());
    RunSeconds(1.0f);
    EXPECT_EQ(service->calls, std::vector<std::string>{"card"});
    // Closing without opening the packet must not use up the counter.
    EXPECT_EQ(ctrl->rbConstOpenInterval(), 3) << "unchanged";
}

TEST_F(DomesticDialogs, RecommendedAppsShowAtMostThreeAndNoneOpensNothing) {
    auto* rec = manager->OpenWindow<UIRBGameRecommended>();
    // With no apps Open returns false and leaves the window closed, so a caller must look at the
    // result before going on.
    EXPECT_FALSE(rec->Open()) << "no apps: an empty list, no error";
    EXPECT_FALSE(Open<UIRBGameRecommended>());
    // Five apps are cut to the three slots; a single app leaves the other two without a button.
    struct Case {
        size_t apps, shown;
    } cases[] = {{5, 3}, {1, 1}};
    for (const Case& c : cases) {
        // The service is shared by both cases, so the list is emptied first; otherwise the second
        // case would offer six apps.
        service->apps.clear();
        for (size_t i = 0; i < c.apps; ++i)
            service->apps.push_back({"App" + std::to_string(i), "", i == 0 ? 1 : 0});
        rec = manager->OpenWindow<UIRBGameRecommended>();
        ASSERT_TRUE(rec->Open());
        // Goes over each slot and not only the filled ones, so a button left over from the
        // five-app case would be noticed.
        for (size_t i = 0; i < UIRBGameRecommended::kSlots; ++i)
            EXPECT_EQ(FindPressable("btnItem" + std::to_string(i)) != nullptr, i < c.shown)
                << c.apps << " apps, slot " << i;
    }
    EXPECT_EQ(TextIn(*rec->node(), "txtName"), "App0");
    RunSeconds(0.5f);
    // Only App0 has its last field set to 1, and for such an app the press asks the device to open
    // it.
    ASSERT_TRUE(ClickButton("btnItem0"));
    EXPECT_EQ(device->requests, std::vector<std::string>{"open:App0"}) << "installed apps open";
}

TEST_F(DomesticDialogs, ShareAndCalendarGoThroughTheDevice) {
    manager->OpenWindow<UIRBShare>()->Open();
    RunSeconds(0.5f);
    // The two share buttons differ only in the type they pass on: 1 for btnWx, 0 for btnShare.
    ASSERT_TRUE(ClickButton("btnWx"));
    ASSERT_TRUE(ClickButton("btnShare"));
    ASSERT_TRUE(ClickButton("btnClose"));
    RunSeconds(1.0f);
    EXPECT_FALSE(Open<UIRBShare>());
    const std::string url = RBManager::I().url;
    EXPECT_EQ(device->requests, (std::vector<std::string>{"share:" + url + "|1", "share:" + url + "|0"}));
    manager->OpenWindow<UICalendarRequest>()->Open();
    RunSeconds(0.5f);
    ASSERT_TRUE(ClickButton("btnSure"));
    // The shares before went to the device, so the calendar request is the only entry here.
    EXPECT_EQ(service->calls, std::vector<std::string>{"calendar"});
}

TEST_F(DomesticDialogs, TheSavingPotCountsUpToTomorrowsCoins) {
    manager->OpenWindow<UIRBSavingPot>()->Open();
    // The amount first holds at 0 and then counts, so it is read before the count starts and again
    // a second later, when it must have reached the pot's 5.
    RunSeconds(0.4f);
    EXPECT_EQ(TextOf("txtMoney"), "0");
    RunSeconds(1.0f);
    EXPECT_EQ(TextOf("txtMoney"), "5");
    ASSERT_TRUE(ClickButton("btnNextDay"));
    RunSeconds(1.0f);
    EXPECT_FALSE(Open<UIRBSavingPot>());
}

TEST_F(DomesticDialogs, TheWithdrawalRefusesBeyondTheBalanceAndPaysWithinIt) {
    service->Init(true);
    // Each video pays 500 coins and 100 coins are worth one fen, so eight give 4000 coins, or 40
    // fen.
    for (int i = 0; i < 8; ++i)
        service->ShowCoinVideoAd(nullptr); // 40 fen
    auto* w = manager->OpenWindow<UIRBWithdraw>();
    w->Open();
    RunSeconds(0.5f);
    EXPECT_EQ(TextIn(*w->node(), "txtBalance"), "4000 coins ≈ ¥0.40");
    // The local service's first option is of the second kind: the shown ones start at 50 fen.
    ASSERT_TRUE(ClickButton("btnOption0"));
    EXPECT_EQ(TextIn(*w->node(), "txtSelected"), "3 left today");
    // Refused: the balance must stay at 40 fen and not drop below zero.
    ASSERT_TRUE(ClickButton("btnWithdrawNow"));
    EXPECT_EQ(RBManager::I().moneyFen(), 40) << "50 fen is more than the balance";
    // Two more videos bring 5000 coins, exactly the 50 fen of the option, so this also shows that
    // the whole balance may be withdrawn.
    service->ShowCoinVideoAd(nullptr);
    service->ShowCoinVideoAd(nullptr); // 50 fen
    ASSERT_TRUE(ClickButton("btnWithdrawNow"));
    EXPECT_EQ(RBManager::I().moneyFen(), 0);
    RunSeconds(0.5f);
    ASSERT_TRUE(ClickButton("btnHistory"));
    EXPECT_TRUE(Open<UIRBWithdrawRecord>());
}

TEST_F(DomesticDialogs, ThePanelPartsFollowTheManager) {
    engine::Node* screen = nullptr;
    {
        engine::World::BuildScope scope(*world);
        screen = engine::ui::CreateUiNode(*world, "Screen", canvasNode);
        screen->GetComponent<engine::ui::RectTransform>()->StretchToParent();
        // The parts get two places: a node for the logic and the screen node under which the
        // visible pieces are built.
        ui::BuildDomesticParts(*world->CreateNode("GameParts"), screen);
    }
    // Two frames, so the parts have started and shown the manager's values before the texts are
    // read.
    Step(2);
    EXPECT_EQ(TextOf("txtRedBag"), "0 coins ≈ ¥0.00");
    EXPECT_TRUE(FindPressable("btnPig")->FindRecursive("goRoot")->activeSelf())
        << "the local service's pot holds 5";
    EXPECT_EQ(TextOf("txtMoney"), "+5");
    EXPECT_FALSE(canvasNode->FindRecursive("QQInfo")->Find("goRoot")->activeSelf())
        << "no withdrawal of a yuan yet";
    // Pressing the head picture logs in; the login prompt goes and the picture takes its place,
    // with no dialog in between.
    ASSERT_TRUE(ClickButton("btnHeader"));
    EXPECT_TRUE(RBManager::I().IsWeChatLogin());
    EXPECT_FALSE(canvasNode->FindRecursive("txtLogin")->activeSelf());
    EXPECT_EQ(TextOf("txtInitial"), "測") << "the generated head picture";
    RunSeconds(0.5f);
    ASSERT_TRUE(ClickButton("btnWithdraw"));
    EXPECT_TRUE(Open<UIRBWithdraw>());
}

TEST_F(DomesticDialogs, TheWithdrawalHintBlinksOnceTheCoinsReachTheSmallestOption) {
    service->Init(true); // the first claimable option is 50 fen: 5000 coins
    RBManager::I().isOpen = true;
    engine::Node* screen = nullptr;
    {
        engine::World::BuildScope scope(*world);
        screen = engine::ui::CreateUiNode(*world, "Screen", canvasNode);
        ui::BuildDomesticParts(*world->CreateNode("GameParts"), screen);
    }
    Step(2);
    engine::Node* hint = screen->FindRecursive("goWithdrawTip");
    EXPECT_EQ(TextOf("txtWithdrawTip"), "Reach ¥0.50 to withdraw");
    // Longer than one blink phase of ten seconds, so a hint that blinked without regard to the
    // balance would be visible by now.
    RunSeconds(11.0f);
    EXPECT_FALSE(hint->activeSelf()) << "below the minimum";
    // Ten videos at 500 coins give 5000, exactly the smallest option, so reaching the minimum is
    // enough.
    for (int i = 0; i < 10; ++i)
        service->ShowCoinVideoAd(nullptr);
    // The coins were earned directly on the service; the event is what tells the panel to look at
    // the balance again.
    RBEventManager::Dispatcher(RBEvents::RB_Refresh);
    Step();
    EXPECT_FALSE(hint->activeSelf()) << "the first blink phase hides";
    // The phases last ten seconds each: hidden at first, shown at 10.1 s, hidden again at 20.2 s.
    // The extra tenth keeps the checks clear of the switch itself.
    RunSeconds(10.1f);
    EXPECT_TRUE(hint->activeSelf());
    RunSeconds(10.1f);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(DomesticDialogs, ThePigTipAlternatesItsFacesShownFiveSecondsHiddenTwo) {
    engine::Node* screen = nullptr;
    {
        engine::World::BuildScope scope(*world);
        screen = engine::ui::CreateUiNode(*world, "Screen", canvasNode);
        ui::BuildDomesticParts(*world->CreateNode("GameParts"), screen);
    }
    Step();
    auto* tip = screen->FindRecursive("btnPig")->GetComponent<UIPigTip>();
    engine::Node* root = screen->FindRecursive("btnPig")->FindRecursive("goRoot");
    engine::Node* money = root->Find("goMoneyRoot");
    engine::Node* hintFace = root->Find("goTipRoot");
    ASSERT_EQ(tip->coin, 5);
    // The tip is stepped by hand, without world frames in between, so the phases end at exact
    // times: pause until 2.1 s, money face until 7.1 s, pause until 9.2 s, then the hint face.
    tip->Step(0.1f); // starts the 2 s pause
    tip->Step(2.0f);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(money->activeSelf());
    EXPECT_FALSE(hintFace->activeSelf());
    tip->Step(5.0f);
    EXPECT_FALSE(root->activeSelf());
    tip->Step(0.1f);
    tip->Step(2.0f);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(hintFace->activeSelf()) << "the hint face on the second showing";
    EXPECT_FALSE(money->activeSelf());
}

TEST_F(DomesticDialogs, TheAmountTabsNameTheirYuanAndFollowTheSelection) {
    UIMoneySelectionTab* tabs = nullptr;
    {
        engine::World::BuildScope scope(*world);
        engine::Node* row = UiKit::Anchored(canvasNode, "Tabs", {0.5f, 0.5f}, {0, 0}, {1000, 200});
        // The tabs are centred around the row's middle at x = -375, -125, 125 and 375, so the 220
        // wide buttons do not overlap.
        for (int i = 0; i < 4; ++i) {
            engine::Node* tab =
                UiKit::MakeButton(row, "tab" + std::to_string(i), {0.5f, 0.5f}, {-375.0f + i * 250, 0},
                                  {220, 160}, "?", UiKit::ButtonStyle{});
            UiKit::Anchored(tab, "New", {1, 1}, {0, 0}, {40, 40});
            // Two empty sprites are enough: the tab only switches between index 0 and 1, and the
            // test reads the index, not the picture.
            tab->AddComponent<UIFrameIndex>().sprites.resize(2);
        }
        // Added after the four tabs exist, because the component works on the children of its row.
        tabs = &row->AddComponent<UIMoneySelectionTab>();
    }
    Step(2);
    engine::Node* row = tabs->node();
    const char* amounts[] = {"¥100", "¥200", "¥300", "¥500"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(TextIn(*row->child(i), "Label"), amounts[i]);
        // Both the badge and the selected frame start on the first tab alone.
        EXPECT_EQ(row->child(i)->Find("New")->activeSelf(), i == 0);
        EXPECT_EQ(row->child(i)->GetComponent<UIFrameIndex>()->index(), i == 0 ? 1 : 0);
    }
    ASSERT_TRUE(ClickButton("tab2"));
    EXPECT_EQ(tabs->selectionIndex, 2);
    // The amount is given in fen: the third tab's ¥300 is 30000. The two lines below check that
    // the old tab loses its selected frame when the new one gets it.
    EXPECT_EQ(tabs->SelectedFen(), 30000);
    EXPECT_EQ(row->child(0)->GetComponent<UIFrameIndex>()->index(), 0);
    EXPECT_EQ(row->child(2)->GetComponent<UIFrameIndex>()->index(), 1);
}

TEST_F(DomesticDialogs, TheOpenPacketButtonWobblesAndFillsWithTheCounter) {
    engine::Node* screen = nullptr;
    {
        engine::World::BuildScope scope(*world);
        screen = engine::ui::CreateUiNode(*world, "Screen", canvasNode);
        ui::BuildDomesticParts(*world->CreateNode("GameParts"), screen);
    }
    Step();
    engine::Node* button = screen->FindRecursive("btnOpenRB");
    engine::Node* half = button->Find("Icon");
    auto* bar = button->Find("imgPg")->GetComponent<engine::ui::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    // Samples the animation: 5 degrees after 0.25 s and 15 after 0.5 s. Twelve wobbles of a
    // quarter second end at 3 s, so at 3.25 s the squash is under way.
    RunSeconds(0.25f);
    EXPECT_NEAR(half->localEulerAngles().z, 5.0f, 0.5f) << "the first wobble";
    RunSeconds(0.25f);
    EXPECT_NEAR(half->localEulerAngles().z, 15.0f, 0.5f);
    RunSeconds(2.75f);
    EXPECT_LT(half->localScale().y, 0.75f) << "the squash after twelve wobbles";
    EXPECT_FALSE(button->Find("psBombRedBag")->activeSelf()) << "no burst while the counter is not full";
    // Building the parts brought a second controller, and the button follows that one; setting the
    // counter on the fixture's ctrl would not move the bar.
    RBCtrl* sceneCtrl = RBCtrl::I(); // the parts' own controller
    sceneCtrl->SetRbConstOpenInterval(2);
    // The bar holds for a second before it moves: still 0 at 0.9 s, and at 1.6 s it has settled at
    // two of three.
    RunSeconds(0.9f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f) << "the bar waits a second";
    RunSeconds(0.7f);
    EXPECT_NEAR(bar->fillAmount(), 2.0f / 3.0f, 1e-4f);
    sceneCtrl->SetRbConstOpenInterval(3);
    RunSeconds(1.6f);
    // The burst needs the full counter of 3; it was still off above, when the counter was lower.
    EXPECT_TRUE(button->Find("psBombRedBag")->activeSelf());
}

TEST_F(DomesticDialogs, AGainBurstsAndRisesAsItsCoins) {
    service->Init(true);
    engine::Node* screen = nullptr;
    {
        engine::World::BuildScope scope(*world);
        screen = engine::ui::CreateUiNode(*world, "Screen", canvasNode);
        ui::BuildDomesticParts(*world->CreateNode("GameParts"), screen);
    }
    Step();
    engine::Node* fly = screen->FindRecursive("goFlyTipRoot");
    EXPECT_FALSE(fly->activeSelf()) << "nothing gained yet";
    service->ShowCoinVideoAd(nullptr);
    // The effect compares the balance at this event with the one shown before, so the gain is 500
    // - 0. It starts within the dispatch, with no frame needed.
    RBEventManager::Dispatcher(RBEvents::RB_Refresh);
    EXPECT_TRUE(fly->activeSelf());
    EXPECT_TRUE(screen->FindRecursive("goMoneyBomb")->activeSelf());
    EXPECT_EQ(TextOf("goFlyTipRoot"), "+500");
    // At 10000 coins to the yuan, 500 coins are ¥0.05.
    EXPECT_EQ(TextOf("txtRedBag"), "500 coins ≈ ¥0.05");
    RunSeconds(1.0f);
    EXPECT_FALSE(fly->activeSelf());
    EXPECT_FALSE(screen->FindRecursive("goMoneyBomb")->activeSelf());
    // A second refresh with the same balance means a gain of 0, which must not replay the effect.
    RBEventManager::Dispatcher(RBEvents::RB_Refresh);
    EXPECT_FALSE(fly->activeSelf()) << "no gain, no effect";
}

TEST_F(DomesticDialogs, OnAWhiteChannelWithoutIBUThePanelHidesItself) {
    service->channel = "oppo";
    service->ibu = false;
    // SetUp already initialised the manager with the default channel, so its stored states are
    // refreshed by hand, and before the panel is built from them.
    RBManager::I().RefreshWhitePlatformState();
    RBManager::I().RefreshIBUState();
    engine::Node* screen = nullptr;
    {
        engine::World::BuildScope scope(*world);
        screen = engine::ui::CreateUiNode(*world, "Screen", canvasNode);
        ui::BuildDomesticParts(*world->CreateNode("GameParts"), screen);
    }
    Step(2);
    EXPECT_FALSE(screen->Find("RBInfoRoot")->activeSelf());
    // A later answer from the service refreshes the panel, and that must not bring the hidden root
    // back.
    RBEventManager::Dispatcher(RBEvents::RequestWithDrawTaskState_Succ);
    EXPECT_FALSE(screen->Find("RBInfoRoot")->activeSelf());
}

} // namespace
