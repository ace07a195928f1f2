/*
 * Turns each bridge operation into one call on the SDK's Java core object, passing arguments and
 * results through unchanged. Control runs from KorvaneSdk through the process's bridge to Core()
 * and on into Java; notifications come back by another path, through the KorvaneListenerProxy that
 * init() hands over. The quoted method names and the types in angle brackets are the only link to
 * the Java side, so a wrong one still compiles and shows up only when the call is made.
 */
#include "sdk/korvane/KorvaneBridgeAndroid.h"

#include "platform/sdk/JavaInterop.h"
#include "sdk/korvane/KorvaneListenerProxy.h"

#include <memory>

namespace Korvane {

using engine::java::JavaClass;
using engine::java::JavaObject;

// The handle is a temporary in the callers below and lives until the end of their statement. Since
// it is fetched anew for each operation, this class has no state to reset and no handle that could
// go stale.
JavaObject KorvaneBridgeAndroid::Core() {
    return JavaClass(kCoreClass).CallStatic<JavaObject>("getInstance");
}

void KorvaneBridgeAndroid::init() {
    // A new proxy is made on each init() call. Until this line has run the SDK has no listener
    // from this bridge, so none of the KorvaneSdk slots can be reached through it.
    Core().Call("setGameListener", JavaObject(std::make_shared<KorvaneListenerProxy>()));
    // Comes after the listener is set, because the balance is not returned here: it is announced
    // through the listener's updateBalance, and an answer given before registration would have
    // nowhere to go.
    callUpdateBalance();
}

std::string KorvaneBridgeAndroid::getGameConfig() {
    return Core().Call<std::string>("getGameConfig");
}
bool KorvaneBridgeAndroid::isIBU() {
    return Core().Call<bool>("isIBU");
}
std::string KorvaneBridgeAndroid::getLanguage() {
    return Core().Call<std::string>("getLanguage");
}
std::string KorvaneBridgeAndroid::getMoneyUnit() {
    return Core().Call<std::string>("getMoneyUnit");
}
std::string KorvaneBridgeAndroid::getRate() {
    return Core().Call<std::string>("getRate");
}
// Coins come as a number while getUserMoney() gives text, so the two cannot be compared or added
// without parsing the latter.
double KorvaneBridgeAndroid::getUserCoin() {
    return Core().Call<double>("getUserCoin");
}
std::string KorvaneBridgeAndroid::getUserMoney() {
    return Core().Call<std::string>("getUserMoney");
}
std::string KorvaneBridgeAndroid::getUserId() {
    return Core().Call<std::string>("getUserId");
}
std::string KorvaneBridgeAndroid::getBigLogoPath() {
    return Core().Call<std::string>("getBigLogoPath");
}
std::string KorvaneBridgeAndroid::getSmallLogoPath() {
    return Core().Call<std::string>("getSmallLogoPath");
}
std::string KorvaneBridgeAndroid::getLogoBgColor() {
    return Core().Call<std::string>("getLogoBgColor");
}
void KorvaneBridgeAndroid::callUpdateBalance() {
    Core().Call("callUpdateBalance");
}
// Returns no result. A reward is announced through the listener's onReward, which is posted to the
// main thread and so is handled in a later step.
void KorvaneBridgeAndroid::playRewardedVideo(bool needCoin) {
    Core().Call("playRewardedVideo", needCoin);
}
void KorvaneBridgeAndroid::stopPlayAd() {
    Core().Call("stopPlayAd");
}
void KorvaneBridgeAndroid::showInterAd(bool isReward) {
    Core().Call("showInterAd", isReward);
}
void KorvaneBridgeAndroid::showNative(int size) {
    Core().Call("showNative", size);
}
void KorvaneBridgeAndroid::destroyNative() {
    Core().Call("destroyNative");
}
void KorvaneBridgeAndroid::showBanner() {
    Core().Call("showBanner");
}
// The SDK names this one differently.
void KorvaneBridgeAndroid::destroyBanner() {
    Core().Call("closeBanner");
}
std::string KorvaneBridgeAndroid::getMaxReward() {
    return Core().Call<std::string>("getMaxReward");
}
void KorvaneBridgeAndroid::report(const std::string& key) {
    Core().Call("report", key);
}
void KorvaneBridgeAndroid::launchCash() {
    Core().Call("launchCash");
}
void KorvaneBridgeAndroid::showDialog(int type) {
    Core().Call("showDialog", type);
}
void KorvaneBridgeAndroid::forceChannel() {
    Core().Call("forceChannel");
}
// "Initialized" in the game means a rewarded video can be shown right now.
bool KorvaneBridgeAndroid::isSdkInitialized() {
    return Core().Call<bool>("isRewardAdReady");
}
bool KorvaneBridgeAndroid::isAdReady(int adType) {
    return Core().Call<bool>("isAdReady", adType);
}
bool KorvaneBridgeAndroid::hasRecommends() {
    return Core().Call<bool>("hasRecommends");
}
bool KorvaneBridgeAndroid::canWithdraw() {
    return Core().Call<bool>("canWithdraw");
}
bool KorvaneBridgeAndroid::isShowOfferWall() {
    return Core().Call<bool>("isShowOfferWall");
}
void KorvaneBridgeAndroid::showOfferWall() {
    Core().Call("showOfferWall");
}
void KorvaneBridgeAndroid::showCoinBankDialog() {
    Core().Call("showCoinBankDialog");
}
// The text is handed on as the SDK gives it; nothing here parses or checks its format.
std::string KorvaneBridgeAndroid::getCoinBankTime() {
    return Core().Call<std::string>("getCoinBankTime");
}

} // namespace Korvane
