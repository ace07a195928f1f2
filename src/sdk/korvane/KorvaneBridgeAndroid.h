#pragma once
// The bridge that calls the SDK's Java core object. Every operation first asks the class
// "com.korvane.KorvaneCore" for its core object with the static "getInstance" (nothing is cached between
// calls) and then calls one instance method on it.
#include "sdk/korvane/KorvaneBridge.h"

namespace engine::java {
class JavaObject;
}

namespace Korvane {

inline constexpr const char* kCoreClass = "com.korvane.KorvaneCore";

class KorvaneBridgeAndroid : public KorvaneBridge {
public:
    void init() override;
    std::string getGameConfig() override;
    bool isIBU() override;
    std::string getLanguage() override;
    std::string getMoneyUnit() override;
    std::string getRate() override;
    double getUserCoin() override;
    std::string getUserMoney() override;
    std::string getUserId() override;
    std::string getBigLogoPath() override;
    std::string getSmallLogoPath() override;
    std::string getLogoBgColor() override;
    void callUpdateBalance() override;
    void playRewardedVideo(bool needCoin) override;
    void stopPlayAd() override;
    void showInterAd(bool isReward) override;
    void showNative(int size) override;
    void destroyNative() override;
    void showBanner() override;
    void destroyBanner() override;
    std::string getMaxReward() override;
    void report(const std::string& key) override;
    void launchCash() override;
    void showDialog(int type) override;
    void forceChannel() override;
    bool isSdkInitialized() override;
    bool isAdReady(int adType) override;
    bool hasRecommends() override;
    bool canWithdraw() override;
    bool isShowOfferWall() override;
    void showOfferWall() override;
    void showCoinBankDialog() override;
    std::string getCoinBankTime() override;

private:
    static engine::java::JavaObject Core();
};

} // namespace Korvane
