/*
 * Paints the balls and the small pictures that go with them into an image the caller supplies. The
 * special balls wrap the image in a Canvas, take centre and radius from BallFrame, lay down a
 * sphere and draw their marks over it from back to front, so the order of the calls decides what
 * covers what. Shapes are laid out in fractions of the radius or the image size, which lets one
 * routine serve every scale. The shading lives in ShadedSphere, which GlossyBall calls with one
 * flat colour and Colourful with a changing one. Y grows downwards, so negative offsets move up.
 */
#include "art/BallPainter.h"

#include <string>

#include "art/ArtPalette.h"
#include "art/Glyphs.h"
#include "art/IconPainter.h"

namespace Art::BallPainter {

namespace {

// The ball of an image: centred, one pixel inside the edge so its rim stays anti-aliased.
struct Frame {
    Vec2 c;
    float r;
};

// The shorter side sets the radius, so the disc fits a picture that is not square. A 100 x 100
// image gives centre (50, 50) and radius 49.
Frame BallFrame(const engine::Image& image) {
    const float size = static_cast<float>(std::min(image.width(), image.height()));
    return {{image.width() * 0.5f, image.height() * 0.5f}, size * 0.5f - 1.0f};
}

// Light from the upper left and towards the viewer.
const engine::Vec3 kLight = engine::Vec3{-0.45f, -0.7f, 0.85f}.Normalized();

// A white highlight inside a disc: a soft crescent near the top, for icons sitting on a ball.
void InnerGloss(Canvas& canvas, Vec2 c, float r, float strength) {
    canvas.ShadeInside(Box::Around(c, r), [&](Vec2 p) {
        const Vec2 d = (p - c) / r;
        // An ellipse centred half a radius above the middle: g is 1 at its centre, 0 on its rim
        // and negative outside, where the highlight vanishes.
        const float gx = d.x / 0.66f, gy = (d.y + 0.5f) / 0.38f;
        const float g = 1.0f - std::sqrt(gx * gx + gy * gy);
        // Weakens the highlight downwards, from 1 at d.y = -0.86 to 0 at -0.06. A quarter of the
        // strength is kept regardless: at -0.5 fade is 0.55 and the whole factor 0.66.
        const float fade = Saturate(1.0f - (d.y + 0.86f) / 0.8f);
        return Rgba(1, 1, 1, strength * SmoothStep(0.0f, 0.55f, g) * (0.25f + 0.75f * fade));
    });
}

// A dark ring that frames a special ball so it reads as a ball, not a loose icon.
void BallEdge(Canvas& canvas, Vec2 c, float r, Color tone) {
    const Circle disc{c, r};
    // The circle is shrunk by half the line width, 0.035 of 0.07 r, so a line centred on it ends
    // at the ball's edge instead of spilling over.
    canvas.Fill(disc.bounds(), Outline(Grow(disc, -r * 0.035f), r * 0.07f), WithAlpha(tone, 0.55f));
}

void Sparkle(Canvas& canvas, Vec2 c, float size, Color color) {
    const Polygon star = Glyphs::Star(c, size, size * 0.22f, 4, -90);
    canvas.Shadow(star.bounds(), star, WithAlpha(color, 0.5f), size * 0.35f);
    canvas.Fill(star.bounds(), star, color);
}

} // namespace

namespace {

// The sphere's shading with a base colour that may change over the ball (`baseAt` takes the point in
// ball units, -1..1).
template <class BaseAt>
void ShadedSphere(Canvas& canvas, Vec2 c, float r, const Look& look, BaseAt&& baseAt) {
    const Vec2 spec{-0.36f, -0.47f};
    canvas.Shade(Box::Around(c, r + 1), [&](Vec2 p) {
        const Vec2 d = (p - c) / r;
        const float dist2 = d.SqrLength();
        const float dist = std::sqrt(dist2);
        // Turns the distance to the edge into pixels and spreads the edge over one of them: 1 from
        // half a pixel inside, 0.5 on the edge, 0 from half a pixel outside. The box above is a
        // pixel larger than the ball to leave room for this.
        const float cover = Saturate((1.0f - dist) * r + 0.5f);
        if (cover <= 0)
            return Rgba(0, 0, 0, 0);
        const Color base = baseAt(d);
        // Height of the sphere's surface at this point, which together with d makes the unit
        // normal. The clamp is for the soft edge, where dist2 passes 1 and the root would be taken
        // of a negative number.
        const float nz = std::sqrt(std::max(0.0f, 1.0f - std::min(dist2, 1.0f)));
        const float lam = std::max(0.0f, d.x * kLight.x + d.y * kLight.y + nz * kLight.z);
        const Color shadowTone = Mix(Darken(base, 0.52f), Palette::Ink(), 0.18f);
        // Two ramps that both give the plain base at 0.55, so no step shows between them. At the
        // ball's centre lam equals kLight.z, about 0.71, which lies 37% of the way from base to
        // the lightened tone.
        Color col = lam < 0.55f ? Mix(shadowTone, base, lam / 0.55f)
                                : Mix(base, Lighten(base, 0.38f), (lam - 0.55f) / 0.45f);
        // Reflected light along the lower edge: the first factor keeps it to the outer part, the
        // second to the bottom, leaning right. The rim is mixed in afterwards, so it still darkens
        // the outermost edge.
        const float bounce = SmoothStep(0.5f, 0.96f, dist) * SmoothStep(0.05f, 0.85f, d.y + d.x * 0.3f);
        col = Mix(col, Lighten(base, 0.5f), bounce * look.bounce);
        col = Mix(col, Mix(Darken(base, 0.6f), Palette::Ink(), 0.25f),
                  SmoothStep(0.84f, 1.0f, dist) * look.rim);
        const float gx = d.x / 0.64f, gy = (d.y + 0.5f) / 0.37f;
        const float g = 1.0f - std::sqrt(gx * gx + gy * gy);
        const float fade = Saturate(1.0f - (d.y + 0.87f) / 0.74f);
        col = Mix(col, Palette::White(), look.gloss * SmoothStep(0.0f, 0.55f, g) * (0.2f + 0.8f * fade));
        // The edges are given high to low to turn the ramp round: full within 0.04 of the
        // highlight's centre, nothing beyond 0.15.
        const float s = SmoothStep(0.15f, 0.04f, Vec2::Distance(d, spec));
        col = Mix(col, Palette::White(), s * look.specular);
        // Set last, so whatever the mixes did to the alpha is replaced. A translucent base gives a
        // translucent ball.
        col.a = base.a * cover;
        return col;
    });
}

} // namespace

void GlossyBall(Canvas& canvas, Vec2 c, float r, Color base, const Look& look) {
    ShadedSphere(canvas, c, r, look, [base](Vec2) { return base; });
}

void Symbol(Canvas& canvas, int colour, Vec2 c, float size, Color base) {
    const float round = size * 0.08f;
    Polygon shape;
    // The cases follow the order of Palette::BallColors(): red heart, violet diamond, green leaf,
    // blue drop. Yellow, like any index outside 0 to 3, takes the star.
    switch (colour) {
    case 0:
        shape = Glyphs::Heart(c, size, round);
        break;
    case 1:
        shape = Glyphs::Diamond(c, size, round);
        break;
    case 2:
        shape = Glyphs::Leaf(c, size, round);
        break;
    case 3:
        shape = Glyphs::Drop(c, size, round);
        break;
    default:
        shape = Glyphs::Star(c, size * 1.08f, size * 0.5f, 5, -90, round);
        break;
    }
    const Color deep = Mix(Darken(base, 0.55f), Palette::Ink(), 0.3f);
    canvas.Shadow(shape.bounds(), shape, WithAlpha(deep, 0.55f), size * 0.1f, {0, size * 0.1f});
    canvas.Fill(shape.bounds(), Grow(shape, size * 0.06f), WithAlpha(deep, 0.35f));
    const Box b = shape.bounds();
    canvas.Fill(
        b, shape,
        LinearPaint({0, b.y0}, {0, b.y1}, Rgba(1, 1, 1, 0.97f), WithAlpha(Lighten(base, 0.62f), 0.95f)));
    // A few inner lines in the ball's colour make the shapes richer and easier to tell apart.
    const Color line = WithAlpha(Mix(base, Palette::Ink(), 0.15f), 0.55f);
    if (colour == 1) {
        const Polygon facet = Glyphs::Diamond(c, size * 0.5f, round * 0.5f);
        // The line is at least a pixel wide, or it would fade away in small pictures. For a 100
        // texel ball Plain passes size 22.05 and gets 1.54; DoubleHalf passes 12.74, whose 0.89 is
        // raised to 1.
        canvas.Fill(facet.bounds().Expand(2), Outline(facet, std::max(1.0f, size * 0.07f)), line);
    } else if (colour == 2) {
        Strokes vein(std::max(0.6f, size * 0.05f));
        // Perpendicular directions turned by 40 degrees: axis runs along the midrib, side across
        // it. Changing the angle turns the veins but not the leaf.
        const Vec2 axis = Rotate({0, 1}, 40), side = Rotate({1, 0}, 40);
        vein.Add({c - axis * (size * 0.72f), c + axis * (size * 0.62f)});
        for (float t : {-0.25f, 0.12f}) {
            const Vec2 root = c + axis * (size * t);
            vein.Add({root, root - axis * (size * 0.28f) + side * (size * 0.3f)});
            vein.Add({root, root - axis * (size * 0.28f) - side * (size * 0.3f)});
        }
        // Intersecting with the leaf cuts off vein ends that would stick out over the ball.
        canvas.Fill(vein.bounds(), Intersect(vein, shape), line);
    } else if (colour == 3) {
        const Ellipse shine{c + Vec2{-size * 0.26f, size * 0.2f}, {size * 0.13f, size * 0.22f}};
        canvas.Fill(shine.bounds(), shine, WithAlpha(line, 0.35f));
    }
}

void Plain(engine::Image& image, int colour, bool symbol) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    // The clamp keeps the lookup inside the array: 7 paints as 4, yellow, and Symbol's default
    // case adds the matching star.
    const Color base = Palette::BallColors()[std::clamp(colour, 0, 4)];
    GlossyBall(canvas, f.c, f.r, base);
    if (symbol)
        Symbol(canvas, colour, f.c + Vec2{0, f.r * 0.04f}, f.r * 0.45f, base);
}

