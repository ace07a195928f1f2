/*
 * Holds the one device that takes the domestic layer's outward requests, and implements the
 * desktop device, which turns a request into a log line and an optional on-screen text.
 */
#include "sdk/domestic/DomesticDevice.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace QevNative {

namespace {
std::shared_ptr<IDomesticDevice>& Slot() {
    static std::shared_ptr<IDomesticDevice> slot;
    // The static makes the registration happen once, however often Slot() is called; after the
    // reset the slot is empty and the next Get builds a new desktop device.
    static const bool kept = engine::ProcessState::Register(
        "DomesticDevice", [] { Slot().reset(); }, engine::ResetOrder::kServices);
    (void)kept;
    return slot;
}
} // namespace

IDomesticDevice& DomesticDevice::Get() {
    if (!Slot())
        Slot() = std::make_shared<DesktopDomesticDevice>();
    return *Slot();
}

void DomesticDevice::Set(std::shared_ptr<IDomesticDevice> device) {
    // A null device empties the slot, so the next Get falls back to a desktop one.
    Slot() = std::move(device);
}

void DesktopDomesticDevice::Tell(const char* key, const std::string& value, const std::string& line) {
    engine::Log::Info("domestic device (desktop, nothing sent): {}", line);
    // Calling an empty std::function throws, so without show the request is only logged.
    if (show)
        show(key, value);
}

void DesktopDomesticDevice::Share(const std::string& url, int type) {
    if (type == 1)
        Tell("rb_would_share_friends", url, "share to WeChat friends: " + url);
    else
        Tell("rb_would_share_moments", url, "share to WeChat moments: " + url);
}
void DesktopDomesticDevice::InstallApp(const std::string& appName) {
    Tell("rb_would_install", appName, "install the app " + appName);
}
void DesktopDomesticDevice::OpenApp(const std::string& appName) {
    Tell("rb_would_open_app", appName, "open the app " + appName);
}
void DesktopDomesticDevice::RequestCalendar() {
    Tell("rb_would_ask_calendar", "", "ask for the calendar permission");
}
void DesktopDomesticDevice::OpenUrl(const std::string& url) {
    Tell("rb_would_open_url", url, "open " + url);
}

} // namespace QevNative
