// The local domestic service: its reset, simulated gains, withdrawals with their balance check and the
// play-time check on an injected clock.
#include "sdk/domestic/BaseRPAdManager.h"

#include <gtest/gtest.h>

#include "engine/time/WallClock.h"
#include "support/LogCapture.h"

using namespace QevNative::Ads;

namespace {

// The clock starts at a fixed moment with an offset of 480 minutes from UTC. The members, the
// service among them, are built before SetUp puts that clock in place, so a test calls Init to
// take its start time from it.
class LocalService : public ::testing::Test {
protected:
    void SetUp() override { engine::WallClock::Set(clock); }
    // The clock is process-wide, so leaving it set would freeze time for the tests that follow.
    void TearDown() override { engine::WallClock::Set(nullptr); }
    std::shared_ptr<engine::FakeWallClock> clock =
        std::make_shared<engine::FakeWallClock>(1'700'000'000'000, 480);
    BaseRPAdManager service{7};
};

TEST_F(LocalService, InitMakesTheOptionsAndTheHistory) {
    service.Init(true);
    ASSERT_EQ(service.withDrawJsonMissionData.size(), 6u);
    // The first option alone has type 2. The coin price is 100 for each fen, so an option of 100
    // fen costs 10000 coins.
    for (size_t i = 0; i < 6; ++i) {
        const auto& o = service.withDrawJsonMissionData[i];
        EXPECT_EQ(o.curMoney, kWithdrawAmountsFen[i]);
        EXPECT_EQ(o.itemType, i == 0 ? 2 : 1);
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.remainTimes, 3);
        EXPECT_EQ(o.totalCount, kWithdrawAmountsFen[i] * 100);
    }
    ASSERT_EQ(service.dataRecords.size(), 20u);
    // The entries are held only to the allowed amounts and the two states, not to particular
    // values, so the test does not depend on how the history is drawn up.
    for (const auto& rec : service.dataRecords) {
        EXPECT_NE(std::find(std::begin(kWithdrawAmountsFen), std::end(kWithdrawAmountsFen), rec.money),
                  std::end(kWithdrawAmountsFen));
        EXPECT_TRUE(rec.state == "已经支付" || rec.state == "支付失败");
    }
    // 480 minutes are 28'800'000 ms, so the expected start is 1'700'028'800'000.
    EXPECT_EQ(service.startTimeStamp, 1'700'000'000'000 + 480 * 60'000) << "local time in ms";
    // Without the flag, Init gives each option status 2 and type 1, the first one included.
    service.Init();
    for (const auto& o : service.withDrawJsonMissionData) {
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.itemType, 1);
    }
}

TEST_F(LocalService, SimulatedGainsFollowTheBalance) {
    std::vector<std::pair<int64_t, int64_t>> told;
    // The pointer is the key by which RemoveMoneyChangeCallback finds this entry again.
    service.AddMoneyChangeCallback(this,
                                   [&](int64_t gain, int64_t total) { told.emplace_back(gain, total); });
    int64_t first = 0;
    service.PlayVideoAd([&](bool ok, int64_t gain, int64_t) { first = ok ? gain : -1; }, false);
    EXPECT_EQ(first, 6600);
    // Below 9000 a video brings 10 to 99. From 6600 the loop therefore ends after at most 240
    // rounds, and from 9000 on a video brings just 1, which is checked after it.
    while (service.money < 9000) {
        const int64_t before = service.money;
        service.PlayVideoAd(nullptr, true);
        const int64_t gain = service.money - before;
        EXPECT_GE(gain, 10);
        EXPECT_LE(gain, 99);
    }
    const int64_t before = service.money;
    service.PlayVideoAd(nullptr, true);
    EXPECT_EQ(service.money - before, 1);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), std::make_pair(int64_t{6600}, int64_t{6600}));
    EXPECT_EQ(told.back().second, service.money);
    service.RemoveMoneyChangeCallback(this);
    // Counted after the removal, so one more call at the next reward would show.
    const size_t count = told.size();
    service.GetTaskRewardA();
    EXPECT_EQ(told.size(), count) << "removed by its owner";
}