void Bomb(engine::Image& image) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    const float r = f.r;
    GlossyBall(canvas, f.c, r, Hex("#FF7A3D"), {0.5f, 0.9f, 0.3f, 0.5f});
    // The bomb: a dark round body, its metal cap, a curled fuse and a spark.
    const Vec2 body = f.c + Vec2{-r * 0.05f, r * 0.1f};
    const float br = r * 0.52f;
    const Circle bodyDisc{body, br};
    canvas.Shadow(bodyDisc.bounds(), bodyDisc, Rgba(0.3f, 0.05f, 0, 0.45f), r * 0.06f, {0, r * 0.06f});
    GlossyBall(canvas, body, br, Hex("#3A3654"), {0.45f, 0.9f, 0.2f, 0.4f});
    const Vec2 capC = body + Rotate({0, -br * 0.98f}, 38);
    const RoundBox cap{Box::Around(capC, br * 0.26f, br * 0.18f), br * 0.06f};
    // Instead of turning the box, each point is turned back by 38 degrees around the cap's centre
    // and tested against the upright box.
    const auto capSdf = [&](Vec2 p) { return cap(capC + Rotate(p - capC, -38)); };
    // The bounds are those of the upright box, so they need room for the turned corners: the cap
    // now reaches about 0.30 br up and down instead of 0.18 br, which the 0.15 br margin covers.
    canvas.Fill(
        cap.bounds().Expand(br * 0.15f), capSdf,
        LinearPaint(capC - Vec2{0, br * 0.18f}, capC + Vec2{0, br * 0.18f}, Hex("#D9DCE8"), Hex("#7C7F99")));
    Strokes fuse(r * 0.05f);
    const Vec2 f0 = capC + Rotate({0, -br * 0.16f}, 38);
    fuse.Add({f0, f0 + Vec2{r * 0.1f, -r * 0.12f}, f0 + Vec2{r * 0.22f, -r * 0.14f},
              f0 + Vec2{r * 0.28f, -r * 0.24f}});
    canvas.Fill(fuse.bounds(), fuse, Hex("#6B4A2B"));
    // Just past the fuse's last point, (0.28, -0.24) r from f0, so the spark sits on the tip. If
    // the fuse's end moves, this has to follow.
    const Vec2 spark = f0 + Vec2{r * 0.3f, -r * 0.28f};
    canvas.Shadow(Box::Around(spark, r * 0.2f), Circle{spark, r * 0.06f}, Rgba(1, 0.9f, 0.4f, 0.9f),
                  r * 0.12f);
    Sparkle(canvas, spark, r * 0.2f, Hex("#FFF3A8"));
}

