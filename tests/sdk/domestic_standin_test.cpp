// The stand-in SDK's domestic side under its real thread: answers come from the SDK thread after their
// delays and reach the game's callbacks only when the main thread drains its queue.
#include "sdk/domestic/StandInRPAdManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/core/Base64.h"
#include "platform/sdk/StandInDomestic.h"
#include "platform/sdk/StandInSdk.h"
#include "sdk/domestic/DomesticDevice.h"
#include "sdk/korvane/MainThreadQueue.h"
#include "support/TempDir.h"

using namespace QevNative::Ads;
using engine::standin::DomesticSettings;
using engine::standin::StandInDomestic;
using engine::standin::StandInSdk;

namespace {

// Builds the domestic SDK and the client on top of it with a hand-driven clock, so a test decides
// at which millisecond an answer falls due. The order in a test is: change `settings`, call Make,
// send a request through `service`, then call Pass, which moves time and runs the callbacks on the
// test's own thread.
class DomesticStandIn : public ::testing::Test {
protected:
    // The queue is one instance for the whole process, so steps left by an earlier test would run
    // here and spoil the counts Pass returns. The delays are set by hand because the tests step
    // exactly to them.
    void SetUp() override {
        Korvane::MainThreadQueue::Instance().Clear();
        settings.delays.loginMs = 300;
        settings.delays.videoStartMs = 500;
        settings.delays.videoMs = 2000;
        settings.delays.withdrawMs = 300;
        settings.delays.queryMs = 100;
    }
    // Called by the test itself, not by SetUp, so that its changes to `settings` are in place
    // before the domestic side is built. `domestic` comes first because the client is constructed
    // on it.
    void Make() {
        domestic = std::make_unique<StandInDomestic>(settings, sdk);
        service = std::make_shared<StandInRPAdManager>(*domestic);
        service->Init(true);
    }
    // The client goes before the domestic side it was built on. The queue is cleared last, so that
    // steps posted up to then don't reach the next test; their callbacks capture locals of a test
    // that has ended.
    void TearDown() override {
        service.reset();
        domestic.reset();
        sdk.Uninstall();
        Korvane::MainThreadQueue::Instance().Clear();
    }
    // Lets `ms` of SDK time pass and runs what the SDK posted, as a frame does.
    size_t Pass(int64_t ms) {
        // Moving the clock makes answers due, but the SDK thread handles them by itself. Without
        // the wait for idle, the drain could run before the answer was posted and the returned
        // count would depend on timing.
        sdk.AdvanceTime(ms);
        EXPECT_TRUE(sdk.WaitIdle());
        return Korvane::MainThreadQueue::Instance().Drain();
    }
    struct WithdrawAnswer {
        bool ok = false;
        std::string msg = "unset"; // stays so when no answer comes
    };
    // Asks to withdraw `fen` as a limited-count option and waits for the answer.
    WithdrawAnswer Withdraw(int fen) {
        WithdrawAnswer answer;
        // The callback writes to the local `answer` by reference, so it has to run inside the Pass
        // below, before this method returns. Pass(300) matches `withdrawMs`; a test that raises
        // that delay has to raise this step too.
        service->WxWithDraw(
            [&](bool ok, const std::string& msg) {
                answer.ok = ok;
                answer.msg = msg;
            },
            fen, WxWithDrawType::LimitCount);
        Pass(300);
        return answer;
    }

