#pragma once
// Value types shared by the draw list, the procedural art helpers and every render backend.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// A texture owned by the render backend. Index 0 means "no texture"; the generation makes a handle of a
// destroyed texture stale, so a backend detects it instead of drawing whatever reused the slot.
struct TextureId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool empty() const { return index == 0; }
    constexpr explicit operator bool() const { return index != 0; }
    constexpr bool operator==(const TextureId&) const = default;
};

// Integer pixel rectangle inside a texture or image: origin top-left, y down (the way images are stored).
// A rectangle with zero width or height means "the whole texture".
struct TexRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool whole() const { return w <= 0 || h <= 0; }
    constexpr bool operator==(const TexRect&) const = default;
};

struct Size2i {
    int w = 0, h = 0;
    constexpr bool operator==(const Size2i&) const = default;
};

// Where a draw item's coordinates live. Screen: canvas pixels, origin bottom-left, y up (the same pixels as
// the pointer position). World: world units, mapped to canvas pixels by the draw list's world view.
enum class DrawSpace : uint8_t { Screen, World };

// Items are drawn by layer, then order, then submission order. UI canvases use large layers (their sort
// order plus kUiLayerBase) so they overlay the world's sorting layers.
struct SortKey {
    int32_t layer = 0;
    int32_t order = 0;
    constexpr bool operator==(const SortKey&) const = default;
};
constexpr int32_t kUiLayerBase = 1 << 20;

// World to canvas pixels: canvas = world * scale + offset. An orthographic camera gives
// scale = canvasHeight / (2 * size) and offset = canvasCentre - cameraPosition * scale.
struct WorldView {
    float scale = 1.0f;
    Vec2 offset{};
    constexpr Vec2 Apply(Vec2 world) const {
        return {world.x * scale + offset.x, world.y * scale + offset.y};
    }
    constexpr Vec2 Inverse(Vec2 canvas) const {
        return {(canvas.x - offset.x) / scale, (canvas.y - offset.y) / scale};
    }
};

enum class FontFamily : uint8_t { Latin, Cjk };
// Which regional form Chinese characters take (the same code points are drawn differently in simplified
// and traditional Chinese, Japanese and Korean).
enum class CjkVariant : uint8_t { SC, TC, JP, KR };
enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

// How a text is laid out; everything that changes the glyph picture (the colour does not).
struct TextStyle {
    FontFamily family = FontFamily::Latin;
    float pixelSize = 32.0f;
    TextAlign align = TextAlign::Left;
    bool wrap = false;         // break lines at the box width
    float lineSpacing = 1.0f;  // multiplier of the font's line height
    float outlineWidth = 0.0f; // pixels around every glyph, drawn in the run's outline colour
    bool bold = false;
    bool italic = false;
    CjkVariant cjk = CjkVariant::SC;
    constexpr bool operator==(const TextStyle&) const = default;
};

// What fills the bars around the canvas when the output's shape differs from the canvas's (black
// without a texture): the picture covers the whole output, keeping its aspect, multiplied by `tint`.
struct Backdrop {
    TextureId texture;
    TexRect source; // texels used; empty = the whole texture
    Color tint = Color::White();
};

} // namespace engine
