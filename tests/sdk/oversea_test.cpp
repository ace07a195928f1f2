#include "SdkTestSupport.h"

#include "engine/scene/World.h"
#include "sdk/oversea/BaseOverSeaRPManager.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "sdk/oversea/SdkInput.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

using engine::standin::CallRecord;
using Korvane::KorvaneSdk;
using namespace OverSeaSDK;

namespace {

class OverSeaTest : public sdktest::StandInFixture {
protected:
    OverSeaRPManager& Service() { return OverSeaRPManager::I(); }
    // Starts the SDK and the service the way the loading screen does.
    void StartService(engine::standin::StandInSettings s = sdktest::QuickSettings()) {
        StartSdk(std::move(s));
        // The login handler goes in before Init, so it is already there when the login arrives.
        // Its "login:" entry lands in the log during startup, which is why many tests step 100 and
        // clear the log before they look at anything else.
        Service().LoginCallBackValuation([this](const std::string& unit) { log.push_back("login:" + unit); });
        Service().Init();
    }
    // Clears the SDK's record first, so the result holds only what op caused and not the calls
    // made during startup.
    std::vector<CallRecord> CallsOf(const std::function<void()>& op) {
        sdk->ClearCalls();
        op();
        return sdk->Calls();
    }
    // Joins one balance or reward message into a single string so that a whole sequence can be
    // compared at once. The stream's default format keeps six significant digits, so 0.2 prints as
    // "0.2" and small rounding noise in a double does not fail a test.
    static std::string Text(const std::string& a, const std::string& m, double r) {
        std::ostringstream s;
        s << a << "|" << m << "|" << r;
        return s.str();
    }
    // Shared by the handlers of a test. They append to it through the captured fixture pointer, so
    // it shows their order as well as their number.
    std::vector<std::string> log;
};

// Expected before each forwarded call, because the service fetches the SDK instance anew each
// time. In a record the first text is the method, the second the kind of argument ("I" for an int,
// "Z" for a bool, "S" for a string, "O" for an object) and the third its value.
const CallRecord kGetInstance{"getInstance", "", ""};

TEST_F(OverSeaTest, InitStartsTheBridgeFillsTheSlotsAndReadsTheConfiguration) {
    auto s = sdktest::QuickSettings();
    s.gameConfigText = R"({"hall_redPacket_interval":12,"isShowFullScreen":true})";
    StartSdk(s);
    // The order matters here: the listener is set first, so it is in place before the balance is
    // requested. The configuration is read last, and its record is available as soon as Init
    // returns, without a Step.
    EXPECT_EQ(CallsOf([&] { Service().Init(); }), (std::vector<CallRecord>{kGetInstance,
                                                                           {"setGameListener", "O", "object"},
                                                                           kGetInstance,
                                                                           {"callUpdateBalance", "", ""},
                                                                           kGetInstance,
                                                                           {"getGameConfig", "", ""}}));
    ASSERT_TRUE(Service().gameConfigParam().has_value());
    EXPECT_EQ(Service().gameConfigParam()->hall_redPacket_interval, 12);
    EXPECT_TRUE(Service().gameConfigParam()->isShowFullScreen);
    EXPECT_EQ(Service().gameConfigParam()->game_video_time_limit, 30); // absent key: default
    EXPECT_TRUE(KorvaneSdk::LoginCallback.IsSet());
    EXPECT_TRUE(KorvaneSdk::OnReward.IsSet());
    EXPECT_TRUE(KorvaneSdk::OnOwsCallback.IsSet());
    // A second Init (a second loading screen) does not hand the SDK another listener.
    EXPECT_TRUE(CallsOf([&] { Service().Init(); }).empty());
}

TEST_F(OverSeaTest, UnreadableConfigurationLeavesNoRecord) {
    // The last two texts are valid JSON but not objects, so parsing without an error is not enough
    // to get a record.
    for (const char* text : {"", "not json", "[1,2]", "\"text\""}) {
        auto s = sdktest::QuickSettings();
        s.gameConfigText = text;
        StartSdk(s);
        Service().Init();
        EXPECT_FALSE(Service().gameConfigParam().has_value()) << text;
        // Called by hand so that each text starts with a fresh SDK and service. The test framework
        // calls it once more after the body, so TearDown has to tolerate running twice in a row.
        TearDown();
    }
}

TEST_F(OverSeaTest, LoginArrivesThroughTheRelayAndTheLatestLoginHandlerWins) {
    StartSdk();
    Service().LoginCallBackValuation([this](const std::string& u) { log.push_back("first:" + u); });
    // Takes the place of the first handler instead of joining it, unlike the balance handlers in
    // the next test.
    Service().LoginCallBackValuation([this](const std::string& u) { log.push_back("second:" + u); });
    Service().Init();
    // Pins the delay of the login: nothing after 9, and the handler has run after one more, at 10.
    // The text it receives is the money unit.
    Step(9);
    EXPECT_TRUE(log.empty());
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"second:Rp"}));
}

