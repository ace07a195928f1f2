#pragma once
// The overseas service on the native SDK bridge: forwards each operation to KorvaneSdk, logs it
// ("**OverSeaRPManager** ..."), and keeps the game's handlers for the SDK's notifications, which its
// relays in the KorvaneSdk slots call on the main thread.
//
// Everything the SDK hands back is checked before the game sees it: a malformed text or number is
// logged, queries answer their last good value, and a malformed notification is dropped.
#include "foundation/utils/Singleton.h"
#include "sdk/korvane/CallbackList.h"
#include "sdk/oversea/IOverSeaRPWrapper.h"
#include "sdk/oversea/RewardHandlers.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace OverSeaSDK {

class OverSeaRPManager : public IOverSeaRPWrapper, public QevUtils::Singleton<OverSeaRPManager> {
public:
    OverSeaRPManager();
    ~OverSeaRPManager() override;
    static OverSeaRPManager& I() { return Instance(); }

    // Runs once per manager: a second call (a second loading screen) is logged and ignored, so the SDK
    // is not handed a second listener and the slots are not filled twice.
    void Init() override;
    std::string GetLanguage() override;
    std::string GetMoneyUnit() override;
    bool IsIBU() override;
    double GetUserCoin() override;
    std::string GetUserMoney() override;
    std::string GetRate() override;
    std::string GetUserId() override;
    std::string GetBigLogoPath() override;
    std::string GetSmallLogoPath() override;
    std::string GetMaxReward() override;
    void CallUpdateBalance() override;
    // Also forgets the relays still waiting for an outcome: the caller gave up on that video.
    void StopPlayAd() override;
    void DestroyNative() override;
    void LaunchCash() override;
    void DestroyBanner() override;
    void ShowInterAd() override;
    void ShowNative(int size) override;
    void Report(const std::string& key) override;
    void ShowDialog(E_FirstWithdrawState index) override;
    void ForceChannel(E_ChannelId channelId) override;
    void PlayRewardedVideo(bool isReward, RewardedVideoCallback callBack, Lifetime owner = {}) override;
    void ShowNewUserInter(RewardedVideoCallback callBack, Lifetime owner = {}) override;
    bool IsSdkInitialized() override;
    bool isAdReady(int adType) override;
    bool hasRecommends() override;
    bool IsShowOfferWall() override;
    void ShowOfferWall() override;
    void showBanner() override;
    bool CanWithdraw() override;
    void ShowCoinBankDialog() override;
    void OnOwsCallback(BoolCallback callback, Lifetime owner = {}) override;

    void AddLoginCallback(OneStrParamCallback callback, Lifetime owner = {}) override;
    void AddUpdateBalance(TwoParamStrAndDoubleCallback callback, Lifetime owner = {}) override;
    void AddOnReward(TwoStrParamCallback callback, Lifetime owner = {}) override;
    void AddHideProgress(VoidCallback callback, Lifetime owner = {}) override;
    void AddShowTXTip(OneStrParamCallback callback, Lifetime owner = {}) override;
    void AddHaveCompletedTX(OneStrParamCallback callback, Lifetime owner = {}) override;

    void LoginCallBackValuation(OneStrParamCallback callback, Lifetime owner = {}) override;
    void IbuChangeCallbackValuation(OneStrParamCallback callback, Lifetime owner = {}) override;
    void OnOwsCallBackValuation(BoolCallback callback, Lifetime owner = {}) override;
    void onRewardValuation(TwoStrParamCallback callback, Lifetime owner = {}) override;
    void UpdateBalanceValuation(TwoParamStrAndDoubleCallback callback, Lifetime owner = {}) override;
    void ChangeLogoValuation(VoidCallback callback, Lifetime owner = {}) override;
    void ShowTXTipValuation(OneStrParamCallback callback, Lifetime owner = {}) override;
    void HaveCompletedTXValuation(OneStrParamCallback callback, Lifetime owner = {}) override;
    void HideProgressValuation(VoidCallback callback, Lifetime owner = {}) override;
    void NotifyInformMsg(OneStrParamCallback callback, Lifetime owner = {}) override;

    std::optional<GameConfigParam> gameConfigParam() const override { return mGameConfigParam; }
    bool initDone() const override { return mInitDone; }
    size_t pendingRewardRelays() const { return onReward.PendingOneShots(); }

private:
    void FillSdkSlots();
    // A text answer of the SDK, or the last good answer of that query when it is malformed.
    std::string CheckedText(const char* query, std::string value, bool logValue = true);

    Korvane::CallbackList<const std::string&> loginCallBack;
    Korvane::CallbackList<const std::string&> IbuCallBack;
    Korvane::CallbackList<const std::string&> showTxTip;
    Korvane::CallbackList<const std::string&> haveCompletedTX;
    Korvane::CallbackList<const std::string&, const std::string&, double> updateBalance;
    RewardHandlers onReward;
    Korvane::CallbackList<> hideProgress;
    Korvane::CallbackList<const std::string&> notifyInform;
    Korvane::CallbackList<bool> onOwsCallback;
    std::optional<GameConfigParam> mGameConfigParam;

    bool mInitDone = false;
    double lastGoodCoin = 0;
    std::map<std::string, std::string> lastGoodText;
    // The relays put into the SDK's slots live only as long as this manager.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

} // namespace OverSeaSDK