void Laser(engine::Image& image) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    const float r = f.r;
    GlossyBall(canvas, f.c, r, Hex("#2A3C8F"), {0.5f, 0.9f, 0.35f, 0.5f});
    // A lens ring with a bright beam through it.
    const Circle lens{f.c, r * 0.46f};
    canvas.Shadow(lens.bounds(), Outline(lens, r * 0.08f), Rgba(0.3f, 1, 1, 0.6f), r * 0.12f);
    canvas.Fill(
        lens.bounds().Expand(r * 0.1f), Outline(lens, r * 0.1f),
        LinearPaint(f.c - Vec2{0, r * 0.5f}, f.c + Vec2{0, r * 0.5f}, Hex("#B8FFFF"), Hex("#32C7F0")));
    const Capsule beam{f.c - Vec2{0, r * 0.78f}, f.c + Vec2{0, r * 0.78f}, r * 0.09f};
    canvas.Shadow(beam.bounds(), beam, Rgba(1, 0.35f, 0.85f, 0.85f), r * 0.16f);
    canvas.Fill(beam.bounds(), beam, Hex("#FFD6F4"));
    // Shares the beam's end points but has a smaller radius, which leaves pink showing on both
    // sides of a white core.
    const Capsule core{beam.a, beam.b, r * 0.035f};
    canvas.Fill(core.bounds(), core, Palette::White());
    Sparkle(canvas, f.c, r * 0.26f, Palette::White());
    // The gloss comes last, over the marks, so that they seem to lie under the ball's surface.
    InnerGloss(canvas, f.c, r, 0.25f);
}

