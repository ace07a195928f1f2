/*
 * Converts bytes to Base64 text and back. Encode maps three bytes at a time to four characters
 * through the alphabet; Decode uses the reverse table, built from that alphabet at compile time,
 * and collects six bits per character until a byte is full.
 */
#include "engine/core/Base64.h"

#include <array>

namespace engine::Base64 {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotInAlphabet = -1;

constexpr std::array<int8_t, 256> MakeValues() {
    std::array<int8_t, 256> values{};
    values.fill(kNotInAlphabet);
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return values;
}

constexpr std::array<int8_t, 256> kValues = MakeValues();

} // namespace

std::string Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            out += kAlphabet[(v >> shift) & 0x3F];
    }
    // One or two bytes remain and are filled up with zero bits: the single byte 0x41 gives the
    // values 16 and 16, so "QQ==".
    const size_t rest = bytes.size() - i;
    if (rest == 0)
        return out;
    uint32_t v = uint32_t{bytes[i]} << 16;
    if (rest == 2)
        v |= uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[(v >> 18) & 0x3F];
    out += kAlphabet[(v >> 12) & 0x3F];
    out += rest == 2 ? kAlphabet[(v >> 6) & 0x3F] : '=';
    out += '=';
    return out;
}

std::optional<std::vector<uint8_t>> Decode(std::string_view text) {
    // Padding only closes the last group: at most two, and the text then fills whole groups.
    size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=')
        ++pad;
    if (pad > 0 && text.size() % 4 != 0)
        return std::nullopt;
    const std::string_view body = text.substr(0, text.size() - pad);
    // A single leftover character carries six bits, too few for a byte.
    if (body.size() % 4 == 1)
        return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(body.size() * 3 / 4);
    uint32_t bits = 0;
    int held = 0;
    for (char c : body) {
        const int8_t v = kValues[static_cast<unsigned char>(c)];
        if (v == kNotInAlphabet)
            return std::nullopt;
        // Old bits may run off the top: at most 12 are pending at any time.
        bits = (bits << 6) | static_cast<uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<uint8_t>((bits >> held) & 0xFF));
        }
    }
    // The bits past the last whole byte of a short group are zero in any encoding of these bytes.
    if ((bits & ((1u << held) - 1)) != 0)
        return std::nullopt;
    return out;
}

} // namespace engine::Base64
