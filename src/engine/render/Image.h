#pragma once
// An RGBA image in memory (8 bits per channel, straight alpha, rows top to bottom): what procedural art
// is drawn into at start-up before it becomes a texture, and what screenshots are read back as.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());
    // Copies `rgba` (width * height * 4 bytes); a size mismatch gives an empty image.
    static Image FromRGBA(int width, int height, std::span<const uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    int pitch() const { return width_ * 4; }
    std::span<const uint8_t> pixels() const { return pixels_; }
    std::span<uint8_t> pixels() { return pixels_; }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Outside the image: transparent.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Source-over blend of `c` with its alpha scaled by `coverage` (0..1).
    void BlendPixel(int x, int y, Color c, float coverage = 1.0f);
    void Fill(Color c);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace engine
