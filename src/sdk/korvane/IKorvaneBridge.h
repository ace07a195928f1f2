/*
 * Lets KorvaneSdk call the SDK without knowing which bridge is behind it: KorvaneBridge gives each
 * operation a do-nothing default and KorvaneBridgeAndroid overrides it with a Java call. Queries
 * answer through their return value, while the void requests report nothing back here;
 * notifications arrive separately, through the listener that the Android bridge installs in
 * init().
 */
#pragma once
// The operations of the publisher's native SDK that the game uses, one method each.
#include <string>

namespace Korvane {

class IKorvaneBridge {
public:
    // The process slot owns its bridge through this type, so deleting it has to reach the derived
    // destructor.
    virtual ~IKorvaneBridge() = default;

    virtual void init() = 0;
    virtual std::string getGameConfig() = 0;
    virtual bool isIBU() = 0;
    virtual std::string getLanguage() = 0;
    virtual std::string getMoneyUnit() = 0;
    virtual std::string getRate() = 0;
    virtual double getUserCoin() = 0;
    virtual std::string getUserMoney() = 0;
    virtual std::string getUserId() = 0;
    virtual std::string getBigLogoPath() = 0;
    virtual std::string getSmallLogoPath() = 0;
    virtual std::string getLogoBgColor() = 0;
    virtual void callUpdateBalance() = 0;
    virtual void playRewardedVideo(bool needCoin) = 0;
    virtual void stopPlayAd() = 0;
    virtual void showInterAd(bool isReward) = 0;
    virtual void showNative(int size) = 0;
    virtual void destroyNative() = 0;
    virtual void showBanner() = 0;
    virtual void destroyBanner() = 0;
    virtual std::string getMaxReward() = 0;
    virtual void report(const std::string& key) = 0;
    virtual void launchCash() = 0;
    virtual void showDialog(int type) = 0;
    virtual void forceChannel() = 0;
    virtual bool isSdkInitialized() = 0;
    virtual bool isAdReady(int adType) = 0;
    virtual bool hasRecommends() = 0;
    virtual bool canWithdraw() = 0;
    virtual bool isShowOfferWall() = 0;
    virtual void showOfferWall() = 0;
    virtual void showCoinBankDialog() = 0;
    virtual std::string getCoinBankTime() = 0;
};

} // namespace Korvane