TEST_F(OverSeaTest, BalanceHandlersAllRunInRegistrationOrder) {
    StartService();
    // Lets the login and the first balance answer pass, so that only the answer to the explicit
    // request below is logged.
    Step(100);
    log.clear();
    Service().UpdateBalanceValuation([this](const std::string& d, const std::string& a, double p) {
        log.push_back("1:" + Text(d, a, p));
    });
    // Both ways of registering append to the same list, so one answer reaches both handlers, the
    // earlier one first.
    Service().AddUpdateBalance([this](const std::string& d, const std::string& a, double p) {
        log.push_back("2:" + Text(d, a, p));
    });
    Service().CallUpdateBalance();
    Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"1:40.00|Rp10.00|0.2", "2:40.00|Rp10.00|0.2"}));
}

TEST_F(OverSeaTest, PaidVideoRunsTheRoutingFirstThenTheRequestsCallbackAndTheBalanceChanges) {
    StartService();
    Step(100);
    log.clear();
    Service().onRewardValuation([this](const std::string& a, const std::string& m, double r) {
        log.push_back("routing:" + Text(a, m, r));
    });
    Service().UpdateBalanceValuation([this](const std::string& d, const std::string& a, double p) {
        log.push_back("balance:" + Text(d, a, p));
    });
    Service().HideProgressValuation([this] { log.push_back("hide"); });
    // The request's callback is stored as a one-time relay, separate from the lasting handler set
    // by onRewardValuation. The relay waits from this call until an outcome arrives.
    Service().PlayRewardedVideo(
        true, [this](bool flag, const std::string& a, const std::string& m, double r) {
            log.push_back(std::string("request:") + (flag ? "true|" : "false|") + Text(a, m, r));
        });
    EXPECT_EQ(Service().pendingRewardRelays(), 1u);
    // At 100 the progress display has been hidden but the video is still running, so nothing is
    // paid. The outcome is there once 400 have passed.
    Step(100);
    EXPECT_EQ(log, (std::vector<std::string>{"hide"}));
    Step(300);
    // The lasting handler runs before the request's own callback, and the new balance follows
    // both. The figures fit a goal of 50: 10.00 + 0.15 = 10.15, 50 - 10.15 = 39.85 and 10.15 / 50
    // = 0.203.
    EXPECT_EQ(log, (std::vector<std::string>{"hide", "routing:1500|0.15|0.012",
                                             "request:true|1500|0.15|0.012", "balance:39.85|Rp10.15|0.203"}));
    // The paid amount is added to the 100 coins the player starts with: 100 + 1500 = 1600.
    EXPECT_DOUBLE_EQ(Service().GetUserCoin(), 1600);
    EXPECT_EQ(Service().GetUserMoney(), "10.15");
    EXPECT_EQ(Service().pendingRewardRelays(), 0u);
}

