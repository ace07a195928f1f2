#include "platform/sdk/JavaProxy.h"
#include "platform/sdk/StandInSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

using namespace engine::java;
using namespace engine::standin;

namespace {

// Stream output drops trailing zeros, so 0.15 stays "0.15" and 1.0 becomes "1", where
// std::to_string would give "0.150000" and "1.000000".
std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Records every notification with the thread it arrived on.
class RecordingListener : public JavaProxy {
public:
    struct Event {
        std::string method;
        std::string args;
        std::thread::id thread;
    };
    RecordingListener() : JavaProxy("com.pelmora.app.coin.manager.OnGameListener") {
        using S = std::string;
        On("loginCallback", [this](S unit) { Add("loginCallback", unit); });
        On("changeIbuCallback", [this](S t) { Add("changeIbuCallback", t); });
        On("oWS", [this](bool show) { Add("oWS", show ? "true" : "false"); });
        On("updateBalance", [this](S d, S a, double p) { Add("updateBalance", d + "|" + a + "|" + Num(p)); });
        On("onReward", [this](bool ir, S a, S m, double r) {
            Add("onReward", std::string(ir ? "T|" : "F|") + a + "|" + m + "|" + Num(r));
        });
        On("hideProgress", [this] { Add("hideProgress", ""); });
        On("showTXTip", [this](S a) { Add("showTXTip", a); });
        On("haveCompletedTX", [this](S f) { Add("haveCompletedTX", f); });
        On("notifyShowDialog", [this](int t) { Add("notifyShowDialog", std::to_string(t)); });
        On("notifyInform", [this](S m) { Add("notifyInform", m); });
    }
    // Returns a copy made under the lock, so a test can walk through it while the SDK thread goes
    // on adding events.
    std::vector<Event> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
    // Gives one text per event, with the method name and its arguments separated by a space.
    // Without arguments the space is left out too, so "hideProgress" stands alone.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (auto& e : Events())
            out.push_back(e.method + (e.args.empty() ? "" : " " + e.args));
        return out;
    }
    void Clear() {
        std::lock_guard lock(mutex);
        events.clear();
    }

private:
    // Runs on whichever thread delivers the notification, which is why the thread id is taken here
    // and the list is guarded by the mutex.
    void Add(std::string m, std::string a) {
        std::lock_guard lock(mutex);
        events.push_back({std::move(m), std::move(a), std::this_thread::get_id()});
    }
    std::mutex mutex;
    std::vector<Event> events;
};