    testsupport::TempDir dir;
    engine::standin::StandInSettings overseas;
    // Declared after `overseas` and `dir` because it is constructed from both, and before
    // `domestic`, which is constructed from it. With manual time, delays elapse through
    // AdvanceTime and not through real waiting.
    StandInSdk sdk{overseas, dir.path(), engine::standin::TimeMode::Manual};
    DomesticSettings settings;
    std::unique_ptr<StandInDomestic> domestic;
    std::shared_ptr<StandInRPAdManager> service;
};

TEST_F(DomesticStandIn, TheLoginAnswersAfterItsDelayOnTheMainThread) {
    Make();
    std::string name, icon;
    // Kept to show that the callback runs on the thread that drains the queue, not on the SDK
    // thread that produced the answer.
    std::thread::id answeredOn;
    service->WxLogin([&](bool ok, const std::string& url, const std::string& user, int, int) {
        name = ok ? user : "failed";
        icon = url;
        answeredOn = std::this_thread::get_id();
    });
    // The 300 ms delay is split into 299 + 1 to pin its edge: no step has been posted at 299, and
    // exactly one is there at 300.
    EXPECT_EQ(Pass(299), 0u) << "not before its delay";
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(Pass(1), 1u);
    EXPECT_EQ(name, "Bay Player");
    EXPECT_EQ(icon, "standin://head/Bay Player") << "a generated head picture";
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(DomesticStandIn, AFailedLoginCarriesItsMessage) {
    settings.loginOk = false;
    Make();
    bool ok = true;
    std::string msg;
    // The second parameter has two meanings: the head picture's address after a successful login,
    // the error message after a failed one.
    service->WxLogin([&](bool o, const std::string& m, const std::string&, int, int) {
        ok = o;
        msg = m;
    });
    Pass(300);
    EXPECT_FALSE(ok);
    EXPECT_EQ(msg, "rb_login_failed");
}

// One video gives two moments: the start at 500 ms and the payment 2000 ms later. Coins, fen and
// the pot for tomorrow are separate sums, so each gets its own amount here and a mix-up would
// show.
TEST_F(DomesticStandIn, ACoinVideoStartsThenPaysCoinsFenAndTheSavingPot) {
    settings.coinsPerVideo = 2000;
    settings.fenPerVideo = 20;
    settings.tomorrowCoinsPerVideo = 100;
    Make();
    std::vector<std::string> seen;
    service->AddVideoSuccessPlayCallbackOnce([&] { seen.push_back("start"); });
    service->AddCoinsChangeCallback(
        this, [&](const CoinsChangeData& c) { seen.push_back("coins:" + std::to_string(c.totalNumber)); });
    service->ShowCoinVideoAd([&](bool ok, const CoinsChangeData& c, const std::string&) {
        seen.push_back(ok ? "paid:" + std::to_string(c.amount) + "/" + std::to_string(c.totalAmount)
                          : "failed");
    });
    Pass(500);
    EXPECT_EQ(seen, std::vector<std::string>{"start"});
    Pass(2000);
    // The caller of the video is answered before the general coin listeners. Its "20/20" is in
    // fen, the amount paid and the new total, while the listener's 2000 is the coin total.
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "paid:20/20", "coins:2000"}));
    EXPECT_EQ(service->GetCoins(), 2000);
    // Despite its name, this total is in fen: 20 from one video, next to 2000 coins.
    EXPECT_EQ(service->GetCoinsTotal(), 20);
    EXPECT_EQ(service->GetTomorrowCoins(), 100);
}

