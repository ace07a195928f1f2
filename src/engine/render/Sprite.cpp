/*
 * Converts a sprite's texel rectangle into the sizes and texture coordinates that drawing needs.
 * The size and coordinate methods go through PixelRect, so an empty rect means the whole texture
 * in each of them.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite Sprite::Whole(TextureId texture, Size2i size, float pixelsPerUnit) {
    Sprite s;
    s.texture = texture;
    s.textureSize = size;
    s.rect = {0, 0, size.w, size.h};
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

TexRect Sprite::PixelRect() const {
    if (!rect.whole())
        return rect;
    return {0, 0, textureSize.w, textureSize.h};
}

Vec2 Sprite::PixelSize() const {
    const TexRect r = PixelRect();
    return {static_cast<float>(r.w), static_cast<float>(r.h)};
}

Vec2 Sprite::WorldSize() const {
    // A zero or negative density falls back to 100, which also keeps the division finite.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return PixelSize() / ppu;
}

Vec2 Sprite::UvAt(Vec2 fraction) const {
    const TexRect r = PixelRect();
    const float tw = textureSize.w > 0 ? static_cast<float>(textureSize.w) : 1.0f;
    const float th = textureSize.h > 0 ? static_cast<float>(textureSize.h) : 1.0f;
    // The rect's bottom edge is its highest texel row (images are stored top-down).
    const float u = (static_cast<float>(r.x) + fraction.x * static_cast<float>(r.w)) / tw;
    // Flips y: with r.y 10, r.h 20 and a texture 100 high, fraction.y 0 gives v 0.3 and 1 gives
    // 0.1.
    const float v = (static_cast<float>(r.y) + (1.0f - fraction.y) * static_cast<float>(r.h)) / th;
    return {u, v};
}

} // namespace engine
