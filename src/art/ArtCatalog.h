#pragma once
// The list of every game picture: its stable name, its size at full detail, whether it lives in the
// world (balls, launcher, particles: sized by the cell) or on the UI canvas, its pivot, its 9-slice
// border and the function that paints it. GameArt paints and registers from this list.
#include <functional>
#include <span>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"

namespace Art {

struct ArtSettings {
    // Texels per canvas pixel of the 1080x1920 design canvas: 1 paints at full detail, 0.5 paints for the
    // default 540x960 window. Every picture is painted at this size only.
    float scale = 1.0f;
    // Texels of the world pictures (balls, launcher, particles) per design texel; 0: `scale`. A ball is
    // drawn 88 canvas pixels wide from 100 design texels, so 0.88 * scale paints it at the size drawn.
    float worldScale = 0.0f;
    // Each plain colour also carries its own symbol (heart, diamond, leaf, drop, star) so the colours can
    // be told apart without seeing colour.
    bool colorBlindSymbols = true;
};

enum class PictureSpace : uint8_t { World, Ui };

struct PictureSpec {
    std::string_view name;
    engine::Size2i designSize; // texels at scale 1
    PictureSpace space = PictureSpace::Ui;
    engine::Vec2 pivot{0.5f, 0.5f}; // fraction of the picture, (0, 0) = bottom-left
    std::function<void(engine::Image&, const ArtSettings&)> paint;
    // Null for pictures that are not sliced.
    std::function<engine::SpriteBorder(const engine::Image&)> border;
};

// Every picture, in contact-sheet order. Built once; never changes.
std::span<const PictureSpec> Catalog();
// Null for an unknown name.
const PictureSpec* FindPicture(std::string_view name);

// Design texels of one ball (one cell, 0.88 world units wide) at scale 1.
constexpr int kBallDesignTexels = 100;
constexpr float kCellWorldUnits = 0.88f;

// Texel size of a picture at a scale: never below one texel.
engine::Size2i ScaledSize(engine::Size2i design, float scale);

} // namespace Art