void Colouring(engine::Image& image) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    const float r = f.r;
    GlossyBall(canvas, f.c, r, Hex("#FFF1F6"), {0.45f, 0.9f, 0.25f, 0.35f});
    BallEdge(canvas, f.c, r, Hex("#E58CC0"));
    // The paint brush of the colouring prop, a little smaller than the ball.
    const int side = std::max(1, static_cast<int>(std::lround(r * 1.56f)));
    engine::Image brush = BlankImage(side, side);
    // Prop 2 is the index behind prop_colouring in the catalogue. It is painted afresh at this
    // size, not scaled from that picture.
    IconPainter::Prop(brush, 2);
    // The position is the brush's top-left corner. Taking off 0.48 instead of half the side lowers
    // the brush by 2% of it, about 1.5 pixels for 76.
    canvas.Composite(brush, f.c.x - side * 0.5f, f.c.y - side * 0.48f);
    InnerGloss(canvas, f.c, r, 0.25f);
}

void Flash(engine::Image& image) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    const float r = f.r;
    GlossyBall(canvas, f.c, r, Hex("#6A35D6"), {0.5f, 0.9f, 0.35f, 0.5f});
    const Polygon bolt = Glyphs::Bolt(f.c + Vec2{r * 0.02f, r * 0.02f}, r * 0.66f, 0, r * 0.03f);
    canvas.Shadow(bolt.bounds(), bolt, Rgba(1, 0.85f, 0.2f, 0.75f), r * 0.16f);
    // A grown dark copy goes under the bolt; only its margin of 0.05 r stays visible, as an
    // outline.
    canvas.Fill(bolt.bounds(), Grow(bolt, r * 0.05f), Hex("#A0450C"));
    const Box b = bolt.bounds();
    canvas.Fill(b, bolt, LinearPaint({0, b.y0}, {0, b.y1}, Hex("#FFF8C4"), Hex("#FFB21E")));
    InnerGloss(canvas, f.c, r, 0.22f);
}

void Figure(engine::Image& image) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    const float r = f.r;
    GlossyBall(canvas, f.c, r, Hex("#F4F0FF"), {0.5f, 0.95f, 0.3f, 0.35f});
    // A rainbow band around a white star: it matches every colour.
    const auto& colors = Palette::BallColors();
    canvas.ShadeInside(Box::Around(f.c, r), [&](Vec2 p) {
        const Vec2 d = p - f.c;
        const float dist = d.Length() / r;
        // A rising step times a falling one makes a ring: full from 0.68 to 0.86 of the radius,
        // gone at 0.62 and 0.92.
        const float band = SmoothStep(0.62f, 0.68f, dist) * (1.0f - SmoothStep(0.86f, 0.92f, dist));
        if (band <= 0)
            return Rgba(0, 0, 0, 0);
        const float a = std::atan2(d.y, d.x) / (2 * engine::kPi) + 0.5f;
        const float seg = a * 5.0f;
        // The remainder is needed because atan2 can return pi, which makes seg 5 and would index
        // past the last colour.
        const int i = static_cast<int>(seg) % 5;
        // Each colour stays pure for three quarters of its segment, then blends into the next, the
        // last into the first. At seg 2.9 the step gives 0.65, so green has turned about two
        // thirds blue.
        const Color col = Mix(colors[i], colors[(i + 1) % 5], SmoothStep(0.75f, 1.0f, seg - std::floor(seg)));
        return WithAlpha(col, 0.9f * band);
    });
    const Polygon star = Glyphs::Star(f.c + Vec2{0, r * 0.04f}, r * 0.48f, r * 0.22f, 5, -90, r * 0.04f);
    canvas.Shadow(star.bounds(), star, Rgba(0.4f, 0.25f, 0.7f, 0.45f), r * 0.06f, {0, r * 0.05f});
    const Box b = star.bounds();
    canvas.Fill(b, star, LinearPaint({0, b.y0}, {0, b.y1}, Hex("#FFE97A"), Hex("#FF9F1C")));
    InnerGloss(canvas, f.c, r, 0.35f);
}

