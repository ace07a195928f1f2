/*
 * Paints icons into an engine::Image from signed distance functions, which are negative inside a
 * shape. GlyphIcon has GlyphShape build a single Shape out of helpers that join and cut, then
 * paints it; the other painters put their parts straight onto a Canvas, except RedPacket, which
 * hands over to BallPainter. Sizes follow the shorter image side. Layers go on from back to front,
 * such as shadow, grown border, body and highlight, so the order of the calls is part of the
 * picture. No state is kept between calls.
 */
#include "art/IconPainter.h"

#include <functional>

#include "art/ArtPalette.h"
#include "art/BallPainter.h"
#include "art/Glyphs.h"

namespace Art::IconPainter {

namespace {

using Sdf = std::function<float(Vec2)>;

// A distance function with its type erased, so that differently built shapes can be combined and
// returned alike, plus the box to paint it in. The box cannot be read off the function, so each
// helper has to pass on one that covers its result.
struct Shape {
    Sdf sdf;
    Box bounds;
};

// Glyph geometry is written in a 100-unit box; `P` maps it into the image.
struct Grid {
    // Pixels per unit: a 200-pixel side gives k = 2, so P(50, 50) is (100, 100) and L(6) is 12.
    float k;
    Vec2 P(float x, float y) const { return {x * k, y * k}; }
    float L(float v) const { return v * k; }
};

Shape Cap(Grid g, float x0, float y0, float x1, float y1, float r) {
    Capsule c{g.P(x0, y0), g.P(x1, y1), g.L(r)};
    return {c, c.bounds()};
}

// The smaller distance wins, which gives the union. Both shapes are copied into the lambda because
// callers pass temporaries that are gone when the result is evaluated.
Shape Join(const Shape& a, const Shape& b) {
    return {[a, b](Vec2 p) { return std::min(a.sdf(p), b.sdf(p)); }, a.bounds.Union(b.bounds)};
}

// Flipping the sign of b makes its inside count as outside: a = -5 and b = -2 give max(-5, 2) = 2,
// so the point is cut away. Cutting can only shrink a, so its box still fits.
Shape Minus(const Shape& a, const Shape& b) {
    return {[a, b](Vec2 p) { return std::max(a.sdf(p), -b.sdf(p)); }, a.bounds};
}

// Wraps a callable that also has bounds(). The box is read first because t is moved into the
// function afterwards.
template <class T> Shape Of(T t) {
    const Box b = t.bounds();
    return {std::move(t), b};
}

// "Off": a slash across the glyph, with a clear gap around it.
Shape Slashed(Grid g, const Shape& glyph) {
    const Shape slash = Cap(g, 18, 16, 82, 84, 6);
    const Shape gap = Cap(g, 18, 16, 82, 84, 12);
    // The gap is 6 units wider than the slash on each side and is cut before the slash is joined.
    // The other way round it would remove the slash as well.
    return Join(Minus(glyph, gap), slash);
}

Shape Speaker(Grid g) {
    const Polygon cone({g.P(14, 38), g.P(30, 38), g.P(50, 20), g.P(50, 80), g.P(30, 62), g.P(14, 62)},
                       g.L(4));
    return Of(cone);
}

Shape Note(Grid g) {
    const auto head = [&](float x, float y) {
        const Ellipse e{g.P(x, y), {g.L(12), g.L(9)}};
        const Vec2 c = e.c;
        // Turning the sample point by 25 degrees turns the ellipse by -25. Its own box ignores
        // that, hence the 3 extra units: the turned ellipse reaches about 9.6 up, and the box
        // allows 9 + 3 = 12. The captures are copies because the Shape outlives this call.
        return Shape{[e, c](Vec2 p) { return e(c + Rotate(p - c, 25)); }, e.bounds().Expand(g.L(3))};
    };
    Shape s = Join(head(30, 74), head(70, 66));
    s = Join(s, Cap(g, 40, 72, 40, 22, 4.5f));
    s = Join(s, Cap(g, 80, 64, 80, 14, 4.5f));
    const Polygon beam({g.P(36, 18), g.P(84, 8), g.P(84, 24), g.P(36, 34)}, g.L(2));
    return Join(s, Of(beam));
}

Shape Phone(Grid g) {
    const RoundBox body{{g.L(34), g.L(14), g.L(66), g.L(86)}, g.L(8)};
    const RoundBox screen{{g.L(40), g.L(24), g.L(60), g.L(70)}, g.L(3)};
    Shape s = Minus(Of(body), Of(screen));
    Strokes waves(g.L(3.5f));
    waves.Add({g.P(22, 30), g.P(16, 40), g.P(22, 50), g.P(16, 60), g.P(22, 70)});
    waves.Add({g.P(78, 30), g.P(84, 40), g.P(78, 50), g.P(84, 60), g.P(78, 70)});
    return Join(s, Of(std::move(waves)));
}

Shape Padlock(Grid g) {
    Strokes shackle(g.L(7));
    shackle.Arc(g.P(50, 38), g.L(17), 180, 360, 16);
    // The legs start where the arc ends, at 50 - 17 = 33 and 50 + 17 = 67, and run to y = 50, past
    // the body's top at 46, so the parts overlap.
    shackle.Add({g.P(33, 38), g.P(33, 50)});
    shackle.Add({g.P(67, 38), g.P(67, 50)});
    const RoundBox body{{g.L(22), g.L(46), g.L(78), g.L(88)}, g.L(9)};
    const Capsule hole{g.P(50, 60), g.P(50, 72), g.L(5)};
    return Minus(Join(Of(std::move(shackle)), Of(body)), Of(hole));
}

Shape GlyphShape(Glyph glyph, Grid g) {
    switch (glyph) {
    case Glyph::Pause:
        return Join(Of(RoundBox{{g.L(24), g.L(18), g.L(42), g.L(82)}, g.L(6)}),
                    Of(RoundBox{{g.L(58), g.L(18), g.L(76), g.L(82)}, g.L(6)}));
    case Glyph::Settings:
        return Minus(Of(Glyphs::Gear(g.P(50, 50), g.L(40), g.L(30), 8, g.L(2.5f))),
                     Of(Circle{g.P(50, 50), g.L(13)}));
    case Glyph::Home: {
        const Polygon roof({g.P(50, 12), g.P(88, 48), g.P(12, 48)}, g.L(5));
        const RoundBox body{{g.L(22), g.L(40), g.L(78), g.L(86)}, g.L(6)};
        // The door reaches y = 90, below the body's edge at 86, so the cut is open at the bottom.
        const RoundBox door{{g.L(42), g.L(58), g.L(58), g.L(90)}, g.L(5)};
        return Minus(Join(Of(roof), Of(body)), Of(door));
    }
    case Glyph::Map: {
        const Polygon sheet({g.P(10, 24), g.P(36, 14), g.P(64, 24), g.P(90, 14), g.P(90, 76), g.P(64, 86),
                             g.P(36, 76), g.P(10, 86)},
                            g.L(4));
        const Shape folds = Join(Cap(g, 36, 18, 36, 76, 2.5f), Cap(g, 64, 26, 64, 82, 2.5f));
        return Minus(Of(sheet), folds);
    }
    case Glyph::Retry: {
        // An open circle whose end at the upper right carries an arrowhead pointing on round it.
        const Vec2 c = g.P(50, 54);
        const float r = g.L(28);
        Strokes arc(g.L(8));
        arc.Arc(c, r, -40, 235, 28);
        const float end = -40.0f * engine::kDeg2Rad;
        const Vec2 radial{std::cos(end), std::sin(end)};
        const Vec2 tangent{radial.y, -radial.x}; // onwards, against the arc's drawing direction
        const Vec2 tip = c + radial * r;
        // At -40 degrees radial is (0.77, -0.64) and tangent (-0.64, -0.77), so the head points up
        // and left into the 85-degree gap left by the arc. Its base is set back 4 units to overlap
        // the end of the stroke.
        const Polygon head({tip + tangent * g.L(20), tip + radial * g.L(17) - tangent * g.L(4),
                            tip - radial * g.L(17) - tangent * g.L(4)},
                           g.L(3));
        return Join(Of(std::move(arc)), Of(head));
    }
    case Glyph::Next:
        return Join(Of(Glyphs::Play(g.P(44, 50), g.L(34), g.L(6))),
                    Of(RoundBox{{g.L(72), g.L(20), g.L(86), g.L(80)}, g.L(6)}));
    case Glyph::Close:
        return Join(Cap(g, 24, 24, 76, 76, 9), Cap(g, 76, 24, 24, 76, 9));
    case Glyph::SoundOn:
    case Glyph::SoundOff: {
        Strokes waves(g.L(5));
        waves.Arc(g.P(50, 50), g.L(16), -45, 45, 10);
        waves.Arc(g.P(50, 50), g.L(32), -50, 50, 14);
        // Both sound glyphs share this shape. The slash is applied after the waves are joined, so
        // its gap cuts through them too.
        const Shape s = Join(Speaker(g), Of(std::move(waves)));
        return glyph == Glyph::SoundOn ? s : Slashed(g, s);
    }
    case Glyph::MusicOn:
        return Note(g);
    case Glyph::MusicOff:
        return Slashed(g, Note(g));
    case Glyph::Vibration:
        return Phone(g);
    case Glyph::VibrationOff:
        return Slashed(g, Phone(g));
    case Glyph::Plus:
        return Join(Cap(g, 50, 18, 50, 82, 10), Cap(g, 18, 50, 82, 50, 10));
    case Glyph::Check: {
        Strokes s(g.L(10));
        s.Add({g.P(20, 52), g.P(42, 74), g.P(82, 28)});
        return Of(std::move(s));
    }
    case Glyph::Lock:
        return Padlock(g);
    }
    // Reached by a value that matches no case, which then shows as a plain disc.
    return Of(Circle{g.P(50, 50), g.L(30)});
}

} // namespace

void GlyphIcon(engine::Image& image, Glyph glyph) {
    Canvas canvas(image);
    const float s = static_cast<float>(std::min(image.width(), image.height()));
    // The grid starts at the top left corner, so in an image that is not square the glyph is not
    // centred along the longer side.
    const Grid g{s / 100.0f};
    const Shape shape = GlyphShape(glyph, g);
    canvas.Shadow(shape.bounds, shape.sdf, Rgba(0.1f, 0.05f, 0.3f, 0.4f), g.L(2.5f), {0, g.L(4)});
    // The border grows by 2 units and its box by 3, which leaves room for the soft edge. The body
    // painted next covers all but the rim.
    canvas.Fill(shape.bounds.Expand(g.L(3)), Grow(shape.sdf, g.L(2)), Rgba(0.16f, 0.1f, 0.38f, 0.45f));
    canvas.Fill(shape.bounds, shape.sdf,
                LinearPaint(g.P(0, 15), g.P(0, 88), Palette::White(), Hex("#E3ECFF")));
}

void Coin(engine::Image& image) {
    Canvas canvas(image);
    const float s = static_cast<float>(std::min(image.width(), image.height()));
    const Vec2 c{image.width() * 0.5f, image.height() * 0.48f};
    const float r = s * 0.44f;
    // The same circle lowered by 3.5 % of the side. The ball hides it except for a crescent at the
    // bottom that reads as thickness. In a square image it ends at 0.48 + 0.035 + 0.44 = 0.955,
    // still inside the picture.
    const Circle edge{c + Vec2{0, s * 0.035f}, r};
    canvas.Shadow(edge.bounds(), edge, Rgba(0.4f, 0.2f, 0, 0.35f), s * 0.02f, {0, s * 0.03f});
    canvas.Fill(edge.bounds(), edge, Hex("#D9781A"));
    BallPainter::GlossyBall(canvas, c, r, Hex("#FFC21F"), {0.35f, 0.7f, 0.25f, 0.35f});
    const Circle rim{c, r * 0.78f};
    canvas.Fill(rim.bounds().Expand(2), Outline(rim, r * 0.07f), Hex("#E08A12"));
    const Polygon star = Glyphs::Star(c + Vec2{0, r * 0.04f}, r * 0.5f, r * 0.22f, 5, -90, r * 0.04f);
    // The pale copy lies slightly lower and goes on before the star, so it shows just along the
    // lower edges.
    canvas.Fill(star.bounds(), Moved(star, {0, r * 0.05f}), Hex("#FFF3B0", 0.8f));
    canvas.Fill(star.bounds(), star, Hex("#E8901A"));
}

void RedPacket(engine::Image& image) {
    BallPainter::RedPacketSmall(image);
}

void Video(engine::Image& image) {
    Canvas canvas(image);
    const float s = static_cast<float>(std::min(image.width(), image.height()));
    const Grid g{s / 100.0f};
    const RoundBox body{{g.L(8), g.L(24), g.L(70), g.L(80)}, g.L(12)};
    const Polygon lens({g.P(66, 44), g.P(92, 28), g.P(92, 76), g.P(66, 60)}, g.L(4));
    // One function for both parts lets the shadow and the border follow the joint silhouette, with
    // no line where the lens overlaps the body between x = 66 and 70.
    const auto cam = Union(body, lens);
    const Box b = body.bounds().Union(lens.bounds());
    canvas.Shadow(b, cam, Rgba(0.25f, 0.05f, 0.3f, 0.4f), g.L(2.5f), {0, g.L(4)});
    canvas.Fill(b.Expand(g.L(3)), Grow(cam, g.L(2.5f)), Hex("#7A1F6E"));
    canvas.Fill(b, cam, LinearPaint(g.P(0, 24), g.P(0, 80), Hex("#FF7BC1"), Hex("#E23C8E")));
    const Polygon play = Glyphs::Play(g.P(38, 52), g.L(16), g.L(3));
    canvas.Fill(play.bounds(), play, Palette::White());
    const RoundBox gloss{{g.L(16), g.L(29), g.L(62), g.L(40)}, g.L(5)};
    canvas.Fill(gloss.bounds(), gloss, Rgba(1, 1, 1, 0.3f));
}

void Balls(engine::Image& image) {
    Canvas canvas(image);
    const float s = static_cast<float>(std::min(image.width(), image.height()));
    const auto& colors = Palette::BallColors();
    const struct {
        float x, y;
        int c;
    } balls[] = {{0.3f, 0.66f, 3}, {0.7f, 0.66f, 0}, {0.5f, 0.32f, 4}};
    // The lower two balls are 0.4 * s apart with a radius of 0.22 * s, so they overlap. Later
    // entries cover earlier ones, which is why the upper ball comes last. The index c goes up to
    // 4, so BallColors needs at least five entries.
    for (const auto& b : balls) {
        const Vec2 c{b.x * s, b.y * s};
        const Circle disc{c, s * 0.22f};
        canvas.Shadow(disc.bounds(), disc, Rgba(0.1f, 0.05f, 0.3f, 0.35f), s * 0.02f, {0, s * 0.03f});
        canvas.Fill(disc.bounds(), Grow(disc, s * 0.015f), Rgba(0.15f, 0.1f, 0.35f, 0.5f));
        BallPainter::GlossyBall(canvas, c, disc.r, colors[b.c]);
    }
}

void Hand(engine::Image& image) {
    Canvas canvas(image);
    const float s = static_cast<float>(std::min(image.width(), image.height()));
    const Grid g{s / 100.0f};
    // A pointing hand, fingertip at (30, 10), wrist to the lower right.
    const auto turn = [&](Vec2 p) { return g.P(50, 50) + Rotate(p - g.P(50, 50), -28); };
    const Capsule finger{turn(g.P(40, 14)), turn(g.P(40, 48)), g.L(8)};
    const RoundBox fist{{g.L(30), g.L(42), g.L(74), g.L(80)}, g.L(13)};
    // The capsules are turned by moving their end points, but a RoundBox keeps to the axes, so
    // here the sample point is turned back instead. The angle must stay the opposite of the one in
    // turn, or the fist and cuff would part from the finger and thumb.
    const auto fistSdf = [&, fist](Vec2 p) { return fist(g.P(50, 50) + Rotate(p - g.P(50, 50), 28)); };
    const Capsule thumb{turn(g.P(32, 56)), turn(g.P(22, 48)), g.L(6.5f)};
    const RoundBox cuff{{g.L(40), g.L(80), g.L(70), g.L(94)}, g.L(4)};
    const auto cuffSdf = [&, cuff](Vec2 p) { return cuff(g.P(50, 50) + Rotate(p - g.P(50, 50), 28)); };
    const auto hand = [&](Vec2 p) { return std::min({finger(p), fistSdf(p), thumb(p)}); };
    const Box b{0, 0, s, s};
    canvas.Shadow(b, [&](Vec2 p) { return std::min(hand(p), cuffSdf(p)); }, Rgba(0.1f, 0.05f, 0.3f, 0.35f),
                  g.L(3), {g.L(2), g.L(5)});
    // The cuff is finished before the hand's border goes on, so that border crosses the cuff and
    // keeps the two apart.
    canvas.Fill(b, Grow(cuffSdf, g.L(3)), Palette::Ink());
    canvas.Fill(b, cuffSdf, Hex("#3A9BF4"));
    canvas.Fill(b, Grow(hand, g.L(3)), Palette::Ink());
    canvas.Fill(b, hand, LinearPaint(g.P(0, 10), g.P(0, 90), Hex("#FFFFFF"), Hex("#FFE3CF")));
    // Knuckle creases.
    for (float y : {56.0f, 66.0f}) {
        const Capsule crease{turn(g.P(50, y)), turn(g.P(66, y)), g.L(1.5f)};
        canvas.Fill(crease.bounds(), crease, Rgba(0.8f, 0.55f, 0.45f, 0.8f));
    }
}

// prop picks the drawing: 0, 1 and 2 have their own, and any other value, negative ones included,
// gets the flash.
void Prop(engine::Image& image, int prop) {
    Canvas canvas(image);
    const float s = static_cast<float>(std::min(image.width(), image.height()));
    const Grid g{s / 100.0f};
    switch (prop) {
    case 0: { // bomb
        const Vec2 c = g.P(46, 58);
        const Circle body{c, g.L(34)};
        canvas.Shadow(body.bounds(), body, Rgba(0.1f, 0.05f, 0.2f, 0.45f), g.L(3), {0, g.L(4)});
        canvas.Fill(body.bounds(), Grow(body, g.L(2)), Palette::Ink());
        BallPainter::GlossyBall(canvas, c, body.r, Hex("#3A3654"), {0.5f, 0.9f, 0.2f, 0.4f});
        const RoundBox cap{{g.L(60), g.L(20), g.L(80), g.L(34)}, g.L(3)};
        const auto capSdf = [&](Vec2 p) { return cap(g.P(70, 27) + Rotate(p - g.P(70, 27), -40)); };
        // The cap is turned by -40 degrees about its centre but its box is not, so the box grows
        // by 6 units to hold the corners that now reach further up and down, and the border around
        // them.
        canvas.Fill(cap.bounds().Expand(g.L(6)), Grow(capSdf, g.L(2)), Palette::Ink());
        canvas.Fill(cap.bounds().Expand(g.L(6)), capSdf,
                    LinearPaint(g.P(0, 18), g.P(0, 36), Hex("#E5E8F2"), Hex("#8D91AA")));
        Strokes fuse(g.L(3));
        fuse.Add({g.P(75, 20), g.P(80, 12), g.P(88, 10)});
        canvas.Fill(fuse.bounds(), fuse, Hex("#7A5433"));
        const Polygon spark = Glyphs::Star(g.P(89, 10), g.L(10), g.L(3.5f), 6, -90);
        canvas.Shadow(spark.bounds(), spark, Rgba(1, 0.7f, 0.1f, 0.8f), g.L(4));
        canvas.Fill(spark.bounds(), spark, Hex("#FFF1A0"));
        break;
    }
    case 1: { // laser: a glowing reticle with a beam through it
        const Vec2 c = g.P(50, 52);
        const Capsule beam{g.P(50, 4), g.P(50, 96), g.L(7)};
        canvas.Shadow(beam.bounds(), beam, Rgba(1, 0.25f, 0.8f, 0.7f), g.L(7));
        canvas.Fill(beam.bounds(), beam, Hex("#FFC4EE"));
        canvas.Fill(beam.bounds(), Capsule{beam.a, beam.b, g.L(2.5f)}, Palette::White());
        const Circle ring{c, g.L(28)};
        canvas.Shadow(ring.bounds(), Outline(ring, g.L(8)), Rgba(0.2f, 0.9f, 1, 0.7f), g.L(5));
        // The wide dark ring goes under the narrower light one on the same centre line, so a dark
        // edge remains on both sides.
        canvas.Fill(ring.bounds().Expand(g.L(8)), Outline(ring, g.L(12)), Palette::Ink());
        canvas.Fill(ring.bounds().Expand(g.L(8)), Outline(ring, g.L(7)),
                    LinearPaint(g.P(0, 24), g.P(0, 80), Hex("#C2FFFF"), Hex("#2BB8EA")));
        for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
            const Vec2 d = Rotate({1, 0}, a);
            const Capsule tick{c + d * g.L(34), c + d * g.L(44), g.L(4)};
            canvas.Fill(tick.bounds().Expand(g.L(3)), Grow(tick, g.L(2.5f)), Palette::Ink());
            canvas.Fill(tick.bounds(), tick, Hex("#C2FFFF"));
        }
        break;
    }
    case 2: { // colouring: a brush with a rainbow tip and splashes
        const auto& colors = Palette::BallColors();
        for (int i = 0; i < 5; ++i) {
            // The blobs sit at 150, 190, 230, 270 and 310 degrees around (30, 38), leaving the arc
            // open to the lower right, where the handle runs. They are painted first so that the
            // brush covers them.
            const Vec2 pc = g.P(30, 38) + Rotate({g.L(22), 0}, 150.0f + i * 40.0f);
            const Circle blob{pc, g.L(9)};
            canvas.Fill(blob.bounds(), Grow(blob, g.L(2)), Rgba(0.15f, 0.1f, 0.35f, 0.5f));
            BallPainter::GlossyBall(canvas, pc, blob.r, colors[i], {0.4f, 0.8f, 0.2f, 0.3f});
        }
        const Capsule handle{g.P(52, 52), g.P(86, 90), g.L(7)};
        const Capsule ferrule{g.P(42, 41), g.P(54, 54), g.L(8.5f)};
        const Polygon tip({g.P(18, 12), g.P(34, 26), g.P(48, 44), g.P(40, 50), g.P(24, 36)}, g.L(5));
        const Box all = handle.bounds().Union(ferrule.bounds()).Union(tip.bounds());
        const auto brush = [&](Vec2 p) { return std::min({handle(p), ferrule(p), tip(p)}); };
        canvas.Shadow(all, brush, Rgba(0.1f, 0.05f, 0.3f, 0.4f), g.L(3), {0, g.L(4)});
        // brush joins the three parts so that they share one border. Each part then gets its own
        // paint, with the ferrule over the handle and the tip over the ferrule.
        canvas.Fill(all.Expand(g.L(3)), Grow(brush, g.L(2.5f)), Palette::Ink());
        canvas.Fill(handle.bounds(), handle, LinearPaint(handle.a, handle.b, Hex("#D98A4E"), Hex("#8B4A26")));
        canvas.Fill(ferrule.bounds(), ferrule,
                    LinearPaint(g.P(0, 36), g.P(0, 60), Hex("#F1F3FA"), Hex("#9CA1B8")));
        canvas.Fill(tip.bounds(), tip,
                    LinearPaint(g.P(18, 12), g.P(44, 46),
                                {{0, colors[0]}, {0.35f, colors[4]}, {0.7f, colors[2]}, {1, colors[3]}}));
        break;
    }
    default: { // flash
        const Polygon bolt = Glyphs::Bolt(g.P(50, 50), g.L(44), 0, g.L(3));
        canvas.Shadow(bolt.bounds(), bolt, Rgba(1, 0.8f, 0.1f, 0.7f), g.L(8));
        canvas.Fill(bolt.bounds().Expand(g.L(4)), Grow(bolt, g.L(3)), Hex("#8A3B0A"));
        const Box b = bolt.bounds();
        // The gradient spans the bolt's own box and not the grid, so both end colours land on the
        // shape wherever it is placed.
        canvas.Fill(b, bolt, LinearPaint({0, b.y0}, {0, b.y1}, Hex("#FFF8C4"), Hex("#FFA91E")));
        const Polygon hi = Glyphs::Bolt(g.P(48, 44), g.L(24), 0, g.L(1));
        canvas.Fill(hi.bounds(), hi, Rgba(1, 1, 1, 0.35f));
        break;
    }
    }
}

