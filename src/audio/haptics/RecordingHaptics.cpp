/*
 * Appends haptic requests to an in-memory list instead of vibrating.
 */
#include "audio/haptics/RecordingHaptics.h"

#include "engine/time/Time.h"

namespace QevNative::Vibrations {

void RecordingHaptics::Play(HapticTypes type) {
    // Repeats within one frame stay separate, in call order.
    pulses.push_back({type, engine::Time::time(), engine::Time::frameCount()});
}

} // namespace QevNative::Vibrations
