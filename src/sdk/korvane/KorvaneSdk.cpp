/*
 * Gives the game one static entry point to the SDK, with requests going out and notifications
 * coming in. A request goes through Bridge() to whichever bridge the process currently has; a
 * notification comes from KorvaneListenerProxy, which invokes the slots defined here on the main
 * thread. The slots are shared by the whole process and outlive any single bridge, so they are
 * cleared by their own reset step and not by replacing the bridge.
 */
#include "sdk/korvane/KorvaneSdk.h"

#include "engine/core/ProcessState.h"
#include "sdk/korvane/KorvaneBridge.h"

namespace Korvane {

OneStrParamSlot KorvaneSdk::LoginCallback;
OneStrParamSlot KorvaneSdk::IbuChangeCallback;
UpdateBalanceSlot KorvaneSdk::UpdateBalance;
OnNoParamsSlot KorvaneSdk::HideProgress;
OnRewardSlot KorvaneSdk::OnReward;
OneStrParamSlot KorvaneSdk::ShowTXTip;
OneStrParamSlot KorvaneSdk::HaveCompletedTX;
OneStrParamSlot KorvaneSdk::NotifyInform;
OwsSlot KorvaneSdk::OnOwsCallback;
OnNoParamsSlot KorvaneSdk::ChangeLogo;
OnNoParamsSlot KorvaneSdk::ShowHb;
OnBankDataChangeSlot KorvaneSdk::BankDataChange;
OnBankWithdrawalsSlot KorvaneSdk::BankWithdrawals;

namespace {
// The constant exists for its initializer, which registers the reset step during static
// initialization, before any slot is used by the game. Without it, handlers from before a reset
// would still be called afterwards.
const bool gSlotsKept = engine::ProcessState::Register(
    "KorvaneSdk slots", [] { KorvaneSdk::ClearSlots(); }, engine::ResetOrder::kServices);
}

// A new slot has to be added here as well, or its handlers survive a reset. Clearing from inside a
// callback is allowed for: Invoke walks a copy but checks each id against the live list. With
// callbacks 1 and 2, if 1 clears the slot and adds another, the new one gets id 3, 2 is skipped
// and 3 waits for the next notification.
void KorvaneSdk::ClearSlots() {
    LoginCallback.Clear();
    IbuChangeCallback.Clear();
    UpdateBalance.Clear();
    HideProgress.Clear();
    OnReward.Clear();
    ShowTXTip.Clear();
    HaveCompletedTX.Clear();
    NotifyInform.Clear();
    OnOwsCallback.Clear();
    ChangeLogo.Clear();
    ShowHb.Clear();
    BankDataChange.Clear();
    BankWithdrawals.Clear();
}

namespace {
// Looked up on each call and not stored, so a bridge replaced by SetInstance or dropped by a reset
// is never used again from here.
IKorvaneBridge& Bridge() {
    return KorvaneBridge::Instance();
}
} // namespace

// With the Android bridge this also requests the balance. The answer is posted to the main thread,
// so an UpdateBalance handler must be set by the time that step runs or the first balance is
// missed.
void KorvaneSdk::Init() {
    Bridge().init();
}
std::string KorvaneSdk::GetGameConfig() {
    return Bridge().getGameConfig();
}
bool KorvaneSdk::IsIBU() {
    return Bridge().isIBU();
}
std::string KorvaneSdk::GetLanguage() {
    return Bridge().getLanguage();
}
std::string KorvaneSdk::GetMoneyUnit() {
    return Bridge().getMoneyUnit();
}
std::string KorvaneSdk::GetRate() {
    return Bridge().getRate();
}
double KorvaneSdk::GetUserCoin() {
    return Bridge().getUserCoin();
}
std::string KorvaneSdk::GetUserMoney() {
    return Bridge().getUserMoney();
}
std::string KorvaneSdk::GetUserId() {
    return Bridge().getUserId();
}
std::string KorvaneSdk::GetBigLogoPath() {
    return Bridge().getBigLogoPath();
}
std::string KorvaneSdk::GetSmallLogoPath() {
    return Bridge().getSmallLogoPath();
}
std::string KorvaneSdk::GetLogoBgColor() {
    return Bridge().getLogoBgColor();
}
void KorvaneSdk::CallUpdateBalance() {
    Bridge().callUpdateBalance();
}
void KorvaneSdk::PlayRewardedVideo(bool needCoin) {
    Bridge().playRewardedVideo(needCoin);
}
void KorvaneSdk::StopPlayAd() {
    Bridge().stopPlayAd();
}
void KorvaneSdk::ShowInterAd(bool isReward) {
    Bridge().showInterAd(isReward);
}
void KorvaneSdk::ShowNative(int size) {
    Bridge().showNative(size);
}
void KorvaneSdk::DestroyNative() {
    Bridge().destroyNative();
}
void KorvaneSdk::ShowBanner() {
    Bridge().showBanner();
}
void KorvaneSdk::DestroyBanner() {
    Bridge().destroyBanner();
}
std::string KorvaneSdk::GetMaxReward() {
    return Bridge().getMaxReward();
}
void KorvaneSdk::Report(const std::string& key) {
    Bridge().report(key);
}
void KorvaneSdk::LaunchCash() {
    Bridge().launchCash();
}
void KorvaneSdk::ShowDialog(int type) {
    Bridge().showDialog(type);
}
void KorvaneSdk::ForceChannel() {
    Bridge().forceChannel();
}
// With the Android bridge this follows the readiness of a rewarded video, so the answer can change
// between calls and should not be remembered as a one-time start-up state.
bool KorvaneSdk::IsSdkInitialized() {
    return Bridge().isSdkInitialized();
}
bool KorvaneSdk::IsAdReady(int adType) {
    return Bridge().isAdReady(adType);
}
bool KorvaneSdk::HasRecommends() {
    return Bridge().hasRecommends();
}
bool KorvaneSdk::CanWithdraw() {
    return Bridge().canWithdraw();
}
bool KorvaneSdk::IsShowOfferWall() {
    return Bridge().isShowOfferWall();
}
// IsShowOfferWall() is not consulted here; that check is left to the caller.
void KorvaneSdk::ShowOfferWall() {
    Bridge().showOfferWall();
}

} // namespace Korvane
