#pragma once
// The platform's device with another language in front of the ones the system prefers (--lang): every
// other service goes to the platform's device unchanged.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Device.h"

namespace bubblebay {

class LanguageDevice final : public engine::IDevice {
public:
    // `inner` must outlive this device.
    LanguageDevice(engine::IDevice& inner, std::string language)
        : inner_(inner), language_(std::move(language)) {}

    std::string GetClipboardText() override { return inner_.GetClipboardText(); }
    bool SetClipboardText(std::string_view text) override { return inner_.SetClipboardText(text); }
    bool OpenURL(std::string_view url) override { return inner_.OpenURL(url); }
    std::vector<std::string> PreferredLocales() override;
    std::string ModelName() override { return inner_.ModelName(); }
    bool IsMobile() override { return inner_.IsMobile(); }
    engine::Vec3 Acceleration() override { return inner_.Acceleration(); }
    void KeepScreenOn(bool on) override { inner_.KeepScreenOn(on); }
    void RequestQuit() override { inner_.RequestQuit(); }

private:
    engine::IDevice& inner_;
    std::string language_;
};

} // namespace bubblebay
