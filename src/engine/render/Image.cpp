/*
 * Stores pictures as packed RGBA bytes and converts to and from float colours at each pixel
 * access. Reads outside the image give a clear colour and writes there do nothing, so drawing code
 * may run over the edges.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

uint8_t ToByte(float v) {
    // Clamps before scaling, then rounds to nearest: 0.5 gives 127.5, stored as 128.
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

} // namespace

Image::Image(int width, int height, Color fill) {
    if (width <= 0 || height <= 0)
        return;
    width_ = width;
    height_ = height;
    // The cast comes first so the product is computed in size_t, not int.
    pixels_.resize(static_cast<std::size_t>(width) * height * 4);
    Fill(fill);
}

Image Image::FromRGBA(int width, int height, std::span<const uint8_t> rgba) {
    Image image;
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Warn("Image: {}x{} needs {} bytes, got {}", width, height,
                  static_cast<long long>(width) * height * 4, rgba.size());
        return image;
    }
    image.width_ = width;
    image.height_ = height;
    image.pixels_.assign(rgba.begin(), rgba.end());
    return image;
}

Color Image::GetPixel(int x, int y) const {
    if (!Contains(x, y))
        return Color::Clear();
    // Row by row, four bytes a pixel: (3, 2) in an image 10 wide starts at byte 92.
    const uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

void Image::SetPixel(int x, int y, Color c) {
    if (!Contains(x, y))
        return;
    uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Image::BlendPixel(int x, int y, Color c, float coverage) {
    if (!Contains(x, y))
        return;
    const float sa = Clamp01(c.a * coverage);
    if (sa <= 0)
        return;
    const Color d = GetPixel(x, y);
    const float outA = sa + d.a * (1 - sa);
    if (outA <= 0)
        return;
    // Dividing by outA returns to straight alpha, so over a clear pixel the colour stays that of
    // `c` instead of darkening.
    const auto mix = [&](float s, float dc) { return (s * sa + dc * d.a * (1 - sa)) / outA; };
    SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA});
}

void Image::Fill(Color c) {
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        std::copy(px, px + 4, &pixels_[i]);
}

} // namespace engine
