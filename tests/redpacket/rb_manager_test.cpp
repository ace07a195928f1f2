// The domestic red-packet manager over a service of the test's own: money texts, white channels,
// balances, withdrawal rules, the login and the service's notices.
#include "redpacket/domestic/RBManager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "redpacket/domestic/RBEventManager.h"
#include "redpacket/domestic/RBEvents.h"
#include "sdk/domestic/BaseRPAdManager.h"
#include "sdk/domestic/WeChatDataManager.h"

using namespace QevNative::Ads;
using QevNative::RedPacket::WeChatDataManager;

namespace {

// Builds on the local service: only the answers a test wants to script are overridden, and
// earning, claiming, withdrawing and login run in the base class. Callbacks the manager registers
// are kept in fields, so a test can raise the service's notices by calling them.
class ScriptedService : public BaseRPAdManager {
public:
    std::string channel = "csj";
    bool ibu = true;
    std::function<void(const std::string&)> relogin;
    std::function<void()> loginExit;
    CoinsChangedDelegate install;
    std::vector<std::string> shares;
    std::string gameConfig = "{}";
    std::optional<bool> claimOk; // unset: the local service's own answer
    int banners = 0;
    std::string GetChannel() override { return channel; }
    void ShowBanner() override { ++banners; }
    std::string GetGameConfig() override { return gameConfig; }
    void ReceiveAllYesterdayCoins(std::function<void(bool, const CoinsChangeData&)> cb) override {
        // With claimOk unset the base class decides. Once it is set, the callback gets that
        // outcome together with a total of 999, in the failing case as well.
        if (!claimOk)
            return BaseRPAdManager::ReceiveAllYesterdayCoins(std::move(cb));
        CoinsChangeData paid;
        paid.totalNumber = 999;
        cb(*claimOk, paid);
    }
    bool IsIBU() override { return ibu; }
    void AddReloginCallBack(std::function<void(const std::string&)> cb) override { relogin = std::move(cb); }
    void AddLoginExitCallBack(std::function<void()> cb) override { loginExit = std::move(cb); }
    // The owner key is ignored and only the latest callback is kept.
    void AddAppInstallRewardCallback(const void*, CoinsChangedDelegate cb) override {
        install = std::move(cb);
    }
    // Keeps address and target in one text, "url|1" or "url|0", so a single comparison covers
    // both.
    void Share(const std::string& url, int type) override {
        shares.push_back(url + "|" + std::to_string(type));
    }
};

struct MessageServices : GameServices {
    std::vector<std::string> shown;
    void ShowMsg(const std::string& msg) override { shown.push_back(msg); }
};

class RBManagerTest : public ::testing::Test {
protected:
    // Store, service and message sink are replaced before a test first touches the manager, so
    // that nothing it reads or writes goes to the real preferences.
    void SetUp() override {
        engine::PlayerPrefs::SetStore(store);
        RPAdManagerWrapper::Set(service);
        auto owned = std::make_unique<MessageServices>();
        // The raw pointer is taken before ownership passes to App, which keeps the object alive
        // while the test reads its messages.
        services = owned.get();
        App::SetServices(std::move(owned));
    }
    void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }
    RBManager& M() { return RBManager::I(); }

    // A new memory store for each test, so a login or profile saved by one test is not found by
    // the next.
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    std::shared_ptr<ScriptedService> service = std::make_shared<ScriptedService>();
    MessageServices* services = nullptr;
};

