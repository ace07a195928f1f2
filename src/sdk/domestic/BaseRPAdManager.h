#pragma once
// Our offline stand-in for the domestic cash service: nothing goes over the network; each request is
// answered on the spot from fields held here and a few constants, and rewards are simulated. Fen throughout.
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "sdk/domestic/IRPAdManager.h"

namespace QevNative::Ads {

class BaseRPAdManager : public IRPAdManager {
public:
    static constexpr int64_t kMsPerHour = 3'600'000;
    static constexpr const char* kUid = "ID_TEST:12315615616";
    static constexpr const char* kQQ = "888888";
    static constexpr const char* kChannel = "csj";
    static constexpr const char* kTestUserName = "測試用戶";

    explicit BaseRPAdManager(uint32_t seed = 1);

    // The fixed head-picture address the login answers with (a setting).
    std::string headPictureUrl = "https://example.com/head.png";

    // Local wall-clock time as milliseconds since the local-time epoch (no zone shift applied).
    static int64_t GetTimeStamp();
    // Whole hours of `elapsedMs`, rounded to the nearest, halves to even; 64-bit throughout.
    static int64_t RoundedHours(int64_t elapsedMs);

    void Init(bool allowWechatLogin) override;
    // The same reset with every option claimable and of the first kind.
    void Init();

    void AddMoneyChangeCallback(const void* owner, MoneyChangedDelegate cb) override;
    void RemoveMoneyChangeCallback(const void* owner) override;
    void AddCoinsChangeCallback(const void* owner, CoinsChangedDelegate cb) override;
    void RemoveCoinsChangeCallback(const void* owner) override;
    void AddAppInstallRewardCallback(const void*, CoinsChangedDelegate) override {}
    void RemoveAppInstallRewardCallback(const void*) override {}
    void AddFullScreenVideoClosed(std::function<void()> cb) override;
    void AddLoginExitCallBack(std::function<void()> cb) override;
    void AddReloginCallBack(std::function<void(const std::string&)> cb) override;
    void AddVideoSuccessPlayCallbackOnce(std::function<void()> cb) override;

    void SetupAds() override;
    void ShowFullScreenVideoAd() override;
    void ShowCardAd(RedpacketCardAdType type) override;
    void RequestCalendarPermission() override {}
    void StartTargetApk() override {}
    void Share(const std::string&, int) override {}

    int64_t GetTotal() override { return money; }
    int GetCoins() override;
    int GetCoinsTotal() override;
    std::string GetUid() override { return kUid; }
    std::string GetQQ() override { return kQQ; }
    std::string GetChannel() override { return kChannel; }
    std::string GetGameConfig() override { return "{}"; }
    bool IsIBU() override { return true; }
    std::optional<ApkInfoData> GetApkInfo() override { return std::nullopt; }
    int GetYesterdayRewardCoins() override { return 50; }
    int GetTomorrowCoins() override { return 5; }
    int GetTomorrowAmount() override { return 0; }
    std::vector<ApkInfoData> GetDLApkInfo() override { return {}; }

    void ShowVideoAd(std::function<void(bool, const std::string&)> cb) override;
    void ShowMoneyVideoAd(std::function<void(bool, const MoneyChangeData&)> cb) override;
    void GetRedpacket(std::function<void(bool, const MoneyChangeData&)> cb) override;
    void ShowCoinVideoAd(std::function<void(bool, const CoinsChangeData&, const std::string&)> cb) override;
    void GetTaskRewardA() override;
    void GetTaskReward(int taskCode, int param, bool isDouble, CoinsChangedDelegate onCoinsChange) override;
    void ReceiveAllYesterdayCoins(std::function<void(bool, const CoinsChangeData&)> cb) override;
    void WxLogin(LoginCallback cb) override;
    void WxWithDraw(std::function<void(bool, const std::string&)> cb, int moneyFen, int type) override;
    void GetWithDrawTaskState(std::function<void(bool, const WithDrawMissionData&)> cb) override;
    void GetTxRecord(std::function<void(const TxRecordMissionData&)> cb) override;
    bool CheckAntiAddiction(int& hasPlayTimeHour) override;

    // A simulated money gain (fen): 66 yuan from nothing, then 0.10..0.99 until 90 yuan, then 0.01.
    // The callback gets (true, gain, new total); then the money listeners.
    void PlayVideoAd(std::function<void(bool, int64_t, int64_t)> cb, bool fromRedpacket);

    // State, for tests and the start-up.
    int64_t money = 0; // fen
    int coins = 0;
    int hasCheckAntiAddictionCount = 0;
    int64_t startTimeStamp = 0;
    std::optional<CoinsChangeData> coinsChangeData;
    std::vector<TxRecordData> dataRecords;
    std::vector<WithDrawJsonMissionData> withDrawJsonMissionData;

private:
    void Reset(int status, bool firstOptionOfSecondKind);
    int64_t SimulatedGain();
    void TellMoney(int64_t gain);

    std::mt19937 rng;
    std::vector<std::pair<const void*, MoneyChangedDelegate>> onAnyMoneyChanged;
    std::vector<std::pair<const void*, CoinsChangedDelegate>> onAnyCoinsChanged;
    std::vector<std::function<void()>> onFullScreenVideoClosed;
    std::vector<std::function<void()>> loginExit;
    std::vector<std::function<void(const std::string&)>> relogin;
};

} // namespace QevNative::Ads