void Colourful(engine::Image& image) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    const float r = f.r;
    // A rainbow swirl over the whole sphere: it clears a colour of the player's choosing.
    ShadedSphere(canvas, f.c, r, {0.5f, 0.95f, 0.3f, 0.4f}, [](Vec2 d) {
        const float dist = d.Length();
        // Adding 150 degrees per radius to the angle bends the colour rays into a swirl. All hues
        // meet at the centre, so the saturation below falls to 0 there and they run out into white
        // instead of clashing.
        const float turn = std::atan2(d.y, d.x) * engine::kRad2Deg + dist * 150.0f;
        return FromHsv(turn, 0.78f * SmoothStep(0.12f, 0.4f, dist), 1.0f);
    });
    const Circle hub{f.c, r * 0.24f};
    canvas.Shadow(hub.bounds(), hub, Rgba(0.2f, 0.1f, 0.4f, 0.35f), r * 0.06f, {0, r * 0.04f});
    GlossyBall(canvas, f.c, hub.r, Palette::White(), {0.4f, 0.9f, 0.2f, 0.25f});
    Sparkle(canvas, f.c + Vec2{-r * 0.38f, -r * 0.44f}, r * 0.16f, Palette::White());
}

void Arrows(engine::Image& image) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    const float r = f.r;
    GlossyBall(canvas, f.c, r, Hex("#16B3A8"), {0.5f, 0.9f, 0.35f, 0.5f});
    // A dial: a dark face with ticks; the arrow itself is a separate picture that turns.
    const Circle face{f.c, r * 0.62f};
    canvas.Shadow(face.bounds(), face, Rgba(0, 0.15f, 0.2f, 0.4f), r * 0.05f, {0, r * 0.04f});
    canvas.Fill(face.bounds(), face,
                RadialPaint(f.c - Vec2{0, r * 0.2f}, r * 0.8f, {{0, Hex("#E8FFFB")}, {1, Hex("#A5E9E0")}}));
    canvas.Fill(face.bounds().Expand(2), Outline(face, r * 0.05f), Hex("#0B6F6B"));
    for (int i = 0; i < 8; ++i) {
        // Eight ticks, 45 degrees apart, the first straight up.
        const Vec2 dir = Rotate({0, -1}, i * 45.0f);
        const Capsule tick{f.c + dir * (r * 0.47f), f.c + dir * (r * 0.53f), r * 0.03f};
        canvas.Fill(tick.bounds(), tick, Hex("#0B6F6B"));
    }
}

void Stone(engine::Image& image) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    const float r = f.r;
    GlossyBall(canvas, f.c, r, Hex("#8A8F9E"), {0.18f, 0.25f, 0.2f, 0.65f});
    // Grain: two octaves of noise darken and lighten the rock.
    canvas.ShadeInside(Box::Around(f.c, r + 1), [&](Vec2 p) {
        const Vec2 q = (p - f.c) / r;
        // Coarse and fine noise, weighted to add up to 1 so that n keeps the range of a single
        // noise value. Sampling in ball units keeps the grain's size in proportion to the ball.
        const float n = ValueNoise(q * 4.0f, 17) * 0.65f + ValueNoise(q * 11.0f, 29) * 0.35f;
        const float k = (n - 0.5f) * 2.0f;
        // One signed value drives both tints: k = 0.5 gives white at 0.08 alpha, k = -0.5 gives
        // dark at 0.15. The minus sign makes the second alpha positive.
        return k > 0 ? Rgba(1, 1, 1, 0.16f * k) : Rgba(0.15f, 0.14f, 0.2f, -0.3f * k);
    });
    Strokes cracks(std::max(0.8f, r * 0.03f));
    const auto P = [&](float x, float y) { return f.c + Vec2{x * r, y * r}; };
    cracks.Add({P(-0.55f, -0.35f), P(-0.3f, -0.15f), P(-0.32f, 0.1f), P(-0.08f, 0.3f)});
    cracks.Add({P(-0.3f, -0.15f), P(-0.05f, -0.28f)});
    cracks.Add({P(0.2f, 0.55f), P(0.3f, 0.3f), P(0.55f, 0.22f)});
    cracks.Add({P(0.28f, -0.5f), P(0.38f, -0.25f)});
    // A pale copy shifted down and right goes first; the dark crack drawn over it leaves a thin
    // lit lip, so the line looks cut in.
    canvas.Fill(cracks.bounds(), Moved(cracks, {r * 0.025f, r * 0.03f}), Rgba(1, 1, 1, 0.25f));
    canvas.Fill(cracks.bounds(), cracks, Rgba(0.18f, 0.17f, 0.24f, 0.8f));
    // A few chipped facets catch the light.
    const Polygon chip({P(-0.5f, -0.62f), P(-0.18f, -0.78f), P(-0.1f, -0.6f), P(-0.36f, -0.48f)}, r * 0.02f);
    canvas.Fill(chip.bounds(), chip, Rgba(1, 1, 1, 0.22f));
}

