#pragma once
// Where the domestic layer's requests leave the game: shares to WeChat, app installs and launches,
// the calendar permission and web addresses. On the desktop nothing leaves: each request is logged and
// shown to the player as what would happen. Tests install their own recording device.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QevNative {

class IDomesticDevice {
public:
    virtual ~IDomesticDevice() = default;
    virtual void Share(const std::string& url, int type) = 0; // type 1: friends, 0: moments
    virtual void InstallApp(const std::string& appName) = 0;
    virtual void OpenApp(const std::string& appName) = 0;
    virtual void RequestCalendar() = 0;
    virtual void OpenUrl(const std::string& url) = 0;
};

// Logs each request and hands `show` the text key saying what would happen, with its one value (the
// game shows it as a floating message in the player's language).
class DesktopDomesticDevice : public IDomesticDevice {
public:
    std::function<void(const std::string& key, const std::string& value)> show;
    void Share(const std::string& url, int type) override;
    void InstallApp(const std::string& appName) override;
    void OpenApp(const std::string& appName) override;
    void RequestCalendar() override;
    void OpenUrl(const std::string& url) override;

private:
    void Tell(const char* key, const std::string& value, const std::string& line);
};

// Keeps every request as a line ("share:URL|1", "install:NAME", "open:NAME", "calendar", "url:URL").
class RecordingDomesticDevice : public IDomesticDevice {
public:
    std::vector<std::string> requests;
    void Share(const std::string& url, int type) override {
        requests.push_back("share:" + url + "|" + std::to_string(type));
    }
    void InstallApp(const std::string& appName) override { requests.push_back("install:" + appName); }
    void OpenApp(const std::string& appName) override { requests.push_back("open:" + appName); }
    void RequestCalendar() override { requests.push_back("calendar"); }
    void OpenUrl(const std::string& url) override { requests.push_back("url:" + url); }
};

struct DomesticDevice {
    // The device in use (a desktop one until Set).
    static IDomesticDevice& Get();
    static void Set(std::shared_ptr<IDomesticDevice> device);
};

} // namespace QevNative