TEST_F(OverSeaTest, FailedVideoStillCallsTheRequestWithTrueAndTheFailureValues) {
    auto s = sdktest::QuickSettings();
    // With a fill rate of 0 no video can be delivered, so the request ends in a failure instead of
    // a payment.
    s.videoFillRate = 0;
    StartService(s);
    Step(100);
    log.clear();
    Service().onRewardValuation([this](const std::string& a, const std::string& m, double r) {
        log.push_back("routing:" + Text(a, m, r));
    });
    Service().PlayRewardedVideo(
        false, [this](bool flag, const std::string& a, const std::string& m, double r) {
            // The flag is true even for a failure, so a callback cannot tell success from it. It
            // has to pass the three values to ClassifyReward, which reads "-1", "" and -1 as
            // Failed.
            log.push_back(std::string("request:") + (flag ? "true|" : "false|") + Text(a, m, r));
            EXPECT_EQ(ClassifyReward(a, m, r), E_RewardOutcome::Failed);
        });
    Step(100);
    EXPECT_EQ(log, (std::vector<std::string>{"routing:-1||-1", "request:true|-1||-1"}));
}

TEST_F(OverSeaTest, EachOutcomeFiresOnlyTheOldestPendingRequest) {
    StartService();
    Step(100);
    std::vector<std::string> got;
    // Registers a relay but starts no video, so it stays at the head of the queue and takes the
    // outcome of the next video, whichever request started that one.
    Service().ShowNewUserInter(
        [&](bool, const std::string& a, const std::string&, double) { got.push_back("A" + a); });
    Service().PlayRewardedVideo(
        true, [&](bool, const std::string& a, const std::string&, double) { got.push_back("B" + a); });
    Step(400);
    EXPECT_EQ(got, (std::vector<std::string>{"A1500"})); // one outcome pays one request
    // This video's outcome goes to B, which has been waiting since the first round. C then becomes
    // the oldest relay and is the one still pending at the end: three requests, two outcomes.
    Service().PlayRewardedVideo(
        true, [&](bool, const std::string& a, const std::string&, double) { got.push_back("C" + a); });
    Step(400);
    EXPECT_EQ(got, (std::vector<std::string>{"A1500", "B1500"}));
    EXPECT_EQ(Service().pendingRewardRelays(), 1u);
}

TEST_F(OverSeaTest, StopPlayAdForgetsThePendingRequestAndStopsTheSdksVideo) {
    StartService();
    Step(100);
    int calls = 0;
    Service().PlayRewardedVideo(true, [&](bool, const std::string&, const std::string&, double) { ++calls; });
    // Stops the video halfway: it would pay at 400.
    Step(200);
    EXPECT_EQ(CallsOf([&] { Service().StopPlayAd(); }),
              (std::vector<CallRecord>{kGetInstance, {"stopPlayAd", "", ""}}));
    EXPECT_EQ(Service().pendingRewardRelays(), 0u);
    // Waits far beyond the end of the video, to show that no late outcome arrives. The callback
    // has not run and the coins are still at the starting 100.
    Step(10000);
    EXPECT_EQ(calls, 0);
    EXPECT_DOUBLE_EQ(Service().GetUserCoin(), 100);
}

TEST_F(OverSeaTest, HandlersOfDestroyedOwnersAreDroppedNotCalled) {
    StartSdk();
    auto loadingScreen = std::make_shared<int>(0);
    auto shell = std::make_shared<int>(0);
    // The second argument is the owner that decides how long the handler lives. The service must
    // not keep it alive, or the resets below would not end it.
    Service().LoginCallBackValuation([this](const std::string&) { log.push_back("dead login"); },
                                     loadingScreen);
    Service().onRewardValuation(
        [this](const std::string&, const std::string&, double) { log.push_back("old shell"); }, shell);
    Service().onRewardValuation(
        [this](const std::string&, const std::string&, double) { log.push_back("new shell"); });
    // Both owners are gone before Init, so the login and the reward arrive when their handlers are
    // already dead. The handler registered without an owner has no such limit and still runs.
    loadingScreen.reset();
    shell.reset();
    Service().Init();
    Step(100);
    // The arguments are the flag, the amount, the money and the revenue, in the order the reward
    // callbacks receive them.
    sdk->Notify("onReward", {true, std::string("5"), std::string("0.01"), 0.0});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"new shell"}));
}