void Ice(engine::Image& image) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    const float r = f.r;
    GlossyBall(canvas, f.c, r, Hex("#9FE6FF"), {0.7f, 1.0f, 0.55f, 0.35f});
    // Facets: a few flat planes of lighter and darker ice meeting at a point off the centre.
    const Vec2 hub = f.c + Vec2{r * 0.12f, r * 0.08f};
    // Directions of the facet borders around hub, in rising order. Facet i spans entry i to the
    // next and takes tone i, so both arrays need the same length.
    const float ang[] = {-100, -30, 25, 95, 160, 215};
    const float tone[] = {0.35f, 0.1f, -0.15f, -0.25f, 0.05f, 0.25f};
    for (int i = 0; i < 6; ++i) {
        // The outer corners lie far enough out that a facet's straight far side stays off the
        // ball: the widest, 70 degrees, still reaches 1.5 r * cos 35 = 1.23 r from hub, while the
        // ball's edge is at most 1.14 r away. Wider gaps between the angles would need a longer
        // reach.
        const Vec2 a = hub + Rotate({r * 1.5f, 0}, ang[i]);
        const Vec2 b = hub + Rotate({r * 1.5f, 0}, ang[(i + 1) % 6] + (i == 5 ? 360.0f : 0.0f));
        const Polygon facet({hub, a, b});
        // The sign picks the tint and the amount its alpha: 0.35 is white at 0.35, -0.25 is blue
        // at 0.25.
        const Color c = tone[i] > 0 ? Rgba(1, 1, 1, tone[i]) : Rgba(0.1f, 0.4f, 0.7f, -tone[i]);
        canvas.FillInside(Box::Around(f.c, r + 1), facet, c);
    }
    for (int i = 0; i < 6; ++i) {
        const Capsule edge{hub, hub + Rotate({r * 1.2f, 0}, ang[i]), std::max(0.6f, r * 0.015f)};
        canvas.FillInside(Box::Around(f.c, r + 1), edge, Rgba(1, 1, 1, 0.55f));
    }
    // Frost rim and a sparkle.
    canvas.ShadeInside(Box::Around(f.c, r + 1), [&](Vec2 p) {
        const float d = Vec2::Distance(p, f.c) / r;
        return Rgba(1, 1, 1, 0.5f * SmoothStep(0.78f, 0.98f, d));
    });
    Sparkle(canvas, f.c + Vec2{-r * 0.36f, -r * 0.42f}, r * 0.2f, Palette::White());
    Sparkle(canvas, f.c + Vec2{r * 0.42f, r * 0.36f}, r * 0.1f, Rgba(1, 1, 1, 0.85f));
}

void DoubleHalf(engine::Image& image, int colour, bool symbol) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    const float r = f.r;
    const Color base = Palette::BallColors()[std::clamp(colour, 0, 4)];
    // Paint the whole ball on a scratch picture, then keep its right half below a slanted seam.
    engine::Image whole(image.width(), image.height());
    Canvas scratch(whole);
    GlossyBall(scratch, f.c, r, base);
    // Moved 0.44 r to the right so that the symbol lies in the half that is kept.
    if (symbol)
        Symbol(scratch, colour, f.c + Vec2{r * 0.44f, r * 0.08f}, r * 0.26f, base);
    const Vec2 n = Rotate({1, 0}, -20).Normalized();
    // Signed distance to the seam in pixels, which holds only because n has length 1.
    const auto seam = [&](Vec2 p) { return -Vec2::Dot(p - f.c, n); }; // inside on the right
    const auto& px = whole.pixels();
    canvas.Shade(Box::Around(f.c, r + 1), [&](Vec2 p) {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        // Four bytes per pixel, row by row. The scratch picture has the target's size, so the same
        // coordinates serve both.
        const uint8_t* s = &px[(static_cast<std::size_t>(y) * whole.width() + x) * 4];
        // The seam gets the same one-pixel ramp as a ball's edge. Multiplied into the alpha, it
        // drops the part left of the seam.
        const float cover = Saturate(0.5f - seam(p));
        return Rgba(s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f * cover);
    });
    // A bright seam where the two colours meet.
    const Capsule line{f.c - Rotate(n, -90) * r, f.c + Rotate(n, -90) * r, std::max(1.0f, r * 0.035f)};
    canvas.ShadeInside(line.bounds(),
                       [&](Vec2 p) { return Rgba(1, 1, 1, 0.85f * Saturate(0.5f - line(p))); });
}

