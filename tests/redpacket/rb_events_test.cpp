// The red-packet layer's own dispatcher beside the global one, and the controller's counters.
#include "redpacket/domestic/RBEventManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "engine/time/WallClock.h"
#include "foundation/events/GlobalEvent.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "redpacket/domestic/RBCtrl.h"
#include "redpacket/domestic/RBEvents.h"
#include "redpacket/domestic/RBManager.h"
#include "sdk/domestic/BaseRPAdManager.h"
#include "support/LogCapture.h"

namespace {

// Offers one handler for each listener shape used here: no payload, a text and a flag. The shared
// list shows which handlers ran and in what order.
struct Owner {
    std::vector<std::string> seen;
    void OnPlain() { seen.push_back("plain"); }
    void OnText(const std::string& s) { seen.push_back("text:" + s); }
    void OnFlag(bool b) { seen.push_back(b ? "on" : "off"); }
};

// Both dispatchers use the same name constants, so only their separate listener tables keep them
// apart. Registering one owner on each and raising the name on one side at a time would expose a
// shared table.
TEST(RBEventManager, ANameRaisedOnOneDispatcherNeverReachesTheOther) {
    Owner rb, global;
    RBEventManager::Addlistener(RBEvents::RB_Refresh, &rb, &Owner::OnPlain);
    QevEvents::GlobalEvent::Addlistener(RBEvents::RB_Refresh, &global, &Owner::OnPlain);
    RBEventManager::Dispatcher(RBEvents::RB_Refresh);
    EXPECT_EQ(rb.seen, std::vector<std::string>{"plain"});
    EXPECT_TRUE(global.seen.empty());
    QevEvents::GlobalEvent::Dispatcher(RBEvents::RB_Refresh);
    QevEvents::GlobalEvent::Dispatcher(RBEvents::RB_Refresh);
    EXPECT_EQ(rb.seen.size(), 1u);
    EXPECT_EQ(global.seen.size(), 2u);
    // A shape chosen on one dispatcher does not bind the other.
    EXPECT_TRUE(QevEvents::GlobalEvent::Addlistener(RBEvents::AdLoadingState, &global, &Owner::OnPlain));
    EXPECT_TRUE(RBEventManager::Addlistener(RBEvents::AdLoadingState, &rb, &Owner::OnFlag));
    RBEventManager::Dispatcher(RBEvents::AdLoadingState, true);
    EXPECT_EQ(rb.seen.back(), "on");
}

TEST(RBEventManager, ListenersRunInOrderOnceEachWithTheirPayload) {
    Owner a, b;
    RBEventManager::Addlistener(RBEvents::Relogin_Trigger, &a, &Owner::OnText);
    // A registration is identified by owner and method together. The same method on another owner,
    // as in the next line, counts as a new one.
    RBEventManager::Addlistener(RBEvents::Relogin_Trigger, &a, &Owner::OnText); // the same: one registration
    RBEventManager::Addlistener(RBEvents::Relogin_Trigger, &b, &Owner::OnText);
    EXPECT_EQ(RBEventManager::ListenerCount(RBEvents::Relogin_Trigger), 2u);
    RBEventManager::Dispatcher(RBEvents::Relogin_Trigger, "again");
    EXPECT_EQ(a.seen, std::vector<std::string>{"text:again"});
    EXPECT_EQ(b.seen, std::vector<std::string>{"text:again"});
}

// The first listener of a name fixes its payload shape. A later listener or a raise with another
// shape is turned away with false, and the existing registration stays untouched.
TEST(RBEventManager, AListenerOfAnotherShapeIsRefusedAndLogged) {
    testsupport::LogCapture log;
    Owner a, b;
    RBEventManager::Addlistener(RBEvents::ADRBSucc, &a, &Owner::OnPlain);
    EXPECT_FALSE(RBEventManager::Addlistener(RBEvents::ADRBSucc, &b, &Owner::OnFlag));
    // The logged text is matched character for character, spelling included, so a change to the
    // message has to be made here too.
    EXPECT_EQ(log.Count("Linsten: RB_ADRBSucc Error,You Must linsten Same Signed Function"), 1);
    EXPECT_EQ(RBEventManager::ListenerCount(RBEvents::ADRBSucc), 1u);
    EXPECT_FALSE(RBEventManager::Dispatcher(RBEvents::ADRBSucc, true)) << "raised with the wrong payload";
    EXPECT_TRUE(a.seen.empty());
}

// RemoveTarget works across names: a loses both registrations. ADRBSucc had no other listener and
// disappears, while RB_Refresh stays for b.
TEST(RBEventManager, RemovingOneOwnerKeepsTheOtherOwnersListeners) {
    Owner a, b;
    RBEventManager::Addlistener(RBEvents::RB_Refresh, &a, &Owner::OnPlain);
    RBEventManager::Addlistener(RBEvents::RB_Refresh, &b, &Owner::OnPlain);
    RBEventManager::Addlistener(RBEvents::ADRBSucc, &a, &Owner::OnPlain);
    RBEventManager::RemoveTarget(&a);
    EXPECT_FALSE(RBEventManager::Contains(RBEvents::ADRBSucc)) << "a's only name goes";
    EXPECT_EQ(RBEventManager::ListenerCount(RBEvents::RB_Refresh), 1u);
    RBEventManager::Dispatcher(RBEvents::RB_Refresh);
    RBEventManager::Dispatcher(RBEvents::ADRBSucc);
    EXPECT_TRUE(a.seen.empty());
    EXPECT_EQ(b.seen, std::vector<std::string>{"plain"});
}

TEST(RBEventManager, RemovingTheLastListenerDropsTheName) {
    Owner a;
    RBEventManager::Addlistener(RBEvents::RB_Refresh, &a, &Owner::OnPlain);
    RBEventManager::Removelistener(RBEvents::RB_Refresh, &a, &Owner::OnPlain);
    EXPECT_FALSE(RBEventManager::Contains(RBEvents::RB_Refresh));
    // Raising a name nobody listens to counts as success. That differs from raising one with the
    // wrong payload, which returns false.
    EXPECT_TRUE(RBEventManager::Dispatcher(RBEvents::RB_Refresh));
    EXPECT_TRUE(RBEventManager::Removelistener(RBEvents::RB_Refresh, &a, &Owner::OnPlain))
        << "not there: nothing";
    EXPECT_TRUE(a.seen.empty());
}

class RBCtrlTest : public ::testing::Test {
protected:
    engine::World world;
    // Declared after the world because members are initialised in order and the node needs a
    // living world. The world owns the component; this is only a reference to it.
    RBCtrl& ctrl = world.CreateNode("RBCtrl")->AddComponent<RBCtrl>();
};

TEST_F(RBCtrlTest, TheOpenCounterIsClampedAndItsProgressFollows) {
    int raised = 0;
    // Named ties the lambda to an owner and a text key, which gives it an identity that a bare
    // lambda would lack.
    auto cb = QevEvents::GlobalDelegate<>::Named(this, "count", [&] { ++raised; });
    RBEventManager::Addlistener(RBEvents::RBConstOpenRBPg_Dirty, cb);
    // No frame has run yet, so the component makes itself the current instance as soon as it is
    // added.
    EXPECT_EQ(RBCtrl::I(), &ctrl);
    struct Case {
        int set, stored;
        float pg;
    } cases[] = {{5, 3, 1.0f}, {-2, 0, 0.0f}, {2, 2, 2.0f / 3.0f}, {3, 3, 1.0f}};
    // Values are clamped to 0 to 3 and the progress is the stored value over 3: 5 is stored as 3
    // with progress 1, -2 as 0, and 2 gives two thirds.
    for (const Case& c : cases) {
        ctrl.SetRbConstOpenInterval(c.set);
        EXPECT_EQ(ctrl.rbConstOpenInterval(), c.stored);
        EXPECT_FLOAT_EQ(ctrl.rbConstOpenIntervalPg, c.pg);
    }
    // Four sets, four notices, the clamped ones included.
    EXPECT_EQ(raised, 4);
}

TEST_F(RBCtrlTest, ACardAdvertIsAllowedAgainAfterNinetySeconds) {
    ctrl.isCardAdEnable = false;
    // 89 steps of one second leave the advert blocked and the 90th releases it. Whole seconds add
    // up exactly in a float, so the boundary is sharp. Afterwards the countdown is back at its
    // full length, ready for the next block.
    for (int i = 0; i < 89; ++i)
        ctrl.Tick(1.0f);
    EXPECT_FALSE(ctrl.isCardAdEnable);
    ctrl.Tick(1.0f);
    EXPECT_TRUE(ctrl.isCardAdEnable);
    EXPECT_FLOAT_EQ(ctrl.cardAdInterval, RBCtrl::kCardAdInterval);
}

// Each request becomes one short text, so a test can compare which dialogs were asked for, in
// order and with their argument.
struct RecordingDomesticScreens : IDomesticScreens {
    std::vector<std::string> opened;
    void OpenReloginAlert(const std::string& msg) override { opened.push_back("relogin:" + msg); }
    void OpenIllegalDeviceTips() override { opened.push_back("device"); }
    void OpenDownloadReward() override { opened.push_back("download"); }
    void SetAdLoading(bool open) override { opened.push_back(open ? "loading" : "loaded"); }
};

// Follows events from the dispatcher through the controller to its screens. The fixture never
// steps the world, so listening has to begin when the component is added rather than in a first
// frame.
TEST_F(RBCtrlTest, AnswersTheEventsThatNeedADialogWhileEnabled) {
    auto screens = std::make_shared<RecordingDomesticScreens>();
    ctrl.SetScreens(screens);
    RBEventManager::Dispatcher(RBEvents::Relogin_Trigger, "expired");
    RBEventManager::Dispatcher(RBEvents::LoginExit_Trigger);
    RBEventManager::Dispatcher(RBEvents::AdLoadingState, true);
    RBEventManager::Dispatcher(RBEvents::InstallAppCheck); // nothing pending: no dialog
    EXPECT_EQ(screens->opened, (std::vector<std::string>{"relogin:expired", "device", "loading"}));
    // Deactivating the node disables the component and with it the listening; the event raised
    // next leaves the count at three.
    ctrl.node()->SetActive(false);
    RBEventManager::Dispatcher(RBEvents::LoginExit_Trigger);
    EXPECT_EQ(screens->opened.size(), 3u) << "not listening while disabled";
}

struct ShownMessages : GameServices {
    std::vector<std::string>* shown = nullptr;
    void ShowMsg(const std::string& msg) override { shown->push_back(msg); }
};

TEST_F(RBCtrlTest, EveryNewHourMarkOfPlayShowsARestReminder) {
    auto clock = std::make_shared<engine::FakeWallClock>(1'700'000'000'000);
    engine::WallClock::Set(clock);
    // The service has to be in place before Init, which connects the manager to it.
    QevNative::Ads::RPAdManagerWrapper::Set(std::make_shared<QevNative::Ads::BaseRPAdManager>());
    RBManager::I().Init();
    std::vector<std::string> shown;
    auto services = std::make_unique<ShownMessages>();
    services->shown = &shown;
    App::SetServices(std::move(services));
    // Wall clock and controller advance together, one minute each pass. Played time is rounded to
    // whole hours: after 31 minutes it reaches 1 and after 91 minutes 2. At 100 minutes, about
    // 1.67 hours, it is still 2, so no third reminder is due.
    for (int minute = 1; minute <= 100; ++minute) {
        clock->AdvanceMs(60'000);
        ctrl.Tick(60.0f);
    }
    // Past 30 min: the first rounded hour; past 90 min: the second.
    EXPECT_EQ(shown, (std::vector<std::string>{"rb_play_time", "rb_play_time"}))
        << "keys: no language installed here";
    // The clock slot is process-wide, so the fake one is taken out before other tests run.
    engine::WallClock::Set(nullptr);
}

} // namespace
