/*
 * Implements the parts of the rasterizer kept out of the header: colour conversion, repeatable
 * noise, the distances of the larger shapes, gradient lookup and the per-pixel helpers of the
 * canvas. A shape returns its distance to a point, and the canvas templates turn that into
 * coverage and blend a paint with it. Polygon and Strokes compare squared edge distances and take
 * one square root at the end. Pixels are four bytes with colour not multiplied by alpha, so alpha
 * can be tested or kept on its own.
 */
#include "art/Raster.h"

namespace Art {

namespace {

constexpr float kInv255 = 1.0f / 255.0f;

} // namespace

// ---- colours ------------------------------------------------------------------------------------------

Color FromHsv(float hue, float s, float v, float alpha) {
    // Wraps the hue into one turn, then into sixths of it: -30 becomes 330 and h = 5.5, 400
    // becomes 40 and h = 0.67.
    const float h = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float c = v * s;
    // The middle channel climbs and falls from sector to sector: hue 30 gives h = 0.5 and x = c /
    // 2, an orange. Adding m at the end lifts all channels so that the largest equals v.
    const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    const float m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    return {r + m, g + m, b + m, alpha};
}

void ToHsv(Color c, float& hue, float& saturation, float& value) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    value = mx;
    saturation = mx > 0 ? d / mx : 0;
    // Greys have no hue, and leaving here keeps the divisions by d below away from zero. Value and
    // saturation are already set.
    if (d <= 1e-6f) {
        hue = 0;
        return;
    }
    // Exact comparison works because mx is a copy of one channel. In the red case the + 6 and fmod
    // keep the hue from going negative: (1, 0, 0.5) gives 5.5, so 330 degrees.
    if (mx == c.r)
        hue = 60.0f * std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
    else if (mx == c.g)
        hue = 60.0f * ((c.b - c.r) / d + 2.0f);
    else
        hue = 60.0f * ((c.r - c.g) / d + 4.0f);
}

// ---- noise ---------------------------------------------------------------------------------------------

float Hash01(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // A float holds 24-bit integers exactly, so only the low 24 bits are used; both 0 and 1 can
    // come out.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

float ValueNoise(Vec2 p, uint32_t seed) {
    // floor, not a plain cast, keeps the cells even below zero: -0.25 lies in cell -1 at 0.75.
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = p.x - fx, ty = p.y - fy;
    // The smoothed weights have zero slope at the cell borders, so the lattice does not show as
    // creases.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const auto at = [&](int x, int y) {
        return Hash01(static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u, seed);
    };
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return engine::Lerp(engine::Lerp(a, b, sx), engine::Lerp(c, d, sx), sy);
}

// ---- shapes --------------------------------------------------------------------------------------------

float Ellipse::operator()(Vec2 p) const {
    // Work in the first quadrant with the longer axis first.
    double y0 = std::fabs(p.x - c.x), y1 = std::fabs(p.y - c.y);
    // Tiny lower limits on the radii keep the divisions below finite for a flat or empty ellipse.
    double e0 = std::max(r.x, 1e-3f), e1 = std::max(r.y, 1e-3f);
    if (e0 < e1) {
        std::swap(e0, e1);
        std::swap(y0, y1);
    }
    // The steps below find an unsigned distance, so the side is settled here.
    const bool inside = (y0 / e0) * (y0 / e0) + (y1 / e1) * (y1 / e1) < 1.0;
    double x0 = 0, x1 = 0;
    if (e0 - e1 < 1e-6 * e0) {
        // A circle.
        const double len = std::sqrt(y0 * y0 + y1 * y1);
        return static_cast<float>(len - e0);
    }
    if (y1 > 1e-9) {
        if (y0 > 1e-9) {
            // The closest point is (e0^2 y0 / (t + e0^2), e1^2 y1 / (t + e1^2)) for the root t of
            // F(t) = (e0 y0 / (t + e0^2))^2 + (e1 y1 / (t + e1^2))^2 - 1, which falls and bends up for
            // t > -e1^2: Newton's steps from the left of the root never overshoot it.
            const double a = e0 * y0, b = e1 * y1;
            // This start makes v = 1, hence f = u * u, which is not negative: the side of the root
            // that the steps need.
            double t = -e1 * e1 + b;
            for (int i = 0; i < 24; ++i) {
                const double u = a / (t + e0 * e0), v = b / (t + e1 * e1);
                const double f = u * u + v * v - 1.0;
                if (f < 1e-10)
                    break;
                const double df = -2.0 * (u * u / (t + e0 * e0) + v * v / (t + e1 * e1));
                t -= f / df;
            }
            x0 = e0 * e0 * y0 / (t + e0 * e0);
            x1 = e1 * e1 * y1 / (t + e1 * e1);
        } else {
            x0 = 0;
            x1 = e1;
        }
    } else {
        // On the long axis the nearest point is the tip only from this limit outwards. With radii
        // 5 and 3 the limit is 3.2: from y0 = 1.6 the nearest point is (2.5, 2.6), off the axis.
        const double limit = (e0 * e0 - e1 * e1) / e0;
        if (y0 < limit) {
            x0 = e0 * e0 * y0 / (e0 * e0 - e1 * e1);
            x1 = e1 * std::sqrt(std::max(0.0, 1.0 - (x0 / e0) * (x0 / e0)));
        } else {
            x0 = e0;
            x1 = 0;
        }
    }
    const double d = std::sqrt((x0 - y0) * (x0 - y0) + (x1 - y1) * (x1 - y1));
    return static_cast<float>(inside ? -d : d);
}

