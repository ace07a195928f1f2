#pragma once
// The platform's haptic feedback service. A phone backend drives the vibrator; the desktop has none, so
// its service only notes each pulse at debug level. Tests and headless runs install a RecordingHaptics.
#include "audio/haptics/HapticTypes.h"

#include <memory>

namespace QevNative::Vibrations {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Prepare() {}
    virtual void Play(HapticTypes type) = 0;
    virtual void Release() {}
};

// Desktop: no vibrator.
class DesktopHaptics final : public IHaptics {
public:
    void Play(HapticTypes type) override;
};

// The process's haptics service: DesktopHaptics until the platform installs another.
class Haptics {
public:
    static std::shared_ptr<IHaptics> Get();
    static void Set(std::shared_ptr<IHaptics> haptics); // null puts the desktop service back
};

} // namespace QevNative::Vibrations