void AppIcon(engine::Image& image) {
    Canvas canvas(image);
    const float s = static_cast<float>(std::min(image.width(), image.height()));
    const Grid g{s / 100.0f};
    // The tile: a sea gradient in a rounded square, lit from the top, with a thin deep rim.
    const RoundBox tile{{g.L(4), g.L(4), g.L(96), g.L(96)}, g.L(22)};
    canvas.Shadow(tile.bounds(), tile, Rgba(0.05f, 0.1f, 0.3f, 0.35f), g.L(2), {0, g.L(1.5f)});
    canvas.Fill(tile.bounds(), tile, Hex("#1E5FB8"));
    // Inset by 1.5 units on each side with the corner radius cut by the same amount, from 22 to
    // 20.5, so the rim stays equally wide around the corners.
    const RoundBox sea{{g.L(5.5f), g.L(5.5f), g.L(94.5f), g.L(94.5f)}, g.L(20.5f)};
    const Gradient water{{0.0f, Hex("#8FE3FF")}, {0.5f, Hex("#48AEEF")}, {1.0f, Hex("#2A72D6")}};
    canvas.Fill(sea.bounds(), sea, LinearPaint(g.P(0, 6), g.P(0, 94), water));
    const Ellipse shine{g.P(50, 18), {g.L(36), g.L(12)}};
    canvas.FillInside(shine.bounds(), shine, Rgba(1, 1, 1, 0.18f));
    // Small rising bubbles in the water.
    const struct { float x, y, r; } bubbles[] = {{20, 24, 4.5f}, {29, 14, 2.8f}, {80, 22, 3.6f}};
    for (const auto& b : bubbles) {
        const Circle c{g.P(b.x, b.y), g.L(b.r)};
        // 1.3 units fall below one pixel when the side is under 77 pixels. At 48 they would be
        // 0.62, so the width is held at 1.
        canvas.Fill(c.bounds().Expand(2), Outline(c, std::max(1.0f, g.L(1.3f))), Rgba(1, 1, 1, 0.75f));
    }
    // Three balls in a heap: yellow on top of red and blue.
    const auto& colors = Palette::BallColors();
    // Small icons go without symbols: at a side of 40 the ball radius is 8 pixels and the symbol
    // size already just 3.4.
    const bool symbols = s >= 40;
    const struct {
        int colour;
        float x, y;
    } balls[] = {{0, 31, 66}, {3, 69, 66}, {4, 50, 38}};
    const float r = g.L(20);
    // The centres are 38 and about 34 units apart with a radius of 20, so the balls overlap and
    // the top one has to come last. Its shadow then falls on the two below. colour selects both
    // the ball's colour and its symbol, so the two stay paired.
    for (const auto& b : balls) {
        const Vec2 c = g.P(b.x, b.y);
        const Circle disc{c, r};
        canvas.Shadow(disc.bounds(), disc, Rgba(0.05f, 0.1f, 0.35f, 0.4f), g.L(3), {0, g.L(3)});
        BallPainter::GlossyBall(canvas, c, r, colors[b.colour]);
        if (symbols)
            BallPainter::Symbol(canvas, b.colour, c + Vec2{0, r * 0.04f}, r * 0.42f, colors[b.colour]);
    }
}

} // namespace Art::IconPainter
