#pragma once
// The small software rasterizer every game picture is painted with. Shapes are signed distance functions
// (negative inside, in pixels), so every edge is anti-aliased over one pixel, outlines are a distance
// band, and soft shadows and glows are a wider ramp of the same distance. Only the pixels of a shape's
// bounds are visited, which keeps start-up painting fast.
//
//     Art::Canvas canvas(image);
//     const Art::Circle disc{{32, 32}, 20};
//     canvas.Shadow(disc.bounds(), disc, Art::Rgba(0, 0, 0, 0.3f), 4, {0, 3});
//     canvas.Fill(disc.bounds(), disc, Art::LinearPaint({0, 12}, {0, 52}, top, bottom));
//
// Coordinates are image pixels: origin top-left, y down, a pixel's centre at (x + 0.5, y + 0.5).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace Art {

using engine::Color;
using engine::Vec2;

// ---- colours ------------------------------------------------------------------------------------------

constexpr Color Rgba(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}
// "#RRGGBB" with an alpha; anything else gives white.
constexpr Color Hex(const char* hex, float alpha = 1.0f) {
    const auto digit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    if (!hex || hex[0] != '#')
        return Rgba(1, 1, 1, alpha);
    float v[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int hi = digit(hex[1 + 2 * i]);
        const int lo = hi < 0 ? -1 : digit(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0)
            return Rgba(1, 1, 1, alpha);
        v[i] = (hi * 16 + lo) / 255.0f;
    }
    return {v[0], v[1], v[2], alpha};
}
// Towards white / black by t, alpha kept.
constexpr Color Lighten(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
constexpr Color Darken(Color c, float t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}
constexpr Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
constexpr Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
// Hue in degrees (0..360), saturation and value 0..1.
Color FromHsv(float hue, float saturation, float value, float alpha = 1.0f);
// Hue (degrees), saturation, value of a colour.
void ToHsv(Color c, float& hue, float& saturation, float& value);

// ---- small maths -------------------------------------------------------------------------------------

constexpr float Saturate(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float SmoothStep(float e0, float e1, float x) {
    const float t = Saturate((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline Vec2 Rotate(Vec2 v, float degrees) {
    const float a = degrees * engine::kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Repeatable noise without any shared state: the same inputs always give the same value in 0..1.
float Hash01(uint32_t a, uint32_t b = 0);
// Smooth value noise over the plane (0..1), for stone grain and soft cloud edges.
float ValueNoise(Vec2 p, uint32_t seed);

// ---- bounds ------------------------------------------------------------------------------------------

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    static Box Around(Vec2 c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
    static Box Around(Vec2 c, float r) { return Around(c, r, r); }
    Box Expand(float m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
    Box Offset(Vec2 d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
    Box Union(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    Vec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
};

// ---- shapes (signed distance, pixels) ------------------------------------------------------------------

struct Circle {
    Vec2 c;
    float r = 0;
    float operator()(Vec2 p) const { return Vec2::Distance(p, c) - r; }
    Box bounds() const { return Box::Around(c, r); }
};

// The true distance to an ellipse (its closest point found by a few Newton steps).
struct Ellipse {
    Vec2 c;
    Vec2 r;
    float operator()(Vec2 p) const;
    Box bounds() const { return Box::Around(c, r.x, r.y); }
};

struct RoundBox {
    Box box;
    float radius = 0;
    float operator()(Vec2 p) const {
        const float r = std::clamp(radius, 0.0f, std::min(box.width(), box.height()) * 0.5f);
        const Vec2 c = box.centre();
        const float qx = std::fabs(p.x - c.x) - (box.width() * 0.5f - r);
        const float qy = std::fabs(p.y - c.y) - (box.height() * 0.5f - r);
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    }
    Box bounds() const { return box; }
};

// A line with round ends, `r` half its width.
struct Capsule {
    Vec2 a, b;
    float r = 1;
    float operator()(Vec2 p) const;
    Box bounds() const {
        return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Expand(r);
    }
};

// One straight edge with what the distance to it needs, worked out once.
struct Edge {
    Vec2 a, ab;
    float invLen2 = 0;
    Edge(Vec2 from, Vec2 to) : a(from), ab(to - from) {
        const float l2 = ab.SqrLength();
        invLen2 = l2 > 0 ? 1.0f / l2 : 0.0f;
    }
    // Squared distance from p.
    float Distance2(Vec2 p) const {
        const float px = p.x - a.x, py = p.y - a.y;
        const float t = Saturate((px * ab.x + py * ab.y) * invLen2);
        const float dx = px - ab.x * t, dy = py - ab.y * t;
        return dx * dx + dy * dy;
    }
};

// Any simple polygon; `round` grows it by that many pixels with round corners.
class Polygon {
public:
    Polygon() = default;
    explicit Polygon(std::vector<Vec2> points, float round = 0);
    float operator()(Vec2 p) const;
    Box bounds() const { return bounds_.Expand(round_); }
    std::span<const Vec2> points() const { return points_; }

private:
    std::vector<Vec2> points_;
    std::vector<Edge> edges_;
    Box bounds_;
    float round_ = 0;
};

// Round-ended strokes along open polylines (digits, glyph outlines): the union of capsules.
class Strokes {
public:
    explicit Strokes(float halfWidth) : r_(halfWidth) {}
    void Add(std::initializer_list<Vec2> polyline);
    void Add(std::span<const Vec2> polyline);
    void Arc(Vec2 centre, float radius, float fromDeg, float toDeg, int segments = 16);
    float operator()(Vec2 p) const;
    Box bounds() const { return bounds_.Expand(r_); }

private:
    std::vector<Edge> segs_;
    Box bounds_{1e9f, 1e9f, -1e9f, -1e9f};
    float r_;
};

// Combinators over any two shapes.
template <class A, class B> auto Union(A a, B b) {
    return [a, b](Vec2 p) { return std::min(a(p), b(p)); };
}
template <class A, class B> auto Intersect(A a, B b) {
    return [a, b](Vec2 p) { return std::max(a(p), b(p)); };
}
template <class A, class B> auto Subtract(A a, B b) {
    return [a, b](Vec2 p) { return std::max(a(p), -b(p)); };
}
// The band of width `w` centred on the shape's edge.
template <class A> auto Outline(A a, float w) {
    return [a, w](Vec2 p) { return std::fabs(a(p)) - w * 0.5f; };
}
// Grown (positive) or shrunk (negative) by `k` pixels.
template <class A> auto Grow(A a, float k) {
    return [a, k](Vec2 p) { return a(p) - k; };
}
template <class A> auto Moved(A a, Vec2 d) {
    return [a, d](Vec2 p) { return a(p - d); };
}

// ---- paints (straight-alpha colour at a point) ---------------------------------------------------------

struct Gradient {
    struct Stop {
        float t;
        Color c;
    };
    std::vector<Stop> stops;
    Gradient(std::initializer_list<Stop> s) : stops(s) {}
    Color At(float t) const;
};

inline auto SolidPaint(Color c) {
    return [c](Vec2) { return c; };
}
// From `a` (colour ca) to `b` (colour cb), constant across.
inline auto LinearPaint(Vec2 a, Vec2 b, Color ca, Color cb) {
    const Vec2 ab = b - a;
    const float len2 = std::max(ab.SqrLength(), 1e-6f);
    return [=](Vec2 p) { return Color::Lerp(ca, cb, Saturate(Vec2::Dot(p - a, ab) / len2)); };
}
inline auto LinearPaint(Vec2 a, Vec2 b, const Gradient& g) {
    const Vec2 ab = b - a;
    const float len2 = std::max(ab.SqrLength(), 1e-6f);
    return [=](Vec2 p) { return g.At(Vec2::Dot(p - a, ab) / len2); };
}
inline auto RadialPaint(Vec2 centre, float radius, const Gradient& g) {
    return [=](Vec2 p) { return g.At(Vec2::Distance(p, centre) / std::max(radius, 1e-3f)); };
}

// A new image, fully transparent black: quicker to make than filling a colour.
engine::Image BlankImage(int width, int height);

// Gives every fully transparent pixel next to a visible one that neighbour's colour (alpha stays 0), so
// filtered scaling of the texture never pulls a dark or white fringe in from the empty pixels.
void BleedEdges(engine::Image& image);

// ---- the canvas ----------------------------------------------------------------------------------------

class Canvas {
public:
    explicit Canvas(engine::Image& image) : image_(image) {}
    engine::Image& image() { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    Vec2 centre() const { return {image_.width() * 0.5f, image_.height() * 0.5f}; }

    // Source-over blend of `c` with its alpha scaled by `cover` (0..1) at one pixel.
    void Blend(int x, int y, Color c, float cover) {
        uint8_t* d = &image_.pixels()[(static_cast<std::size_t>(y) * image_.width() + x) * 4];
        const float sa = Saturate(c.a * cover);
        if (sa < 0.5f / 255.0f)
            return; // would not change a byte
        if (sa >= 0.999f || d[3] == 0) {
            d[0] = ToByte(c.r);
            d[1] = ToByte(c.g);
            d[2] = ToByte(c.b);
            d[3] = ToByte(sa);
            return;
        }
        constexpr float kInv = 1.0f / 255.0f;
        if (d[3] == 255) {
            // Opaque below (backgrounds, panels): the plain mix.
            d[0] = ToByte(d[0] * kInv + (c.r - d[0] * kInv) * sa);
            d[1] = ToByte(d[1] * kInv + (c.g - d[1] * kInv) * sa);
            d[2] = ToByte(d[2] * kInv + (c.b - d[2] * kInv) * sa);
            return;
        }
        const float k = d[3] * kInv * (1 - sa);
        const float outA = sa + k;
        const float inv = 1.0f / outA;
        d[0] = ToByte((c.r * sa + d[0] * kInv * k) * inv);
        d[1] = ToByte((c.g * sa + d[1] * kInv * k) * inv);
        d[2] = ToByte((c.b * sa + d[2] * kInv * k) * inv);
        d[3] = ToByte(outA);
    }
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(Saturate(v) * 255.0f + 0.5f); }

    // Every pixel of `bounds` gets `fn(point)` blended over it: fn returns the colour with its coverage
    // already folded into the alpha. The general form the others are built on.
    template <class Fn> void Shade(const Box& bounds, Fn&& fn) {
        int x0, y0, x1, y1;
        if (!Clip(bounds, x0, y0, x1, y1))
            return;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                Blend(x, y, fn(Vec2{x + 0.5f, y + 0.5f}), 1.0f);
            }
        }
    }

    // Visits the pixels of `bounds` where the shape's distance is below `outside`, in 8x8 blocks: a block
    // whose centre is far enough outside is skipped, and one deep enough inside (distance below -`inside`
    // everywhere) passes -1e9 instead of evaluating the shape at each pixel. Shapes are distance functions
    // (they change by at most one per pixel), so this gives the same picture as visiting every pixel.
    template <class Sdf, class PixelFn>
    void ForEachNear(const Box& bounds, const Sdf& sdf, float outside, float inside, PixelFn&& fn) {
        int x0, y0, x1, y1;
        if (!Clip(bounds, x0, y0, x1, y1))
            return;
        constexpr int kBlock = 8;
        constexpr float kSlack = 1.0f; // room for shapes whose distance is only close to exact
        const auto visit = [&](int bx, int by, int ex, int ey, float dc, float reach) {
            const bool deep = dc < -(inside + reach);
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    const Vec2 p{x + 0.5f, y + 0.5f};
                    fn(x, y, p, deep ? -1e9f : sdf(p));
                }
            }
        };
        for (int by = y0; by < y1; by += kBlock) {
            const int ey = std::min(by + kBlock, y1);
            for (int bx = x0; bx < x1; bx += kBlock) {
                const int ex = std::min(bx + kBlock, x1);
                const float hw = (ex - bx) * 0.5f, hh = (ey - by) * 0.5f;
                const float reach = std::sqrt(hw * hw + hh * hh) + kSlack;
                const float dc = sdf(Vec2{bx + hw, by + hh});
                if (dc > outside + reach)
                    continue;
                if (dc < -(inside + reach) || ex - bx < kBlock || ey - by < kBlock) {
                    visit(bx, by, ex, ey, dc, reach);
                    continue;
                }
                // Near the edge: the same test on the four quarters.
                constexpr int q = kBlock / 2;
                const float qreach = std::sqrt(2.0f) * q * 0.5f + kSlack;
                for (int sy = by; sy < ey; sy += q) {
                    for (int sx = bx; sx < ex; sx += q) {
                        const float qc = sdf(Vec2{sx + q * 0.5f, sy + q * 0.5f});
                        if (qc <= outside + qreach)
                            visit(sx, sy, sx + q, sy + q, qc, qreach);
                    }
                }
            }
        }
    }

    // The inside of a shape, anti-aliased, coloured by a paint.
    template <class Sdf, class Paint> void Fill(const Box& bounds, const Sdf& sdf, const Paint& paint) {
        ForEachNear(bounds.Expand(1), sdf, 0.5f, 0.5f, [&](int x, int y, Vec2 p, float d) {
            const float cover = Saturate(0.5f - d);
            if (cover > 0)
                Blend(x, y, paint(p), cover);
        });
    }
    template <class Sdf> void Fill(const Box& bounds, const Sdf& sdf, Color c) {
        Fill(bounds, sdf, SolidPaint(c));
    }

    // A soft copy of the shape: full strength `blur` pixels inside its edge, nothing `blur` outside,
    // moved by `offset`. Drop shadows, glows and halos.
    template <class Sdf>
    void Shadow(const Box& bounds, const Sdf& sdf, Color c, float blur, Vec2 offset = {}) {
        const float b = std::max(blur, 0.5f);
        const auto moved = [&](Vec2 p) { return sdf(p - offset); };
        ForEachNear(bounds.Expand(b + 1).Offset(offset), moved, b, b, [&](int x, int y, Vec2, float d) {
            const float k = 1.0f - SmoothStep(-b, b, d);
            if (k > 0)
                Blend(x, y, c, k);
        });
    }

    // Like Fill, but only over what is already painted, which keeps its alpha (facets, bands on a ball).
    template <class Sdf, class Paint> void FillInside(const Box& bounds, const Sdf& sdf, const Paint& paint) {
        ForEachNear(bounds.Expand(1), sdf, 0.5f, 0.5f, [&](int x, int y, Vec2 p, float d) {
            const float cover = Saturate(0.5f - d);
            if (cover > 0) {
                Color c = paint(p);
                c.a *= cover;
                BlendKeepAlpha(x, y, c);
            }
        });
    }
    template <class Sdf> void FillInside(const Box& bounds, const Sdf& sdf, Color c) {
        FillInside(bounds, sdf, SolidPaint(c));
    }

    // Inside the current picture only (its alpha as a mask): `fn` is blended with the destination's
    // alpha kept, so highlights never spill outside a shape already painted.
    template <class Fn> void ShadeInside(const Box& bounds, Fn&& fn) {
        int x0, y0, x1, y1;
        if (!Clip(bounds, x0, y0, x1, y1))
            return;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Color c = fn(Vec2{x + 0.5f, y + 0.5f});
                if (c.a > 0.0005f)
                    BlendKeepAlpha(x, y, c);
            }
        }
    }

    // Another picture blended over this one with its top-left at (x, y) (whole pixels).
    void Composite(const engine::Image& source, float x, float y, float opacity = 1.0f);

private:
    bool Clip(const Box& b, int& x0, int& y0, int& x1, int& y1) const;
    void BlendKeepAlpha(int x, int y, Color c);

    engine::Image& image_;
};

} // namespace Art