TEST_F(OverSeaTest, OperationsForwardAsTheBridgeDefines) {
    StartService();
    struct Case {
        const char* name;
        std::function<void()> op;
        std::vector<CallRecord> java;
    };
    // An empty list means that the operation makes no SDK call at all. Both ForceChannel values
    // lead to the same call without an argument, so the chosen channel does not reach the SDK.
    // IsSdkInitialized gets its answer by asking whether a reward ad is ready.
    const std::vector<Case> cases = {
        {"ForceChannel Ar",
         [&] { Service().ForceChannel(E_ChannelId::ForceArChannel); },
         {kGetInstance, {"forceChannel", "", ""}}},
        {"ForceChannel Id",
         [&] { Service().ForceChannel(E_ChannelId::ForceIdChannel); },
         {kGetInstance, {"forceChannel", "", ""}}},
        {"ShowInterAd", [&] { Service().ShowInterAd(); }, {kGetInstance, {"showInterAd", "Z", "false"}}},
        {"ShowNative", [&] { Service().ShowNative(200); }, {kGetInstance, {"showNative", "I", "200"}}},
        {"ShowDialog",
         [&] { Service().ShowDialog(E_FirstWithdrawState::FirstWithdraw); },
         {kGetInstance, {"showDialog", "I", "1"}}},
        {"Report",
         [&] { Service().Report("game_hb_close"); },
         {kGetInstance, {"report", "S", "game_hb_close"}}},
        {"DestroyBanner", [&] { Service().DestroyBanner(); }, {kGetInstance, {"closeBanner", "", ""}}},
        {"showBanner", [&] { Service().showBanner(); }, {}},
        {"CanWithdraw", [&] { EXPECT_FALSE(Service().CanWithdraw()); }, {}},
        {"ShowCoinBankDialog", [&] { Service().ShowCoinBankDialog(); }, {}},
        {"ShowNewUserInter", [&] { Service().ShowNewUserInter(nullptr); }, {}},
        {"IsSdkInitialized",
         [&] { EXPECT_TRUE(Service().IsSdkInitialized()); },
         {kGetInstance, {"isRewardAdReady", "", ""}}},
        {"isAdReady", [&] { EXPECT_TRUE(Service().isAdReady(1)); }, {kGetInstance, {"isAdReady", "I", "1"}}},
        {"LaunchCash", [&] { Service().LaunchCash(); }, {kGetInstance, {"launchCash", "", ""}}},
        {"ShowOfferWall", [&] { Service().ShowOfferWall(); }, {kGetInstance, {"showOfferWall", "", ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallsOf(c.op), c.java) << c.name;
}

TEST_F(OverSeaTest, ReportsReachTheSdksLog) {
    StartService();
    Service().Report("game_new_succ");
    Service().Report("ibu_True");
    std::ifstream in(sdk->ReportLogPath());
    std::stringstream text;
    text << in.rdbuf();
    // One line per report, in call order, with a number, a tab and the event name. The test runs
    // no Step, and both lines are expected to start with 0.
    EXPECT_EQ(text.str(), "0\tgame_new_succ\n0\tibu_True\n");
}

TEST_F(OverSeaTest, OfferWallCallbackReplacesTheRelayInTheSdkSlot) {
    StartService();
    // Adds a handler behind the service's own relay, which still sits in the SDK's slot.
    // OnOwsCallback below writes to the slot itself, so the relay is no longer reached and
    // "shell:" does not appear for the second message.
    Service().OnOwsCallBackValuation(
        [this](bool s) { log.push_back(std::string("shell:") + (s ? "T" : "F")); });
    Step(100);
    EXPECT_EQ(log, (std::vector<std::string>{"login:Rp", "shell:T"})); // "oWS" follows the login
    Service().OnOwsCallback([this](bool s) { log.push_back(std::string("direct:") + (s ? "T" : "F")); });
    sdk->Notify("oWS", {false});
    Step();
    EXPECT_EQ(log.back(), "direct:F");
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(OverSeaTest, OneCallbackKindsReplaceAndListKindsAppend) {
    StartService();
    Step(100);
    log.clear();
    auto note = [this](std::string tag) {
        return [this, tag](const std::string& v) { log.push_back(tag + v); };
    };
    // Each kind is registered twice to show its rule. The Ibu, tip and notice callbacks keep only
    // the newest handler, while the completed, logo and progress callbacks keep both and run them
    // in order.
    Service().IbuChangeCallbackValuation(note("ibu-loading:"));
    Service().IbuChangeCallbackValuation(note("ibu-shell:"));
    Service().ShowTXTipValuation(note("tip1:"));
    Service().ShowTXTipValuation(note("tip2:"));
    Service().HaveCompletedTXValuation(note("done:"));
    Service().AddHaveCompletedTX(note("done-added:"));
    Service().NotifyInformMsg(note("notice1:"));
    Service().NotifyInformMsg(note("notice2:"));
    Service().ChangeLogoValuation([this] { log.push_back("logo1"); });
    Service().ChangeLogoValuation([this] { log.push_back("logo2"); });
    Service().HideProgressValuation([this] { log.push_back("hide1"); });
    Service().AddHideProgress([this] { log.push_back("hide2"); });
    using S = std::string;
    sdk->Notify("changeIbuCallback", {S("1")});
    sdk->Notify("showTXTip", {S("50")});
    sdk->Notify("haveCompletedTX", {S("1")});
    sdk->Notify("notifyInform", {S("msg")});
    sdk->Notify("changeLogo", {S(""), S(""), S("")});
    sdk->Notify("hideProgress", {});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"ibu-shell:1", "tip2:50", "done:1", "done-added:1",
                                             "notice2:msg", "logo1", "logo2", "hide1", "hide2"}));
}

TEST_F(OverSeaTest, MalformedNotificationsAreDropped) {
    StartService();
    Step(100);
    log.clear();
    Service().onRewardValuation(
        [this](const std::string& a, const std::string&, double) { log.push_back(a); });
    Service().UpdateBalanceValuation(
        [this](const std::string& d, const std::string&, double) { log.push_back(d); });
    Service().NotifyInformMsg([this](const std::string& m) { log.push_back(m); });
    // A null callback still leaves a relay waiting. The check at the end uses it to prove that the
    // two bad rewards were dropped before they could use it up.
    Service().PlayRewardedVideo(true, nullptr);
    using S = std::string;
    // Each message has one bad argument among good ones, so a single bad value is enough to drop
    // the whole message.
    sdk->Notify("onReward", {true, S("\xff\xfe"), S("1"), 1.0});   // not UTF-8
    sdk->Notify("onReward", {true, S("1"), S("2"), std::nan("")}); // not a number
    sdk->Notify("updateBalance", {S(2000, '9'), S("x"), 0.5});     // too long
    sdk->Notify("updateBalance", {S("1"), S("x"), std::numeric_limits<double>::infinity()});
    sdk->Notify("notifyInform", {S("line\x01")}); // control character
    Step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Service().pendingRewardRelays(), 1u); // the request still waits for a real outcome
}

