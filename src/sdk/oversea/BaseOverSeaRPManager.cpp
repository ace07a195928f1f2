/*
 * Plays the part of the reward service by invoking the registered handlers with constant values.
 * Registration fills the handler lists, and a later Init, balance request or video call invokes
 * the matching one before it returns. Add calls and Valuation calls share the same lists, so the
 * order of registration decides which handlers remain. Handlers can therefore re-enter this object
 * while one of its methods is still running.
 */
#include "sdk/oversea/BaseOverSeaRPManager.h"

#include "engine/core/Log.h"

namespace OverSeaSDK {

namespace {
// The pretend reward of one offline video.
constexpr const char* kAmount = "20000";
constexpr const char* kMoney = "0.2";
constexpr double kRevenue = 2.111;
constexpr double kCoinPerVideo = 30000;
} // namespace

void BaseOverSeaRPManager::Init() {
    // Set before the handlers run, so a login handler that asks initDone() already gets true.
    // Handlers must be registered before Init to be in the list for this call.
    initDone_ = true;
    loginCallback.Invoke("Rp");
}

void BaseOverSeaRPManager::CallUpdateBalance() {
    // These values are fixed and do not follow coin or money, even after a video has raised the
    // balance.
    updateBalance.Invoke("2000", "Rp1800", 1);
}

void BaseOverSeaRPManager::Report(const std::string& key) {
    engine::Log::Info("Report:{}", key);
}

// The reward list hears first, then the coins are credited, then this request's own callBack runs.
// A reward handler that reads GetUserCoin() still sees the old balance, while callBack sees the
// new one.
void BaseOverSeaRPManager::PlayRewardedVideo(bool isReward, RewardedVideoCallback callBack, Lifetime owner) {
    if (isReward) {
        onReward.Invoke(kAmount, kMoney, kRevenue);
        coin += kCoinPerVideo;
    } else {
        // With isReward false the list gets "-2" as its amount and coin stays unchanged.
        onReward.Invoke("-2", kMoney, kRevenue);
    }
    // Checked after the reward handlers have run, so if one of them ended the owner, callBack is
    // dropped.
    if (callBack && owner.Alive())
        callBack(false, kAmount, kMoney, kRevenue);
}

void BaseOverSeaRPManager::ShowNewUserInter(RewardedVideoCallback, Lifetime) {
    onReward.Invoke(kAmount, kMoney, kRevenue);
    coin += kCoinPerVideo;
}

// Answers straight away and does not keep the handler.
void BaseOverSeaRPManager::OnOwsCallback(BoolCallback callback, Lifetime owner) {
    if (callback && owner.Alive())
        callback(true);
}

void BaseOverSeaRPManager::AddLoginCallback(OneStrParamCallback cb, Lifetime owner) {
    loginCallback.Add(std::move(cb), std::move(owner));
}
void BaseOverSeaRPManager::AddUpdateBalance(TwoParamStrAndDoubleCallback cb, Lifetime owner) {
    updateBalance.Add(std::move(cb), std::move(owner));
}
void BaseOverSeaRPManager::AddOnReward(TwoStrParamCallback cb, Lifetime owner) {
    onReward.Add(std::move(cb), std::move(owner));
}
void BaseOverSeaRPManager::AddHideProgress(VoidCallback cb, Lifetime owner) {
    hideProgress.Add(std::move(cb), std::move(owner));
}
void BaseOverSeaRPManager::AddShowTXTip(OneStrParamCallback cb, Lifetime owner) {
    showTxTip.Add(std::move(cb), std::move(owner));
}
void BaseOverSeaRPManager::AddHaveCompletedTX(OneStrParamCallback cb, Lifetime owner) {
    haveCompletedTX.Add(std::move(cb), std::move(owner));
}

// Set replaces the whole list, including handlers added earlier through AddLoginCallback; ones
// added afterwards are kept beside this one.
void BaseOverSeaRPManager::LoginCallBackValuation(OneStrParamCallback cb, Lifetime owner) {
    loginCallback.Set(std::move(cb), std::move(owner));
}
void BaseOverSeaRPManager::IbuChangeCallbackValuation(OneStrParamCallback cb, Lifetime owner) {
    ibuCallback.Set(std::move(cb), std::move(owner));
}
// Forwards to the immediate answer, so the handler runs during registration instead of being
// stored.
void BaseOverSeaRPManager::OnOwsCallBackValuation(BoolCallback cb, Lifetime owner) {
    OnOwsCallback(std::move(cb), std::move(owner));
}
// Appends to the list AddOnReward uses, so registering one handler through both calls makes it run
// twice per reward.
void BaseOverSeaRPManager::onRewardValuation(TwoStrParamCallback cb, Lifetime owner) {
    onReward.Add(std::move(cb), std::move(owner));
}
void BaseOverSeaRPManager::UpdateBalanceValuation(TwoParamStrAndDoubleCallback cb, Lifetime owner) {
    updateBalance.Add(std::move(cb), std::move(owner));
}
void BaseOverSeaRPManager::ChangeLogoValuation(VoidCallback cb, Lifetime owner) {
    changeLogo.Add(std::move(cb), std::move(owner));
}
void BaseOverSeaRPManager::ShowTXTipValuation(OneStrParamCallback cb, Lifetime owner) {
    showTxTip.Set(std::move(cb), std::move(owner));
}
void BaseOverSeaRPManager::HaveCompletedTXValuation(OneStrParamCallback cb, Lifetime owner) {
    haveCompletedTX.Set(std::move(cb), std::move(owner));
}
void BaseOverSeaRPManager::HideProgressValuation(VoidCallback cb, Lifetime owner) {
    hideProgress.Set(std::move(cb), std::move(owner));
}
void BaseOverSeaRPManager::NotifyInformMsg(OneStrParamCallback cb, Lifetime owner) {
    notifyInform.Set(std::move(cb), std::move(owner));
}

} // namespace OverSeaSDK
