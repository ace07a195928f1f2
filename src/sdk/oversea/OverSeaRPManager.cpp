/*
 * Stands between the game and KorvaneSdk in both directions. Going down, calls pass to the SDK's
 * static functions, and text answers come back through CheckedText, which remembers a last good
 * value per query. Coming up, Init fills the SDK's slots with relays that test the values and then
 * run the handler lists filled by the registration methods. Rewarded videos use both paths:
 * PlayRewardedVideo queues a one-shot relay in onReward, and a later OnReward notification
 * releases the oldest one. Until Init has run, the relays are not in place and those lists hear
 * nothing.
 */
#include "sdk/oversea/OverSeaRPManager.h"

#include "engine/core/Log.h"
#include "sdk/korvane/KorvaneSdk.h"
#include "sdk/oversea/SdkInput.h"

#include <cmath>

namespace OverSeaSDK {

using Korvane::KorvaneSdk;
namespace Log = engine::Log;

namespace {
// Used for notifyInform only, whose message may be longer than the other texts.
constexpr size_t kMaxNoticeBytes = 4096;

// The limit holds for each text, not for their sum: two texts of 1000 bytes both pass at 1024. One
// bad text fails the whole group, so a handler never gets a half-checked set of values.
bool SaneAll(std::initializer_list<std::string_view> texts, size_t maxBytes = 1024) {
    for (auto t : texts) {
        if (!IsSaneText(t, maxBytes))
            return false;
    }
    return true;
}

// Names the notification but not the refused value, which could put control bytes into the log.
// Returning void lets a relay log and leave in one statement, "return Dropped(...)".
void Dropped(const char* notification) {
    Log::Warn("**OverSeaRPManager** {} dropped: malformed value from the SDK", notification);
}
} // namespace

OverSeaRPManager::OverSeaRPManager() = default;
OverSeaRPManager::~OverSeaRPManager() = default;

void OverSeaRPManager::Init() {
    if (mInitDone) {
        Log::Warn("**OverSeaRPManager** Init already done; ignored");
        return;
    }
    // Set before the SDK is touched, so a call that comes back into Init while it is still running
    // is ignored as well.
    mInitDone = true;
    Log::Info("**OverSeaRPManager** Init begin");
    KorvaneSdk::Init();
    FillSdkSlots();
    // The game configuration is read only after KorvaneSdk::Init; until this line
    // gameConfigParam() answers an empty optional.
    mGameConfigParam = GameConfigParam::Parse(KorvaneSdk::GetGameConfig());
}

void OverSeaRPManager::FillSdkSlots() {
    // The relays below capture a bare "this", so each slot also gets this lifetime, tied to the
    // member "alive". Without it a notification arriving after the manager is gone would reach a
    // destroyed object.
    Lifetime life(alive);
    KorvaneSdk::LoginCallback.Set(
        [this](const std::string& unit) {
            // A money unit is short, so this relay allows 64 bytes instead of the default limit.
            if (!IsSaneText(unit, 64))
                return Dropped("loginCallback");
            Log::Info("**OverSeaRPManager** loginCallback unit:{}", unit);
            loginCallBack.Invoke(unit);
        },
        life);
    KorvaneSdk::IbuChangeCallback.Set(
        [this](const std::string& text) {
            if (!IsSaneText(text))
                return Dropped("changeIbuCallback");
            Log::Info("**OverSeaRPManager** changeIbuCallback:{}", text);
            IbuCallBack.Invoke(text);
        },
        life);
    KorvaneSdk::UpdateBalance.Set(
        [this](const std::string& distance, const std::string& amount, double progress) {
            // The three values stand or fall together: a NaN or infinite progress drops the
            // notification even when both texts are good.
            if (!SaneAll({distance, amount}) || !std::isfinite(progress))
                return Dropped("updateBalance");
            Log::Info("**OverSeaRPManager** updateBalance distance:{} amount:{} progress:{}", distance,
                      amount, progress);
            updateBalance.Invoke(distance, amount, progress);
        },
        life);
    KorvaneSdk::HideProgress.Set(
        [this] {
            Log::Info("**OverSeaRPManager** hideProgress");
            hideProgress.Invoke();
        },
        life);
    KorvaneSdk::OnReward.Set(
        [this](bool isIR, const std::string& amount, const std::string& money, double revenue) {
            // A dropped outcome never reaches Dispatch, so it uses up no one-shot relay; the
            // oldest one stays first in line for the next outcome.
            if (!SaneAll({amount, money}) || !std::isfinite(revenue))
                return Dropped("onReward");
            Log::Info("**OverSeaRPManager** onReward isIR:{} amount:{} money:{} revenue:{}", isIR, amount,
                      money, revenue);
            // isIR goes to the log only. Dispatch runs the lasting handlers and at most one
            // waiting relay, and it supplies the relay's leading flag itself.
            onReward.Dispatch(amount, money, revenue);
        },
        life);
    KorvaneSdk::ShowTXTip.Set(
        [this](const std::string& amount) {
            if (!IsSaneText(amount))
                return Dropped("showTXTip");
            Log::Info("**OverSeaRPManager** showTXTip:{}", amount);
            showTxTip.Invoke(amount);
        },
        life);
    KorvaneSdk::HaveCompletedTX.Set(
        [this](const std::string& isFirst) {
            // The value stays text all the way: it is checked for form and passed on, and its
            // meaning is left to the handlers.
            if (!IsSaneText(isFirst))
                return Dropped("haveCompletedTX");
            Log::Info("**OverSeaRPManager** haveCompletedTX:{}", isFirst);
            haveCompletedTX.Invoke(isFirst);
        },
        life);
    KorvaneSdk::NotifyInform.Set(
        [this](const std::string& message) {
            // Must name kMaxNoticeBytes explicitly, or the default limit of IsSaneText would apply
            // to notices too.
            if (!IsSaneText(message, kMaxNoticeBytes))
                return Dropped("notifyInform");
            Log::Info("**OverSeaRPManager** notifyInform:{}", message);
            notifyInform.Invoke(message);
        },
        life);
    KorvaneSdk::OnOwsCallback.Set(
        [this](bool show) {
            Log::Info("**OverSeaRPManager** oWS:{}", show);
            onOwsCallback.Invoke(show);
        },
        life);
}

std::string OverSeaRPManager::CheckedText(const char* query, std::string value, bool logValue) {
    // Indexing the map creates an empty entry on first use, so a query whose very first answer is
    // malformed returns an empty text. The query name is the key: two queries sharing a name would
    // overwrite each other's fallback.
    std::string& last = lastGoodText[query];
    if (!IsSaneText(value)) {
        // Only the size is logged, since the text itself has just failed the check.
        Log::Warn("**OverSeaRPManager** {}: malformed answer ({} bytes); keeping the last good one", query,
                  value.size());
        return last;
    }
    if (logValue)
        Log::Info("**OverSeaRPManager** {}:{}", query, value);
    else
        Log::Info("**OverSeaRPManager** {}: ({} characters)", query, value.size());
    // Stored only after the check, so the fallback is always a text that passed. If the answers
    // are "A", a malformed one, then "B", the caller sees "A", "A", "B".
    last = value;
    return value;
}

std::string OverSeaRPManager::GetLanguage() {
    return CheckedText("GetLanguage", KorvaneSdk::GetLanguage());
}
std::string OverSeaRPManager::GetMoneyUnit() {
    return CheckedText("GetMoneyUnit", KorvaneSdk::GetMoneyUnit());
}

bool OverSeaRPManager::IsIBU() {
    // Either value of a bool is well formed, so there is nothing to check and no last good value
    // to keep.
    bool on = KorvaneSdk::IsIBU();
    Log::Info("**OverSeaRPManager** IsIBU:{}", on);
    return on;
}

double OverSeaRPManager::GetUserCoin() {
    double coin = KorvaneSdk::GetUserCoin();
    // The finite test catches NaN, which "coin < 0" alone would let through. With answers 120,
    // then -5, the caller gets 120 both times; before any good answer it gets the initial 0.
    if (!std::isfinite(coin) || coin < 0) {
        Log::Warn("**OverSeaRPManager** GetUserCoin: malformed answer; keeping {}", lastGoodCoin);
        return lastGoodCoin;
    }
    Log::Info("**OverSeaRPManager** GetUserCoin:{}", coin);
    lastGoodCoin = coin;
    return coin;
}

std::string OverSeaRPManager::GetUserMoney() {
    return CheckedText("GetUserMoney", KorvaneSdk::GetUserMoney());
}
std::string OverSeaRPManager::GetRate() {
    // Checked as text only: "abc" passes here and is refused later by ParseRate, which needs a
    // positive number.
    return CheckedText("GetRate", KorvaneSdk::GetRate());
}
// The account id is not written to the log.
std::string OverSeaRPManager::GetUserId() {
    // The false makes CheckedText log the length instead of the text; its branch for malformed
    // answers prints no text either.
    return CheckedText("GetUserId", KorvaneSdk::GetUserId(), false);
}
std::string OverSeaRPManager::GetBigLogoPath() {
    // Well-formed text is all that is promised here. Whether it names a readable picture is for
    // ReadPictureFile to find out.
    return CheckedText("GetBigLogoPath", KorvaneSdk::GetBigLogoPath());
}
std::string OverSeaRPManager::GetSmallLogoPath() {
    return CheckedText("GetSmallLogoPath", KorvaneSdk::GetSmallLogoPath());
}
std::string OverSeaRPManager::GetMaxReward() {
    return CheckedText("GetMaxReward", KorvaneSdk::GetMaxReward());
}

void OverSeaRPManager::CallUpdateBalance() {
    Log::Info("**OverSeaRPManager** CallUpdateBalance");
    KorvaneSdk::CallUpdateBalance();
}

void OverSeaRPManager::StopPlayAd() {
    Log::Info("**OverSeaRPManager** StopPlayAd");
    // Dropped before the SDK is told to stop, so an outcome reported during that call finds no
    // relay of the abandoned video. Every waiting relay goes, not just the newest; lasting
    // handlers stay registered.
    onReward.DropPendingOneShots();
    KorvaneSdk::StopPlayAd();
}

void OverSeaRPManager::DestroyNative() {
    Log::Info("**OverSeaRPManager** DestroyNative");
    KorvaneSdk::DestroyNative();
}

void OverSeaRPManager::LaunchCash() {
    Log::Info("**OverSeaRPManager** LaunchCash");
    KorvaneSdk::LaunchCash();
}

void OverSeaRPManager::DestroyBanner() {
    Log::Info("**OverSeaRPManager** DestroyBanner");
    KorvaneSdk::DestroyBanner();
}

void OverSeaRPManager::ShowInterAd() {
    Log::Info("**OverSeaRPManager** ShowInterAd");
    KorvaneSdk::ShowInterAd(false);
}

void OverSeaRPManager::ShowNative(int size) {
    Log::Info("**OverSeaRPManager** ShowNative size:{}", size);
    KorvaneSdk::ShowNative(size);
}

void OverSeaRPManager::Report(const std::string& key) {
    Log::Info("**OverSeaRPManager** Report:{}", key);
    KorvaneSdk::Report(key);
}

void OverSeaRPManager::ShowDialog(E_FirstWithdrawState index) {
    Log::Info("**OverSeaRPManager** ShowDialog:{}", static_cast<int>(index));
    // The enumerator's number is what the SDK receives, 0 for RecommendGame and 1 for
    // FirstWithdraw, so renumbering E_FirstWithdrawState changes which dialog is asked for.
    KorvaneSdk::ShowDialog(static_cast<int>(index));
}

void OverSeaRPManager::ForceChannel(E_ChannelId channelId) {
    // The SDK takes no channel: both members make the same call.
    Log::Info("**OverSeaRPManager** ForceChannel:{}", ToString(channelId));
    KorvaneSdk::ForceChannel();
}

void OverSeaRPManager::PlayRewardedVideo(bool isReward, RewardedVideoCallback callBack, Lifetime owner) {
    Log::Info("**OverSeaRPManager** PlayRewardedVideo isReward:{}", isReward);
    // Queued before the SDK call, so an outcome reported during that call already finds its relay.
    // Outcomes carry no request id and are matched by order: with requests A and B waiting, the
    // first outcome goes to A and the second to B.
    onReward.AddOneShot(std::move(callBack), std::move(owner));
    KorvaneSdk::PlayRewardedVideo(isReward);
}

void OverSeaRPManager::ShowNewUserInter(RewardedVideoCallback callBack, Lifetime owner) {
    Log::Info("**OverSeaRPManager** ShowNewUserInter");
    onReward.AddOneShot(std::move(callBack), std::move(owner));
}

bool OverSeaRPManager::IsSdkInitialized() {
    return KorvaneSdk::IsSdkInitialized();
}
bool OverSeaRPManager::isAdReady(int adType) {
    return KorvaneSdk::IsAdReady(adType);
}
bool OverSeaRPManager::hasRecommends() {
    return KorvaneSdk::HasRecommends();
}
bool OverSeaRPManager::IsShowOfferWall() {
    return KorvaneSdk::IsShowOfferWall();
}
void OverSeaRPManager::ShowOfferWall() {
    KorvaneSdk::ShowOfferWall();
}
void OverSeaRPManager::showBanner() {
    Log::Info("**OverSeaRPManager** showBanner");
}
bool OverSeaRPManager::CanWithdraw() {
    return false;
}
void OverSeaRPManager::ShowCoinBankDialog() {}

void OverSeaRPManager::OnOwsCallback(BoolCallback callback, Lifetime owner) {
    KorvaneSdk::OnOwsCallback.Set(std::move(callback), std::move(owner));
}

// The lists belong to the manager and are read when a notification arrives, so handlers may be
// registered before or after Init.
void OverSeaRPManager::AddLoginCallback(OneStrParamCallback cb, Lifetime owner) {
    loginCallBack.Add(std::move(cb), std::move(owner));
}
void OverSeaRPManager::AddUpdateBalance(TwoParamStrAndDoubleCallback cb, Lifetime owner) {
    updateBalance.Add(std::move(cb), std::move(owner));
}
void OverSeaRPManager::AddOnReward(TwoStrParamCallback cb, Lifetime owner) {
    onReward.Add(std::move(cb), std::move(owner));
}
void OverSeaRPManager::AddHideProgress(VoidCallback cb, Lifetime owner) {
    hideProgress.Add(std::move(cb), std::move(owner));
}
void OverSeaRPManager::AddShowTXTip(OneStrParamCallback cb, Lifetime owner) {
    showTxTip.Add(std::move(cb), std::move(owner));
}
void OverSeaRPManager::AddHaveCompletedTX(OneStrParamCallback cb, Lifetime owner) {
    haveCompletedTX.Add(std::move(cb), std::move(owner));
}

void OverSeaRPManager::LoginCallBackValuation(OneStrParamCallback cb, Lifetime owner) {
    Log::Info("**OverSeaRPManager** login handler set (LoginCallBackValuation)");
    loginCallBack.Set(std::move(cb), std::move(owner));
}
// IbuCallBack, notifyInform and onOwsCallback are filled through Set alone; they have no Add
// counterpart in this class.
void OverSeaRPManager::IbuChangeCallbackValuation(OneStrParamCallback cb, Lifetime owner) {
    IbuCallBack.Set(std::move(cb), std::move(owner));
}
void OverSeaRPManager::OnOwsCallBackValuation(BoolCallback cb, Lifetime owner) {
    Log::Info("**OverSeaRPManager** offer-wall handler set (OnOwsCallbackValuation)");
    onOwsCallback.Set(std::move(cb), std::move(owner));
}
void OverSeaRPManager::onRewardValuation(TwoStrParamCallback cb, Lifetime owner) {
    // Does the same as AddOnReward, so each call appends one more handler: registering the same
    // one twice makes it run twice per outcome.
    onReward.Add(std::move(cb), std::move(owner));
}
void OverSeaRPManager::UpdateBalanceValuation(TwoParamStrAndDoubleCallback cb, Lifetime owner) {
    // Uses Add, exactly as AddUpdateBalance does.
    updateBalance.Add(std::move(cb), std::move(owner));
}
void OverSeaRPManager::ChangeLogoValuation(VoidCallback cb, Lifetime owner) {
    // Registers straight with the SDK's own list. FillSdkSlots places no relay for logo changes,
    // so they pass through no check or log line of this class.
    KorvaneSdk::ChangeLogo.Add(std::move(cb), std::move(owner));
}
void OverSeaRPManager::ShowTXTipValuation(OneStrParamCallback cb, Lifetime owner) {
    showTxTip.Set(std::move(cb), std::move(owner));
}
void OverSeaRPManager::HaveCompletedTXValuation(OneStrParamCallback cb, Lifetime owner) {
    haveCompletedTX.Set(std::move(cb), std::move(owner));
}
void OverSeaRPManager::HideProgressValuation(VoidCallback cb, Lifetime owner) {
    hideProgress.Set(std::move(cb), std::move(owner));
}
void OverSeaRPManager::NotifyInformMsg(OneStrParamCallback cb, Lifetime owner) {
    notifyInform.Set(std::move(cb), std::move(owner));
}

} // namespace OverSeaSDK
