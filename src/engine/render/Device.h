#pragma once
// The device services the game asks for (clipboard, opening a web page, language, model, screen sleep,
// quit). The window backend installs an SDL implementation; tests and headless runs use MemoryDevice,
// which records what was asked and never touches the desktop.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class IDevice {
public:
    virtual ~IDevice() = default;
    virtual std::string GetClipboardText() = 0;
    virtual bool SetClipboardText(std::string_view text) = 0;
    // Only web and mail addresses are opened (see IsOpenableUrl); anything else is refused and logged.
    virtual bool OpenURL(std::string_view url) = 0;
    // Preferred languages, most wanted first, as "language" or "language-COUNTRY" ("fr-FR", "zh-TW").
    virtual std::vector<std::string> PreferredLocales() = 0;
    virtual std::string ModelName() = 0;
    virtual bool IsMobile() = 0;
    virtual Vec3 Acceleration() = 0;
    virtual void KeepScreenOn(bool on) = 0;
    virtual void RequestQuit() = 0;
};

// Accepts "http://", "https://" and "mailto:" addresses without control characters or spaces, so a
// text from outside cannot make the desktop run a file or a command.
bool IsOpenableUrl(std::string_view url);

class MemoryDevice : public IDevice {
public:
    std::string GetClipboardText() override { return clipboard; }
    bool SetClipboardText(std::string_view text) override;
    bool OpenURL(std::string_view url) override;
    std::vector<std::string> PreferredLocales() override { return locales; }
    std::string ModelName() override { return model; }
    bool IsMobile() override { return mobile; }
    Vec3 Acceleration() override { return acceleration; }
    void KeepScreenOn(bool on) override { screenKeptOn = on; }
    void RequestQuit() override { ++quitRequests; }

    std::string clipboard;
    std::vector<std::string> openedUrls; // accepted calls, in order
    std::vector<std::string> locales{"en"};
    std::string model = "Linux";
    bool mobile = false;
    Vec3 acceleration{};
    bool screenKeptOn = false;
    int quitRequests = 0;
};

// The process's device. Starts as a MemoryDevice; the platform replaces it at start-up.
class Device {
public:
    static IDevice& Get();
    static void Set(std::shared_ptr<IDevice> device); // null puts a fresh MemoryDevice back
};

} // namespace engine
