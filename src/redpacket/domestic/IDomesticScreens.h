#pragma once
// What the domestic red-packet controller asks of the screens: the relogin alert, the device-risk
// notice, the download reward and the advert-loading overlay, and pictures made from encoded bytes (the
// service's app icons). The window manager's screens implement it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Sprite.h"

class IDomesticScreens {
public:
    virtual ~IDomesticScreens() = default;
    virtual void OpenReloginAlert(const std::string& msg) = 0;
    virtual void OpenIllegalDeviceTips() = 0;
    virtual void OpenDownloadReward() = 0;
    virtual void SetAdLoading(bool open) = 0;
    // A sprite of the whole picture with its pivot at the centre; nothing (and one log line) when the
    // bytes are no picture or nothing draws here.
    virtual std::optional<engine::Sprite> MakePicture(std::span<const uint8_t> /*encoded*/) { return std::nullopt; }
};