// The random number keeps repeated or parallel runs of the same test apart. Should a number come
// up again, remove_all clears what the earlier run left behind, because a stored balance would
// change the next start.
std::filesystem::path FreshDir(const std::string& name) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("bb-standin-" + name + "-" + std::to_string(rd()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The start money of 49.90 lies 10 cents below the withdrawal threshold of 50.00, so a single
// video reward of 15 cents crosses it and gives 50.05. The delays are fixed here because the tests
// step to the exact millisecond.
StandInSettings TestSettings() {
    StandInSettings s;
    s.userId = "u-test";
    s.startCoin = 100;
    s.startMoneyCents = 4990;
    s.withdrawThresholdCents = 5000;
    s.delays = StandInDelays{};
    s.delays.loginMs = 300;
    s.delays.balanceMs = 50;
    s.delays.videoLoadMs = 1000;
    s.delays.videoWatchMs = 3000;
    s.delays.interstitialMs = 2000;
    s.delays.pageMs = 1500;
    return s;
}

class StandInTest : public ::testing::Test {
protected:
    // Creates a new data folder and SDK, then fetches the core object by class name. The ASSERT
    // only leaves this helper, not the calling test. Settings are taken by value, so a test can
    // change its own copy and start again.
    void Start(StandInSettings s = TestSettings()) {
        dataDir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        sdk = std::make_unique<StandInSdk>(std::move(s), dataDir, TimeMode::Manual);
        sdk->Install();
        core = JavaClass(kCoreClassName).CallStatic<JavaObject>("getInstance");
        ASSERT_FALSE(core.IsNull());
    }
    // Steps over the login delay and then clears the listener, so later expectations list only
    // what the test itself caused and not "loginCallback" and "oWS".
    void Connect() {
        core.Call("setGameListener", JavaObject(listener));
        Step(sdk->Settings().delays.loginMs);
        listener->Clear();
    }
    // Advancing the clock only makes tasks due; they run on the SDK thread. Without the wait, a
    // check could read the listener or the balance before the task has finished. Step(0) is useful
    // as well: it lets work that is already due run without moving the time.
    void Step(int64_t ms) {
        sdk->AdvanceTime(ms);
        ASSERT_TRUE(sdk->WaitIdle());
    }
    // The SDK goes before its data folder, so it no longer has files in use when the folder is
    // deleted. Some tests call this themselves between two starts. The second run by GoogleTest
    // then finds a null pointer and a missing path, and both are accepted.
    void TearDown() override {
        core = JavaObject();
        sdk.reset();
        std::filesystem::remove_all(dataDir);
    }
    std::filesystem::path dataDir;
    std::unique_ptr<StandInSdk> sdk;
    JavaObject core;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

// Login is set to 300 ms, so 299 must bring nothing and one more millisecond must bring both
// notifications, from a thread other than the test's.
TEST_F(StandInTest, LoginArrivesOnTheSdkThreadAfterItsDelay) {
    Start();
    core.Call("setGameListener", JavaObject(listener));
    Step(299);
    EXPECT_TRUE(listener->Events().empty());
    Step(1);
    EXPECT_EQ(listener->Lines(), (std::vector<std::string>{"loginCallback Rp", "oWS true"}));
    for (auto& e : listener->Events())
        EXPECT_NE(e.thread, std::this_thread::get_id());
    EXPECT_TRUE(sdk->State().listenerSet);
}

TEST_F(StandInTest, QueriesAnswerFromTheSettings) {
    auto s = TestSettings();
    s.moneyUnit = "$";
    s.rate = "12.5";
    s.language = "ar_eg";
    s.maxReward = "30";
    s.smallLogoPath = "/data/logo.png";
    s.gameConfigText = R"({"hall_redPacket_interval":12})";
    s.adReady = false;
    s.offerWall = false;
    // The listener is not set in this test, so these queries have to work before any login.
    Start(s);
    EXPECT_TRUE(core.Call<bool>("isIBU"));
    EXPECT_EQ(core.Call<std::string>("getMoneyUnit"), "$");
    EXPECT_EQ(core.Call<std::string>("getRate"), "12.5");
    EXPECT_EQ(core.Call<std::string>("getLanguage"), "ar_eg");
    EXPECT_EQ(core.Call<std::string>("getUserId"), "u-test");
    EXPECT_EQ(core.Call<std::string>("getMaxReward"), "30");
    EXPECT_EQ(core.Call<std::string>("getSmallLogoPath"), "/data/logo.png");
    EXPECT_EQ(core.Call<std::string>("getGameConfig"), R"({"hall_redPacket_interval":12})");
    // The adReady setting governs this query but not the one for rewarded videos, which still
    // answers true below.
    EXPECT_FALSE(core.Call<bool>("isAdReady", 1));
    EXPECT_FALSE(core.Call<bool>("isShowOfferWall"));
    EXPECT_TRUE(core.Call<bool>("isRewardAdReady"));
    EXPECT_DOUBLE_EQ(core.Call<double>("getUserCoin"), 100);
    EXPECT_EQ(core.Call<std::string>("getUserMoney"), "49.90");
    // 49.90 is below the threshold of 50.00.
    EXPECT_FALSE(core.Call<bool>("canWithdraw"));
}

TEST_F(StandInTest, TheBalanceIsKeptForTheNextStartAndAnUnreadableOneIsIgnored) {
    Start();
    Connect();
    core.Call("playRewardedVideo", true);
    // 1000 ms of loading plus 3000 ms of watching ends the video exactly, so 1500 coins are added
    // to the 100 and 15 cents to the 49.90.
    Step(4000);
    ASSERT_DOUBLE_EQ(core.Call<double>("getUserCoin"), 1600);
    // The first SDK must be gone before a second one is built on the same folder and registers
    // under the same class name.
    core = JavaObject();
    sdk.reset();
    sdk = std::make_unique<StandInSdk>(TestSettings(), dataDir, TimeMode::Manual);
    sdk->Install();
    core = JavaClass(kCoreClassName).CallStatic<JavaObject>("getInstance");
    EXPECT_DOUBLE_EQ(core.Call<double>("getUserCoin"), 1600) << "not the settings' start balance";
    EXPECT_EQ(core.Call<std::string>("getUserMoney"), "50.05");
    core = JavaObject();
    sdk.reset();
    // The coin count is a text instead of a number. The temporary stream closes at the end of this
    // statement, so the file is complete before the next SDK reads it.
    std::ofstream(dataDir / kAccountFile) << "{\"coin\": \"lots\"}";
    sdk = std::make_unique<StandInSdk>(TestSettings(), dataDir, TimeMode::Manual);
    sdk->Install();
    core = JavaClass(kCoreClassName).CallStatic<JavaObject>("getInstance");
    // The whole stored account is passed over, so both coins and money return to the start values
    // of the settings.
    EXPECT_DOUBLE_EQ(core.Call<double>("getUserCoin"), 100);
    EXPECT_EQ(core.Call<std::string>("getUserMoney"), "49.90");
}

TEST_F(StandInTest, PaidCashVideoChangesTheBalancesAndReportsThem) {
    Start();
    Connect();
    core.Call("playRewardedVideo", true);
    // The advert occupies its slot from the call itself; no time has passed yet.
    EXPECT_FALSE(core.Call<bool>("isRewardAdReady"));
    EXPECT_EQ(sdk->State().ad, AdKind::Rewarded);
    Step(1000);
    EXPECT_EQ(listener->Lines(), (std::vector<std::string>{"hideProgress"}));
    // Together with the 1000 ms of loading this stops one millisecond before the end of the video.
    Step(2999);
    EXPECT_EQ(listener->Lines().size(), 1u);
    EXPECT_DOUBLE_EQ(core.Call<double>("getUserCoin"), 100); // nothing paid before the end
    Step(1);
    // The order matters to a game: the reward comes first, then the new balance, then the tip. The
    // first field of updateBalance is the amount still missing to the threshold, here 0.00 because
    // 50.05 already exceeds 50.00, and the last field is 1 while a withdrawal is possible.
    EXPECT_EQ(listener->Lines(),
              (std::vector<std::string>{"hideProgress", "onReward T|1500|0.15|0.012",
                                        "updateBalance 0.00|Rp50.05|1", "showTXTip 50.00"}));
    EXPECT_DOUBLE_EQ(core.Call<double>("getUserCoin"), 1600);
    EXPECT_EQ(core.Call<std::string>("getUserMoney"), "50.05");
    EXPECT_TRUE(core.Call<bool>("canWithdraw"));
    EXPECT_EQ(sdk->State().ad, AdKind::None);
}

TEST_F(StandInTest, VideoOutcomes) {
    struct Case {
        const char* name;
        double fill;
        double skip;
        bool needCoin;
        std::vector<std::string> lines;
    };
    // Rates of exactly 0 and 1 leave nothing to chance. Without fill no video loads, so
    // hideProgress is absent and the reward carries -1. Closing early gives -2. A completed item
    // video reports 0.012 but pays neither coins nor money.
    const std::vector<Case> cases = {
        {"no fill", 0.0, 0.0, true, {"onReward F|-1||-1"}},
        {"closed early", 1.0, 1.0, true, {"hideProgress", "onReward F|-2||-2"}},
        {"item video", 1.0, 0.0, false, {"hideProgress", "onReward F|0||0.012"}},
    };
    for (const auto& c : cases) {
        auto s = TestSettings();
        s.videoFillRate = c.fill;
        s.videoSkipRate = c.skip;
        Start(s);
        Connect();
        core.Call("playRewardedVideo", c.needCoin);
        Step(4000);
        EXPECT_EQ(listener->Lines(), c.lines) << c.name;
        EXPECT_DOUBLE_EQ(core.Call<double>("getUserCoin"), 100) << c.name;
        EXPECT_EQ(core.Call<std::string>("getUserMoney"), "49.90") << c.name;
        // Each case needs its own SDK, since the settings are handed over at construction. The
        // listener is replaced too, so events of one case cannot show up in the next.
        TearDown();
        listener = std::make_shared<RecordingListener>();
    }
}

TEST_F(StandInTest, SecondVideoWhileOneIsShowingIsIgnored) {
    Start();
    Connect();
    core.Call("playRewardedVideo", true);
    // Half of the loading time, so the second request arrives before the first video has even
    // appeared.
    Step(500);
    core.Call("playRewardedVideo", true);
    Step(10000);
    EXPECT_EQ(listener->Lines(),
              (std::vector<std::string>{"hideProgress", "onReward T|1500|0.15|0.012",
                                        "updateBalance 0.00|Rp50.05|1", "showTXTip 50.00"}));
    EXPECT_DOUBLE_EQ(core.Call<double>("getUserCoin"), 1600); // paid once
}

TEST_F(StandInTest, StopPlayAdCancelsTheOutcome) {
    Start();
    Connect();
    core.Call("playRewardedVideo", true);
    Step(1000);
    core.Call("stopPlayAd");
    // Far beyond the 3000 ms the video would have needed, so an outcome that was still scheduled
    // would show up as an extra line or as coins.
    Step(10000);
    EXPECT_EQ(listener->Lines(), (std::vector<std::string>{"hideProgress"}));
    EXPECT_DOUBLE_EQ(core.Call<double>("getUserCoin"), 100);
    EXPECT_TRUE(core.Call<bool>("isRewardAdReady"));
}

// Each accepted key becomes a line of SDK time, tab and key. The key with spaces and the one of 65
// characters are refused both in the file and in memory, so only the reports made at 0 ms and 5 ms
// remain.
TEST_F(StandInTest, ReportsAreAppendedToTheLogInTheDataFolder) {
    Start();
    core.Call("report", "game_hb_open");
    Step(5);
    core.Call("report", "key with spaces");
    core.Call("report", std::string(65, 'a'));
    core.Call("report", "ibu_True");
    std::ifstream in(dataDir / "sdk-reports.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "0\tgame_hb_open\n5\tibu_True\n");
    EXPECT_EQ(sdk->Reports(), (std::vector<std::string>{"game_hb_open", "ibu_True"}));
}

TEST_F(StandInTest, AReportLogPlantedAsALinkIsNotFollowed) {
    Start();
    const std::filesystem::path victim = dataDir / "victim.txt";
    std::ofstream(victim) << "keep";
    // The link has to exist before the first report, and can only be made after Start, which
    // creates the folder.
    std::filesystem::create_symlink(victim, dataDir / "sdk-reports.log");
    core.Call("report", "game_hb_open");
    std::ifstream in(victim);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "keep") << "nothing appended through the link";
    EXPECT_EQ(sdk->Reports(), (std::vector<std::string>{"game_hb_open"})) << "still kept in memory";
}

// Each visit pays out 50.00 if the balance allows it: 100.00 becomes 50.00, which still reaches
// the threshold, and then 0.00. The third visit finds too little money, so it only repeats the
// balance, and the count of withdrawals stays at 2.
TEST_F(StandInTest, CashPageWithdrawsOnceTheThresholdIsReached) {
    auto s = TestSettings();
    s.startMoneyCents = 10000;
    Start(s);
    Connect();
    core.Call("launchCash");
    EXPECT_EQ(sdk->State().page, PageKind::Cash);
    Step(1500);
    core.Call("launchCash");
    Step(1500);
    core.Call("launchCash");
    Step(1500);
    EXPECT_EQ(listener->Lines(), (std::vector<std::string>{
                                     "haveCompletedTX 1", "updateBalance 0.00|Rp50.00|1", "haveCompletedTX 0",
                                     "updateBalance 50.00|Rp0.00|0", "updateBalance 50.00|Rp0.00|0"}));
    EXPECT_EQ(sdk->State().withdrawals, 2);
    EXPECT_EQ(sdk->State().page, PageKind::None);
    // The coins stand for the money: half of it paid out, half of them gone, so the balance shown as
    // "coins ≈ money" still adds up.
    EXPECT_DOUBLE_EQ(core.Call<double>("getUserCoin"), 0);
}

// Of 15 cents, 10 are paid out and 5 remain. The coins shrink in the same proportion: 1500 * 5 /
// 15 = 500.
TEST_F(StandInTest, AWithdrawalTakesTheCoinsThatStoodForThePaidMoney) {
    auto s = TestSettings();
    s.startCoin = 1500;
    s.startMoneyCents = 15;
    s.withdrawThresholdCents = 10;
    Start(s);
    Connect();
    core.Call("launchCash");
    Step(1500);
    EXPECT_EQ(core.Call<std::string>("getUserMoney"), "0.05");
    EXPECT_DOUBLE_EQ(core.Call<double>("getUserCoin"), 500);
}

TEST_F(StandInTest, CashSwitchTurnsOnLaterOrByForceChannel) {
    auto s = TestSettings();
    s.cashEnabled = false;
    s.delays.cashSwitchOnMs = 700;
    Start(s);
    core.Call("setGameListener", JavaObject(listener));
    Step(300);
    EXPECT_FALSE(core.Call<bool>("isIBU"));
    Step(700);
    EXPECT_TRUE(core.Call<bool>("isIBU"));
    EXPECT_EQ(listener->Lines().back(), "changeIbuCallback 1");

    // A negative delay means the switch does not turn on by itself, however much time passes; the
    // 100000 ms below check this.
    s.delays.cashSwitchOnMs = -1;
    TearDown();
    listener = std::make_shared<RecordingListener>();
    Start(s);
    Connect();
    Step(100000);
    EXPECT_FALSE(core.Call<bool>("isIBU"));
    core.Call("forceChannel");
    core.Call("forceChannel");
    // The notification is sent from the SDK thread, so it needs a round of waiting even though it
    // is due at once.
    Step(0);
    EXPECT_TRUE(core.Call<bool>("isIBU"));
    EXPECT_EQ(listener->Lines(), (std::vector<std::string>{"changeIbuCallback 1"})); // once
}

TEST_F(StandInTest, AdvertsBannersAndDialogsAreVisibleInTheState) {
    Start();
    Connect();
    core.Call("showBanner");
    core.Call("showNative", 200);
    core.Call("showInterAd", false);
    // State() hands out a snapshot. The calls below do not change st, which is why it is fetched
    // again before the next checks.
    auto st = sdk->State();
    EXPECT_TRUE(st.bannerVisible);
    EXPECT_TRUE(st.nativeVisible);
    EXPECT_EQ(st.nativeSize, 200);
    EXPECT_EQ(st.ad, AdKind::Interstitial);
    // An interstitial has no loading phase here, so its 2000 ms count from the call.
    EXPECT_EQ(st.adEndsAtMs, st.nowMs + 2000);
    core.Call("closeBanner");
    core.Call("destroyNative");
    core.Call("showDialog", 1);
    Step(0);
    EXPECT_EQ(listener->Lines(), (std::vector<std::string>{"notifyShowDialog 1"}));
    st = sdk->State();
    EXPECT_FALSE(st.bannerVisible);
    EXPECT_FALSE(st.nativeVisible);
    EXPECT_EQ(st.page, PageKind::Dialog);
    EXPECT_EQ(st.dialogType, 1);
    // Long enough for both the dialog, which closes after 1500 ms, and the interstitial, which
    // ends after 2000 ms.
    Step(2000);
    EXPECT_EQ(sdk->State().ad, AdKind::None);
    EXPECT_EQ(sdk->State().page, PageKind::None);
}

// The delay decides the order, not the order of the calls: "second" is scheduled first but is due
// 10 ms later. The refused notification in between must not stop it from arriving.
TEST_F(StandInTest, ScriptedNotificationsComeFromTheSdkThreadInOrder) {
    Start();
    Connect();
    sdk->Notify("notifyInform", {std::string("second")}, 10);
    sdk->Notify("notifyInform", {std::string("first")}, 0);
    sdk->Notify("noSuchMethod", {}, 0); // the listener refuses it; the SDK carries on
    Step(10);
    EXPECT_EQ(listener->Lines(), (std::vector<std::string>{"notifyInform first", "notifyInform second"}));
    EXPECT_EQ(sdk->SentNotifications().back(), "notifyInform");
}

TEST_F(StandInTest, EveryCallIsRecordedWithItsSignature) {
    Start();
    // Start has already called getInstance once, and that record would otherwise head the list.
    sdk->ClearCalls();
    core = JavaClass(kCoreClassName).CallStatic<JavaObject>("getInstance");
    core.Call("showNative", 200);
    core.Call<bool>("isAdReady", 1);
    core.Call("report", "k");
    EXPECT_EQ(sdk->Calls(), (std::vector<CallRecord>{{"getInstance", "", ""},
                                                     {"showNative", "I", "200"},
                                                     {"isAdReady", "I", "1"},
                                                     {"report", "S", "k"}}));
}

TEST_F(StandInTest, AfterShutdownTheClassIsGoneAndHeldObjectsStaySafe) {
    Start();
    // A second reference keeps the core object alive after the SDK itself is destroyed.
    JavaObject held = core;
    sdk.reset();
    EXPECT_TRUE(JavaClass(kCoreClassName).CallStatic<JavaObject>("getInstance").IsNull());
    held.Call("playRewardedVideo", true); // no thread any more: nothing is scheduled, nothing crashes
    EXPECT_TRUE(held.Call<bool>("isIBU"));
}

// Bad values are dropped one by one: each falls back to its own default while the good values
// beside it are kept. Money is read as a decimal amount and held in whole cents, so 12.34 becomes
// 1234, and the gameConfig object is kept as compact text.
TEST(StandInSettingsTest, ParsesValuesAndKeepsDefaultsForBadOnes) {
    auto s = StandInSettings::Parse(R"({
        "cashEnabled": false, "moneyUnit": "$", "startMoney": 12.34, "videoFillRate": 0.5,
        "delays": {"videoWatchMs": 10, "loginMs": -5},
        "gameConfig": {"hall_redPacket_interval": 7},
        "rate": 3, "videoSkipRate": 2, "rewardCoin": 1.5, "reportLogFile": "../escape.log", "seed": 9
    })");
    EXPECT_FALSE(s.cashEnabled);
    EXPECT_EQ(s.moneyUnit, "$");
    EXPECT_EQ(s.startMoneyCents, 1234);
    EXPECT_DOUBLE_EQ(s.videoFillRate, 0.5);
    EXPECT_EQ(s.delays.videoWatchMs, 10);
    EXPECT_EQ(s.gameConfigText, R"({"hall_redPacket_interval":7})");
    EXPECT_EQ(s.seed, 9u);
    // Comparing with a default-constructed object keeps the checks valid when a default is
    // changed.
    StandInSettings d;
    EXPECT_EQ(s.delays.loginMs, d.delays.loginMs);      // negative delay
    EXPECT_EQ(s.rate, d.rate);                          // number instead of text
    EXPECT_DOUBLE_EQ(s.videoSkipRate, d.videoSkipRate); // out of range
    EXPECT_EQ(s.rewardCoin, d.rewardCoin);              // not whole
    EXPECT_EQ(s.reportLogFile, d.reportLogFile);        // not a plain file name
}

TEST(StandInSettingsTest, BrokenOrMissingFileGivesDefaults) {
    EXPECT_TRUE(StandInSettings::Parse("{not json").cashEnabled);
    // Valid JSON, but the top level has to be an object.
    EXPECT_TRUE(StandInSettings::Parse("[1,2]").cashEnabled);
    EXPECT_EQ(StandInSettings::LoadFile("/nonexistent/dir/settings.json").moneyUnit, "Rp");
    auto dir = FreshDir("settings");
    std::ofstream(dir / "s.json") << R"({"cashEnabled": false, "gameConfig": "not an object"})";
    auto s = StandInSettings::LoadFile(dir / "s.json");
    EXPECT_FALSE(s.cashEnabled);
    // A gameConfig given as a text is taken over as it stands, without being checked for JSON.
    EXPECT_EQ(s.gameConfigText, "not an object");
    std::filesystem::remove_all(dir);
}

TEST(StandInSettingsTest, DeeplyNestedSettingsGiveDefaults) {
    // A game configuration nested 70,000 deep, which the stand-in would walk again to answer with it.
    const std::string deep = R"({"cashEnabled":false,"gameConfig":)" + std::string(70000, '[') +
                             std::string(70000, ']') + "}";
    // The text is refused as a whole. If it were read up to the nesting, cashEnabled would already
    // be false.
    const StandInSettings s = StandInSettings::Parse(deep, "deep.json");
    EXPECT_TRUE(s.cashEnabled) << "the default, not the value inside the refused text";
}

// Cents are padded to two digits, so 5 gives "0.05" and not "0.5", and the minus sign is written
// once, in front of the whole amount.
TEST(StandInSettingsTest, MoneyFormatting) {
    EXPECT_EQ(FormatMoney(0), "0.00");
    EXPECT_EQ(FormatMoney(5), "0.05");
    EXPECT_EQ(FormatMoney(123456), "1234.56");
    EXPECT_EQ(FormatMoney(-150), "-1.50");
}

TEST(StandInSettingsTest, ShippedModeFilesReadCleanly) {
    auto on = StandInSettings::LoadFile(std::filesystem::path(BB_ASSETS_DIR) / "sdk/standin-cash-on.json");
    auto off = StandInSettings::LoadFile(std::filesystem::path(BB_ASSETS_DIR) / "sdk/standin-cash-off.json");
    EXPECT_TRUE(on.cashEnabled);
    EXPECT_FALSE(off.cashEnabled);
    for (const auto* s : {&on, &off}) {
        EXPECT_EQ(s->userId, "local-player"); // read from the file, so the file was read
        EXPECT_EQ(s->withdrawThresholdCents, 5000);
        EXPECT_EQ(s->rewardMoneyCents, 15);
        EXPECT_EQ(s->delays.videoWatchMs, 3000);
        EXPECT_NE(s->gameConfigText.find("\"hall_redPacket_interval\":30"), std::string::npos);
    }
}

// Both final checks are needed. Cutting each frame to 12 ms would take 25 frames to reach 300,
// while rounding up to 13 ms would also take 24 frames but leave the clock at 312. The loop does
// not wait by itself, so the exact count relies on StepFrame returning only once the due work is
// done.
TEST_F(StandInTest, FrameLockedTimeCarriesFractionsOfAMillisecond) {
    Start();
    core.Call("setGameListener", JavaObject(listener));
    int frames = 0;
    while (listener->Events().empty() && frames < 100) {
        sdk->StepFrame(0.0125); // 12.5 ms: the login (300 ms) is due after exactly 24 frames
        ++frames;
    }
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(sdk->NowMs(), 300);
}

} // namespace
