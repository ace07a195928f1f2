/*
 * Paints shapes by measuring how far each pixel centre lies from the shape's edge and blending a
 * colour into the target image by the resulting coverage. Shapes of one colour hand Shade a
 * bounding box and a function that returns the coverage at a point. ShadedBall and
 * VerticalGradient run their own loops because their colour changes from pixel to pixel or row to
 * row. StarPoints and RegularPolygon paint nothing; they return outlines that suit FillPolygon.
 * Painting blends over what the image already holds, so the order of calls matters.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Coverage of a pixel whose centre lies `d` pixels outside an edge (negative: inside): a one-pixel ramp.
float EdgeCoverage(float d) {
    return Clamp01(0.5f - d);
}

// Measures against the box shrunk by the corner radius, then subtracts the radius again, which
// rounds the corners. The result is negative inside.
float RoundedBoxDistance(Vec2 p, const ImageRect& box, float radius) {
    // At most half the shorter side: a 10 by 6 box asked for 8 gets 3. Callers reject empty boxes
    // first, since std::clamp needs an upper bound of at least 0.
    const float r = std::clamp(radius, 0.0f, std::min(box.w, box.h) * 0.5f);
    const Vec2 centre{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
    const Vec2 half{box.w * 0.5f - r, box.h * 0.5f - r};
    const Vec2 q{std::fabs(p.x - centre.x) - half.x, std::fabs(p.y - centre.y) - half.y};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // The first term counts outside the shrunk box, the second inside it. In the middle of a 10 by
    // 10 box with radius 2, q is (-3, -3), so the result is 0 - 3 - 2 = -5.
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.SqrLength();
    // The clamp gives lines their round ends. A zero-length segment measures from `a`, which
    // avoids dividing by zero and makes Line draw a dot.
    const float t = len2 > 0 ? Clamp01(Vec2::Dot(p - a, ab) / len2) : 0.0f;
    return Vec2::Distance(p, a + ab * t);
}

// Even-odd rule: each edge crossed going right from `p` flips the answer.
bool InsidePolygon(Vec2 p, std::span<const Vec2> pts) {
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        // Comparing with > at both ends counts a shared vertex once and rejects horizontal edges,
        // so the division below has no zero divisor.
        if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
            p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace

// Both ends of the pixel range are included and clipped to the image; a box entirely outside it
// gives an empty loop. Callers with an edge ramp widen their box by 1 so the ramp is not cut off.
// A pixel is blended at most once per call, so a translucent shape does not darken where its parts
// meet.
template <class Coverage>
void Painter::Shade(float x0, float y0, float x1, float y1, Color c, Coverage coverage) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(image_.width() - 1, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(image_.height() - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            const float cov = coverage(Vec2{x + 0.5f, y + 0.5f});
            if (cov > 0)
                image_.BlendPixel(x, y, c, cov);
        }
    }
}

void Painter::FillCircle(Vec2 centre, float radius, Color c) {
    Ring(centre, radius, 0.0f, c);
}

void Painter::Ring(Vec2 centre, float outer, float inner, Color c) {
    if (outer <= 0)
        return;
    Shade(centre.x - outer - 1, centre.y - outer - 1, centre.x + outer + 1, centre.y + outer + 1, c,
          [&](Vec2 p) {
              const float d = Vec2::Distance(p, centre);
              float cov = EdgeCoverage(d - outer);
              // With inner 0 this step would halve the coverage at the exact centre and leave a
              // faint hole in filled circles.
              if (inner > 0)
                  cov = std::min(cov, EdgeCoverage(inner - d));
              return cov;
          });
}

void Painter::FillRoundedRect(const ImageRect& box, float radius, Color c) {
    if (box.w <= 0 || box.h <= 0)
        return;
    Shade(box.x - 1, box.y - 1, box.x + box.w + 1, box.y + box.h + 1, c,
          [&](Vec2 p) { return EdgeCoverage(RoundedBoxDistance(p, box, radius)); });
}

void Painter::StrokeRoundedRect(const ImageRect& box, float radius, float width, Color c) {
    if (box.w <= 0 || box.h <= 0 || width <= 0)
        return;
    Shade(box.x - 1, box.y - 1, box.x + box.w + 1, box.y + box.h + 1, c, [&](Vec2 p) {
        const float d = RoundedBoxDistance(p, box, radius);
        // The stroke lies wholly inside the box, from d = -width to d = 0. With width 2, d = -1
        // gives full coverage and d = -3 gives none.
        return std::min(EdgeCoverage(d), EdgeCoverage(-d - width));
    });
}

void Painter::Line(Vec2 a, Vec2 b, float width, Color c) {
    const float half = width * 0.5f;
    if (half <= 0)
        return;
    // Lines thinner than a pixel fade instead of breaking up: width 0.5 peaks at a coverage of
    // 0.75.
    Shade(std::min(a.x, b.x) - half - 1, std::min(a.y, b.y) - half - 1, std::max(a.x, b.x) + half + 1,
          std::max(a.y, b.y) + half + 1, c,
          [&](Vec2 p) { return EdgeCoverage(SegmentDistance(p, a, b) - half); });
}

void Painter::FillPolygon(std::span<const Vec2> pts, Color c) {
    if (pts.size() < 3)
        return;
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Shade(x0 - 1, y0 - 1, x1 + 1, y1 + 1, c, [&](Vec2 p) {
        float d = 1e9f;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
        }
        // The nearest edge gives the size of the distance and the inside test its sign. Both walk
        // the whole outline for every pixel in the box.
        return EdgeCoverage(InsidePolygon(p, pts) ? -d : d);
    });
}

void Painter::ShadedBall(Vec2 centre, float radius, const BallShading& s) {
    if (radius <= 0)
        return;
    const Vec2 l2 = s.lightDir.Normalized();
    // Light from the front-upper-left: its depth component makes the lit side face the viewer.
    const Vec3 light = Vec3{l2.x * 0.6f, l2.y * 0.6f, 0.8f}.Normalized();
    const int ix0 = std::max(0, static_cast<int>(std::floor(centre.x - radius - 1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(centre.y - radius - 1)));
    const int ix1 = std::min(image_.width() - 1, static_cast<int>(std::ceil(centre.x + radius + 1)));
    const int iy1 = std::min(image_.height() - 1, static_cast<int>(std::ceil(centre.y + radius + 1)));
    const Vec2 glossCentre = centre + l2 * (radius * 0.45f);
    const Vec2 specCentre = centre + l2 * (radius * 0.55f);
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // In units of the radius, so the ball becomes a unit disc; the coverage below scales
            // back to pixels.
            const Vec2 d = (p - centre) / radius;
            const float dist = d.Length();
            const float cov = EdgeCoverage((dist - 1.0f) * radius);
            if (cov <= 0)
                continue;
            // Height of the unit sphere's front surface: dist 0.6 gives 0.8. The inner clamp
            // covers ramp pixels just beyond the rim, where the root would otherwise be of a
            // negative number.
            const float nz = std::sqrt(std::max(0.0f, 1.0f - std::min(dist * dist, 1.0f)));
            const float diffuse = std::max(0.0f, Vec3::Dot({d.x, d.y, nz}, light));
            float shade = s.ambient + (1.0f - s.ambient) * diffuse;
            // The fourth power keeps the darkening near the rim: with rimDarken 0.35, about 2% at
            // half the radius and 35% at the edge.
            shade *= 1.0f - s.rimDarken * std::pow(std::min(dist, 1.0f), 4.0f);
            Color c{s.base.r * shade, s.base.g * shade, s.base.b * shade, s.base.a};
            // Soft gloss: an ellipse near the light side, fading out towards its border.
            const Vec2 g{(p.x - glossCentre.x) / (radius * 0.55f), (p.y - glossCentre.y) / (radius * 0.38f)};
            const float gloss = s.gloss * Clamp01(1.0f - g.Length()) * Clamp01(1.0f - g.Length());
            // White takes the ball's own alpha, so highlights leave a translucent ball's opacity
            // unchanged.
            c = Color::Lerp(c, Color::White().WithAlpha(c.a), gloss);
            const float spec = s.specular * Clamp01(1.0f - Vec2::Distance(p, specCentre) / (radius * 0.16f));
            // The factor 1.5 with the clamp gives the spot a flat core: at specular 0.9, about the
            // inner quarter of its radius is fully white.
            c = Color::Lerp(c, Color::White().WithAlpha(c.a), Clamp01(spec * 1.5f));
            image_.BlendPixel(x, y, c, cov);
        }
    }
}

void Painter::RadialGlow(Vec2 centre, float radius, Color c) {
    if (radius <= 0)
        return;
    Shade(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, c, [&](Vec2 p) {
        const float t = Clamp01(1.0f - Vec2::Distance(p, centre) / radius);
        // Squared for a softer fall-off: halfway out the coverage is 0.25. It reaches 0 at the
        // radius, so the box needs no margin.
        return t * t;
    });
}

void Painter::VerticalGradient(const ImageRect& box, Color top, Color bottom) {
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y)));
    const int y1 = std::min(image_.height(), static_cast<int>(std::ceil(box.y + box.h)));
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x)));
    const int x1 = std::min(image_.width(), static_cast<int>(std::ceil(box.x + box.w)));
    for (int y = y0; y < y1; ++y) {
        // Sampled at row centres: a box 4 high at y = 0 gives 0.125 to 0.875. Boxes no taller than
        // 1 use the top colour alone.
        const float t = box.h > 1 ? (y + 0.5f - box.y) / box.h : 0.0f;
        const Color c = Color::Lerp(top, bottom, Clamp01(t));
        for (int x = x0; x < x1; ++x)
            image_.BlendPixel(x, y, c);
    }
}

void Painter::DrawImage(const Image& source, int x, int y, float opacity) {
    for (int sy = 0; sy < source.height(); ++sy) {
        for (int sx = 0; sx < source.width(); ++sx) {
            image_.BlendPixel(x + sx, y + sy, source.GetPixel(sx, sy), opacity);
        }
    }
}

std::vector<Vec2> Painter::StarPoints(Vec2 centre, float outer, float inner, int points, float rotationDeg) {
    std::vector<Vec2> out;
    if (points < 2)
        return out;
    // Outer and inner corners alternate, 180 / points degrees apart: 5 points give 10 corners at
    // 36 degree steps. In an image with y down, the default -90 puts the first tip at the top.
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = (rotationDeg + 180.0f * i / points) * kDeg2Rad;
        out.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
    return out;
}

std::vector<Vec2> Painter::RegularPolygon(Vec2 centre, float radius, int sides, float rotationDeg) {
    std::vector<Vec2> out;
    // Fewer than 3 sides give an empty outline, which FillPolygon ignores.
    for (int i = 0; i < sides && sides >= 3; ++i) {
        const float a = (rotationDeg + 360.0f * i / sides) * kDeg2Rad;
        out.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
    }
    return out;
}

} // namespace engine
