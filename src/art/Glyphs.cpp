/*
 * Turns formulas and small point tables into closed outlines, and characters into pen strokes.
 * Shapes written in a unit box go through Place before Polygon takes their points, while Star and
 * Gear work out radii around the centre directly. Cloud is evaluated point by point as a signed
 * distance instead. Text walks a string and has AddGlyph append the strokes of each character.
 * Nothing is kept between calls.
 */
#include "art/Glyphs.h"

namespace Art::Glyphs {

namespace {

constexpr float kTau = 2.0f * engine::kPi;

// Walks a full turn in n equal steps and stops one step short: with n = 72 the last angle is 355
// degrees. Angle 360 would repeat the first point and add an edge of zero length.
std::vector<Vec2> Sample(int n, auto&& curve) {
    std::vector<Vec2> pts;
    pts.reserve(n);
    for (int i = 0; i < n; ++i)
        pts.push_back(curve(kTau * i / n));
    return pts;
}

} // namespace

std::vector<Vec2> Place(const std::vector<Vec2>& unit, Vec2 centre, float size, float degrees) {
    std::vector<Vec2> out;
    out.reserve(unit.size());
    for (Vec2 p : unit)
        out.push_back(centre + Rotate(p * size, degrees));
    return out;
}

Polygon Heart(Vec2 centre, float size, float round) {
    // The classic heart curve, normalised so its height is about 2 units.
    const auto unit = Sample(72, [](float t) {
        const float s = std::sin(t);
        const float x = 16 * s * s * s;
        // y runs from about 12 down to -17, so adding 2.5 and dividing by 15 gives about -0.97 to
        // 0.97. The minus flips it for y down: the notch at t = 0 has y = 5 and lands at -0.5.
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        return Vec2{x / 16.5f, -(y + 2.5f) / 15.0f};
    });
    // Here and in the other shapes the points are built smaller by the radius handed to Polygon,
    // so round has to stay below size.
    return Polygon(Place(unit, centre, size - round), round);
}

Polygon Diamond(Vec2 centre, float size, float round) {
    // The card-suit diamond: tall, pointed at all four ends, its sides bowed in a little.
    std::vector<Vec2> unit;
    const Vec2 tips[4] = {{0, -1}, {0.74f, 0}, {0, 1}, {-0.74f, 0}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = tips[i], b = tips[(i + 1) % 4];
        // Each side adds its start tip and five points after it. The end tip comes from the next
        // side, so none appears twice.
        for (int k = 0; k < 6; ++k) {
            const float t = k / 6.0f;
            const Vec2 p = a + (b - a) * t;
            // The pull towards the centre is 0 at a tip and 0.09 halfway. On the first side t =
            // 0.5 gives (0.37, -0.5), 0.62 from the centre, which moves in to 0.53.
            const float bow = 0.09f * std::sin(engine::kPi * t);
            unit.push_back(p - p.Normalized() * bow);
        }
    }
    return Polygon(Place(unit, centre, size - round), round);
}

Polygon Leaf(Vec2 centre, float size, float round) {
    // Two circular arcs meeting in points, leaning to the upper right like a leaf on a twig.
    std::vector<Vec2> unit;
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        const float y = -1.0f + 2.0f * t;
        unit.push_back({0.62f * std::sin(engine::kPi * t) * (1.0f - 0.18f * t), y});
    }
    // Comes back up the other side without i = n and i = 0, because the first loop already added
    // both tips: 25 + 23 = 48 points.
    for (int i = n - 1; i > 0; --i) {
        const float t = static_cast<float>(i) / n;
        const float y = -1.0f + 2.0f * t;
        unit.push_back({-0.62f * std::sin(engine::kPi * t) * (1.0f - 0.18f * t), y});
    }
    return Polygon(Place(unit, centre, size - round, 40.0f), round);
}