float Capsule::operator()(Vec2 p) const {
    return std::sqrt(Edge(a, b).Distance2(p)) - r;
}

Polygon::Polygon(std::vector<Vec2> points, float round) : points_(std::move(points)), round_(round) {
    if (points_.empty())
        return;
    // Start from a real point: the default box sits at the origin and would stretch the union
    // there.
    bounds_ = {points_[0].x, points_[0].y, points_[0].x, points_[0].y};
    // j trails i and starts at the last point, so the first edge closes the outline.
    for (std::size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
        bounds_ = bounds_.Union({points_[i].x, points_[i].y, points_[i].x, points_[i].y});
        edges_.emplace_back(points_[j], points_[i]);
    }
}

float Polygon::operator()(Vec2 p) const {
    if (points_.size() < 3)
        return 1e9f;
    float best = 1e18f;
    bool inside = false;
    for (const Edge& e : edges_) {
        best = std::min(best, e.Distance2(p));
        const float ay = e.a.y, by = e.a.y + e.ab.y;
        // Even-odd rule: each edge crossed to the right of p flips the side. The first test counts
        // a shared vertex once and rejects level edges, so the division by ab.y never meets zero.
        if ((by > p.y) != (ay > p.y) && p.x < e.a.x + e.ab.x * (p.y - ay) / e.ab.y)
            inside = !inside;
    }
    const float d = std::sqrt(best);
    return (inside ? -d : d) - round_;
}

void Strokes::Add(std::initializer_list<Vec2> polyline) {
    Add(std::span<const Vec2>(polyline.begin(), polyline.size()));
}

void Strokes::Add(std::span<const Vec2> polyline) {
    for (std::size_t i = 0; i < polyline.size(); ++i) {
        const Vec2 a = polyline[i];
        // A lone point becomes a zero-length edge, which draws as a dot of radius r_.
        if (i + 1 < polyline.size())
            segs_.emplace_back(a, polyline[i + 1]);
        else if (polyline.size() == 1)
            segs_.emplace_back(a, a);
        bounds_ = bounds_.Union({a.x, a.y, a.x, a.y});
    }
}

// Angles are in degrees and y points down, so a growing angle runs clockwise on screen. segments
// must be at least 1, as it divides the sweep.
void Strokes::Arc(Vec2 centre, float radius, float fromDeg, float toDeg, int segments) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= segments; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * i / segments) * engine::kDeg2Rad;
        pts.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
    }
    Add(pts);
}

float Strokes::operator()(Vec2 p) const {
    float best = 1e18f;
    for (const Edge& s : segs_)
        best = std::min(best, s.Distance2(p));
    return std::sqrt(best) - r_;
}

// ---- gradients -----------------------------------------------------------------------------------------

