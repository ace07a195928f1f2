#include "SdkTestSupport.h"

#include "platform/sdk/JavaInterop.h"
#include "sdk/korvane/KorvaneBridgeAndroid.h"

#include <functional>

using engine::standin::CallRecord;
using Korvane::KorvaneBridge;
using Korvane::KorvaneSdk;

namespace {
class BridgeTest : public sdktest::StandInFixture {};

// Each operation asks the class for its core object and calls one method with the right name and
// argument types: nothing is cached between calls.
TEST_F(BridgeTest, EveryOperationReachesItsJavaMethod) {
    StartSdk();
    struct Case {
        std::function<void()> op;
        CallRecord java;
    };
    // The Java name does not always follow the C++ one: DestroyBanner calls closeBanner, and
    // IsSdkInitialized calls isRewardAdReady. The last two rows go straight to the bridge.
    const std::vector<Case> cases = {
        {[] { KorvaneSdk::GetGameConfig(); }, {"getGameConfig", "", ""}},
        {[] { KorvaneSdk::IsIBU(); }, {"isIBU", "", ""}},
        {[] { KorvaneSdk::GetLanguage(); }, {"getLanguage", "", ""}},
        {[] { KorvaneSdk::GetMoneyUnit(); }, {"getMoneyUnit", "", ""}},
        {[] { KorvaneSdk::GetRate(); }, {"getRate", "", ""}},
        {[] { KorvaneSdk::GetUserCoin(); }, {"getUserCoin", "", ""}},
        {[] { KorvaneSdk::GetUserMoney(); }, {"getUserMoney", "", ""}},
        {[] { KorvaneSdk::GetUserId(); }, {"getUserId", "", ""}},
        {[] { KorvaneSdk::GetBigLogoPath(); }, {"getBigLogoPath", "", ""}},
        {[] { KorvaneSdk::GetSmallLogoPath(); }, {"getSmallLogoPath", "", ""}},
        {[] { KorvaneSdk::GetLogoBgColor(); }, {"getLogoBgColor", "", ""}},
        {[] { KorvaneSdk::CallUpdateBalance(); }, {"callUpdateBalance", "", ""}},
        {[] { KorvaneSdk::PlayRewardedVideo(true); }, {"playRewardedVideo", "Z", "true"}},
        {[] { KorvaneSdk::StopPlayAd(); }, {"stopPlayAd", "", ""}},
        {[] { KorvaneSdk::ShowInterAd(false); }, {"showInterAd", "Z", "false"}},
        {[] { KorvaneSdk::ShowNative(200); }, {"showNative", "I", "200"}},
        {[] { KorvaneSdk::DestroyNative(); }, {"destroyNative", "", ""}},
        {[] { KorvaneSdk::ShowBanner(); }, {"showBanner", "", ""}},
        {[] { KorvaneSdk::DestroyBanner(); }, {"closeBanner", "", ""}},
        {[] { KorvaneSdk::GetMaxReward(); }, {"getMaxReward", "", ""}},
        {[] { KorvaneSdk::Report("game_hb_open"); }, {"report", "S", "game_hb_open"}},
        {[] { KorvaneSdk::LaunchCash(); }, {"launchCash", "", ""}},
        {[] { KorvaneSdk::ShowDialog(1); }, {"showDialog", "I", "1"}},
        {[] { KorvaneSdk::ForceChannel(); }, {"forceChannel", "", ""}},
        {[] { KorvaneSdk::IsSdkInitialized(); }, {"isRewardAdReady", "", ""}},
        {[] { KorvaneSdk::IsAdReady(1); }, {"isAdReady", "I", "1"}},
        {[] { KorvaneSdk::HasRecommends(); }, {"hasRecommends", "", ""}},
        {[] { KorvaneSdk::CanWithdraw(); }, {"canWithdraw", "", ""}},
        {[] { KorvaneSdk::IsShowOfferWall(); }, {"isShowOfferWall", "", ""}},
        {[] { KorvaneSdk::ShowOfferWall(); }, {"showOfferWall", "", ""}},
        {[] { KorvaneBridge::Instance().showCoinBankDialog(); }, {"showCoinBankDialog", "", ""}},
        {[] { KorvaneBridge::Instance().getCoinBankTime(); }, {"getCoinBankTime", "", ""}},
    };
    // The counter belongs to the whole virtual machine, so the test compares it with its value
    // before the loop and not with zero.
    int64_t failures = engine::java::JavaVm::Get().FailedCalls();
    for (const auto& c : cases) {
        // Cleared for each row so that the record holds exactly two calls, getInstance and the
        // row's own. A leftover would make the next row fail under the wrong method name.
        sdk->ClearCalls();
        c.op();
        EXPECT_EQ(sdk->Calls(), (std::vector<CallRecord>{{"getInstance", "", ""}, c.java})) << c.java.method;
    }
    EXPECT_EQ(engine::java::JavaVm::Get().FailedCalls(), failures); // every call found its method
}

TEST_F(BridgeTest, QueriesReturnTheSdksAnswers) {
    auto s = sdktest::QuickSettings();
    s.cashEnabled = false;
    s.moneyUnit = "$";
    s.rate = "7.5";
    s.language = "ar_eg";
    s.smallLogoPath = "/x/logo.png";
    s.maxReward = "99";
    s.adReady = false;
    s.gameConfigText = R"({"hall_redPacket_interval":12})";
    // The settings are passed by value, so each change to them has to be made before this call.
    StartSdk(s);
    EXPECT_FALSE(KorvaneSdk::IsIBU());
    EXPECT_EQ(KorvaneSdk::GetMoneyUnit(), "$");
    EXPECT_EQ(KorvaneSdk::GetRate(), "7.5");
    EXPECT_EQ(KorvaneSdk::GetLanguage(), "ar_eg");
    EXPECT_EQ(KorvaneSdk::GetUserId(), "test-user");
    EXPECT_EQ(KorvaneSdk::GetSmallLogoPath(), "/x/logo.png");
    EXPECT_EQ(KorvaneSdk::GetMaxReward(), "99");
    // Coins and money come from QuickSettings: 100 coins, and 1000 cents answered as "10.00",
    // without the "$" unit set above.
    EXPECT_DOUBLE_EQ(KorvaneSdk::GetUserCoin(), 100);
    EXPECT_EQ(KorvaneSdk::GetUserMoney(), "10.00");
    EXPECT_FALSE(KorvaneSdk::IsAdReady(1));
    // Stays true although adReady is off: that setting changes the answer of IsAdReady and not of
    // this question.
    EXPECT_TRUE(KorvaneSdk::IsSdkInitialized());
    EXPECT_EQ(KorvaneSdk::GetGameConfig(), R"({"hall_redPacket_interval":12})");
}

TEST_F(BridgeTest, InitHandsTheSdkAListenerThenAsksForTheBalance) {
    StartSdk();
    sdk->ClearCalls();
    std::vector<std::string> got;
    // Set before Init, because Init itself asks for the balance whose answer this callback is
    // waiting for.
    KorvaneSdk::UpdateBalance.Set([&](const std::string& d, const std::string& a, double p) {
        got.push_back(d + "|" + a + "|" + std::to_string(p));
    });
    KorvaneSdk::Init();
    // The order matters: the listener has to be in place before the balance is requested, as the
    // answer comes back through it. Each of the two steps fetches the core object again.
    EXPECT_EQ(sdk->Calls(), (std::vector<CallRecord>{{"getInstance", "", ""},
                                                     {"setGameListener", "O", "object"},
                                                     {"getInstance", "", ""},
                                                     {"callUpdateBalance", "", ""}}));
    EXPECT_TRUE(sdk->State().listenerSet);
    // QuickSettings gives the balance a delay of 5 ms, so this step just reaches it.
    Step(5);
    // The 1000 starting cents appear as Rp10.00. With the 40.00 beside them they make 50.00, and
    // 10 of 50 is the 0.2 that std::to_string prints with six decimals.
    EXPECT_EQ(got, (std::vector<std::string>{"40.00|Rp10.00|0.200000"}));
}

TEST_F(BridgeTest, BaseBridgeDoesNothingAndAnswersDefaults) {
    StartSdk();
    KorvaneBridge::SetInstance(std::make_unique<KorvaneBridge>());
    sdk->ClearCalls();
    KorvaneSdk::Init();
    KorvaneSdk::PlayRewardedVideo(true);
    EXPECT_FALSE(KorvaneSdk::IsIBU());
    EXPECT_FALSE(KorvaneSdk::IsSdkInitialized());
    EXPECT_EQ(KorvaneSdk::GetMoneyUnit(), "");
    EXPECT_EQ(KorvaneSdk::GetUserCoin(), 0);
    EXPECT_TRUE(sdk->Calls().empty());
    // Ten seconds is far beyond the longest delays in QuickSettings, 100 ms to load a video and
    // 300 ms to watch it, so a request that had slipped through would show up in the drained
    // count.
    EXPECT_EQ(Step(10000), 0u); // no notifications at all
}

TEST_F(BridgeTest, WithoutTheSdkClassCallsAnswerDefaultsAndNothingBreaks) {
    StartSdk();
    sdk->Uninstall();
    int64_t failures = engine::java::JavaVm::Get().FailedCalls();
    KorvaneSdk::Init();
    EXPECT_FALSE(KorvaneSdk::IsIBU());
    EXPECT_EQ(KorvaneSdk::GetRate(), "");
    // A missing class must be counted as a failure while the caller just gets defaults. Only
    // growth is required, so the number of failed lookups per call is left open.
    EXPECT_GT(engine::java::JavaVm::Get().FailedCalls(), failures);
    EXPECT_FALSE(sdk->State().listenerSet);
}

} // namespace
