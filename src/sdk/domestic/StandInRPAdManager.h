#pragma once
// The domestic service served by the SDK stand-in: requests go to the stand-in, which answers on the
// SDK's thread; each answer is posted to the main-thread queue, read defensively and handed to the
// game's callback at the next frame. Quick questions are answered at once from the stand-in's state.
// An answer that cannot be read is a failure (logged, the callback told so).
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "sdk/domestic/IRPAdManager.h"

namespace engine::standin {
class StandInDomestic;
}

namespace QevNative::Ads {

class StandInRPAdManager : public IRPAdManager {
public:
    // The stand-in paints its apps' icons at the size the dialogs show them.
    static constexpr int kDownloadIconSize = 160;
    static constexpr int kRecommendIconSize = 136;

    explicit StandInRPAdManager(engine::standin::StandInDomestic& standIn);
    ~StandInRPAdManager() override;

    void Init(bool allowWechatLogin) override;

    void AddMoneyChangeCallback(const void* owner, MoneyChangedDelegate cb) override;
    void RemoveMoneyChangeCallback(const void* owner) override;
    void AddCoinsChangeCallback(const void* owner, CoinsChangedDelegate cb) override;
    void RemoveCoinsChangeCallback(const void* owner) override;
    void AddAppInstallRewardCallback(const void* owner, CoinsChangedDelegate cb) override;
    void RemoveAppInstallRewardCallback(const void* owner) override;
    void AddFullScreenVideoClosed(std::function<void()> cb) override;
    void AddLoginExitCallBack(std::function<void()> cb) override;
    void AddReloginCallBack(std::function<void(const std::string&)> cb) override;
    void AddVideoSuccessPlayCallbackOnce(std::function<void()> cb) override;

    void SetupAds() override {}
    void ShowFullScreenVideoAd() override;
    void ShowCardAd(RedpacketCardAdType type) override;
    void RequestCalendarPermission() override;
    void StartTargetApk() override;
    void Share(const std::string& url, int type) override;

    int64_t GetTotal() override;
    int GetCoins() override;
    int GetCoinsTotal() override;
    std::string GetUid() override { return "standin-domestic"; }
    std::string GetQQ() override;
    std::string GetChannel() override;
    std::string GetGameConfig() override;
    bool IsIBU() override;
    std::optional<ApkInfoData> GetApkInfo() override;
    int GetYesterdayRewardCoins() override;
    int GetTomorrowCoins() override;
    int GetTomorrowAmount() override { return 0; }
    std::vector<ApkInfoData> GetDLApkInfo() override;

    void ShowVideoAd(std::function<void(bool, const std::string&)> cb) override;
    void ShowMoneyVideoAd(std::function<void(bool, const MoneyChangeData&)> cb) override;
    void GetRedpacket(std::function<void(bool, const MoneyChangeData&)> cb) override;
    void ShowCoinVideoAd(std::function<void(bool, const CoinsChangeData&, const std::string&)> cb) override;
    void GetTaskRewardA() override {}
    void GetTaskReward(int, int, bool, CoinsChangedDelegate onCoinsChange) override;
    void ReceiveAllYesterdayCoins(std::function<void(bool, const CoinsChangeData&)> cb) override;
    void WxLogin(LoginCallback cb) override;
    void WxWithDraw(std::function<void(bool, const std::string&)> cb, int moneyFen, int type) override;
    void GetWithDrawTaskState(std::function<void(bool, const WithDrawMissionData&)> cb) override;
    void GetTxRecord(std::function<void(const TxRecordMissionData&)> cb) override;
    bool CheckAntiAddiction(int& hasPlayTimeHour) override;

private:
    struct Hub;
    std::function<void(const std::string&, const std::string&)> OnMainNotice();
    // The app's icon, painted once per app and size (a few milliseconds each).
    const std::string& IconOf(const std::string& appName, int size);
    engine::standin::StandInDomestic& standIn;
    std::map<std::pair<std::string, int>, std::string> icons;
    std::shared_ptr<Hub> hub; // what the posted answers reach; gone with this object
    int64_t startMs = 0;
    int checkedHours = 0;
};

} // namespace QevNative::Ads