Polygon Drop(Vec2 centre, float size, float round) {
    const auto unit = Sample(64, [](float t) {
        // Near t = 0 both x and the change in y grow with t squared, so the sides leave the top at
        // a slant and form a point.
        const float x = 0.78f * std::sin(t) * std::sin(t * 0.5f);
        const float y = -std::cos(t);
        return Vec2{x, y * 0.98f + 0.06f};
    });
    return Polygon(Place(unit, centre, size - round), round);
}

Polygon Star(Vec2 centre, float outer, float inner, int points, float degrees, float round) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0 ? outer : inner) - round;
        // With 5 points the step is 36 degrees: i = 0 is a tip at -90, straight up, and i = 1 a
        // notch at -54.
        const float a = (degrees + 180.0f * i / points) * engine::kDeg2Rad;
        pts.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
    return Polygon(std::move(pts), round);
}

Polygon Bolt(Vec2 centre, float size, float degrees, float round) {
    const std::vector<Vec2> unit{{0.22f, -1.0f},  {-0.52f, 0.12f}, {-0.05f, 0.12f}, {-0.25f, 1.0f},
                                 {0.55f, -0.18f}, {0.07f, -0.18f}, {0.38f, -1.0f}};
    return Polygon(Place(unit, centre, size - round, degrees), round);
}

Polygon Arrow(Vec2 centre, float size, float degrees, float round) {
    const std::vector<Vec2> unit{{0.0f, -1.0f},  {0.8f, -0.15f},  {0.3f, -0.15f}, {0.3f, 0.95f},
                                 {-0.3f, 0.95f}, {-0.3f, -0.15f}, {-0.8f, -0.15f}};
    return Polygon(Place(unit, centre, size - round, degrees), round);
}

Polygon Play(Vec2 centre, float size, float round) {
    const std::vector<Vec2> unit{{-0.7f, -0.9f}, {0.9f, 0.0f}, {-0.7f, 0.9f}};
    return Polygon(Place(unit, centre, size - round), round);
}

