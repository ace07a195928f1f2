#pragma once
// Haptics for tests and headless runs: notes each pulse with the game time it was asked at.
#include "audio/haptics/Haptics.h"

#include <cstdint>
#include <vector>

namespace QevNative::Vibrations {

class RecordingHaptics final : public IHaptics {
public:
    struct Pulse {
        HapticTypes type;
        double time; // engine game time
        int64_t frame;
    };

    void Prepare() override { ++prepared; }
    void Play(HapticTypes type) override;
    void Release() override { ++released; }

    std::vector<Pulse> pulses;
    int prepared = 0;
    int released = 0;
};

} // namespace QevNative::Vibrations
