#pragma once
// The base bridge: every operation does nothing and every query answers false, 0 or "". It sends no
// notifications. Instance() is the one bridge of the process.
#include "sdk/korvane/IKorvaneBridge.h"

#include <memory>

namespace Korvane {

class KorvaneBridge : public IKorvaneBridge {
public:
    // The bridge of the process, made by createInstance() on first use.
    static IKorvaneBridge& Instance();
    // Replaces the bridge of the process (start-up choice, tests); null goes back to createInstance().
    static void SetInstance(std::unique_ptr<IKorvaneBridge> bridge);

    void init() override {}
    std::string getGameConfig() override { return {}; }
    bool isIBU() override { return false; }
    std::string getLanguage() override { return {}; }
    std::string getMoneyUnit() override { return {}; }
    std::string getRate() override { return {}; }
    double getUserCoin() override { return 0; }
    std::string getUserMoney() override { return {}; }
    std::string getUserId() override { return {}; }
    std::string getBigLogoPath() override { return {}; }
    std::string getSmallLogoPath() override { return {}; }
    std::string getLogoBgColor() override { return {}; }
    void callUpdateBalance() override {}
    void playRewardedVideo(bool) override {}
    void stopPlayAd() override {}
    void showInterAd(bool) override {}
    void showNative(int) override {}
    void destroyNative() override {}
    void showBanner() override {}
    void destroyBanner() override {}
    std::string getMaxReward() override { return {}; }
    void report(const std::string&) override {}
    void launchCash() override {}
    void showDialog(int) override {}
    void forceChannel() override {}
    bool isSdkInitialized() override { return false; }
    bool isAdReady(int) override { return false; }
    bool hasRecommends() override { return false; }
    bool canWithdraw() override { return false; }
    bool isShowOfferWall() override { return false; }
    void showOfferWall() override {}
    void showCoinBankDialog() override {}
    std::string getCoinBankTime() override { return {}; }

private:
    // Our build always talks to the SDK through the Java-interop layer (a phone's VM, or the stand-in
    // registered under the SDK's class name).
    static std::unique_ptr<IKorvaneBridge> createInstance();
};

} // namespace Korvane
