/*
 * Turns an app's name into a small picture and wraps it as a PNG in Base64 text. A hash of the
 * name picks the colours, so the same name and size give the same bytes again. PaintAppIcon lays
 * the shapes over each other pixel by pixel, using distances to their edges for smooth borders.
 * EncodeStoredPng then adds the row filter bytes, the zlib wrapping and the PNG chunks without
 * compressing.
 */
#include "platform/sdk/StandInIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Base64.h"

namespace engine::standin {

namespace {

struct Rgb {
    float r, g, b;
};

// Tile and ball colours, picked by the name so that every app keeps its own look.
constexpr std::array<Rgb, 6> kTiles{{{0.16f, 0.47f, 0.85f},
                                     {0.91f, 0.36f, 0.27f},
                                     {0.20f, 0.66f, 0.42f},
                                     {0.56f, 0.33f, 0.80f},
                                     {0.97f, 0.62f, 0.16f},
                                     {0.10f, 0.62f, 0.68f}}};
constexpr std::array<Rgb, 5> kBalls{{{0.98f, 0.85f, 0.20f},
                                     {0.95f, 0.30f, 0.45f},
                                     {0.35f, 0.85f, 0.95f},
                                     {0.55f, 0.90f, 0.35f},
                                     {1.00f, 0.55f, 0.25f}}};

uint32_t NameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    // Bytes are read as unsigned so that names outside ASCII hash alike whether char is signed or
    // not. An empty name gives the starting value and so still gets colours.
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h;
}

// Coverage of a pixel by a shape whose signed distance (negative inside) at the pixel's centre is `d`.
float Coverage(float d) {
    // Softens edges over one pixel: an edge through the centre gives 0.5, half a pixel inside
    // gives 1 and half a pixel outside gives 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// x and y are measured from the square's centre. With half 10 and radius 4, the point (10, 0)
// gives qx 4 and qy -6, so 4 + 0 - 4 = 0, on the edge; the centre gives 0 - 6 - 4 = -10.
float RoundedSquareDistance(float x, float y, float half, float radius) {
    const float qx = std::abs(x) - (half - radius);
    const float qy = std::abs(y) - (half - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Source-over of a straight-alpha colour onto one pixel.
void Blend(uint8_t* px, Rgb c, float alpha) {
    // Also keeps outA above zero; a clear pixel under a zero alpha would divide by zero below.
    if (alpha <= 0)
        return;
    const float dstA = px[3] / 255.0f;
    const float outA = alpha + dstA * (1 - alpha);
    auto mix = [&](int i, float src) {
        const float dst = px[i] / 255.0f;
        const float v = (src * alpha + dst * dstA * (1 - alpha)) / outA;
        px[i] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    mix(0, c.r);
    mix(1, c.g);
    mix(2, c.b);
    px[3] = static_cast<uint8_t>(std::lround(outA * 255));
}

Rgb Lighter(Rgb c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t};
}

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    // The type goes in without its closing null byte. The checksum covers type and data but not
    // the length, so start is taken after the length.
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = start; i < out.size(); ++i)
        crc = CrcTable()[(crc ^ out[i]) & 0xFF] ^ (crc >> 8);
    PutBig32(out, crc ^ 0xFFFFFFFFu);
}

// A zlib stream of stored blocks (at most 65 535 bytes each) with its Adler-32 check.
std::vector<uint8_t> StoredZlib(std::span<const uint8_t> raw) {
    constexpr size_t kBlock = 65535;
    std::vector<uint8_t> out{0x78, 0x01};
    size_t at = 0;
    // Runs once even for empty input, since a deflate stream needs a final block. 100000 bytes
    // become blocks of 65535 and 34465, the second marked last.
    do {
        const size_t n = std::min(kBlock, raw.size() - at);
        const bool last = at + n == raw.size();
        out.push_back(last ? 1 : 0);
        // A stored block gives its length low byte first and then the length's complement: 5 is
        // written as 05 00 FA FF.
        out.push_back(static_cast<uint8_t>(n & 0xFF));
        out.push_back(static_cast<uint8_t>(n >> 8));
        out.push_back(static_cast<uint8_t>(~n & 0xFF));
        out.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Reducing after each byte keeps the sums within 32 bits. A single byte of 97 gives a = 98 and
    // b = 98.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, (b << 16) | a);
    return out;
}

} // namespace

std::vector<uint8_t> PaintAppIcon(std::string_view appName, int size) {
    if (size < 1)
        return {};
    const auto s = static_cast<size_t>(size);
    std::vector<uint8_t> px(s * s * 4, 0);
    const uint32_t h = NameHash(appName);
    const Rgb tile = kTiles[h % kTiles.size()];
    // Dividing first uses the hash differently for the ball: a hash of 100 gives tile 100 % 6 = 4
    // and ball 14 % 5 = 4.
    const Rgb ball = kBalls[(h / 7) % kBalls.size()];
    const float n = static_cast<float>(size);
    const float half = n * 0.47f;
    const float ballR = n * 0.27f;
    const float ringW = n * 0.035f;
    const float ballX = n * 0.5f, ballY = n * 0.54f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * s + static_cast<size_t>(x)) * 4];
            const float cx = x + 0.5f, cy = y + 0.5f;
            // The tile, lighter at the top.
            const float tileCover = Coverage(RoundedSquareDistance(cx - n / 2, cy - n / 2, half, n * 0.2f));
            Blend(p, Lighter(tile, 0.35f * (1 - cy / n)), tileCover);
            // The ball with a white ring and a shine at its upper left.
            const float d = std::hypot(cx - ballX, cy - ballY);
            // The ring is a larger white disc that the ball, drawn next, covers except for its
            // rim; the other order would hide the ball.
            Blend(p, {1, 1, 1}, Coverage(d - ballR - ringW) * tileCover);
            Blend(p, Lighter(ball, 0.25f * (1 - (cy - ballY + ballR) / (2 * ballR))), Coverage(d - ballR));
            const float shine = std::hypot(cx - (ballX - ballR * 0.38f), cy - (ballY - ballR * 0.4f));
            Blend(p, {1, 1, 1}, 0.8f * Coverage(shine - ballR * 0.22f));
        }
    }
    return px;
}

std::vector<uint8_t> EncodeStoredPng(int width, int height, std::span<const uint8_t> rgba) {
    if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return {};
    const size_t row = static_cast<size_t>(width) * 4;
    // Each row is led by one filter byte, so a 2 x 2 image gives 2 * (1 + 8) = 18 bytes.
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * static_cast<size_t>(height));
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        raw.push_back(0); // no filter
        raw.insert(raw.end(), rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                   rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
    }
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(width));
    PutBig32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter choice, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", StoredZlib(raw));
    Chunk(png, "IEND", {});
    return png;
}

std::string AppIconBase64(std::string_view appName, int size) {
    if (size < 1)
        return {};
    return Base64::Encode(EncodeStoredPng(size, size, PaintAppIcon(appName, size)));
}

} // namespace engine::standin
