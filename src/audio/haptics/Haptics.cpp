/*
 * Keeps the process's one haptics service in a slot made on first use, which Get, Set and the
 * process-state reset share. Get hands out shared ownership, so a caller that holds the pointer
 * keeps its old service after a later Set.
 */
#include "audio/haptics/Haptics.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace QevNative::Vibrations {

const char* HapticTypeName(HapticTypes type) {
    switch (type) {
    case HapticTypes::Selection:
        return "Selection";
    case HapticTypes::Success:
        return "Success";
    case HapticTypes::Warning:
        return "Warning";
    case HapticTypes::Failure:
        return "Failure";
    case HapticTypes::LightImpact:
        return "LightImpact";
    case HapticTypes::MediumImpact:
        return "MediumImpact";
    case HapticTypes::HeavyImpact:
        return "HeavyImpact";
    }
    // Reached by a number cast to the enum that matches none of its values.
    return "Unknown";
}

void DesktopHaptics::Play(HapticTypes type) {
    engine::Log::Debug("Haptics: {} (no vibrator here)", HapticTypeName(type));
}

namespace {
std::shared_ptr<IHaptics>& Slot() {
    static std::shared_ptr<IHaptics> slot = std::make_shared<DesktopHaptics>();
    // Registered once, on the first use of the slot; the reset goes through Slot() to replace what
    // it holds.
    static const bool kept = engine::ProcessState::Register(
        "Haptics", [] { Slot() = std::make_shared<DesktopHaptics>(); }, engine::ResetOrder::kServices);
    (void)kept;
    return slot;
}
} // namespace

std::shared_ptr<IHaptics> Haptics::Get() {
    return Slot();
}

void Haptics::Set(std::shared_ptr<IHaptics> haptics) {
    Slot() = haptics ? std::move(haptics) : std::make_shared<DesktopHaptics>();
}

} // namespace QevNative::Vibrations
