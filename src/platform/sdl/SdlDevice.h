#pragma once
// Device services on the desktop through SDL: system clipboard, the browser for web pages, the user's
// preferred languages, screen saver control and quit. Open-URL can run in record-only mode for tests.
#include <string>
#include <vector>

#include "engine/render/Device.h"

namespace engine::sdl {

class SdlDevice : public IDevice {
public:
    explicit SdlDevice(bool recordUrlsOnly = false) : recordOnly_(recordUrlsOnly) {}

    std::string GetClipboardText() override;
    bool SetClipboardText(std::string_view text) override;
    bool OpenURL(std::string_view url) override;
    std::vector<std::string> PreferredLocales() override;
    std::string ModelName() override;
    bool IsMobile() override;
    Vec3 Acceleration() override { return {}; } // desktops have no accelerometer
    void KeepScreenOn(bool on) override;
    void RequestQuit() override;

    // Accepted open-URL calls, in order (also those actually opened).
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    bool recordOnly_;
    std::vector<std::string> openedUrls_;
    std::string model_;
};

// "fr-FR", "zh-TW", "en": SDL's locale list in the form the device interface promises.
std::vector<std::string> SdlPreferredLocales();

} // namespace engine::sdl