void FigureBadge(engine::Image& image, int count) {
    Canvas canvas(image);
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    // The corner radius is half the pill's height, (0.86 - 0.1) / 2 = 0.38, which makes the ends
    // full half circles.
    const RoundBox pill{{w * 0.06f, h * 0.1f, w * 0.94f, h * 0.86f}, h * 0.38f};
    canvas.Shadow(pill.bounds(), pill, Rgba(0.2f, 0.05f, 0.1f, 0.45f), h * 0.05f, {0, h * 0.05f});
    canvas.Fill(pill.bounds(), pill, Palette::White());
    // Box and radius shrink by the same 0.08 h, the radius from 0.38 to 0.30, so the white border
    // keeps an even width round the ends.
    const RoundBox inner{pill.box.Expand(-h * 0.08f), h * 0.3f};
    canvas.Fill(inner.bounds(), inner,
                LinearPaint({0, inner.box.y0}, {0, inner.box.y1}, Hex("#FF8A3D"), Hex("#E4362F")));
    const std::string text = "+" + std::to_string(count);
    const float th = h * 0.46f;
    const float tw = Glyphs::TextWidth(text, th);
    // Placed by its top-left corner, so half the text's width and height are taken off; 0.48 h is
    // the middle of the pill, not of the picture. The text is not shrunk to fit, so a long number
    // would outgrow the pill; the catalogue asks for 3 to 8.
    const Strokes glyphs = Glyphs::Text(text, {w * 0.5f - tw * 0.5f, h * 0.48f - th * 0.5f}, th, th * 0.1f);
    canvas.Fill(glyphs.bounds(), Grow(glyphs, th * 0.07f), Hex("#8A1A1A", 0.6f));
    canvas.Fill(glyphs.bounds(), glyphs, Palette::White());
}

void ArrowPointer(engine::Image& image) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    const float r = f.r;
    const Polygon arrow = Glyphs::Arrow(f.c, r * 0.52f, 0, r * 0.05f);
    canvas.Shadow(arrow.bounds(), arrow, Rgba(0, 0.2f, 0.2f, 0.45f), r * 0.05f, {0, r * 0.05f});
    canvas.Fill(arrow.bounds(), Grow(arrow, r * 0.05f), Hex("#0B4F4C"));
    const Box b = arrow.bounds();
    canvas.Fill(b, arrow, LinearPaint({0, b.y0}, {0, b.y1}, Hex("#FFE66B"), Hex("#FF8B1F")));
}

void Cloud(engine::Image& image) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    const float r = f.r;
    const Glyphs::Cloud cloud{f.c + Vec2{0, r * 0.08f}, r * 0.98f};
    canvas.Shadow(cloud.bounds(), cloud, Rgba(0.25f, 0.35f, 0.6f, 0.35f), r * 0.08f, {0, r * 0.08f});
    canvas.Fill(cloud.bounds(), cloud, [&](Vec2 p) {
        // Runs from 0 at 0.7 r above the centre to 1 at 0.6 r below it, shading the cloud from
        // white to pale blue.
        const float t = Saturate((p.y - (f.c.y - r * 0.7f)) / (r * 1.3f));
        const float n = ValueNoise((p - f.c) / r * 3.0f, 5);
        return Mix(Rgba(1, 1, 1, 0.97f), Rgba(0.84f, 0.9f, 1.0f, 0.97f), t * 0.8f + (n - 0.5f) * 0.15f);
    });
    // Bright tops of the bumps.
    const Glyphs::Cloud inner{f.c + Vec2{-r * 0.04f, -r * 0.02f}, r * 0.8f};
    // A white Shadow with no sharp shape on top acts as soft light.
    canvas.Shadow(inner.bounds(), inner, Rgba(1, 1, 1, 0.55f), r * 0.12f);
}