// A bridge that answers what the test tells it, to feed the service bad answers.
class ScriptedBridge : public Korvane::KorvaneBridge {
public:
    // Public and not constant, so a test can change the next answer while the bridge is installed.
    std::string unit = "Rp";
    double coin = 5;
    std::string getMoneyUnit() override { return unit; }
    double getUserCoin() override { return coin; }
    std::string getUserId() override { return "secret-account-42"; }
};

TEST_F(OverSeaTest, MalformedAnswersKeepTheLastGoodValue) {
    StartSdk();
    auto bridge = std::make_unique<ScriptedBridge>();
    // SetInstance takes ownership of the bridge, so this plain pointer is kept to change its
    // answers afterwards. It is valid only while that bridge stays installed.
    ScriptedBridge* b = bridge.get();
    Korvane::KorvaneBridge::SetInstance(std::move(bridge));
    // These first reads matter: they give the service good values to fall back on when the answers
    // turn bad.
    EXPECT_EQ(Service().GetMoneyUnit(), "Rp");
    EXPECT_DOUBLE_EQ(Service().GetUserCoin(), 5);
    // The explicit length of 3 keeps the zero byte inside the string; without it the text would
    // end after "R".
    b->unit = std::string("R\x00p", 3);
    b->coin = std::nan("");
    EXPECT_EQ(Service().GetMoneyUnit(), "Rp");
    EXPECT_DOUBLE_EQ(Service().GetUserCoin(), 5);
    // A negative balance is a proper number but still refused, so the 5 from the first read is
    // returned again.
    b->coin = -1;
    EXPECT_DOUBLE_EQ(Service().GetUserCoin(), 5);
    b->unit = "$";
    b->coin = 7;
    EXPECT_EQ(Service().GetMoneyUnit(), "$");
    EXPECT_DOUBLE_EQ(Service().GetUserCoin(), 7);
    EXPECT_EQ(Service().GetUserId(), "secret-account-42");
}