// 10000 coins make one unit of money, and further digits are cut, not rounded: 1999999 coins are
// 199.9999 and show as 199.99, 99 coins show as 0.00. Negative amounts are cut towards zero, so
// -12345 gives -1.23.
TEST(RBManagerMoney, CoinsAndCentsAsMoneyText) {
    struct Case {
        int coins;
        const char* format;
        const char* text;
    } cases[] = {{10000, "f2", "1.00"},     {12345, "f2", "1.23"}, {99, "f2", "0.00"},     {0, "f2", "0.00"},
                 {1999999, "f2", "199.99"}, {12345, "f1", "1.2"},  {-12345, "f2", "-1.23"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        EXPECT_EQ(RBManager::SwitchCoinsToMoney(c.coins, c.format), c.text);
    }
    EXPECT_EQ(RBManager::SwitchCentsToMoney(150), "1.50");
    EXPECT_EQ(RBManager::SwitchCentsToMoney(5), "0.05");
    // Nine digits are more than a float can hold, so the last cent would be lost if the amount
    // passed through one.
    EXPECT_EQ(RBManager::SwitchCentsToMoney(100000001), "1000000.01");
}

// Channel names are compared with their case, so "Huawei" is no match for "huawei". A channel on
// the list still counts as not white when the IBU flag is set.
TEST_F(RBManagerTest, WhiteChannelsAreExactAndIBUOverridesThem) {
    struct Case {
        const char* channel;
        bool ibu;
        bool white;
    } cases[] = {{"huawei", false, true}, {"appchina", false, true}, {"Huawei", false, false},
                 {"huawei", true, false}, {"csj", false, false},     {"", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        service->channel = c.channel;
        service->ibu = c.ibu;
        // The manager works from its own copies of the channel and IBU state. Both have to be
        // refreshed after the service's answers change, or IsWhite would still reflect the
        // previous case.
        M().RefreshWhitePlatformState();
        M().RefreshIBUState();
        EXPECT_EQ(M().IsWhite(), c.white);
    }
}

// Sets the manager's two flags directly, so all four combinations are covered without the channel
// list. Only white without IBU keeps the banner away.
TEST_F(RBManagerTest, TheBannerShowsUnlessAWhiteChannelIsNotIBU) {
    struct Case {
        bool white;
        bool ibu;
        bool shown;
    } cases[] = {{false, false, true}, {false, true, true}, {true, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "white " << c.white << " ibu " << c.ibu);
        M().mIsWhitePlatform = c.white;
        M().mIsIBU = c.ibu;
        // The service's counter runs on through all cases, so each one looks at the increase only.
        const int before = service->banners;
        M().ShowBanner();
        EXPECT_EQ(service->banners - before, c.shown ? 1 : 0);
    }
}

// Starts the manager on a white channel, then plays the service's part by calling the callbacks
// Init registered. Each notice should change the manager's state and come out as an event on the
// red-packet dispatcher.
TEST_F(RBManagerTest, InitRunsOnceAndWiresTheServiceNotices) {
    service->channel = "vivo";
    M().Init();
    EXPECT_TRUE(M().mIsWhitePlatform);
    ASSERT_TRUE(service->relogin && service->loginExit && service->install);
    std::vector<std::string> seen;
    auto onRelogin = QevEvents::GlobalDelegate<std::string>::Named(
        this, "r", [&](const std::string& m) { seen.push_back("relogin:" + m); });
    auto onExit = QevEvents::GlobalDelegate<>::Named(this, "e", [&] { seen.push_back("exit"); });
    auto onPaid = QevEvents::GlobalDelegate<>::Named(this, "p", [&] { seen.push_back("paid"); });
    RBEventManager::Addlistener(RBEvents::Relogin_Trigger, onRelogin);
    RBEventManager::Addlistener(RBEvents::LoginExit_Trigger, onExit);
    RBEventManager::Addlistener(RBEvents::ADRBSucc, onPaid);
    // Logged in by hand first, so that the relogin notice has a login to end.
    M().SetIsWeChatLogin(true);
    service->relogin("token expired");
    EXPECT_FALSE(M().IsWeChatLogin()) << "a relogin notice ends the login";
    service->loginExit();
    CoinsChangeData paid;
    paid.totalNumber = 800;
    // An install reward arrives without a request from the manager. Its total still becomes the
    // balance, and the advert type is set to InstallApp so that listeners can tell where the
    // reward came from.
    service->install(paid);
    EXPECT_EQ(M().coins(), 800);
    EXPECT_TRUE(M().IsTargetAd(RBAdType::InstallApp));
    M().ShowFullScreenVideoAd("FullScreenVideo_PassLv");
    EXPECT_TRUE(M().IsTargetFullScreenAdType("FullScreenVideo_PassLv"));
    M().ResetFullScreedVideoAd();
    EXPECT_FALSE(M().IsTargetFullScreenAdType("FullScreenVideo_PassLv"));
    EXPECT_TRUE(M().IsTargetFullScreenAdType(""));
    EXPECT_EQ(seen, (std::vector<std::string>{"relogin:token expired", "exit", "paid", "paid"}));
    // The new channel is not a white one, so a second run of Init would turn the flag to false.
    service->channel = "csj";
    M().Init();
    EXPECT_TRUE(M().mIsWhitePlatform) << "the second Init does nothing";
}

// Until a claim, balances are asked from the service: one video brings 500 coins, which at 10000
// coins a yuan are 5 fen. From the claim on, the manager answers from the totals it received then.
TEST_F(RBManagerTest, BalancesComeFromTheSnapshotOnceOneIsHeld) {
    service->Init(true);
    service->ShowCoinVideoAd(nullptr);
    EXPECT_EQ(M().coins(), 500);
    EXPECT_EQ(M().moneyFen(), 5);
    bool claimed = false;
    M().ReceiveAllYesterdayCoins([&](const CoinsChangeData& c) { claimed = c.tomorrowTotal == 20; });
    EXPECT_TRUE(claimed);
    // The service credits another video here, but the manager does not ask it again, so both
    // balances still read 0.
    service->ShowCoinVideoAd(nullptr);
    EXPECT_EQ(M().coins(), 0) << "the claimed snapshot holds, whatever the service does later";
    EXPECT_EQ(M().moneyFen(), 0);
}

TEST_F(RBManagerTest, AFailedClaimOfYesterdaysCoinsShowsItsMessageAndKeepsTheSnapshot) {
    service->Init(true);
    service->ShowCoinVideoAd(nullptr);
    // A successful claim comes first, so that a snapshot of 999 coins is already held when the
    // failing one arrives.
    service->claimOk = true;
    int calls = 0;
    M().ReceiveAllYesterdayCoins([&](const CoinsChangeData&) { ++calls; });
    ASSERT_EQ(M().coins(), 999);
    // A failed claim takes another path: the caller's callback is not run, and a message is shown
    // to the player in its place.
    service->claimOk = false;
    M().ReceiveAllYesterdayCoins([&](const CoinsChangeData&) { ++calls; });
    EXPECT_EQ(calls, 1) << "the caller hears of the success only";
    EXPECT_EQ(M().coins(), 999) << "the snapshot stays";
    EXPECT_EQ(services->shown, std::vector<std::string>{"rb_data_error"});
}

// The configuration is a JSON object with params 1 to 4 for passed level, gaming, opening and the
// video advert point. Each value must be a text holding a whole number; "0" is valid and gives 0.
// Each key is judged alone, so a missing or unreadable one keeps its current density while the
// others change.
TEST_F(RBManagerTest, TheDensitiesFollowTheServicesConfigurationWhereItIsReadable) {
    using D = RBManager::E_DensityType;
    using Table = std::map<D, int>;
    const Table defaults{{D::PassLv, 1}, {D::Gaming, 1}, {D::OpenRB, 3}, {D::PassLv_VideoAdPoint, 5}};
    struct Case {
        const char* config;
        Table densities;
    } cases[] = {
        {R"({"param1":"2","param2":"0","param3":"4","param4":"6"})",
         {{D::PassLv, 2}, {D::Gaming, 0}, {D::OpenRB, 4}, {D::PassLv_VideoAdPoint, 6}}},
        {"", defaults},
        {"not json", defaults},
        {"[1,2]", defaults},
        {R"({"param2":"7"})", {{D::PassLv, 1}, {D::Gaming, 7}, {D::OpenRB, 3}, {D::PassLv_VideoAdPoint, 5}}},
        {R"({"param1":"x","param3":"2.5","param4":9})", defaults}, // no decimal integer text: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        // A refresh overwrites only what it can read, so the table is put back first; otherwise
        // values of the previous case would remain.
        M().adDensityCfg = defaults;
        service->gameConfig = c.config;
        M().RefreshDensityCfg();
        EXPECT_EQ(M().adDensityCfg, c.densities);
    }
}

TEST_F(RBManagerTest, WithdrawalOptionsAndTheirMinimum) {
    using O = WithDrawJsonMissionData;
    // A reference into the shared data object, so assigning to it changes what the manager sees at
    // once.
    auto& options = WeChatDataManager::Instance().withDrawMissionData.datas;
    EXPECT_EQ(M().GetMinimumWithdrawMoney(), 50) << "no options known";
    EXPECT_TRUE(M().IsMinimumWithdrawMoney(10));
    // The walk for the minimum starts at 30 and stops at 20, the first lower option with 1 as its
    // sixth value, so 10 is never reached. The order of the list therefore matters, and the result
    // need not be the smallest amount.
    options = {O{30, 0, 0, 0, 1, 0, 0}, O{20, 0, 0, 0, 1, 1, 0}, O{10, 0, 0, 0, 1, 1, 0},
               O{5, 0, 0, 0, 2, 1, 0}};
    EXPECT_EQ(M().GetMinimumWithdrawMoney(), 20) << "the first lower claimable option ends the walk";
    // The fifth value splits the options: the three with 1 come back here, the one with 2 in the
    // other list.
    EXPECT_EQ(M().GetWithDrawListDataTrue().size(), 3u);
    ASSERT_EQ(M().GetWithDrawListDataFalse().size(), 1u);
    EXPECT_EQ(M().GetWithDrawListDataFalse()[0].curMoney, 5);
    // True means that the amount lies below the minimum. With a minimum of 20, 10 does and 25 does
    // not; with the fallback of 50 above, 10 does as well.
    EXPECT_FALSE(M().IsMinimumWithdrawMoney(25));
    EXPECT_TRUE(M().IsMinimumWithdrawMoney(10));
    options = {O{30, 0, 0, 0, 1, 0, 0}};
    // With a single option its amount is the minimum, even though its sixth value is 0.
    EXPECT_EQ(M().GetMinimumWithdrawMoney(), 30);
}

// Amounts are in fen, 100 to the yuan. The first request fetches the withdrawal history and then
// the options, and calls back once both are in.
TEST_F(RBManagerTest, HistoryFirstThenOptionsAndTheQQNumberAfterOneYuan) {
    service->Init(true);
    service->dataRecords = {{"", 50, "2022.3.25", "ok"}};
    std::vector<std::string> order;
    M().FristRequestWithdrawData([&] { order.push_back("done"); });
    // The local service answers within the call, so the callback has already run, exactly once.
    EXPECT_EQ(order, std::vector<std::string>{"done"});
    EXPECT_EQ(M().GetTxRecordData().size(), 1u);
    EXPECT_EQ(M().GetWithDrawListData().size(), 6u);
    EXPECT_FALSE(M().isShowQQ) << "50 fen is not a yuan";
    // Asks whether the history holds a withdrawal of this amount: there is one of 50 and none of
    // 100 yet.
    EXPECT_TRUE(M().IsWithdrawTargetMoney(50));
    EXPECT_FALSE(M().IsWithdrawTargetMoney(100));
    service->dataRecords.push_back({"", 100, "2022.3.26", "ok"});
    // The manager keeps the history it last received, so the record added to the service counts
    // only after a new request. A null callback is accepted.
    M().RequestTxRecord(nullptr);
    EXPECT_TRUE(M().isShowQQ);
}

// Ten videos at 5 fen each earn 50 fen. A request for 100 is refused, one for 30 passes and leaves
// 20.
TEST_F(RBManagerTest, AWithdrawalPassesOrIsRefusedWithAMessage) {
    service->Init(true);
    for (int i = 0; i < 10; ++i)
        service->ShowCoinVideoAd(nullptr); // 50 fen
    M().ReceiveAllYesterdayCoins(nullptr); // a snapshot is held from now on
    int succeeded = 0;
    auto onSucc = QevEvents::GlobalDelegate<>::Named(this, "s", [&] { ++succeeded; });
    RBEventManager::Addlistener(RBEvents::WithDrawSucc, onSucc);
    int done = 0;
    // A refusal reaches the player as a message only; the callback given here stays uncalled.
    M().WxWithDraw([&] { ++done; }, 100, WxWithDrawType::LimitCount);
    EXPECT_EQ(done, 0);
    ASSERT_EQ(services->shown.size(), 1u);
    EXPECT_EQ(services->shown[0], "rb_balance_short") << "the refusal is shown (a text key here)";
    // A withdrawal that passes runs the callback and raises WithDrawSucc, once each.
    M().WxWithDraw([&] { ++done; }, 30, WxWithDrawType::LimitCount);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(M().moneyFen(), 20) << "the held snapshot takes the service's new totals";
}

TEST_F(RBManagerTest, TheLoginKeepsTheProfile) {
    bool ok = false;
    M().WxLogin([&] { ok = true; }, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(M().IsWeChatLogin());
    // The login state is also written to the preferences, not just held by the manager.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RBManager::kLoginPrefKey, 0), 1);
    EXPECT_EQ(M().GetUserName(), BaseRPAdManager::kTestUserName);
    // Wipes the profile in memory before loading, so the login flag checked below can only come
    // from the store.
    WeChatDataManager::Instance().weChatData = {};
    WeChatDataManager::Instance().LoadData();
    EXPECT_TRUE(WeChatDataManager::Instance().weChatData.IssiginweChat) << "saved";
}

// The first day has no line for today, the third has one, and on the seventh the description
// changes to the full-bonus text. The expected values are text keys.
TEST_F(RBManagerTest, ContinuedPlayBonusTexts) {
    struct Case {
        int days;
        bool showToday;
        const char* today;
        const char* desc;
    } cases[] = {{1, false, "", "rb_bonus_desc"},
                 {3, true, "rb_bonus_today", "rb_bonus_desc"},
                 {7, true, "rb_bonus_today", "rb_bonus_full"}};
    for (const Case& c : cases) {
        const auto t = M().SetContinuePlayAdd(c.days);
        EXPECT_EQ(t.showToday, c.showToday) << c.days;
        EXPECT_EQ(t.today, c.today);
        EXPECT_EQ(t.desc, c.desc);
    }
}

TEST_F(RBManagerTest, AdvertTypesDensityAndShares) {
    // Containing "RedBag" is not enough to count as a red-packet advert: this type does not, while
    // "RedBag_PassLv" below does.
    M().mAdType = "RB_RedBagWithdraw";
    EXPECT_FALSE(M().IsRBAd());
    M().mAdType = "RedBag_PassLv";
    EXPECT_TRUE(M().IsRBAd());
    EXPECT_FALSE(M().IsFRBAd());
    EXPECT_FALSE(M().IsAdPlayed("x"));
    M().ResetAdPlayStateRecord("x", true);
    EXPECT_TRUE(M().IsAdPlayed("x"));
    // With false as the last argument the call leaves no entry at all; the two calls with true
    // below add up, 2 + 3 = 5.
    M().AdDensityCurDirty(RBManager::E_DensityType::PassLv_VideoAdPoint, 4, false);
    EXPECT_FALSE(M().adDensityCur.contains(RBManager::E_DensityType::PassLv_VideoAdPoint));
    M().AdDensityCurDirty(RBManager::E_DensityType::Gaming, 2, true);
    M().AdDensityCurDirty(RBManager::E_DensityType::Gaming, 3, true);
    EXPECT_EQ(M().adDensityCur[RBManager::E_DensityType::Gaming], 5);
    using Density = RBManager::E_DensityType;
    // The last argument picks the table: true writes the test table, false the one in use, and the
    // other keeps its value. Unlike the running counts above, the value replaces the old one.
    M().AdDensityCfgDirty(Density::Gaming, 7, true);
    EXPECT_EQ(M().adDensityCfgTest[Density::Gaming], 7);
    EXPECT_EQ(M().adDensityCfg[Density::Gaming], 1) << "the test table only";
    M().AdDensityCfgDirty(Density::OpenRB, 9, false);
    EXPECT_EQ(M().adDensityCfg[Density::OpenRB], 9);
    EXPECT_EQ(M().adDensityCfgTest[Density::OpenRB], 3);
    // Removes the key to show that the setter only updates existing entries.
    M().adDensityCfg.erase(Density::PassLv);
    M().AdDensityCfgDirty(Density::PassLv, 4, false);
    EXPECT_FALSE(M().adDensityCfg.contains(Density::PassLv)) << "a missing key is not added";
    M().ShareFriends();
    M().ShareMoments();
    // Friends are sent as type 1 and moments as type 0, both with the manager's own address.
    EXPECT_EQ(service->shares, (std::vector<std::string>{M().url + "|1", M().url + "|0"}));
}

// Deliberately without the fixture, so no service has been set; the assertion makes that condition
// explicit. The manager then answers from a local service: no coins, a fixed QQ number and an
// empty list of downloads.
TEST(RBManagerWithoutService, AnswersFromALocalOneInsteadOfCallingThroughNothing) {
    ASSERT_EQ(RPAdManagerWrapper::Instance(), nullptr);
    EXPECT_EQ(RBManager::I().coins(), 0);
    EXPECT_EQ(RBManager::I().GetQQ(), "888888");
    EXPECT_TRUE(RBManager::I().GetDLApkInfo().empty());
}

} // namespace