void RedPacketBubble(engine::Image& image) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    const float r = f.r;
    // A soap bubble: clear in the middle, tinted and bright towards its rim, with a rainbow sheen.
    canvas.Shade(Box::Around(f.c, r + 1), [&](Vec2 p) {
        const Vec2 d = (p - f.c) / r;
        const float dist = d.Length();
        const float cover = Saturate((1.0f - dist) * r + 0.5f);
        if (cover <= 0)
            return Rgba(0, 0, 0, 0);
        const float edge = SmoothStep(0.55f, 1.0f, dist);
        const float hue = std::atan2(d.y, d.x) * engine::kRad2Deg + 200.0f;
        Color c = Mix(Hex("#FFF4D6"), FromHsv(hue, 0.45f, 1.0f), edge * 0.7f);
        // Squaring edge keeps the middle clear for longer: before cover, alpha is 0.18 at the
        // centre, 0.33 where edge is 0.5 and 0.78 at the rim.
        c.a = (0.18f + 0.6f * edge * edge) * cover;
        return c;
    });
    canvas.Fill(Box::Around(f.c, r), Outline(Circle{f.c, r - 1.0f}, std::max(1.0f, r * 0.04f)),
                Rgba(1, 1, 1, 0.85f));
    const Ellipse shine{f.c + Vec2{-r * 0.38f, -r * 0.5f}, {r * 0.3f, r * 0.14f}};
    canvas.Shadow(
        shine.bounds(), [&](Vec2 p) { return shine(f.c + Rotate(p - f.c, 30)); }, Rgba(1, 1, 1, 0.8f),
        r * 0.06f);
    Sparkle(canvas, f.c + Vec2{r * 0.5f, r * 0.42f}, r * 0.12f, Rgba(1, 1, 1, 0.9f));
}

void RedPacketSmall(engine::Image& image) {
    Canvas canvas(image);
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    const RoundBox body{{w * 0.16f, h * 0.06f, w * 0.84f, h * 0.94f}, w * 0.1f};
    canvas.Shadow(body.bounds(), body, Rgba(0.4f, 0, 0.05f, 0.4f), w * 0.04f, {0, h * 0.03f});
    canvas.Fill(body.bounds(), body,
                LinearPaint({0, body.box.y0}, {0, body.box.y1}, Hex("#FF4D4D"), Palette::RedPacketDeep()));
    // The flap: a curved darker top closed by a gold seal.
    const Circle flapArc{{w * 0.5f, h * 0.06f - w * 0.32f}, w * 0.68f};
    canvas.ShadeInside(body.bounds(), [&](Vec2 p) {
        const float cover = Saturate(0.5f - flapArc(p));
        return Rgba(0.62f, 0.06f, 0.12f, 0.55f * cover);
    });
    // The lowest point of the flap's circle: 0.06 h - 0.32 w + 0.68 w, or y = 24.2 on a 56 x 68
    // picture. A change to that circle has to be repeated here.
    const Vec2 sealC{w * 0.5f, h * 0.06f + w * 0.36f};
    const Circle seal{sealC, w * 0.14f};
    canvas.Shadow(seal.bounds(), seal, Rgba(0.4f, 0, 0, 0.5f), w * 0.03f, {0, w * 0.02f});
    GlossyBall(canvas, sealC, seal.r, Palette::Gold(), {0.5f, 0.8f, 0.2f, 0.35f});
    const Polygon mark = Glyphs::Star(sealC, seal.r * 0.6f, seal.r * 0.28f, 5);
    canvas.Fill(mark.bounds(), mark, Hex("#C2410C"));
    canvas.Fill(body.bounds(), Outline(Grow(body, -w * 0.015f), w * 0.02f), Rgba(1, 0.85f, 0.5f, 0.5f));
}

void SelectRing(engine::Image& image) {
    Canvas canvas(image);
    const Frame f = BallFrame(image);
    const float r = f.r;
    // On the catalogue's 116 texel picture r is 57, so the ring lies at 51.3 and its 4.56 wide
    // line begins at about 49.0, just where a 100 texel ball ends. The tenth left outside gives
    // the glow room.
    const Circle ring{f.c, r * 0.9f};
    canvas.Shadow(ring.bounds(), Outline(ring, r * 0.06f), Rgba(1, 1, 0.7f, 0.9f), r * 0.12f);
    canvas.Fill(ring.bounds().Expand(r * 0.1f), Outline(ring, r * 0.08f), Rgba(1, 1, 1, 0.95f));
}

} // namespace Art::BallPainter