// Three requests run against 40 fen. 50 is an option but exceeds the balance; 30 is paid and
// leaves 10; the second 30 fails. By then that option is used up as well, yet the message is about
// the balance, so the balance is checked first.
TEST_F(DomesticStandIn, AWithdrawalIsCheckedAgainstTheBalanceAndEntersTheHistory) {
    settings.startFen = 40;
    settings.startCoins = 4000;
    settings.optionsFen = {30, 50};
    settings.optionRemainTimes = 1;
    Make();
    struct Case {
        int fen;
        bool ok;
        const char* msg;
    } cases[] = {{50, false, "rb_balance_short"}, {30, true, ""}, {30, false, "rb_balance_short"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        const WithdrawAnswer answer = Withdraw(c.fen);
        EXPECT_EQ(answer.ok, c.ok);
        EXPECT_EQ(answer.msg, c.msg);
    }
    EXPECT_EQ(service->GetCoinsTotal(), 10);
    TxRecordMissionData history;
    // Both queries answer after `queryMs`, so the single Pass(100) below delivers both.
    service->GetTxRecord([&](const TxRecordMissionData& h) { history = h; });
    WithDrawMissionData options;
    service->GetWithDrawTaskState([&](bool, const WithDrawMissionData& d) { options = d; });
    Pass(100);
    // Refused requests leave no record: one entry for three attempts. This is an ASSERT because
    // the next line indexes the list.
    ASSERT_EQ(history.data.size(), 1u);
    EXPECT_EQ(history.data[0].money, 30);
    ASSERT_EQ(options.datas.size(), 2u);
    // The paid 30 fen took the option's one remaining time, 1 - 1 = 0.
    EXPECT_EQ(options.datas[0].remainTimes, 0);
}

// The balance of 100 covers both amounts, so the refusals come from the options: 30 has no times
// left, and 40 is not in the list. Both give the same message.
TEST_F(DomesticStandIn, AUsedUpOptionOrAQueuedServerRefuses) {
    settings.startFen = 100;
    settings.optionsFen = {30};
    settings.optionRemainTimes = 0;
    Make();
    std::string msg = "unset";
    service->WxWithDraw([&](bool, const std::string& m) { msg = m; }, 30, WxWithDrawType::DailyOnce);
    Pass(300);
    EXPECT_EQ(msg, "rb_withdraw_used");
    service->WxWithDraw([&](bool, const std::string& m) { msg = m; }, 40, WxWithDrawType::DailyOnce);
    Pass(300);
    EXPECT_EQ(msg, "rb_withdraw_used") << "no such option";
}

// The amount tabs' larger amounts have no option of their own: only the balance decides.
TEST_F(DomesticStandIn, ALargeAmountIsPaidWheneverTheBalanceCoversIt) {
    // Coins and fen describe the same balance at 100 coins to one fen: 15000 fen are 1,500,000
    // coins.
    settings.startFen = 15000;
    settings.startCoins = 1'500'000;
    settings.optionsFen = {30};
    Make();
    struct Case {
        int fen;
        bool ok;
        const char* msg;
        int fenLeft;
    } cases[] = {{20000, false, "rb_balance_short", 15000},
                 {10000, true, "", 5000},
                 {10000, false, "rb_balance_short", 5000},
                 {4000, false, "rb_withdraw_used", 5000}}; // neither an option nor a large amount
    // The cases share one balance and depend on their order: the second 10000 is short because the
    // first one left 5000. In the last case 4000 would fit into 5000, so its refusal comes from
    // the amount and not from the balance.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        const WithdrawAnswer answer = Withdraw(c.fen);
        EXPECT_EQ(answer.ok, c.ok);
        EXPECT_EQ(answer.msg, c.msg);
        EXPECT_EQ(domestic->Fen(), c.fenLeft);
    }
    // A payment lowers the coins along with the fen: 1,500,000 - 10000 * 100 = 500,000.
    EXPECT_EQ(domestic->Coins(), 500'000);
}

TEST_F(DomesticStandIn, YesterdaysCoinsArePaidOnceOrTheClaimFails) {
    for (const bool claimOk : {true, false}) {
        SCOPED_TRACE(claimOk);
        settings.yesterdayClaimOk = claimOk;
        settings.yesterdayCoins = 70;
        settings.startCoins = 100;
        Make();
        std::vector<std::pair<bool, int>> answers;
        // Claims and lets the 100 ms query delay pass, so the answer is in `answers` when it
        // returns.
        auto claim = [&] {
            service->ReceiveAllYesterdayCoins(
                [&](bool ok, const CoinsChangeData& c) { answers.emplace_back(ok, c.totalNumber); });
            Pass(100);
        };
        claim();
        // A successful claim empties yesterday's pot; a failed one leaves the 70 coins to be
        // claimed again.
        EXPECT_EQ(service->GetYesterdayRewardCoins(), claimOk ? 0 : 70);
        claim();
        // The first claim gives 100 + 70 = 170. The second also reports success, with an unchanged
        // total, so a repeated tap pays nothing twice. On failure the reported total is 0, not the
        // balance, which is still 100.
        if (claimOk)
            EXPECT_EQ(answers, (std::vector<std::pair<bool, int>>{{true, 170}, {true, 170}}))
                << "the second claim finds nothing left";
        else
            EXPECT_EQ(answers, (std::vector<std::pair<bool, int>>{{false, 0}, {false, 0}}));
        EXPECT_EQ(domestic->Coins(), claimOk ? 170 : 100);
        // Both are rebuilt by the next round's Make. The client goes first, as in TearDown.
        service.reset();
        domestic.reset();
    }
}

// Both notices count from the login's answer: the login takes 300 ms, the expiry comes 1000 ms
// after it and the forced exit 2000 ms after it. The passes of 300, 1000 and 1000 stop at each of
// them.
TEST_F(DomesticStandIn, NoticesFollowTheLoginAndTheInstallPaysItsReward) {
    settings.delays.reloginMs = 1000;
    settings.delays.deviceRiskMs = 2000;
    settings.pendingApp = "Sea Story";
    settings.installRewardCoins = 3000;
    settings.delays.installRewardMs = 1500;
    Make();
    auto device = std::make_shared<QevNative::RecordingDomesticDevice>();
    QevNative::DomesticDevice::Set(device);
    std::vector<std::string> seen;
    service->AddReloginCallBack([&](const std::string& m) { seen.push_back("relogin:" + m); });
    service->AddLoginExitCallBack([&] { seen.push_back("exit"); });
    service->AddAppInstallRewardCallback(this, [&](const CoinsChangeData& c) {
        seen.push_back("install:" + std::to_string(c.installReward));
    });
    // A login without a callback is allowed and still sets the notices going.
    service->WxLogin(nullptr);
    Pass(300);
    Pass(1000);
    EXPECT_EQ(seen, std::vector<std::string>{"relogin:rb_relogin_expired"});
    Pass(1000);
    EXPECT_EQ(seen.back(), "exit");
    ASSERT_TRUE(service->GetApkInfo());
    EXPECT_EQ(service->GetApkInfo()->appName, "Sea Story");
    // Its icon comes as the service sends icons: a PNG in Base64, 160 pixels square.
    const auto png = engine::Base64::Decode(service->GetApkInfo()->iconData);
    ASSERT_TRUE(png.has_value());
    // Bytes 16 to 23 hold the width and height, so more than 24 bytes must be there before they
    // are read below.
    ASSERT_GT(png->size(), 24u);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png->begin()));
    // A PNG has an 8-byte signature, then the first chunk's 4-byte length and 4-byte type, so the
    // width starts at byte 16, highest byte first: 0, 0, 0, 160 gives 160.
    EXPECT_EQ((*png)[16] << 24 | (*png)[17] << 16 | (*png)[18] << 8 | (*png)[19], 160) << "its width";
    service->StartTargetApk();
    EXPECT_EQ(device->requests, std::vector<std::string>{"install:Sea Story"})
        << "through the device, not the desktop";
    // The reward falls due 1500 ms after the install was requested, and the pending app is gone
    // once it is paid.
    Pass(1500);
    EXPECT_EQ(seen.back(), "install:3000");
    EXPECT_EQ(service->GetCoins(), 3000);
    EXPECT_FALSE(service->GetApkInfo()) << "installed: nothing pending";
}

