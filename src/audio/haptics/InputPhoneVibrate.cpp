/*
 * Compares each frame's sideways acceleration with the last one and runs the configured actions on
 * a sharp rise.
 */
#include "audio/haptics/InputPhoneVibrate.h"

#include "engine/render/Device.h"

namespace QevNative::Vibrations {

void InputPhoneVibrate::Update() {
    const float x = engine::Device::Get().Acceleration().x;
    if (x - lastX_ > distance) {
        for (const auto& action : OnPhoneVibrate) {
            if (action)
                action();
        }
    }
    // Stored whether or not the actions ran, so a slow rise over several frames does not add up.
    lastX_ = x;
}

} // namespace QevNative::Vibrations
