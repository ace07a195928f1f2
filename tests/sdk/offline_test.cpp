/*
 * Checks the offline version of the overseas reward service, which answers from fixed values and
 * calls its callbacks inside the request itself. A test registers callbacks that write into a log,
 * makes a request and compares the log at once; no thread, queue or frame is involved. The service
 * is a shared instance that keeps a coin balance and registered callbacks, so the process state is
 * reset around each test.
 */
#include "sdk/oversea/BaseOverSeaRPManager.h"

#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"

#include <sstream>

using namespace OverSeaSDK;

namespace {
class OfflineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    BaseOverSeaRPManager& Service() { return BaseOverSeaRPManager::Instance(); }
    // The returned callback writes to the fixture's `log`, so it must not be called after the
    // fixture is gone. The stream prints numbers in short form: 1.0 becomes "1".
    TwoStrParamCallback Note(std::string tag) {
        return [this, tag](const std::string& a, const std::string& m, double r) {
            std::ostringstream s;
            s << tag << a << "|" << m << "|" << r;
            log.push_back(s.str());
        };
    }
    std::vector<std::string> log;
};

TEST_F(OfflineTest, AnswersFromFixedValues) {
    auto& s = Service();
    EXPECT_EQ(s.GetLanguage(), "rp");
    EXPECT_EQ(s.GetMoneyUnit(), "Rp");
    EXPECT_EQ(s.GetRate(), "100");
    EXPECT_DOUBLE_EQ(s.GetUserCoin(), 100);
    EXPECT_EQ(s.GetUserMoney(), "100.00");
    EXPECT_EQ(s.GetUserId(), "uid99999");
    EXPECT_EQ(s.GetBigLogoPath(), "");
    EXPECT_EQ(s.GetSmallLogoPath(), "");
    EXPECT_EQ(s.GetMaxReward(), "15");
    EXPECT_TRUE(s.IsIBU());
    EXPECT_TRUE(s.hasRecommends());
    EXPECT_TRUE(s.isAdReady(7));
    // True without any call to Init.
    EXPECT_TRUE(s.IsSdkInitialized());
    EXPECT_TRUE(s.IsShowOfferWall());
    EXPECT_FALSE(s.CanWithdraw());
    EXPECT_FALSE(s.gameConfigParam().has_value());
}

TEST_F(OfflineTest, InitLogsInAndBalanceIsSentAtOnce) {
    Service().AddLoginCallback([this](const std::string& u) { log.push_back("login:" + u); });
    Service().AddUpdateBalance(Note("balance:"));
    Service().Init();
    Service().CallUpdateBalance();
    EXPECT_EQ(log, (std::vector<std::string>{"login:Rp", "balance:2000|Rp1800|1"}));
}

TEST_F(OfflineTest, RewardedVideos) {
    Service().AddOnReward(Note("reward:"));
    std::vector<std::string> requests;
    auto request = [&](bool flag, const std::string& a, const std::string& m, double r) {
        std::ostringstream s;
        s << (flag ? "true|" : "false|") << a << "|" << m << "|" << r;
        requests.push_back(s.str());
    };
    // A completed video adds 30000 to the balance, 100 to 30100, while the callbacks report 20000.
    Service().PlayRewardedVideo(true, request);
    EXPECT_DOUBLE_EQ(Service().GetUserCoin(), 30100);
    // An unsuccessful video reports -2 to the reward callback, adds no coins and leaves the
    // request's own callback uncalled.
    Service().PlayRewardedVideo(false, request);
    EXPECT_DOUBLE_EQ(Service().GetUserCoin(), 30100);
    // A missing request callback is allowed; the reward still counts. With the new user advert
    // after it, the balance grows by 2 * 30000 to 90100.
    Service().PlayRewardedVideo(true, nullptr);
    Service().ShowNewUserInter(request);
    EXPECT_DOUBLE_EQ(Service().GetUserCoin(), 90100);
    EXPECT_EQ(log, (std::vector<std::string>{"reward:20000|0.2|2.111", "reward:-2|0.2|2.111",
                                             "reward:20000|0.2|2.111", "reward:20000|0.2|2.111"}));
    // Two entries for four requests: the failed one and the one without a callback are absent. The
    // flag is false although both were paid.
    EXPECT_EQ(requests, (std::vector<std::string>{"false|20000|0.2|2.111", "false|20000|0.2|2.111"}));
}

TEST_F(OfflineTest, OfferWallAnswersAtOnceAndTheShellsRegistrationsWork) {
    std::vector<std::string> got;
    // Registering is enough to get the offer wall's answer, so both "ows" lines come before the
    // login.
    Service().OnOwsCallback([&](bool show) { got.push_back(show ? "ows:T" : "ows:F"); });
    Service().OnOwsCallBackValuation([&](bool show) { got.push_back(show ? "shell-ows:T" : "shell-ows:F"); });
    Service().onRewardValuation(Note("shell:"));
    Service().UpdateBalanceValuation(Note("shell-balance:"));
    Service().LoginCallBackValuation([&](const std::string& u) { got.push_back("first:" + u); });
    // A second registration replaces the first, so Init calls just this one.
    Service().LoginCallBackValuation([&](const std::string& u) { got.push_back("second:" + u); });
    Service().Init();
    Service().CallUpdateBalance();
    Service().PlayRewardedVideo(true, nullptr);
    EXPECT_EQ(got, (std::vector<std::string>{"ows:T", "shell-ows:T", "second:Rp"}));
    EXPECT_EQ(log, (std::vector<std::string>{"shell-balance:2000|Rp1800|1", "shell:20000|0.2|2.111"}));
}

TEST_F(OfflineTest, ADestroyedOwnersCallbackIsNotCalled) {
    auto owner = std::make_shared<int>(0);
    int calls = 0;
    Service().AddOnReward([&](const std::string&, const std::string&, double) { ++calls; }, owner);
    owner.reset();
    // An empty weak_ptr given as the owner counts as an owner already destroyed, so this callback
    // is skipped. Leaving the argument out, as the other tests do, means no owner is checked.
    Service().PlayRewardedVideo(
        true, [&](bool, const std::string&, const std::string&, double) { ++calls; }, std::weak_ptr<int>());
    EXPECT_EQ(calls, 0);
}

} // namespace
