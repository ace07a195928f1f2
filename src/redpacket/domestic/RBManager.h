#pragma once
// The game side of the domestic red-packet economy: the latest coin and money snapshot, the white
// (reward-free) channels, the WeChat login and head picture, the withdrawal options, history and request,
// the install-an-app reward, the advert requests of the red-packet screens, and the money texts. Money
// is in fen throughout. Every call into the service goes through IRPAdManager, taken from
// RPAdManagerWrapper when the manager is made; with none registered it answers from a local service of
// its own, so a domestic panel placed in a scene never calls through a missing one.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/utils/Singleton.h"
#include "sdk/domestic/IRPAdManager.h"

namespace engine::ui {
class Image;
}

class RBManager : public QevUtils::Singleton<RBManager> {
public:
    using CoinsChangeData = QevNative::Ads::CoinsChangeData;
    using WithDrawJsonMissionData = QevNative::Ads::WithDrawJsonMissionData;
    using TxRecordData = QevNative::Ads::TxRecordData;
    using ApkInfoData = QevNative::Ads::ApkInfoData;

    enum class E_DensityType { PassLv = 0, Gaming = 1, OpenRB = 2, PassLv_VideoAdPoint = 3 };

    static constexpr const char* kLoginPrefKey = "wechatLoginState";
    static constexpr int kDefaultMinimumWithdrawFen = 50;

    static RBManager& I() { return Instance(); }

    // ---- fields ----
    std::optional<CoinsChangeData> coinsChangeData;
    std::optional<ApkInfoData> mApkInstallInfo;
    bool mIsIBU = true;
    std::vector<std::string> whiteChannels{"huawei", "bes",    "oppo",     "vivo",
                                           "s360",   "xiaomi", "facebook", "appchina"};
    bool mIsWhitePlatform = false;
    bool isOpen = false;
    bool isShowQQ = false;
    std::map<E_DensityType, int> adDensityCfg{{E_DensityType::PassLv, 1},
                                              {E_DensityType::Gaming, 1},
                                              {E_DensityType::OpenRB, 3},
                                              {E_DensityType::PassLv_VideoAdPoint, 5}};
    std::map<E_DensityType, int> adDensityCfgTest{{E_DensityType::PassLv, 1},
                                                  {E_DensityType::Gaming, 0},
                                                  {E_DensityType::OpenRB, 3},
                                                  {E_DensityType::PassLv_VideoAdPoint, 5}};
    std::map<E_DensityType, int> adDensityCur{
        {E_DensityType::PassLv, 0}, {E_DensityType::Gaming, 0}, {E_DensityType::OpenRB, 0}};
    bool mIsInit = false;
    std::string mFullScreenAdType;
    std::string url = "https://example.com/bubblebay/share";
    std::map<std::string, bool> mAdPlayStateRecord;
    std::string mAdType;
    std::vector<std::string> noRBAdTypeArr{"RB_RedBagWithdraw", "RB_FRedBagWithdraw", "BuyProp"};
    std::vector<std::string> fRBAdTypeArr;
    int stageArr[3] = {2, 4, 7};
    int stageAddArr[3] = {5, 10, 15};

    // ---- state and channel ----
    void Init();
    void RefreshWhitePlatformState();
    void RefreshIBUState();
    bool IsWhite() const { return mIsWhitePlatform && !mIsIBU; }
    // The service this manager talks to (its own local one when none was registered).
    QevNative::Ads::IRPAdManager& Service();

    bool IsFake() { return Service().IsFake(); }
    void SetupAds() { Service().SetupAds(); }
    std::string GetUid() { return Service().GetUid(); }
    std::string GetQQ() { return Service().GetQQ(); }
    std::vector<ApkInfoData> GetDLApkInfo() { return Service().GetDLApkInfo(); }
    void StartTargetApk() { Service().StartTargetApk(); }
    void RequestCalendarPermission() { Service().RequestCalendarPermission(); }
    int GetYesterdayRewardCoins() { return Service().GetYesterdayRewardCoins(); }
    int GetTomorrowCoins() { return Service().GetTomorrowCoins(); }
    void ShowHbNativeAd(int dp) { Service().ShowHbNativeAd(dp); }
    void CloseHbNativeAd() { Service().CloseHbNativeAd(); }
    void CloseBanner() { Service().CloseBanner(); }
    std::string GetUserName() const;
    // A picture sent as Base64 text (PNG) on `imgTarget`, whole, with its pivot at the centre; `size` is
    // the size asked for (160 x 160 download reward, 136 x 136 recommendation), the picture keeps its
    // own. Empty text leaves the image as it is (false); so does text that is no picture (one log line).
    bool LoadBase64Img(engine::ui::Image& imgTarget, std::string_view base64, engine::Vec2 size);

