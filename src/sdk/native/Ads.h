#pragma once
// The generic advert service and its local stand-in. Nothing in this edition calls it (adverts go
// through the overseas service); it is here for an advert backend to be plugged in.
#include "engine/core/Math.h"
#include "engine/json/JsonFields.h"
#include "foundation/utils/Singleton.h"
#include "foundation/utils/SingletonResource.h"

#include <functional>
#include <memory>
#include <string>

namespace QevNative::Ads {

// The publisher account's placement ids: settings ("config/VantuAdConfig"), 0 when not configured.
class VantuAdConfig : public QevUtils::SingletonResource<VantuAdConfig> {
public:
    VantuAdConfig() {} // not an aggregate: the base's constructor is protected
    int INTERSTITIAL_PID = 0;
    int VIDEO_PID = 0;
    int BANNER_PID = 0;

    static std::unique_ptr<VantuAdConfig> FromResource(const std::string& path);
};
BB_JSON_FIELDS(VantuAdConfig, INTERSTITIAL_PID, VIDEO_PID, BANNER_PID)

class IADManager {
public:
    virtual ~IADManager() = default;
    virtual void Init() = 0;
    virtual void LoadBannerAd() = 0;
    virtual void LoadFullscreenAd() = 0;
    virtual void LoadRewardVideoAd() = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    virtual void ShowRewardVideoAd() = 0;
    virtual void SetNoAdsState(bool state) = 0;
    virtual void ShowFullscreenAd() = 0;
    virtual void ShowFullscreenAd(std::function<void()> callback) = 0;
    virtual void ShowRewardVideoAd(std::function<void(bool)> callback) = 0;
    virtual void OnVideoStart(std::function<void()> action) = 0;
    virtual bool IsRewardVideoReady() = 0;
};

// What the full-screen placeholder shows while isFullScreenAd is set; a screen draws it every frame.
struct FullscreenPlaceholder {
    static constexpr const char* title = "窗口";
    static constexpr const char* buttonText = "开始";
    static constexpr int fontSize = 32;
    // The button covers 10 % to 90 % of the screen's width and height.
    static engine::Rect ButtonRect(engine::Vec2 screenSize) {
        return {screenSize.x * 0.1f, screenSize.y * 0.1f, screenSize.x * 0.8f, screenSize.y * 0.8f};
    }
};

class BaseAdManager : public IADManager, public QevUtils::Singleton<BaseAdManager> {
public:
    void Init() override {}
    void LoadBannerAd() override {}
    void LoadFullscreenAd() override {}
    void LoadRewardVideoAd() override {}
    void ShowBannerAd() override {}
    void HideBannerAd() override {}
    void ShowRewardVideoAd() override {}
    void SetNoAdsState(bool state) override;
    // Covers the screen with the placeholder and pauses the music until its button is pressed.
    void ShowFullscreenAd() override;
    void ShowFullscreenAd(std::function<void()> callback) override;
    void ShowRewardVideoAd(std::function<void(bool)> callback) override;
    void OnVideoStart(std::function<void()> action) override;
    bool IsRewardVideoReady() override { return true; }

    // The placeholder's button: clears isFullScreenAd and resumes the music.
    void PressPlaceholderButton();
    // How the music is paused and resumed (the audio manager wires itself in at start-up).
    static void SetMusicControl(std::function<void()> pause, std::function<void()> resume);

    bool isFullScreenAd = false;
};

class AdManagerWrapper {
public:
    static IADManager& Instance() { return BaseAdManager::Instance(); }
};

} // namespace QevNative::Ads
