/*
 * Imitates an advert service without showing adverts: the callback overloads answer inside the
 * call, and the plain full-screen call raises a flag for a placeholder. That flag and the music
 * hooks form a pair of steps, with ShowFullscreenAd pausing and PressPlaceholderButton resuming.
 * The hooks live outside the manager object, in a function-local static that a registered reset
 * empties.
 */
#include "sdk/native/Ads.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace QevNative::Ads {

namespace {
struct MusicControl {
    std::function<void()> pause;
    std::function<void()> resume;
};
// The static flag makes the reset registration happen once, on first use.
MusicControl& Music() {
    static MusicControl music;
    static const bool kept = engine::ProcessState::Register(
        "ad music control", [] { Music() = MusicControl{}; }, engine::ResetOrder::kServices);
    (void)kept;
    return music;
}
} // namespace

std::unique_ptr<VantuAdConfig> VantuAdConfig::FromResource(const std::string& path) {
    if (!engine::Resources::Exists(path))
        return nullptr;
    // A missing resource, a failed load and a failed conversion all give nullptr, so the caller
    // cannot tell them apart.
    auto text = engine::Resources::LoadText(path);
    if (!text)
        return nullptr;
    auto record = engine::Json::Deserialize<VantuAdConfig>(text->text, text->path);
    if (!record)
        return nullptr;
    return std::make_unique<VantuAdConfig>(*record);
}

void BaseAdManager::SetNoAdsState(bool state) {
    engine::Log::Info("Ads: interstitial closed: {}", state);
}

void BaseAdManager::ShowFullscreenAd() {
    isFullScreenAd = true;
    if (Music().pause)
        Music().pause();
}

// Unlike the overload without a callback, this leaves isFullScreenAd and the music alone, so no
// button press is needed afterwards.
void BaseAdManager::ShowFullscreenAd(std::function<void()> callback) {
    if (callback)
        callback();
}

// Reports success before returning, so the caller must be ready for its callback to run inside
// this call.
void BaseAdManager::ShowRewardVideoAd(std::function<void(bool)> callback) {
    if (callback)
        callback(true);
}

void BaseAdManager::OnVideoStart(std::function<void()> action) {
    if (action)
        action();
}

void BaseAdManager::PressPlaceholderButton() {
    // Ignores a press while no placeholder is up, so the music is not resumed without a preceding
    // pause.
    if (!isFullScreenAd)
        return;
    isFullScreenAd = false;
    if (Music().resume)
        Music().resume();
}

void BaseAdManager::SetMusicControl(std::function<void()> pause, std::function<void()> resume) {
    // Replaces both hooks together; an empty one is skipped when its turn comes.
    Music() = MusicControl{std::move(pause), std::move(resume)};
}

} // namespace QevNative::Ads