Polygon Gear(Vec2 centre, float outer, float inner, int teeth, float round) {
    std::vector<Vec2> pts;
    const int per = 8;
    for (int i = 0; i < teeth * per; ++i) {
        // Eight samples per tooth give phases 0 to 0.875. The first three lie on the top, 0.375 on
        // the falling edge with k = 0.83, 0.5 to 0.75 at the root, and 0.875 on the rising edge
        // with k = 0.17.
        const float phase = static_cast<float>(i % per) / per;
        // Flat-topped teeth: out for the first 40 % of each step, sloped edges, in for the rest.
        const float k = phase < 0.35f   ? 1.0f
                        : phase < 0.5f  ? 1.0f - (phase - 0.35f) / 0.15f
                        : phase < 0.85f ? 0.0f
                                        : (phase - 0.85f) / 0.15f;
        const float r = inner + (outer - inner) * k - round;
        const float a = kTau * i / (teeth * per);
        pts.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
    return Polygon(std::move(pts), round);
}

float Cloud::operator()(Vec2 p) const {
    const Vec2 q = (p - c) / size;
    struct Bump {
        float x, y, r;
    };
    static constexpr Bump bumps[] = {
        {-0.6f, 0.12f, 0.36f}, {-0.24f, -0.14f, 0.46f}, {0.22f, -0.26f, 0.5f}, {0.62f, 0.06f, 0.36f}};
    float d = 1e9f;
    for (const Bump& b : bumps)
        d = std::min(d, std::sqrt((q.x - b.x) * (q.x - b.x) + (q.y - b.y) * (q.y - b.y)) - b.r);
    // The flat bottom: a rounded slab under the bumps.
    const float bx = std::fabs(q.x) - 0.72f, by = std::fabs(q.y - 0.2f) - 0.08f;
    // The slab's bottom edge is at 0.2 + 0.08 + 0.2 = 0.48 and the highest bump reaches -0.76.
    // bounds() in the header covers -0.78 to 0.50, so a change to these numbers must be matched
    // there.
    const float slab =
        std::sqrt(std::max(bx, 0.0f) * std::max(bx, 0.0f) + std::max(by, 0.0f) * std::max(by, 0.0f)) +
        std::min(std::max(bx, by), 0.0f) - 0.2f;
    return std::min(d, slab) * size;
}

// ---- stroke font ---------------------------------------------------------------------------------------

namespace {

// Glyph strokes in a box 0..6 wide and 0..10 tall (y down).
void AddGlyph(Strokes& s, char ch, Vec2 o, float k) {
    const auto P = [&](float x, float y) { return Vec2{o.x + x * k, o.y + y * k}; };
    const auto arc = [&](float cx, float cy, float r, float a0, float a1) {
        s.Arc(P(cx, cy), r * k, a0, a1, 14);
    };
    // Angles are in degrees and run clockwise on screen, so 180 to 360 is the upper half. Arcs and
    // lines share end points: the arc of '2' stops at (5.4, 3.1), where its line begins.
    switch (ch) {
    case '0':
        arc(3, 3, 2.4f, 180, 360);
        arc(3, 7, 2.4f, 0, 180);
        s.Add({P(0.6f, 3), P(0.6f, 7)});
        s.Add({P(5.4f, 3), P(5.4f, 7)});
        break;
    case '1':
        s.Add({P(1.4f, 2.2f), P(3.4f, 0.6f), P(3.4f, 9.4f)});
        s.Add({P(1.4f, 9.4f), P(5.2f, 9.4f)});
        break;
    case '2':
        arc(3, 3.1f, 2.4f, 190, 360);
        s.Add({P(5.4f, 3.1f), P(0.6f, 9.4f), P(5.4f, 9.4f)});
        break;
    case '3':
        arc(3, 2.8f, 2.2f, 200, 450);
        arc(3, 7.0f, 2.4f, -90, 160);
        break;
    case '4':
        s.Add({P(4.2f, 9.4f), P(4.2f, 0.6f), P(0.5f, 6.6f), P(5.6f, 6.6f)});
        break;
    case '5':
        s.Add({P(5.2f, 0.6f), P(1.0f, 0.6f), P(0.8f, 4.4f)});
        arc(3, 6.7f, 2.6f, -125, 160);
        break;
    case '6':
        arc(3, 6.8f, 2.5f, 0, 360);
        s.Add({P(0.5f, 6.8f), P(0.9f, 4.0f), P(2.2f, 1.6f), P(4.4f, 0.6f)});
        break;
    case '7':
        s.Add({P(0.6f, 0.6f), P(5.4f, 0.6f), P(2.2f, 9.4f)});
        break;
    case '8':
        arc(3, 2.8f, 2.1f, 0, 360);
        arc(3, 7.1f, 2.4f, 0, 360);
        break;
    case '9':
        arc(3, 3.2f, 2.5f, 0, 360);
        s.Add({P(5.5f, 3.2f), P(5.1f, 6.0f), P(3.8f, 8.4f), P(1.6f, 9.4f)});
        break;
    case '+':
        s.Add({P(3, 2.2f), P(3, 7.8f)});
        s.Add({P(0.2f, 5), P(5.8f, 5)});
        break;
    case 'x':
        s.Add({P(0.8f, 3), P(5.2f, 8.4f)});
        s.Add({P(5.2f, 3), P(0.8f, 8.4f)});
        break;
    // Adds no stroke, but Text still moves on, so the character leaves a blank.
    default:
        break;
    }
}

} // namespace

Strokes Text(std::string_view text, Vec2 topLeft, float height, float halfWidth) {
    Strokes s(halfWidth);
    const float k = height / 10.0f;
    Vec2 o = topLeft;
    for (char ch : text) {
        AddGlyph(s, ch, o, k);
        o.x += 7.2f * k;
    }
    return s;
}

float TextWidth(std::string_view text, float height) {
    if (text.empty())
        return 0;
    // The last glyph has no 1.2 gap after it: two characters at height 20 give (14.4 - 1.2) * 2 =
    // 26.4. Without the check above, empty text would come out negative.
    return (7.2f * text.size() - 1.2f) * height / 10.0f;
}

} // namespace Art::Glyphs
