#pragma once
// The kinds of haptic feedback the platform offers.
namespace QevNative::Vibrations {

enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6
};

const char* HapticTypeName(HapticTypes type);

} // namespace QevNative::Vibrations
