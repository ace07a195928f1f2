/*
 * Builds triangle lists for rounded rectangles and for lines of varying width and colour. Both
 * shapes append to the caller's vectors but number their vertices from zero, so the caller has to
 * add its own base when the vertex vector was not empty. Rotate is the shared turn about a point,
 * also used outside for sprite bounds.
 */
#include "engine/render/Tessellate.h"

#include <algorithm>
#include <cmath>

namespace engine::Tessellate {

Vec2 Rotate(Vec2 p, Vec2 centre, float degrees) {
    if (degrees == 0.0f)
        return p;
    const float rad = degrees * kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec2 d = p - centre;
    return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

void RoundedRect(const RectShape& shape, std::vector<Vertex>& vertices, std::vector<int>& indices) {
    const Rect& r = shape.rect;
    if (r.w <= 0 || r.h <= 0)
        return;
    // Half the shorter side is the largest radius at which opposite corners do not overlap; a 40
    // by 10 rectangle is held to 5.
    const float radius = std::clamp(shape.radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    const Vec2 pivot{r.x + shape.pivot.x * r.w, r.y + shape.pivot.y * r.h};
    const auto emit = [&](Vec2 p) {
        vertices.push_back({Rotate(p, pivot, shape.rotation), shape.color, {}});
    };
    // A radius under half a unit is drawn as a plain square corner: four vertices and two
    // triangles.
    if (radius < 0.5f) {
        emit({r.x, r.y});
        emit({r.x + r.w, r.y});
        emit({r.x + r.w, r.y + r.h});
        emit({r.x, r.y + r.h});
        indices.insert(indices.end(), {0, 1, 2, 0, 2, 3});
        return;
    }
    // Enough segments that a corner looks round at its size, few enough to stay cheap.
    const int segments = std::clamp(static_cast<int>(radius / 3.0f) + 2, 3, 16);
    // Arc centres run counter-clockwise with y up, starting at the corner with the largest x and
    // y. The order must match the angles below, where corner 0 covers 0 to 90 degrees, corner 1
    // covers 90 to 180, and so on.
    const Vec2 centres[4] = {{r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius},
                             {r.x + r.w - radius, r.y + radius}};
    emit(r.Center());
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of each arc are emitted, so the straight sides arise from joining one arc's
        // last point to the next arc's first.
        for (int i = 0; i <= segments; ++i) {
            const float a = (corner * 90.0f + 90.0f * i / segments) * kDeg2Rad;
            emit({centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    }
    const int ring = 4 * (segments + 1);
    for (int i = 0; i < ring; ++i) {
        // Vertex 0 is the centre and the ring starts at 1. The modulo closes the fan: for the last
        // i the third index is 1 again.
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % ring});
    }
}

namespace {

Vec2 Perp(Vec2 d) {
    return {-d.y, d.x};
}

} // namespace

void Line(std::span<const Vec2> points, float startWidth, float endWidth, Color startColor, Color endColor,
          bool closed, std::vector<Vertex>& vertices, std::vector<int>& indices) {
    std::vector<Vec2> pts;
    pts.reserve(points.size());
    for (Vec2 p : points) {
        // Near-duplicates have no usable direction, and the normals below need one.
        if (pts.empty() || (p - pts.back()).SqrLength() > 1e-8f)
            pts.push_back(p);
    }
    // A closed line whose last point repeats the first would otherwise get a closing segment of no
    // length.
    if (closed && pts.size() > 2 && (pts.front() - pts.back()).SqrLength() <= 1e-8f)
        pts.pop_back();
    const std::size_t n = pts.size();
    if (n < 2)
        return;
    closed = closed && n > 2;

    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
    // The closing segment is not counted, so on a closed line the last point has t = 1 and that
    // segment blends back to the start's width and colour.
    const float total = along.back() > 0 ? along.back() : 1.0f;

    const auto dir = [&](std::size_t from, std::size_t to) { return (pts[to] - pts[from]).Normalized(); };
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 nIn, nOut;
        if (i > 0)
            nIn = Perp(dir(i - 1, i));
        else if (closed)
            nIn = Perp(dir(n - 1, 0));
        if (i + 1 < n)
            nOut = Perp(dir(i, i + 1));
        else if (closed)
            nOut = Perp(dir(n - 1, 0));
        // The ends of an open line have one neighbour, so the missing normal is copied and the end
        // is cut square.
        if (nIn.SqrLength() == 0)
            nIn = nOut;
        if (nOut.SqrLength() == 0)
            nOut = nIn;
        Vec2 miter = (nIn + nOut).Normalized();
        if (miter.SqrLength() == 0)
            miter = nIn; // a full turn back: square it off
        const float t = along[i] / total;
        const float half = Lerp(startWidth, endWidth, t) * 0.5f;
        // The dot product is the cosine of half the turn, and dividing by it keeps the strip's
        // width across the bend. A 90 degree turn gives 0.707, so the offset is about 1.41 times
        // the half width.
        const float cosHalf = std::max(Vec2::Dot(miter, nIn), 0.5f); // caps the miter at twice the width
        const Vec2 offset = miter * (half / cosHalf);
        const Color c = Color::Lerp(startColor, endColor, t);
        vertices.push_back({pts[i] + offset, c, {}});
        vertices.push_back({pts[i] - offset, c, {}});
    }
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        // Each point owns vertices 2s and 2s + 1. The modulo matters only for a closed line, whose
        // last segment returns to point 0.
        const int a = static_cast<int>(2 * s), b = static_cast<int>(2 * ((s + 1) % n));
        indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
}

} // namespace engine::Tessellate