Color Gradient::At(float t) const {
    if (stops.empty())
        return Rgba(1, 1, 1, 1);
    if (t <= stops.front().t)
        return stops.front().c;
    // Stops must be listed by rising t, as the first one at or past t ends the span.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            const float span = stops[i].t - stops[i - 1].t;
            const float k = span > 1e-6f ? (t - stops[i - 1].t) / span : 1.0f;
            return Color::Lerp(stops[i - 1].c, stops[i].c, k);
        }
    }
    return stops.back().c;
}

// ---- images --------------------------------------------------------------------------------------------

engine::Image BlankImage(int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    return engine::Image::FromRGBA(width, height,
                                   std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 4));
}

void BleedEdges(engine::Image& image) {
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0)
        return;
    auto px = image.pixels();
    // Opaque pictures (the backgrounds) have nothing to do.
    bool anyEmpty = false;
    for (std::size_t i = 3; i < px.size() && !anyEmpty; i += 4)
        anyEmpty = px[i] == 0;
    if (!anyEmpty)
        return;
    // The original alphas with a one-pixel empty margin, so one pass never feeds itself and the
    // neighbour lookups need no bounds checks.
    const int pw = w + 2;
    std::vector<uint8_t> alpha(static_cast<std::size_t>(pw) * (h + 2), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y + 1) * pw + x + 1] =
                px[(static_cast<std::size_t>(y) * w + x) * 4 + 3];
    const std::ptrdiff_t offsets[4] = {-1, 1, -pw, pw};
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* a = &alpha[static_cast<std::size_t>(y + 1) * pw + x + 1];
            // Only empty pixels beside a visible one are filled, so n below is at least 1.
            if (*a != 0 || (a[-1] | a[1] | a[-pw] | a[pw]) == 0)
                continue;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int i = 0; i < 4; ++i) {
                if (a[offsets[i]] == 0)
                    continue;
                // Margin cells have alpha 0 and were skipped, so this index stays inside the
                // picture. The neighbour is visible and so is not written in this pass.
                const uint8_t* s = &px[(static_cast<std::size_t>(y + dy[i]) * w + x + dx[i]) * 4];
                sum[0] += s[0], sum[1] += s[1], sum[2] += s[2];
                ++n;
            }
            uint8_t* d = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(sum[c] / n);
        }
    }
}

// ---- canvas --------------------------------------------------------------------------------------------

bool Canvas::Clip(const Box& b, int& x0, int& y0, int& x1, int& y1) const {
    // Rounds outwards into half-open ranges: 2.3 to 5.1 becomes columns 2 to 5, with x1 = 6.
    x0 = std::max(0, static_cast<int>(std::floor(b.x0)));
    y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
    x1 = std::min(image_.width(), static_cast<int>(std::ceil(b.x1)));
    y1 = std::min(image_.height(), static_cast<int>(std::ceil(b.y1)));
    return x0 < x1 && y0 < y1;
}

void Canvas::Composite(const engine::Image& source, float x, float y, float opacity) {
    const int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
    const auto px = source.pixels();
    constexpr float kInv = 1.0f / 255.0f;
    for (int sy = 0; sy < source.height(); ++sy) {
        const int ty = oy + sy;
        if (ty < 0 || ty >= height())
            continue;
        for (int sx = 0; sx < source.width(); ++sx) {
            const int tx = ox + sx;
            if (tx < 0 || tx >= width())
                continue;
            const uint8_t* s = &px[(static_cast<std::size_t>(sy) * source.width() + sx) * 4];
            if (s[3] != 0)
                Blend(tx, ty, Rgba(s[0] * kInv, s[1] * kInv, s[2] * kInv, s[3] * kInv), opacity);
        }
    }
}

void Canvas::BlendKeepAlpha(int x, int y, Color c) {
    uint8_t* d = &image_.pixels()[(static_cast<std::size_t>(y) * image_.width() + x) * 4];
    // Callers must pass clipped coordinates, as nothing is checked here. Empty pixels are left
    // alone, which is what masks the paint by the picture.
    if (d[3] == 0)
        return;
    const float sa = Saturate(c.a);
    d[0] = Canvas::ToByte(c.r * sa + d[0] * kInv255 * (1 - sa));
    d[1] = Canvas::ToByte(c.g * sa + d[1] * kInv255 * (1 - sa));
    d[2] = Canvas::ToByte(c.b * sa + d[2] * kInv255 * (1 - sa));
}

} // namespace Art