TEST_F(DomesticStandIn, AnAnswerAfterTheClientIsGoneIsDropped) {
    Make();
    bool called = false;
    service->WxLogin([&](bool, const std::string&, const std::string&, int, int) { called = true; });
    // Pass is not used here because it would drain the queue at once. The answer has to be waiting
    // in the queue when the client is destroyed, so that the drain meets a step whose receiver is
    // gone.
    sdk.AdvanceTime(300);
    ASSERT_TRUE(sdk.WaitIdle());
    service.reset();
    Korvane::MainThreadQueue::Instance().Drain();
    EXPECT_FALSE(called);
}

TEST_F(DomesticStandIn, PlayTimeIsCountedOnTheSdkClock) {
    Make();
    int hours = -1;
    EXPECT_FALSE(service->CheckAntiAddiction(hours));
    // 31 minutes on the hand-driven clock. The check then reports hour 1 a single time; asked
    // again at the same moment, it says no. The answer is returned directly, so no drain is
    // needed.
    sdk.AdvanceTime(31 * 60'000);
    EXPECT_TRUE(service->CheckAntiAddiction(hours));
    EXPECT_EQ(hours, 1);
    EXPECT_FALSE(service->CheckAntiAddiction(hours));
}

TEST(DomesticSettingsFile, ReadsItsKeysAndKeepsDefaultsForBadOnes) {
    // A value of the wrong type costs only its own key: "many" is no number, so `coinsPerVideo`
    // keeps its default, while the keys around it are still read.
    auto s = DomesticSettings::Parse(
        R"({"loginOk":false,"coinsPerVideo":"many","optionsFen":[10,20],"delays":{"videoMs":5},"recommendedApps":[{"name":"A","state":1}]})");
    EXPECT_FALSE(s.loginOk);
    // Compared with a default-constructed object, so the test survives a change of the default.
    EXPECT_EQ(s.coinsPerVideo, DomesticSettings{}.coinsPerVideo);
    EXPECT_EQ(s.optionsFen, (std::vector<int>{10, 20}));
    EXPECT_EQ(s.delays.videoMs, 5);
    ASSERT_EQ(s.recommendedApps.size(), 1u);
    EXPECT_EQ(s.recommendedApps[0].state, 1);
    // Text that isn't JSON gives usable settings, not an exception.
    auto bad = DomesticSettings::Parse("not json");
    EXPECT_TRUE(bad.loginOk);
}

} // namespace
