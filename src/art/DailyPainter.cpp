/*
 * Paints five small pictures in code by laying filled shapes over one another, so the order of the
 * calls decides what ends up on top. Coordinates are written in a 100-unit box and Grid turns them
 * into pixels, which lets one drawing serve images of different sizes. Four of the painters start
 * with Body for the shadow, rim and gradient; SignedStamp lays those layers itself and takes its
 * face from BallPainter. Nothing is kept between calls.
 */
#include "art/DailyPainter.h"

#include <algorithm>

#include "art/ArtPalette.h"
#include "art/BallPainter.h"
#include "art/Raster.h"

namespace Art::DailyPainter {

namespace {

// Geometry in a 100-unit box, mapped into the image.
struct Grid {
    float k;
    Vec2 P(float x, float y) const { return {x * k, y * k}; }
    float L(float v) const { return v * k; }
};

// The shorter side sets the scale, so the box fits an image that is not square and sits at its top
// left. A 200x160 image gives k = 1.6, and P(50, 50) lands on pixel (80, 80).
Grid GridOf(const engine::Image& image) {
    return {static_cast<float>(std::min(image.width(), image.height())) / 100.0f};
}

const Color kRim = Hex("#3A2A6B");
const Color kShade = Rgba(0.15f, 0.08f, 0.35f, 0.35f);

// A rimmed, shadowed shape with a top-to-bottom gradient.
template <class Sdf>
void Body(Canvas& canvas, const Grid& g, const Box& b, const Sdf& sdf, Color top, Color bottom) {
    // Back to front: the rim covers the middle of the shadow, and the fill covers all of the rim
    // but its outer 2.5 units. The rim's box grows by 3 units, a little more than the shape, so
    // the grown edge stays inside it.
    canvas.Shadow(b, sdf, kShade, g.L(2.5f), {0, g.L(4)});
    canvas.Fill(b.Expand(g.L(3)), Grow(sdf, g.L(2.5f)), kRim);
    canvas.Fill(b, sdf, LinearPaint({0, b.y0}, {0, b.y1}, top, bottom));
}

// A tick mark from its three points.
Strokes Tick(const Grid& g, Vec2 a, Vec2 b, Vec2 c, float halfWidth) {
    Strokes s(g.L(halfWidth));
    s.Add({g.P(a.x, a.y), g.P(b.x, b.y), g.P(c.x, c.y)});
    return s;
}

} // namespace

void Calendar(engine::Image& image) {
    Canvas canvas(image);
    const Grid g = GridOf(image);
    const RoundBox page{{g.L(12), g.L(18), g.L(88), g.L(90)}, g.L(10)};
    Body(canvas, g, page.bounds(), page, Hex("#FFFFFF"), Hex("#FFF1D6"));
    // The red header band with its two rings.
    const RoundBox header{{g.L(12), g.L(18), g.L(88), g.L(40)}, g.L(10)};
    const auto band = Intersect(header, page);
    canvas.Fill(header.bounds(), band, LinearPaint(g.P(0, 18), g.P(0, 40), Hex("#FF6B5E"), Hex("#E2403A")));
    // The rings sit 18 units either side of the middle and run across the page's top edge at y =
    // 18, so they seem to bind it.
    for (float x : {32.0f, 68.0f}) {
        const Capsule ring{g.P(x, 10), g.P(x, 26), g.L(4.5f)};
        canvas.Fill(ring.bounds().Expand(g.L(2)), Grow(ring, g.L(2)), kRim);
        canvas.Fill(ring.bounds(), ring, Hex("#C9D3E6"));
    }
    const Strokes tick = Tick(g, {34, 64}, {46, 76}, {68, 52}, 5.5f);
    canvas.Fill(tick.bounds(), tick, Hex("#49C94A"));
}

void Clock(engine::Image& image) {
    Canvas canvas(image);
    const Grid g = GridOf(image);
    const Circle face{g.P(50, 52), g.L(40)};
    Body(canvas, g, face.bounds(), face, Hex("#6FC3FF"), Hex("#2C7FE0"));
    const Circle dial{g.P(50, 52), g.L(31)};
    canvas.Fill(dial.bounds(), dial, Hex("#FFFFFF"));
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of 30 degrees go once round the dial, starting straight up because y grows
        // downwards. Every third mark starts at 22 instead of 25, which makes the quarter hours
        // longer.
        const Vec2 dir = Rotate({0, -1}, 30.0f * static_cast<float>(i));
        const float inner = i % 3 == 0 ? 22.0f : 25.0f;
        const Capsule mark{g.P(50, 52) + dir * g.L(inner), g.P(50, 52) + dir * g.L(27), g.L(1.6f)};
        canvas.Fill(mark.bounds(), mark, Hex("#8A93B8"));
    }
    const Capsule hour{g.P(50, 52), g.P(50, 34), g.L(3.5f)};
    const Capsule minute{g.P(50, 52), g.P(66, 60), g.L(2.8f)};
    canvas.Fill(hour.bounds(), hour, kRim);
    canvas.Fill(minute.bounds(), minute, Hex("#F4504E"));
    // Drawn after both hands to cover the point where they start.
    const Circle pin{g.P(50, 52), g.L(4)};
    canvas.Fill(pin.bounds(), pin, kRim);
    const Ellipse gloss{g.P(38, 30), {g.L(14), g.L(6)}};
    canvas.Fill(gloss.bounds(), gloss, Rgba(1, 1, 1, 0.35f));
}

