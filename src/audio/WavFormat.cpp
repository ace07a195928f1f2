/*
 * Walks the chunks of a RIFF/WAVE block to work out how many whole sample frames it holds. The
 * little-endian readers check no bounds themselves, so ReadWavFormat makes sure of the room before
 * each call. The walk ends at the first data chunk, which must follow the format chunk because its
 * bytes are divided by the frame size.
 */
#include "audio/WavFormat.h"

#include <cstring>

namespace {

uint32_t ReadU32(const engine::ResourceBytes& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t ReadU16(const engine::ResourceBytes& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

bool HasTag(const engine::ResourceBytes& b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

} // namespace

std::optional<WavFormat> ReadWavFormat(const engine::ResourceBytes& bytes) {
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE"))
        return std::nullopt;
    WavFormat format;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        const size_t available = bytes.size() - body;
        if (HasTag(bytes, at, "fmt ")) {
            // The bits-per-sample field ends at byte 16 of the chunk, so this keeps the three
            // reads below inside the data.
            if (size < 16 || available < 16)
                return std::nullopt;
            format.channels = ReadU16(bytes, body + 2);
            format.sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
            format.bitsPerSample = ReadU16(bytes, body + 14);
            haveFormat = true;
        } else if (HasTag(bytes, at, "data")) {
            if (!haveFormat || format.channels <= 0 || format.sampleRate <= 0 || format.bitsPerSample <= 0 ||
                format.bitsPerSample % 8 != 0)
                return std::nullopt;
            // A cut file keeps what is there; a size that claims more is not believed.
            const size_t dataBytes = size < available ? size : available;
            // The checks above leave at least one channel and 8 bits, so the divisor is never 0.
            // For 16-bit stereo a frame is 4 bytes: 10 data bytes give 2 frames and the partial
            // one is dropped.
            const size_t frameBytes = static_cast<size_t>(format.channels) * (format.bitsPerSample / 8);
            format.frames = static_cast<uint32_t>(dataBytes / frameBytes);
            return format;
        }
        if (size > available)
            return std::nullopt;
        // A size of 5 moves on by 6. The size is known to fit in the data here, so the sum cannot
        // run past it by more than the pad byte.
        at = body + size + (size & 1u); // chunks are padded to an even size
    }
    return std::nullopt;
}