    // ---- balance ----
    int coins();
    int64_t moneyFen();
    int tomorrowCoins() { return Service().GetTomorrowCoins(); }
    void ReceiveAllYesterdayCoins(std::function<void(const CoinsChangeData&)> callback);
    // Coins as money: 100 coins are one fen (truncated), shown in `format` ("f2": 12 345 coins -> "1.23").
    static std::string SwitchCoinsToMoney(int coins, std::string_view format = "f2");
    static std::string SwitchCentsToMoney(int64_t cents);
    // After a gain: coins fly from the middle of the screen into the balance panel, whose balance
    // follows as they land; with nothing to fly to, "RB_Refresh" is raised at once.
    void FlyGainToBalance();

    // ---- WeChat ----
    void WxLogin(std::function<void()> loginSucc, std::function<void(const std::string&)> loginFail);
    bool IsWeChatLogin() const;
    void SetIsWeChatLogin(bool value);

    // ---- withdrawal ----
    void RequestWithDrawTaskState(std::function<void()> callback);
    void FristRequestWithdrawData(std::function<void()> callback);
    void RequestTxRecord(std::function<void()> callback);
    void CheckShowQQInfo();
    std::vector<WithDrawJsonMissionData>& GetWithDrawListData();
    std::vector<WithDrawJsonMissionData> GetWithDrawListDataTrue() const;
    std::vector<WithDrawJsonMissionData> GetWithDrawListDataFalse() const;
    int GetMinimumWithdrawMoney() const;
    bool IsMinimumWithdrawMoney(int cents) const;
    bool IsWithdrawTargetMoney(int cents) const;
    std::vector<TxRecordData>& GetTxRecordData();
    void WxWithDraw(std::function<void()> callback, int moneyFen, int type);

    // ---- install reward ----
    bool IsNeedInstallApk() const { return mApkInstallInfo.has_value(); }
    const std::optional<ApkInfoData>& GetApkInfo() const { return mApkInstallInfo; }
    void ClearApkInfo() { mApkInstallInfo.reset(); }
    void AppInstallRewardCallback(const CoinsChangeData& inCoinChangeData);

    // ---- adverts ----
    void ShowFullScreenVideoAd(const std::string& fullScreenAdType);
    bool IsTargetFullScreenAdType(const std::string& type) const { return mFullScreenAdType == type; }
    void ResetFullScreedVideoAd() { mFullScreenAdType.clear(); }
    void AddVideoSuccessPlayCallbackOnce();
    // After `dt` seconds: a card advert; unless forced, only while the scene's cool-down allows one.
    void ShowCardAd(float dt, bool isForce);
    void ShowBanner();
    void ShareFriends() { Service().Share(url, 1); }
    void ShareMoments() { Service().Share(url, 0); }
    void ResetAdPlayStateRecord(const std::string& type, bool state) { mAdPlayStateRecord[type] = state; }
    bool IsAdPlayed(const std::string& type) const;
    bool IsTargetAd(std::string_view type) const { return mAdType == type; }
    bool IsRBAd() const;
    bool IsFRBAd() const;
    // A coin video for a red packet of `adType`: the loading overlay, then the paid snapshot kept and
    // its coins flown into the balance; `onDone(paid)` afterwards. A failure shows the service's message.
    void PlayCoinVideo(std::string_view adType, std::function<void(bool)> onDone);

    // ---- density ----
    void RefreshDensityCfg();
    void AdDensityCfgDirty(E_DensityType type, int value, bool isTest);
    void AdDensityCurDirty(E_DensityType type, int value, bool isRelativeValue);

    // ---- continued play ----
    struct ContinuePlayTexts {
        bool showToday = false;
        std::string today; // "今日加成{0}%"
        std::string desc;
    };
    ContinuePlayTexts SetContinuePlayAdd(int dayCur) const;

    // Shows a floating message; a known text key is shown in the player's language.
    static void ShowTip(const std::string& msgOrKey);

private:
    friend class QevUtils::Singleton<RBManager>;
    RBManager();
    void OnReloginCallback(const std::string& errMsg);
    void OnLoginExitCallback();

    std::shared_ptr<QevNative::Ads::IRPAdManager> mRPAdManagerWrapper;
};