void Gift(engine::Image& image) {
    Canvas canvas(image);
    const Grid g = GridOf(image);
    const RoundBox box{{g.L(16), g.L(44), g.L(84), g.L(90)}, g.L(6)};
    const RoundBox lid{{g.L(10), g.L(32), g.L(90), g.L(48)}, g.L(5)};
    // Box and lid overlap between y = 44 and 48. Taking them as one shape gives a single shadow
    // and an outer rim with no dark line across the join; the lid is then painted again in its
    // lighter colours.
    const auto whole = Union(box, lid);
    const Box b = box.bounds().Union(lid.bounds());
    Body(canvas, g, b, whole, Hex("#B58CFF"), Hex("#7A4FE0"));
    canvas.Fill(lid.bounds(), lid, LinearPaint(g.P(0, 32), g.P(0, 48), Hex("#C9A8FF"), Hex("#9466F0")));
    // Ribbon down the middle and the bow on top.
    const RoundBox ribbon{{g.L(44), g.L(32), g.L(56), g.L(90)}, g.L(1)};
    canvas.Fill(ribbon.bounds(), Intersect(ribbon, whole), Hex("#FFC83A"));
    for (float side : {-1.0f, 1.0f}) {
        const Ellipse loop{g.P(50 + side * 14, 24), {g.L(14), g.L(9)}};
        canvas.Fill(loop.bounds().Expand(g.L(3)), Grow(loop, g.L(2.5f)), kRim);
        canvas.Fill(loop.bounds(), loop, Hex("#FFC83A"));
        const Ellipse hole{g.P(50 + side * 15, 24), {g.L(6), g.L(3.5f)}};
        canvas.Fill(hole.bounds(), hole, Hex("#E08A12"));
    }
    // The loops, centred at x = 36 and 64, both reach in to x = 50, so the knot has to come after
    // them to hide where they meet.
    const Circle knot{g.P(50, 27), g.L(7)};
    canvas.Fill(knot.bounds().Expand(g.L(3)), Grow(knot, g.L(2.5f)), kRim);
    canvas.Fill(knot.bounds(), knot, Hex("#FFD966"));
}

void Globe(engine::Image& image) {
    Canvas canvas(image);
    const Grid g = GridOf(image);
    const Circle ball{g.P(50, 50), g.L(40)};
    Body(canvas, g, ball.bounds(), ball, Hex("#7FD3FF"), Hex("#2C8FE0"));
    // Meridians and parallels as white lines clipped to the ball.
    const Circle inside{g.P(50, 50), g.L(36)};
    // Clipping to the radius 36 circle leaves a plain 4-unit edge on the ball, whose radius is 40,
    // and cuts off lines that run past it.
    const auto line = [&](auto shape) {
        canvas.Fill(ball.bounds(), Intersect(Outline(shape, g.L(2.2f)), inside), Rgba(1, 1, 1, 0.9f));
    };
    line(Ellipse{g.P(50, 50), {g.L(16), g.L(38)}});
    // An ellipse this narrow has an outline that reads as one straight line, the middle meridian.
    line(Ellipse{g.P(50, 50), {g.L(1), g.L(38)}});
    // Each parallel is longer than the globe is wide and gets its length from the clip: at y = 34
    // it shows from about x = 18 to 82.
    for (float y : {34.0f, 50.0f, 66.0f}) {
        const Capsule lat{g.P(6, y), g.P(94, y), g.L(0.1f)};
        line(lat);
    }
    const Ellipse gloss{g.P(36, 28), {g.L(14), g.L(7)}};
    canvas.Fill(gloss.bounds(), gloss, Rgba(1, 1, 1, 0.3f));
}

void SignedStamp(engine::Image& image) {
    Canvas canvas(image);
    const Grid g = GridOf(image);
    const Circle seal{g.P(50, 50), g.L(42)};
    canvas.Shadow(seal.bounds(), seal, kShade, g.L(3), {0, g.L(4)});
    canvas.Fill(seal.bounds().Expand(g.L(3)), Grow(seal, g.L(2.5f)), Hex("#1E7B2E"));
    // The braces fill Look in field order: gloss, specular, bounce, rim. All four are weaker than
    // the defaults; reordering Look's fields would change this picture without a compile error.
    BallPainter::GlossyBall(canvas, g.P(50, 50), g.L(42), Hex("#49C94A"), {0.35f, 0.7f, 0.25f, 0.35f});
    const Circle ring{g.P(50, 50), g.L(33)};
    canvas.Fill(ring.bounds().Expand(g.L(2)), Outline(ring, g.L(2)), Rgba(1, 1, 1, 0.8f));
    const Strokes tick = Tick(g, {32, 52}, {45, 65}, {70, 38}, 6.5f);
    canvas.Shadow(tick.bounds(), tick, Rgba(0.05f, 0.3f, 0.1f, 0.5f), g.L(2), {0, g.L(2)});
    canvas.Fill(tick.bounds(), tick, Hex("#FFFFFF"));
}

} // namespace Art::DailyPainter
