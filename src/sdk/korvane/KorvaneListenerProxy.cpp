/*
 * Carries SDK notifications from the SDK's thread to the game: the constructor registers one
 * handler per listener method, and each forwarded call becomes a queued step that invokes a
 * KorvaneSdk slot. The slots have no locking, so they must be touched only inside the posted step,
 * never directly in a handler.
 */
#include "sdk/korvane/KorvaneListenerProxy.h"

#include "sdk/korvane/KorvaneSdk.h"
#include "sdk/korvane/MainThreadQueue.h"

#include <string>

namespace Korvane {

namespace {
void Post(std::function<void()> step) {
    MainThreadQueue::Instance().Post(std::move(step));
}
} // namespace

KorvaneListenerProxy::KorvaneListenerProxy() : JavaProxy(kListenerInterface) {
    using S = std::string;
    // The text is captured by value because the SDK's call has usually returned before the step
    // runs. The slot is looked up only then, so a handler set after posting but before the step is
    // still called, and an empty slot does nothing.
    On("loginCallback", [](S unit) { Post([unit] { KorvaneSdk::LoginCallback.Invoke(unit); }); });
    On("changeIbuCallback", [](S text) { Post([text] { KorvaneSdk::IbuChangeCallback.Invoke(text); }); });
    On("updateBalance", [](S distance, S amount, double progress) {
        Post([distance, amount, progress] { KorvaneSdk::UpdateBalance.Invoke(distance, amount, progress); });
    });
    // onReward is registered twice with different parameter lists: this four-argument form reaches
    // the game, while the form with three texts further down does nothing.
    On("onReward", [](bool isIR, S amount, S money, double revenue) {
        Post([isIR, amount, money, revenue] { KorvaneSdk::OnReward.Invoke(isIR, amount, money, revenue); });
    });
    On("hideProgress", [] { Post([] { KorvaneSdk::HideProgress.Invoke(); }); });
    On("showTXTip", [](S amount) { Post([amount] { KorvaneSdk::ShowTXTip.Invoke(amount); }); });
    On("haveCompletedTX",
       [](S isFirst) { Post([isFirst] { KorvaneSdk::HaveCompletedTX.Invoke(isFirst); }); });
    On("notifyInform", [](S message) { Post([message] { KorvaneSdk::NotifyInform.Invoke(message); }); });
    On("oWS", [](bool show) { Post([show] { KorvaneSdk::OnOwsCallback.Invoke(show); }); });
    // The three texts of a logo change are not used.
    On("changeLogo", [](S, S, S) { Post([] { KorvaneSdk::ChangeLogo.Invoke(); }); });
    On("coinBankData", [](bool a, int b) { Post([a, b] { KorvaneSdk::BankDataChange.Invoke(a, b); }); });
    On("extractCoinBank", [](int a, int b) { Post([a, b] { KorvaneSdk::BankWithdrawals.Invoke(a, b); }); });
    On("notifyShowDialog", [](int) { Post([] {}); });

    // Part of the interface, ignored by the game.
    On("onReward", [](S, S, S) {});
    // Registered with empty bodies so that these calls are accepted without queueing a step.
    On("freshMoneyTxt", [] {});
    On("showProgress", [] {});
    On("checkNewUserTask", [](S) {});
    On("fakeGetReward", [](S) {});
    On("AdsInform", [](S, S, S, S) {});
}

} // namespace Korvane