// The game's way: the queue drains in the world's frame, the stand-in's clock follows the frames.
TEST_F(OverSeaTest, ARewardedVideoThroughTheFrameLoop) {
    StartSdk();
    engine::World world;
    auto& queue = Korvane::MainThreadQueue::Instance();
    // Moves the SDK's clock just before the queue is emptied, so messages that fall due in a frame
    // are delivered in that same frame.
    queue.SetBeforeDrain([this] { sdk->StepFrame(1.0 / 60); });
    queue.Start();
    Service().LoginCallBackValuation([this](const std::string& u) { log.push_back("login:" + u); });
    Service().Init();
    Service().onRewardValuation(
        [this](const std::string& a, const std::string& m, double) { log.push_back("paid:" + a + "|" + m); });
    Service().UpdateBalanceValuation(
        [this](const std::string&, const std::string& a, double) { log.push_back("balance:" + a); });
    // One second of frames, more than enough for the startup messages. The balance comes first
    // because Init asks for it, while the login has its own delay.
    for (int i = 0; i < 60; ++i)
        world.Step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"balance:Rp10.00", "login:Rp"}));
    Service().PlayRewardedVideo(true, nullptr);
    for (int i = 0; i < 23; ++i)
        world.Step(1.0f / 60); // 383 ms: the video is still on screen
    EXPECT_EQ(log.size(), 2u);
    // The 24th frame brings the clock to 24 / 60 s = 400 ms, when the video ends. The payment and
    // the new balance both arrive within this one frame.
    world.Step(1.0f / 60);
    EXPECT_EQ(log,
              (std::vector<std::string>{"balance:Rp10.00", "login:Rp", "paid:1500|0.15", "balance:Rp10.15"}));
    EXPECT_DOUBLE_EQ(Service().GetUserCoin(), 1600);
    // The queue is a shared instance that outlives the test, and the hook captures this fixture.
    // Left in place, it would later run on a destroyed object.
    queue.SetBeforeDrain(nullptr);
    world.SetMainThreadActions(nullptr);
}

TEST(OverSeaSDKManagerTest, ChoosesTheServiceKind) {
    EXPECT_EQ(OverSeaSDKManager::Kind(), E_ServiceKind::Sdk);
    // Both sides are converted to the interface before comparing, so the addresses refer to the
    // same base part of the object.
    EXPECT_EQ(&OverSeaSDKManager::I(), static_cast<IOverSeaRPWrapper*>(&OverSeaRPManager::I()));
    OverSeaSDKManager::Use(E_ServiceKind::Offline);
    EXPECT_EQ(&OverSeaSDKManager::I(), static_cast<IOverSeaRPWrapper*>(&BaseOverSeaRPManager::Instance()));
    // The choice is static and outlasts this test, so it is put back for the tests that run
    // afterwards.
    OverSeaSDKManager::Use(E_ServiceKind::Sdk);
}

} // namespace
