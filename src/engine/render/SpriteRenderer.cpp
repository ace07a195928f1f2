/*
 * Turns a sprite and its node's plane frame into one textured quad. Submit draws that quad and
 * bounds measures it, so the two agree on pivot, flips and rotation.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Tessellate.h"
#include "engine/scene/Node.h"

namespace engine {

Quad SpriteRenderer::MakeQuad() const {
    const PlaneFrame f = PlaneFrameOf(*node());
    Quad q;
    q.texture = sprite.texture;
    q.source = sprite.rect;
    q.position = f.origin;
    q.size = sprite.WorldSize();
    q.pivot = sprite.pivot;
    q.rotation = f.rotation;
    // Flips are folded into the scale's sign, so a flip on a mirrored axis cancels out and the
    // picture turns over about its pivot.
    q.scale = {f.scale.x * (flipX ? -1.0f : 1.0f), f.scale.y * (flipY ? -1.0f : 1.0f)};
    q.tint = color;
    return q;
}

void SpriteRenderer::Submit(DrawList& list) {
    if (!sprite.valid() || color.a <= 0)
        return;
    list.AddQuad(MakeQuad(), sortKey(), DrawSpace::World);
}

Rect SpriteRenderer::bounds() const {
    if (!sprite.valid() || !node())
        return {};
    const Quad q = MakeQuad();
    const Vec2 size{q.size.x * q.scale.x, q.size.y * q.scale.y};
    // Offset from the pivot to the corner at fraction (0,0). For size 2 by 1 and a centre pivot it
    // is (-1, -0.5); flipping x makes it (1, -0.5), and the min/max below still finds the same
    // box.
    const Vec2 lo{-q.pivot.x * size.x, -q.pivot.y * size.y};
    const Vec2 corners[4] = {lo, {lo.x + size.x, lo.y}, {lo.x, lo.y + size.y}, lo + size};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : corners) {
        const Vec2 p = Tessellate::Rotate(q.position + c, q.position, q.rotation);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
