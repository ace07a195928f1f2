/*
 * Turns an image's settings into coloured, textured triangles. Submit works out the final colour,
 * has BuildMesh fill `scratch_` in local space, moves those vertices through the node's transform
 * and passes them to the draw list. BuildMesh clears the mesh and picks a builder by type; the
 * builders only append. Most vertices come from At, which uses one fraction of the rectangle for
 * both position and texture, so a partly filled image is cut off rather than squeezed.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// The point where a ray from the centre of the square [-1, 1]^2 at `degrees` leaves it.
Vec2 SquareEdge(float degrees) {
    const float r = degrees * kDeg2Rad;
    const Vec2 d{std::cos(r), std::sin(r)};
    // Dividing by the larger component pushes the point out to the square: 45 degrees gives
    // (0.707, 0.707) / 0.707 = (1, 1). The larger one is at least about 0.707, so this never
    // divides by zero.
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    return d / m;
}

} // namespace

void UiMesh::AddQuad(const Vertex& ll, const Vertex& ul, const Vertex& ur, const Vertex& lr) {
    // Indices are offset by the vertices already present, so a second quad uses 4, 5, 6 and 4, 6,
    // 7.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {ll, ul, ur, lr});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = Clamp01(amount);
}

void Image::SetNativeSize() {
    if (!sprite.valid() || !node())
        return;
    RectTransform& rt = AddRect(*node());
    rt.SetAnchors(rt.anchorMin(), rt.anchorMin());
    rt.SetSizeDelta(sprite.PixelSize());
}

Vertex Image::At(Rect r, Vec2 f, Color c) const {
    Vertex v;
    v.position = {r.x + f.x * r.w, r.y + f.y * r.h};
    v.color = c;
    v.uv = sprite.valid() ? sprite.UvAt(f) : f;
    return v;
}

Rect Image::AspectFitted(Rect r) const {
    if (!preserveAspect || !sprite.valid())
        return r;
    const Vec2 px = sprite.PixelSize();
    // Keeps zero sizes out of the divisions below.
    if (px.x <= 0 || px.y <= 0 || r.w <= 0 || r.h <= 0)
        return r;
    const float spriteAspect = px.x / px.y;
    const float rectAspect = r.w / r.h;
    // Shrink one side, keeping the pivot (taken as the centre) where it was.
    if (spriteAspect > rectAspect) {
        // A 200x100 sprite in a 100x100 rectangle has aspect 2 against 1, so the height becomes 50
        // and y moves up by 25.
        const float h = r.w / spriteAspect;
        return {r.x, r.y + (r.h - h) / 2, r.w, h};
    }
    const float w = r.h * spriteAspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
}

void Image::BuildMesh(Rect r, Color c, UiMesh& out) const {
    out.Clear();
    switch (type) {
    case ImageType::Simple:
        BuildSimple(AspectFitted(r), c, out);
        break;
    case ImageType::Sliced:
        // Gets the whole rectangle: preserveAspect has no effect here, even when BuildSliced falls
        // back to a simple quad.
        BuildSliced(r, c, out);
        break;
    case ImageType::Filled:
        BuildFilled(AspectFitted(r), c, out);
        break;
    }
}

void Image::BuildSimple(Rect r, Color c, UiMesh& out) const {
    out.AddQuad(At(r, {0, 0}, c), At(r, {0, 1}, c), At(r, {1, 1}, c), At(r, {1, 0}, c));
}

void Image::BuildSliced(Rect r, Color c, UiMesh& out) const {
    if (!sprite.valid() || sprite.border.empty()) {
        BuildSimple(r, c, out);
        return;
    }
    const Vec2 px = sprite.PixelSize();
    // A multiplier of 2 draws a 20 texel border 10 units wide; zero or less counts as 1.
    const float k = pixelsPerUnitMultiplier > 0 ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
    float l = sprite.border.left * k, rr = sprite.border.right * k;
    float b = sprite.border.bottom * k, t = sprite.border.top * k;
    // A rectangle smaller than its borders shrinks them in proportion rather than overlapping them.
    if (l + rr > r.w && l + rr > 0) {
        // Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each, leaving a middle
        // column of no width that the loop skips.
        const float s = r.w / (l + rr);
        l *= s;
        rr *= s;
    }
    if (b + t > r.h && b + t > 0) {
        const float s = r.h / (b + t);
        b *= s;
        t *= s;
    }
    const float xs[4] = {r.x, r.x + l, r.x + r.w - rr, r.x + r.w};
    const float ys[4] = {r.y, r.y + b, r.y + r.h - t, r.y + r.h};
    // The same grid lines as fractions of the sprite. They use the unscaled borders, so a shrunken
    // border still shows its whole texture. With a 16 texel border on a 64 texel sprite the lines
    // are 0, 0.25, 0.75 and 1.
    const float fx[4] = {0, sprite.border.left / px.x, 1 - sprite.border.right / px.x, 1};
    const float fy[4] = {0, sprite.border.bottom / px.y, 1 - sprite.border.top / px.y, 1};
    auto vert = [&](int i, int j) {
        Vertex v;
        v.position = {xs[i], ys[j]};
        v.color = c;
        v.uv = sprite.UvAt({fx[i], fy[j]});
        return v;
    };
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter)
                continue;
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0)
                continue;
            out.AddQuad(vert(i, j), vert(i, j + 1), vert(i + 1, j + 1), vert(i + 1, j));
        }
    }
}

void Image::BuildFilled(Rect r, Color c, UiMesh& out) const {
    const float f = fillAmount_;
    if (f <= 0)
        return;
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        const bool fromRight = fillOrigin == static_cast<int>(FillOriginHorizontal::Right);
        // An amount of 0.25 covers 0 to 0.25 from the left, or 0.75 to 1 from the right. An origin
        // other than Right counts as Left.
        const float x0 = fromRight ? 1 - f : 0, x1 = fromRight ? 1 : f;
        out.AddQuad(At(r, {x0, 0}, c), At(r, {x0, 1}, c), At(r, {x1, 1}, c), At(r, {x1, 0}, c));
        break;
    }
    case FillMethod::Vertical: {
        const bool fromTop = fillOrigin == static_cast<int>(FillOriginVertical::Top);
        const float y0 = fromTop ? 1 - f : 0, y1 = fromTop ? 1 : f;
        out.AddQuad(At(r, {0, y0}, c), At(r, {0, y1}, c), At(r, {1, y1}, c), At(r, {1, y0}, c));
        break;
    }
    case FillMethod::Radial360:
        BuildRadial(r, c, out);
        break;
    }
}

void Image::BuildRadial(Rect r, Color c, UiMesh& out) const {
    if (fillAmount_ >= 1) {
        BuildSimple(r, c, out);
        return;
    }
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f}; // bottom, right, top, left
    // Clamped because `fillOrigin` is a plain int that any caller can set.
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise sweep is negative.
    const float sweep = 360.0f * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
    // The swept part of the rectangle, seen from its centre: the edge point where the sweep starts, every
    // corner it passes, and the edge point where it stops. Worked in the unit square so the corners sit at
    // 45 degrees whatever the rectangle's shape.
    std::vector<Vec2> rim{SquareEdge(start)};
    // A clockwise quarter from the bottom runs from -90 to -180 and passes the corner at -135, so
    // the rim is (0, -1), (-1, -1), (-1, 0): the lower-left quarter.
    const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    std::vector<float> corners;
    // The starts lie in -90 to 180 and a sweep is under 360 either way, so these bounds take in
    // every corner that can be passed.
    for (float a = -405.0f; a <= 495.0f; a += 90.0f) {
        // Strict on both sides: a sweep ending exactly on a corner gets that point once, from the
        // final push below.
        if (a > lo && a < hi)
            corners.push_back(a);
    }
    // Corners were gathered in rising order; a clockwise sweep meets them falling, and the fan
    // needs them in sweep order.
    if (fillClockwise)
        std::reverse(corners.begin(), corners.end());
    for (float a : corners)
        rim.push_back(SquareEdge(a));
    rim.push_back(SquareEdge(start + sweep));

    auto vert = [&](Vec2 unit) { return At(r, {(unit.x + 1) / 2, (unit.y + 1) / 2}, c); };
    const int centre = static_cast<int>(out.vertices.size());
    out.vertices.push_back(vert({0, 0}));
    for (Vec2 p : rim)
        out.vertices.push_back(vert(p));
    // A fan round the centre: three rim points give two triangles, (0, 1, 2) and (0, 2, 3) in an
    // empty mesh.
    for (int i = 0; i + 1 < static_cast<int>(rim.size()); ++i) {
        out.indices.insert(out.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
    }
}

void Image::Submit(DrawList& list, SortKey key, float groupAlpha) {
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    const Color c = DrawColor(groupAlpha);
    // A fully transparent image leaves here, so it shades no bars either.
    if (c.a <= 0)
        return;
    if (shadesBars)
        list.AddBarsShade(c);
    BuildMesh(rt->rect(), c, scratch_);
    const Node* n = node();
    // Transformed in place, which is why the mesh is rebuilt on each Submit. `scratch_` is a
    // member so its storage can be reused.
    for (Vertex& v : scratch_.vertices)
        v.position = n->TransformPoint(Vec3(v.position)).xy();
    list.AddMesh(sprite.texture, scratch_.vertices, scratch_.indices, key, DrawSpace::Screen);
}

} // namespace engine::ui
