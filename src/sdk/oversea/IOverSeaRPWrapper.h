#pragma once
// The overseas red-packet service: cash rewards, adverts, login and analytics. Reached through
// OverSeaSDKManager::I(). Main thread only.
//
// Registrations take an optional owner: a handler registered by a scene component should pass a
// Lifetime of that component so it is dropped, never called, once the component is gone.
#include "sdk/oversea/GameConfigParam.h"
#include "sdk/oversea/OverSeaTypes.h"

#include <optional>
#include <string>

namespace OverSeaSDK {

class IOverSeaRPWrapper {
public:
    virtual ~IOverSeaRPWrapper() = default;

    virtual void Init() = 0;
    // Whether Init has run (the loading screen runs it; a game started straight in a level, later).
    virtual bool initDone() const = 0;
    virtual std::string GetLanguage() = 0;
    virtual std::string GetMoneyUnit() = 0;
    virtual bool IsIBU() = 0;
    virtual double GetUserCoin() = 0;
    virtual std::string GetUserMoney() = 0;
    virtual std::string GetRate() = 0;
    virtual std::string GetUserId() = 0;
    virtual std::string GetBigLogoPath() = 0;
    virtual std::string GetSmallLogoPath() = 0;
    virtual std::string GetMaxReward() = 0;
    virtual void CallUpdateBalance() = 0;
    virtual void StopPlayAd() = 0;
    virtual void DestroyNative() = 0;
    virtual void LaunchCash() = 0;
    virtual void DestroyBanner() = 0;
    virtual void ShowInterAd() = 0;
    virtual void ShowNative(int size) = 0;
    virtual void Report(const std::string& key) = 0;
    virtual void ShowDialog(E_FirstWithdrawState index) = 0;
    virtual void ForceChannel(E_ChannelId channelId) = 0;
    // Starts a rewarded video; callBack runs once, on this request's outcome.
    virtual void PlayRewardedVideo(bool isReward, RewardedVideoCallback callBack, Lifetime owner = {}) = 0;
    virtual void ShowNewUserInter(RewardedVideoCallback callBack, Lifetime owner = {}) = 0;
    virtual bool IsSdkInitialized() = 0;
    virtual bool isAdReady(int adType) = 0;
    virtual bool hasRecommends() = 0;
    virtual bool IsShowOfferWall() = 0;
    virtual void ShowOfferWall() = 0;
    virtual void showBanner() = 0;
    virtual bool CanWithdraw() = 0;
    virtual void ShowCoinBankDialog() = 0;
    virtual void OnOwsCallback(BoolCallback callback, Lifetime owner = {}) = 0;

    // Appending registrations.
    virtual void AddLoginCallback(OneStrParamCallback callback, Lifetime owner = {}) = 0;
    virtual void AddUpdateBalance(TwoParamStrAndDoubleCallback callback, Lifetime owner = {}) = 0;
    virtual void AddOnReward(TwoStrParamCallback callback, Lifetime owner = {}) = 0;
    virtual void AddHideProgress(VoidCallback callback, Lifetime owner = {}) = 0;
    virtual void AddShowTXTip(OneStrParamCallback callback, Lifetime owner = {}) = 0;
    virtual void AddHaveCompletedTX(OneStrParamCallback callback, Lifetime owner = {}) = 0;

    // The registrations the loading screen and the game shell use. On the interface so the shell runs
    // the same against the offline service. One-callback kinds replace, list kinds append.
    virtual void LoginCallBackValuation(OneStrParamCallback callback, Lifetime owner = {}) = 0;
    virtual void IbuChangeCallbackValuation(OneStrParamCallback callback, Lifetime owner = {}) = 0;
    virtual void OnOwsCallBackValuation(BoolCallback callback, Lifetime owner = {}) = 0;
    virtual void onRewardValuation(TwoStrParamCallback callback, Lifetime owner = {}) = 0;
    virtual void UpdateBalanceValuation(TwoParamStrAndDoubleCallback callback, Lifetime owner = {}) = 0;
    virtual void ChangeLogoValuation(VoidCallback callback, Lifetime owner = {}) = 0;
    virtual void ShowTXTipValuation(OneStrParamCallback callback, Lifetime owner = {}) = 0;
    virtual void HaveCompletedTXValuation(OneStrParamCallback callback, Lifetime owner = {}) = 0;
    virtual void HideProgressValuation(VoidCallback callback, Lifetime owner = {}) = 0;
    virtual void NotifyInformMsg(OneStrParamCallback callback, Lifetime owner = {}) = 0;

    // The SDK's game configuration, absent until Init (and when it was unreadable).
    virtual std::optional<GameConfigParam> gameConfigParam() const = 0;
};

} // namespace OverSeaSDK