TEST_F(LocalService, AWithdrawalLowersTheBalanceAndOneOption) {
    service.Init(true);
    for (int i = 0; i < 20; ++i)
        service.ShowCoinVideoAd(nullptr); // 20 x 5 fen, 20 x 500 coins
    ASSERT_EQ(service.GetCoinsTotal(), 100);
    ASSERT_EQ(service.GetCoins(), 10000);
    bool ok = false;
    // Starts with a text the service does not send, so that the empty message below proves the
    // callback has already run.
    std::string msg = "unset";
    service.WxWithDraw(
        [&](bool o, const std::string& m) {
            ok = o;
            msg = m;
        },
        100, WxWithDrawType::LimitCount);
    EXPECT_TRUE(ok);
    EXPECT_EQ(msg, "");
    EXPECT_EQ(service.GetCoinsTotal(), 0);
    EXPECT_EQ(service.GetCoins(), 0);
    // 100 fen is the amount of the option at index 2, so that one alone drops from 3 to 2. The
    // same withdrawal also takes 100 x 100 coins, which empties the coin balance.
    EXPECT_EQ(service.withDrawJsonMissionData[2].remainTimes, 2);
    EXPECT_EQ(service.withDrawJsonMissionData[1].remainTimes, 3);
}

TEST_F(LocalService, AWithdrawalBeyondTheBalanceFailsWithAMessage) {
    service.Init(true);
    service.ShowCoinVideoAd(nullptr); // 5 fen
    // The balance is 5 fen, so 30 is too much. Zero and negative amounts need refusing in their
    // own right: they are below the balance, and subtracting -5 would raise it.
    struct Case {
        int fen;
        const char* why;
    } cases[] = {{30, "more than the balance"}, {0, "nothing"}, {-5, "below nothing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Starts as true so that a callback that never ran would fail the check.
        bool ok = true;
        std::string msg;
        service.WxWithDraw(
            [&](bool o, const std::string& m) {
                ok = o;
                msg = m;
            },
            c.fen, WxWithDrawType::DailyOnce);
        EXPECT_FALSE(ok);
        EXPECT_EQ(msg, "rb_balance_short");
        EXPECT_EQ(service.GetCoinsTotal(), 5) << "the balance is untouched";
    }
    BaseRPAdManager fresh;
    bool ok = true;
    fresh.WxWithDraw([&](bool o, const std::string&) { ok = o; }, 30, WxWithDrawType::DailyOnce);
    EXPECT_FALSE(ok) << "before Init there is nothing to withdraw from";
}

// The answer is true only when the rounded number of hours has changed since the last check. 29
// minutes round to 0 and 31 to 1, but asking again at once gives false. 1 h 29 min still rounds to
// 1, and 1 h 31 min gives 2. The hours are written even when the answer is false.
TEST_F(LocalService, PlayTimeIsCheckedOnRoundedHours) {
    service.Init(true);
    int hours = -1;
    EXPECT_FALSE(service.CheckAntiAddiction(hours));
    EXPECT_EQ(hours, 0);
    clock->AdvanceMs(29 * 60'000);
    EXPECT_FALSE(service.CheckAntiAddiction(hours));
    clock->AdvanceMs(2 * 60'000); // 31 minutes
    EXPECT_TRUE(service.CheckAntiAddiction(hours));
    EXPECT_EQ(hours, 1);
    EXPECT_FALSE(service.CheckAntiAddiction(hours));
    clock->AdvanceMs(58 * 60'000); // 1 h 29 min
    EXPECT_FALSE(service.CheckAntiAddiction(hours));
    clock->AdvanceMs(2 * 60'000); // 1 h 31 min
    EXPECT_TRUE(service.CheckAntiAddiction(hours));
    EXPECT_EQ(hours, 2);
}

TEST_F(LocalService, PlayTimeBeyondAMonthStaysRight) {
    service.Init(true);
    int hours = 0;
    // 30 days are 2'592'000'000 ms, above the 32-bit limit of 2'147'483'647. The int64_t on the
    // first factor makes the whole product 64 bits wide.
    clock->AdvanceMs(int64_t{30} * 24 * 3'600'000); // past what 32 bits of milliseconds hold
    EXPECT_TRUE(service.CheckAntiAddiction(hours));
    EXPECT_EQ(hours, 30 * 24);
}

TEST(LocalServiceHours, HalvesGoToEven) {
    EXPECT_EQ(BaseRPAdManager::RoundedHours(1'800'000), 0);
    EXPECT_EQ(BaseRPAdManager::RoundedHours(1'800'001), 1);
    EXPECT_EQ(BaseRPAdManager::RoundedHours(5'400'000), 2);
    EXPECT_EQ(BaseRPAdManager::RoundedHours(9'000'000), 2);
    EXPECT_EQ(BaseRPAdManager::RoundedHours(int64_t{3'000'000'000}), 833);
}

TEST(LocalServiceAnswers, FixedValuesAndImmediateCallbacks) {
    BaseRPAdManager s;
    EXPECT_EQ(s.GetCoins(), 0) << "no snapshot before Init";
    EXPECT_EQ(s.GetCoinsTotal(), 0);
    EXPECT_EQ(s.GetUid(), "ID_TEST:12315615616");
    EXPECT_EQ(s.GetQQ(), "888888");
    EXPECT_EQ(s.GetChannel(), "csj");
    EXPECT_EQ(s.GetGameConfig(), "{}");
    EXPECT_TRUE(s.IsIBU());
    EXPECT_TRUE(s.GetDLApkInfo().empty()) << "no apps: an empty list, not an error";
    EXPECT_EQ(s.GetTomorrowCoins(), 5);
    EXPECT_EQ(s.GetYesterdayRewardCoins(), 50);
    std::string relogin = "unset";
    bool exited = false;
    s.AddReloginCallBack([&](const std::string& m) { relogin = m; });
    s.AddLoginExitCallBack([&] { exited = true; });
    s.Init(true);
    EXPECT_EQ(relogin, "unset") << "no server: a login never ends";
    EXPECT_FALSE(exited);
    int closed = 0;
    s.AddFullScreenVideoClosed([&] { ++closed; });
    s.AddFullScreenVideoClosed([&] { ++closed; });
    s.ShowFullScreenVideoAd();
    // Both registrations are called, so adding a callback does not replace the earlier one.
    EXPECT_EQ(closed, 2);
    std::string name;
    // The result is read right after the call, so the callback has to run before WxLogin returns;
    // the local variables captured by reference rely on that too.
    s.WxLogin([&](bool ok, const std::string&, const std::string& user, int, int number) {
        name = ok ? user : "";
        EXPECT_EQ(number, 5);
    });
    EXPECT_EQ(name, BaseRPAdManager::kTestUserName);
    int tomorrowTotal = 0;
    s.ReceiveAllYesterdayCoins(
        [&](bool ok, const CoinsChangeData& c) { tomorrowTotal = ok ? c.tomorrowTotal : -1; });
    EXPECT_EQ(tomorrowTotal, 20);
    bool stateOk = true;
    // A second Init must replace the options and not append to them, since six are still expected
    // below.
    s.Init(true);
    size_t options = 0;
    // The request reports failure and still hands over the options, so a caller cannot take false
    // to mean that the data is empty.
    s.GetWithDrawTaskState([&](bool ok, const WithDrawMissionData& d) {
        stateOk = ok;
        options = d.datas.size();
    });
    EXPECT_FALSE(stateOk);
    EXPECT_EQ(options, 6u);
}

TEST(LocalServiceAnswers, TheOptionalQuestionsGiveTheirDefaultsAndTheOptionalRequestsChangeNothing) {
    BaseRPAdManager s;
    s.Init(true);
    // The calls go through the interface, as they would for a caller that knows only IRPAdManager.
    // The concrete object is kept to read the money and the options.
    IRPAdManager& service = s;
    EXPECT_TRUE(service.IsHbAvailable());
    EXPECT_TRUE(service.GetYSdkSwitch());
    EXPECT_FALSE(service.IsNewTaskCompleted(3, 1));
    EXPECT_FALSE(service.IsBeyondMax());
    EXPECT_EQ(service.GetInstallRewardState(), -1);
    EXPECT_EQ(service.Tof(), -1);
    EXPECT_EQ(service.GetFirstTxVideoCount(), 4);
    EXPECT_FALSE(service.IsFreeAvailable());

    const int64_t money = s.money;
    const int coins = service.GetCoins();
    const size_t options = s.withDrawJsonMissionData.size();
    // Created after Init so that only lines written by the requests below are caught.
    testsupport::LogCapture log;
    service.RequestPermissions();
    service.ShowLevelNativeAd();
    service.CloseLevelNativeAd();
    service.SendHbCloseMessage();
    service.LoadSplash();
    service.ShowSplash();
    service.CustomerEvent("level_start");
    service.FunReprt("open_box");
    EXPECT_EQ(s.money, money);
    EXPECT_EQ(service.GetCoins(), coins);
    EXPECT_EQ(s.withDrawJsonMissionData.size(), options);
    // The message part is evaluated only when the expectation fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

} // namespace
