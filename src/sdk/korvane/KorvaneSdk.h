#pragma once
// The static facade of the SDK: one method per operation (forwarded to the process's bridge) and one
// callback slot per notification. Slots are read and called on the main thread only, by the steps the
// listener proxy posts; a notification whose slot is empty is dropped.
#include "sdk/korvane/CallbackList.h"

#include <functional>
#include <string>

namespace Korvane {

// The callback kinds of the notifications.
using OneStrParamCallback = std::function<void(const std::string&)>;
using UpdateBalanceCallback = std::function<void(const std::string&, const std::string&, double)>;
using OnNoParamsCallback = std::function<void()>;
using OnRewardCallback = std::function<void(bool, const std::string&, const std::string&, double)>;
using OwsCallback = std::function<void(bool)>;
using OnBankDataChangeCallback = std::function<void(bool, int)>;
using OnBankWithdrawalsCallback = std::function<void(int, int)>;

// The slot of each kind (Set replaces, Add appends).
using OneStrParamSlot = CallbackList<const std::string&>;
using UpdateBalanceSlot = CallbackList<const std::string&, const std::string&, double>;
using OnNoParamsSlot = CallbackList<>;
using OnRewardSlot = CallbackList<bool, const std::string&, const std::string&, double>;
using OwsSlot = CallbackList<bool>;
using OnBankDataChangeSlot = CallbackList<bool, int>;
using OnBankWithdrawalsSlot = CallbackList<int, int>;

class KorvaneSdk {
public:
    static OneStrParamSlot LoginCallback;
    static OneStrParamSlot IbuChangeCallback;
    static UpdateBalanceSlot UpdateBalance;
    static OnNoParamsSlot HideProgress;
    static OnRewardSlot OnReward;
    static OneStrParamSlot ShowTXTip;
    static OneStrParamSlot HaveCompletedTX;
    static OneStrParamSlot NotifyInform;
    static OwsSlot OnOwsCallback;
    static OnNoParamsSlot ChangeLogo; // a list: each registration appends
    static OnNoParamsSlot ShowHb;
    static OnBankDataChangeSlot BankDataChange;
    static OnBankWithdrawalsSlot BankWithdrawals;

    // Empties every slot (tests; a fresh start of the service).
    static void ClearSlots();

    static void Init();
    static std::string GetGameConfig();
    static bool IsIBU();
    static std::string GetLanguage();
    static std::string GetMoneyUnit();
    static std::string GetRate();
    static double GetUserCoin();
    static std::string GetUserMoney();
    static std::string GetUserId();
    static std::string GetBigLogoPath();
    static std::string GetSmallLogoPath();
    static std::string GetLogoBgColor();
    static void CallUpdateBalance();
    static void PlayRewardedVideo(bool needCoin);
    static void StopPlayAd();
    static void ShowInterAd(bool isReward);
    static void ShowNative(int size);
    static void DestroyNative();
    static void ShowBanner();
    static void DestroyBanner();
    static std::string GetMaxReward();
    static void Report(const std::string& key);
    static void LaunchCash();
    static void ShowDialog(int type);
    static void ForceChannel();
    static bool IsSdkInitialized();
    static bool IsAdReady(int adType);
    static bool HasRecommends();
    static bool CanWithdraw();
    static bool IsShowOfferWall();
    static void ShowOfferWall();
};

} // namespace Korvane
