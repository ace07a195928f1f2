#pragma once
// A picture cut out of a texture: which texels, how many of them make one world unit, where its pivot is,
// and the borders a sliced (9-patch) image keeps unstretched.
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// Border widths in texels: left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    TextureId texture;
    Size2i textureSize; // texels of the whole texture (for texture coordinates)
    TexRect rect;       // texels used; origin top-left, y down. Empty: the whole texture
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f}; // fraction of the rect, (0,0) = bottom-left
    SpriteBorder border;

    // The whole texture, centre pivot.
    static Sprite Whole(TextureId texture, Size2i size, float pixelsPerUnit = 100.0f);

    bool valid() const { return !texture.empty(); }
    // The texels used, the whole texture when the rect is empty.
    TexRect PixelRect() const;
    // Width and height in texels.
    Vec2 PixelSize() const;
    // Width and height in world units.
    Vec2 WorldSize() const;
    // Texture coordinate (0..1, v down) of a point given as a fraction of the rect (0..1, y up).
    Vec2 UvAt(Vec2 fraction) const;
    bool operator==(const Sprite&) const = default;
};

} // namespace engine
