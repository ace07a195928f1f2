/*
 * Keeps one process-wide device and decides which addresses may be opened. Get and Set both go
 * through Slot, which builds a MemoryDevice on first use, so Get works before a backend is
 * installed.
 */
#include "engine/render/Device.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {

std::shared_ptr<IDevice>& Slot() {
    static std::shared_ptr<IDevice> device = std::make_shared<MemoryDevice>();
    // A static initialiser, so the reset hook is registered once, on the first use of the slot.
    static const bool kept = ProcessState::Register(
        "engine::Device", [] { Device::Set(nullptr); }, ResetOrder::kEngine);
    (void)kept;
    return device;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool IsOpenableUrl(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWith(url, "https://"))
        rest = 8;
    else if (StartsWith(url, "http://"))
        rest = 7;
    else if (StartsWith(url, "mailto:"))
        rest = 7;
    else
        return false;
    if (url.size() == rest)
        return false;
    for (char c : url) {
        // Unsigned, so UTF-8 bytes from 0x80 up don't turn negative and fail the test below.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

bool MemoryDevice::SetClipboardText(std::string_view text) {
    clipboard.assign(text);
    return true;
}

bool MemoryDevice::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warn("Device: refused to open an address that is not a web or mail address ({} chars)",
                  url.size());
        return false;
    }
    openedUrls.emplace_back(url);
    return true;
}

IDevice& Device::Get() {
    return *Slot();
}

void Device::Set(std::shared_ptr<IDevice> device) {
    // A reference from an earlier Get dangles once the old device's last owner is gone.
    Slot() = device ? std::move(device) : std::make_shared<MemoryDevice>();
}

} // namespace engine
