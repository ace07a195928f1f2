#pragma once
// The domestic red-packet service as the game sees it: coins and money (fen), the WeChat login, the
// withdrawal options, history and request, the install-an-app reward, adverts and the play-time check.
// Implementations: BaseRPAdManager (local, answers at once) and the SDK stand-in's domestic client
// (answers from the SDK's thread, delivered on the main thread). Every callback runs on the main thread.
//
// Listeners are added with an owner and removed by owner, so one owner going never takes another's.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/domestic/DomesticRecords.h"

namespace QevNative::Ads {

class IRPAdManager {
public:
    using MoneyChangedDelegate = std::function<void(int64_t gainFen, int64_t totalFen)>;
    using CoinsChangedDelegate = std::function<void(const CoinsChangeData&)>;
    using LoginCallback = std::function<void(bool ok, const std::string& iconURL, const std::string& userName,
                                             int coins, int number)>;

    virtual ~IRPAdManager() = default;

    virtual void Init(bool allowWechatLogin) = 0;

    virtual void AddMoneyChangeCallback(const void* owner, MoneyChangedDelegate cb) = 0;
    virtual void RemoveMoneyChangeCallback(const void* owner) = 0;
    virtual void AddCoinsChangeCallback(const void* owner, CoinsChangedDelegate cb) = 0;
    virtual void RemoveCoinsChangeCallback(const void* owner) = 0;
    virtual void AddAppInstallRewardCallback(const void* owner, CoinsChangedDelegate cb) = 0;
    virtual void RemoveAppInstallRewardCallback(const void* owner) = 0;
    virtual void AddFullScreenVideoClosed(std::function<void()> cb) = 0;
    virtual void AddLoginExitCallBack(std::function<void()> cb) = 0;
    virtual void AddReloginCallBack(std::function<void(const std::string&)> cb) = 0;
    virtual void AddVideoSuccessPlayCallbackOnce(std::function<void()> cb) = 0;

    // ---- adverts and platform requests ----
    virtual void SetupAds() = 0;
    virtual void ShowFullScreenVideoAd() = 0;
    virtual void ShowCardAd(RedpacketCardAdType type) = 0;
    virtual void RequestPermissions() {}
    virtual void RequestCalendarPermission() = 0;
    virtual void ShowBanner() {}
    virtual void CloseBanner() {}
    virtual void ShowHbNativeAd(int /*dp*/) {}
    virtual void CloseHbNativeAd() {}
    virtual void ShowLevelNativeAd() {}
    virtual void CloseLevelNativeAd() {}
    virtual void SendHbCloseMessage() {}
    virtual void LoadSplash() {}
    virtual void ShowSplash() {}
    virtual void StartTargetApk() = 0;
    virtual void Share(const std::string& url, int type) = 0;
    virtual void CustomerEvent(const std::string& /*ev*/) {}
    virtual void FunReprt(const std::string& /*reportKey*/) {}

    // ---- questions answered at once ----
    virtual int64_t GetTotal() = 0; // money, fen
    virtual int GetCoins() = 0;
    virtual int GetCoinsTotal() = 0; // money, fen
    virtual std::string GetUid() = 0;
    virtual std::string GetQQ() = 0;
    virtual std::string GetChannel() = 0;
    virtual std::string GetGameConfig() = 0;
    virtual bool IsHbAvailable() { return true; }
    virtual bool IsIBU() = 0;
    virtual bool GetYSdkSwitch() { return true; }
    virtual bool IsFake() { return false; }
    virtual bool IsNewTaskCompleted(int /*code*/, int /*param*/) { return false; }
    virtual bool IsBeyondMax() { return false; }
    virtual int GetInstallRewardState() { return -1; }
    virtual int Tof() { return -1; }
    virtual std::optional<ApkInfoData> GetApkInfo() = 0;
    virtual int GetFirstTxVideoCount() { return 4; }
    virtual int GetYesterdayRewardCoins() = 0;
    virtual int GetTomorrowCoins() = 0;
    virtual int GetTomorrowAmount() = 0; // fen
    virtual bool IsFreeAvailable() { return false; }
    // The apps offered for download; empty when the service has none (never an error).
    virtual std::vector<ApkInfoData> GetDLApkInfo() = 0;
    virtual void OnDLApkClicked(const std::string& /*pkgName*/) {}

    // ---- requests answered by a callback ----
    virtual void ShowVideoAd(std::function<void(bool, const std::string&)> cb) = 0;
    virtual void ShowMoneyVideoAd(std::function<void(bool, const MoneyChangeData&)> cb) = 0;
    virtual void GetRedpacket(std::function<void(bool, const MoneyChangeData&)> cb) = 0;
    virtual void
    ShowCoinVideoAd(std::function<void(bool, const CoinsChangeData&, const std::string&)> cb) = 0;
    virtual void GetTaskRewardA() = 0;
    virtual void GetTaskReward(int taskCode, int param, bool isDouble,
                               CoinsChangedDelegate onCoinsChange) = 0;
    virtual void ReceiveAllYesterdayCoins(std::function<void(bool, const CoinsChangeData&)> cb) = 0;
    virtual void WxLogin(LoginCallback cb) = 0;
    // A withdrawal of `moneyFen`; refused with a message when the balance is short.
    virtual void WxWithDraw(std::function<void(bool, const std::string&)> cb, int moneyFen, int type) = 0;
    virtual void GetWithDrawTaskState(std::function<void(bool, const WithDrawMissionData&)> cb) = 0;
    virtual void GetTxRecord(std::function<void(const TxRecordMissionData&)> cb) = 0;
    // True once each time the play time crosses another hour mark (rounded hours); the hours in `hours`.
    virtual bool CheckAntiAddiction(int& hasPlayTimeHour) = 0;
};

// The one service instance the red-packet manager uses (empty until a start-up registers one).
class RPAdManagerWrapper {
public:
    static IRPAdManager* Instance();
    static std::shared_ptr<IRPAdManager> Shared();
    static void Set(std::shared_ptr<IRPAdManager> service);
};

} // namespace QevNative::Ads
