#pragma once
// Fast pixel paths for software targets: rectangles of premultiplied ARGB8888 pixels blended (or copied,
// when opaque) onto a 32-bit XRGB/ARGB surface, scaled (nearest or bilinear) and tinted. SDL's own
// software blitters are several times slower for the board's many alpha-blended sprites.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine::sdl::soft {

struct Target {
    uint32_t* pixels = nullptr;
    int pitch = 0; // in pixels
    int width = 0, height = 0;
};

// Pixels that may be written: x0 <= x < x1, y0 <= y < y1.
struct Clip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Source {
    const uint32_t* pixels = nullptr; // premultiplied ARGB8888
    int pitch = 0;                    // in pixels
    int width = 0, height = 0;
    bool opaque = false; // every alpha is 255
};

struct SourceRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Converts straight-alpha ARGB8888 to premultiplied; returns whether every pixel is opaque.
bool Premultiply(std::span<const uint32_t> argb, std::vector<uint32_t>& out);

// Back from premultiplied to straight alpha (what SDL's textures take); colours under a low alpha come
// back as near as 8 bits keep them, fully transparent pixels as transparent black.
void Unpremultiply(std::span<const uint32_t> premultiplied, std::vector<uint32_t>& out);

// Half-size copy (2x2 box filter, odd edges repeated) of premultiplied pixels, for sprites drawn at half
// size or less: smoother than skipping every other texel, and copied without gathering.
std::vector<uint32_t> HalfSize(const uint32_t* pixels, int width, int height, int& halfWidth,
                               int& halfHeight);

// How a scaled picture is sampled: the nearest texel (drawn smaller, some texels are skipped, which makes
// edges jagged; drawn larger, they repeat as blocks), or between the texels around the pixel centre
// (bilinear), which keeps edges smooth. SmoothSmaller filters only what is drawn smaller: stretched
// panels, whose texels repeat harmlessly, stay cheap.
enum class Filter : uint8_t { Nearest, SmoothSmaller, Smooth };

// Draws `src` of `source` into the output rectangle (x, y, w, h), y down, pixel centres sampled.
// Along an axis within a pixel of the source's size it is drawn texel for texel (the fastest and
// sharpest way); other sizes are sampled by `filter`. Returns the number of pixels written.
int64_t Blit(const Target& target, const Clip& clip, const Source& source, SourceRect src, float x, float y,
             float w, float h, Color tint, Filter filter = Filter::Nearest);

// Draws `src` of `source` mapped onto any parallelogram (turned or mirrored pictures): `topLeft` is where
// the source rectangle's top-left corner lands, `right` and `down` the output vectors along its top and
// left edges. Pixel centres are sampled (nearest). Returns the number of pixels written.
int64_t BlitTransformed(const Target& target, const Clip& clip, const Source& source, SourceRect src,
                        Vec2 topLeft, Vec2 right, Vec2 down, Color tint);

// Blends a plain colour over the rectangle.
int64_t Fill(const Target& target, const Clip& clip, float x, float y, float w, float h, Color color);

// Overwrites the rectangle with an opaque colour (clears).
void Clear(const Target& target, const Clip& clip, Color color);

} // namespace engine::sdl::soft
