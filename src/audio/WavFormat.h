#pragma once
// Reads the format block of a RIFF/WAVE file (PCM or float), so that a device without a decoder still
// knows how long a clip lasts. The bytes come from the assets folder: every size is checked against the
// data really there.
#include "engine/resources/Resources.h"

#include <cstdint>
#include <optional>

struct WavFormat {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    uint32_t frames = 0; // samples per channel actually present

    float Seconds() const { return sampleRate > 0 ? static_cast<float>(frames) / sampleRate : 0.0f; }
};

// Empty when the bytes are not a WAVE file with a usable "fmt " and "data" chunk.
std::optional<WavFormat> ReadWavFormat(const engine::ResourceBytes& bytes);
