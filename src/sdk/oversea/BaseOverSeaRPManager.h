/*
 * Holds the state behind the offline answers: a coin balance, a money text, an init flag and one
 * handler list per stored notification kind. Most queries return constants, and the empty
 * overrides let callers go through the full interface without special cases. Init,
 * CallUpdateBalance, PlayRewardedVideo and ShowNewUserInter are the calls that invoke a list.
 * OnOwsCallback bypasses the lists and calls its handler directly.
 */
#pragma once
// The offline service: answers from fixed values and keeps a pretend coin balance, so the game runs
// without the native SDK. Every answer is given at once, inside the call.
#include "foundation/utils/Singleton.h"
#include "sdk/korvane/CallbackList.h"
#include "sdk/oversea/IOverSeaRPWrapper.h"

#include <string>

namespace OverSeaSDK {

class BaseOverSeaRPManager : public IOverSeaRPWrapper, public QevUtils::Singleton<BaseOverSeaRPManager> {
public:
    void Init() override;
    // Follows Init, unlike IsSdkInitialized(), which is true from the start.
    bool initDone() const override { return initDone_; }
    std::string GetLanguage() override { return "rp"; }
    std::string GetMoneyUnit() override { return "Rp"; }
    bool IsIBU() override { return true; }
    double GetUserCoin() override { return coin; }
    // Returns the stored text as it is; earning coins does not change it.
    std::string GetUserMoney() override { return money; }
    std::string GetRate() override { return "100"; }
    std::string GetUserId() override { return "uid99999"; }
    std::string GetBigLogoPath() override { return {}; }
    std::string GetSmallLogoPath() override { return {}; }
    std::string GetMaxReward() override { return "15"; }
    void CallUpdateBalance() override;
    void StopPlayAd() override {}
    void DestroyNative() override {}
    void LaunchCash() override {}
    void DestroyBanner() override {}
    void ShowInterAd() override {}
    void ShowNative(int) override {}
    void Report(const std::string& key) override;
    void ShowDialog(E_FirstWithdrawState) override {}
    void ForceChannel(E_ChannelId) override {}
    // A default argument is taken from the static type of the call, so owner = {} is repeated here
    // to allow the short form on this class as well as through the interface.
    void PlayRewardedVideo(bool isReward, RewardedVideoCallback callBack, Lifetime owner = {}) override;
    // Credits the same amount as a rewarded video and notifies the same onReward list.
    void ShowNewUserInter(RewardedVideoCallback callBack, Lifetime owner = {}) override;
    bool IsSdkInitialized() override { return true; }
    // Ignores the advert type, so a caller that waits for readiness goes straight on.
    bool isAdReady(int) override { return true; }
    bool hasRecommends() override { return true; }
    bool IsShowOfferWall() override { return true; }
    void ShowOfferWall() override {}
    void showBanner() override {}
    // Stays false whatever the balance, so code that depends on a permitted withdrawal is not
    // reached offline through this check.
    bool CanWithdraw() override { return false; }
    void ShowCoinBankDialog() override {}
    void OnOwsCallback(BoolCallback callback, Lifetime owner = {}) override;

    // These append, so several screens can listen to one kind at the same time. Each shares its
    // list with the Valuation method of that kind below.
    void AddLoginCallback(OneStrParamCallback cb, Lifetime owner = {}) override;
    void AddUpdateBalance(TwoParamStrAndDoubleCallback cb, Lifetime owner = {}) override;
    void AddOnReward(TwoStrParamCallback cb, Lifetime owner = {}) override;
    void AddHideProgress(VoidCallback cb, Lifetime owner = {}) override;
    void AddShowTXTip(OneStrParamCallback cb, Lifetime owner = {}) override;
    void AddHaveCompletedTX(OneStrParamCallback cb, Lifetime owner = {}) override;

    // The shell's registrations, kept with the same replace/append rules as the SDK service. The offline
    // service never sends IBU changes, logo changes or notices, so those handlers are only kept.
    void LoginCallBackValuation(OneStrParamCallback cb, Lifetime owner = {}) override;
    void IbuChangeCallbackValuation(OneStrParamCallback cb, Lifetime owner = {}) override;
    // The exception among these registrations: it keeps nothing and calls the handler with true at
    // once.
    void OnOwsCallBackValuation(BoolCallback cb, Lifetime owner = {}) override;
    void onRewardValuation(TwoStrParamCallback cb, Lifetime owner = {}) override;
    void UpdateBalanceValuation(TwoParamStrAndDoubleCallback cb, Lifetime owner = {}) override;
    void ChangeLogoValuation(VoidCallback cb, Lifetime owner = {}) override;
    void ShowTXTipValuation(OneStrParamCallback cb, Lifetime owner = {}) override;
    void HaveCompletedTXValuation(OneStrParamCallback cb, Lifetime owner = {}) override;
    void HideProgressValuation(VoidCallback cb, Lifetime owner = {}) override;
    void NotifyInformMsg(OneStrParamCallback cb, Lifetime owner = {}) override;

    // Stays absent even after Init, so callers need values of their own to fall back on.
    std::optional<GameConfigParam> gameConfigParam() const override { return std::nullopt; }

    // Grows by 30000 with each rewarded video: 100 becomes 30100, then 60100. No method here
    // lowers it.
    double coin = 100;
    std::string money = "100.00";

private:
    // Set by Init and not cleared by this class.
    bool initDone_ = false;
    Korvane::CallbackList<const std::string&, const std::string&, double> updateBalance;
    Korvane::CallbackList<const std::string&, const std::string&, double> onReward;
    // Handlers for this list, haveCompletedTX and hideProgress are stored, but no method of this
    // class invokes them.
    Korvane::CallbackList<const std::string&> showTxTip;
    Korvane::CallbackList<const std::string&> loginCallback;
    Korvane::CallbackList<const std::string&> haveCompletedTX;
    Korvane::CallbackList<> hideProgress;
    Korvane::CallbackList<const std::string&> ibuCallback;
    Korvane::CallbackList<> changeLogo;
    Korvane::CallbackList<const std::string&> notifyInform;
};

} // namespace OverSeaSDK
