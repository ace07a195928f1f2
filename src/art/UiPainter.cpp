/*
 * Paints the pictures of the user interface into images that the caller has already sized: panels,
 * buttons, bars, stars, switches, a ribbon, badges and map nodes. Each painter wraps the image in
 * a Canvas and lays signed-distance shapes over one another from back to front, so the order of
 * the calls is the order of the layers. Sizes are either numbers for a reference height, scaled by
 * k to the real height, or fractions of the image size; y grows downwards. The border functions
 * repeat the reference height of their painters, so a change to margins or corner radii has to be
 * checked against the matching border. Nothing is kept between calls.
 */
#include "art/UiPainter.h"

#include "art/ArtPalette.h"
#include "art/BallPainter.h"
#include "art/Glyphs.h"

namespace Art::UiPainter {

namespace {

float W(const engine::Image& i) {
    return static_cast<float>(i.width());
}
float H(const engine::Image& i) {
    return static_cast<float>(i.height());
}

engine::SpriteBorder Even(float b) {
    return {b, b, b, b};
}

// A white band along the top of a shape, fading down: the light catching a rounded lip.
template <class Sdf> void TopSheen(Canvas& canvas, const Box& box, const Sdf& sdf, float depth, float alpha) {
    // The fade is measured from the top of box, while sdf decides where paint may land, so callers
    // can pass a shrunken shape and keep the sheen off the rim. Squaring makes it drop quickly:
    // halfway down depth only a quarter of alpha is left. The depth is a divisor and must not be
    // zero.
    canvas.Fill(box, sdf, [&](Vec2 p) {
        const float t = Saturate((p.y - box.y0) / depth);
        return Rgba(1, 1, 1, alpha * (1 - t) * (1 - t));
    });
}

} // namespace

// ---- panels ----------------------------------------------------------------------------------------------

void Panel(engine::Image& image) {
    // At a height of 256, k is 2 and every measure doubles. The width only moves the right edge,
    // so corners keep their shape in a wide image.
    Canvas canvas(image);
    const float k = H(image) / 128.0f;
    // The bottom margin is larger than the top one, 14k against 8k, to leave room for the shadow
    // that falls downwards.
    const RoundBox face{{10 * k, 8 * k, W(image) - 10 * k, H(image) - 14 * k}, 30 * k};
    canvas.Shadow(face.bounds(), face, Palette::Shadow(), 6 * k, {0, 5 * k});
    canvas.Fill(face.bounds(), face, Hex("#E9C998"));
    // Ends 6k above the tan face but shares its other edges, so a strip of tan stays visible below
    // and reads as the thickness of the panel.
    const RoundBox top{{face.box.x0, face.box.y0, face.box.x1, face.box.y1 - 6 * k}, 30 * k};
    canvas.Fill(top.bounds(), top,
                LinearPaint({0, top.box.y0}, {0, top.box.y1}, Hex("#FFFBF1"), Palette::Cream()));
    canvas.Fill(top.bounds(), Outline(Grow(top, -2.5f * k), 2 * k), Rgba(1, 1, 1, 0.8f));
}

// The side margin of 10 and the corner radius of 30 end at 40, so 46 keeps the left and right
// corners out of the stretched middle. Rounding puts the cuts on whole pixels: 46 at a height of
// 128, 92 at 256.
engine::SpriteBorder PanelBorder(const engine::Image& image) {
    return Even(std::round(46 * H(image) / 128.0f));
}

void PanelDark(engine::Image& image) {
    Canvas canvas(image);
    const float k = H(image) / 128.0f;
    const RoundBox face{{8 * k, 6 * k, W(image) - 8 * k, H(image) - 10 * k}, 30 * k};
    canvas.Shadow(face.bounds(), face, Rgba(0.05f, 0.05f, 0.2f, 0.3f), 5 * k, {0, 4 * k});
    // Both ends of the gradient are translucent, so what lies behind the panel shows through, a
    // little less towards the bottom.
    canvas.Fill(
        face.bounds(), face,
        LinearPaint({0, face.box.y0}, {0, face.box.y1}, Hex("#2C3E8C", 0.78f), Hex("#1B2666", 0.85f)));
    canvas.Fill(face.bounds(), Outline(Grow(face, -1.5f * k), 3 * k), Rgba(1, 1, 1, 0.35f));
    // The shape is pulled in by 4k but the fade still starts at the face's own top, so the sheen
    // begins a tenth of the way into its 40k depth, at about 0.15 rather than 0.18.
    TopSheen(canvas, face.box, Grow(face, -4 * k), 40 * k, 0.18f);
}

void PanelInset(engine::Image& image) {
    Canvas canvas(image);
    const float k = H(image) / 96.0f;
    const RoundBox face{{4 * k, 4 * k, W(image) - 4 * k, H(image) - 4 * k}, 22 * k};
    canvas.Fill(face.bounds(), face, Hex("#F3DDB6"));
    // An inner shadow along the top edge: the area sits below the panel face.
    canvas.Fill(face.bounds(), face, [&](Vec2 p) {
        // The distance is negative inside the shape, so d is the depth below the edge. The shade
        // is gone 7k in. The top factor falls to zero 14k down, but the floor of 0.35 keeps a
        // faint rim elsewhere: alpha is 0.35 at the top edge and about 0.12 along the lower sides.
        const float d = -face(p);
        const float top = Saturate(1.0f - (p.y - face.box.y0) / (14 * k));
        return Rgba(0.55f, 0.35f, 0.15f, 0.35f * (1 - SmoothStep(0, 7 * k, d)) * (0.35f + 0.65f * top));
    });
    canvas.Fill(face.bounds(), Outline(face, 1.5f * k), Rgba(1, 1, 1, 0.7f));
}

void DialogFrame(engine::Image& image) {
    Canvas canvas(image);
    const float k = H(image) / 192.0f;
    const RoundBox outer{{14 * k, 10 * k, W(image) - 14 * k, H(image) - 20 * k}, 48 * k};
    canvas.Shadow(outer.bounds(), outer, Rgba(0.08f, 0.04f, 0.25f, 0.45f), 10 * k, {0, 8 * k});
    // Frame: a violet-blue rim with a darker lip below.
    canvas.Fill(outer.bounds(), outer, Hex("#3E3A9E"));
    // Stops 6k short of the outer shape, which leaves the darker colour showing as the lower lip.
    const RoundBox rim{{outer.box.x0, outer.box.y0, outer.box.x1, outer.box.y1 - 6 * k}, 48 * k};
    canvas.Fill(rim.bounds(), rim,
                LinearPaint({0, rim.box.y0}, {0, rim.box.y1}, Hex("#8C8BFF"), Hex("#5C55E0")));
    TopSheen(canvas, rim.box, Grow(rim, -3 * k), 26 * k, 0.45f);
    // Face.
    const RoundBox face{outer.box.Expand(-16 * k), 34 * k};
    const RoundBox faceBox{{face.box.x0, face.box.y0, face.box.x1, face.box.y1 - 4 * k}, 34 * k};
    // A darker shape 2k larger goes under the face first, to set the cream area off from the
    // violet rim.
    canvas.Fill(faceBox.bounds(), Grow(faceBox, 2 * k), Hex("#2E2A86", 0.6f));
    canvas.Fill(faceBox.bounds(), faceBox,
                LinearPaint({0, faceBox.box.y0}, {0, faceBox.box.y1}, Hex("#FFFCF3"), Hex("#FBE9C8")));
    canvas.Fill(faceBox.bounds(), faceBox, [&](Vec2 p) {
        const float top = Saturate(1.0f - (p.y - faceBox.box.y0) / (16 * k));
        return Rgba(0.45f, 0.3f, 0.1f, 0.2f * top * (1 - SmoothStep(0, 8 * k, -faceBox(p))));
    });
}

// The rim's corners end 14 + 48 = 62 from the side and those of the face 14 + 16 + 34 = 64, so 72
// clears both.
engine::SpriteBorder DialogBorder(const engine::Image& image) {
    return Even(std::round(72 * H(image) / 192.0f));
}

// The painted shape starts 60k above the image, and its 44k corner radius is used up by -16k, so
// the top corners fall outside and only the bottom ones are seen.
void TopBar(engine::Image& image) {
    Canvas canvas(image);
    const float k = H(image) / 128.0f;
    const RoundBox bar{{-60 * k, -60 * k, W(image) + 60 * k, H(image) - 16 * k}, 44 * k};
    // The bar spans the screen: only its bottom edge and corners show, so paint it wide and crop.
    const RoundBox shape{{0, -60 * k, W(image), H(image) - 16 * k}, 44 * k};
    (void)bar;
    canvas.Shadow(shape.bounds(), shape, Rgba(0.05f, 0.1f, 0.3f, 0.35f), 7 * k, {0, 6 * k});
    canvas.Fill(shape.bounds(), shape, Hex("#1E3A8A"));
    const RoundBox face{{0, -60 * k, W(image), H(image) - 22 * k}, 44 * k};
    // The gradient starts at 0, the visible top, and not at the top of the box; otherwise part of
    // the colour range would be spent above the image.
    canvas.Fill(face.bounds(), face, LinearPaint({0, 0}, {0, face.box.y1}, Hex("#3F7FF0"), Hex("#2A5BD0")));
    canvas.Fill(face.bounds(), Outline(Grow(face, -3 * k), 2.5f * k), Rgba(1, 1, 1, 0.3f));
}

// Uneven because only the lower corners are rounded within the image. The bottom margin of 16 and
// the radius of 44 make 60, which the 64 clears; the top edge is straight and needs just 8. At the
// sides there is no margin, so 52 clears the radius alone.
engine::SpriteBorder TopBarBorder(const engine::Image& image) {
    const float k = H(image) / 128.0f;
    return {std::round(52 * k), std::round(64 * k), std::round(52 * k), std::round(8 * k)};
}

// ---- buttons -------------------------------------------------------------------------------------------

void Button(engine::Image& image, Color base) {
    // All shades are derived from base, so one colour is enough to make a new button. At a height
    // of 112 the body runs from y 6 to 100, the lip from 9 to 97 and the face from 9 to 87, which
    // leaves a 10 pixel lip below the face.
    Canvas canvas(image);
    const float k = H(image) / 112.0f;
    const float w = W(image);
    const RoundBox body{{6 * k, 6 * k, w - 6 * k, H(image) - 12 * k}, 36 * k};
    canvas.Shadow(body.bounds(), body, Rgba(0.08f, 0.05f, 0.2f, 0.35f), 5 * k, {0, 5 * k});
    // Outline, lip, face, then the gloss on the upper half.
    canvas.Fill(body.bounds(), Grow(body, 1 * k), Mix(Darken(base, 0.55f), Palette::Ink(), 0.35f));
    const RoundBox lip{body.box.Expand(-3 * k), 33 * k};
    canvas.Fill(lip.bounds(), lip, Darken(base, 0.28f));
    const RoundBox face{{lip.box.x0, lip.box.y0, lip.box.x1, lip.box.y1 - 10 * k}, 33 * k};
    canvas.Fill(face.bounds(), face,
                LinearPaint({0, face.box.y0}, {0, face.box.y1}, Lighten(base, 0.28f), base));
    const RoundBox gloss{{face.box.x0 + 10 * k, face.box.y0 + 5 * k, face.box.x1 - 10 * k,
                          face.box.y0 + face.box.height() * 0.48f},
                         22 * k};
    canvas.Fill(
        gloss.bounds(), gloss,
        LinearPaint({0, gloss.box.y0}, {0, gloss.box.y1}, Rgba(1, 1, 1, 0.55f), Rgba(1, 1, 1, 0.08f)));
    // The highlight spans 26k to 36k from the left and 19k to 29k from the top. That is inside the
    // 48k by 40k corner of ButtonBorder, so it stays round when the button is stretched.
    const Circle dot{{face.box.x0 + 22 * k, face.box.y0 + 15 * k}, 5 * k};
    canvas.Fill(dot.bounds(), dot, Rgba(1, 1, 1, 0.8f));
}

engine::SpriteBorder ButtonBorder(const engine::Image& image) {
    const float k = H(image) / 112.0f;
    return {std::round(48 * k), std::round(40 * k), std::round(48 * k), std::round(40 * k)};
}

void RoundButton(engine::Image& image, Color base) {
    Canvas canvas(image);
    const float k = H(image) / 128.0f;
    // The centre is fixed from the top and the radii follow the height alone, so the image has to
    // be about 110k wide or the disc is cut at the sides.
    const Vec2 c{W(image) * 0.5f, 58 * k};
    const Circle body{c + Vec2{0, 2 * k}, 54 * k};
    canvas.Shadow(body.bounds(), body, Rgba(0.08f, 0.05f, 0.2f, 0.35f), 5 * k, {0, 6 * k});
    canvas.Fill(body.bounds(), Grow(body, 1 * k), Mix(Darken(base, 0.55f), Palette::Ink(), 0.35f));
    const Circle lip{body.c, 51 * k};
    canvas.Fill(lip.bounds(), lip, Darken(base, 0.28f));
    // The face sits 5k higher than the lip. At the bottom it ends at 103k against the lip's 111k,
    // leaving 8k of lip in view; at the top it reaches 7k against 9k and hides the lip altogether.
    const Circle face{c - Vec2{0, 3 * k}, 48 * k};
    canvas.Fill(face.bounds(), face,
                LinearPaint({0, face.c.y - face.r}, {0, face.c.y + face.r}, Lighten(base, 0.3f), base));
    const Ellipse gloss{face.c - Vec2{0, 22 * k}, {34 * k, 20 * k}};
    canvas.Fill(gloss.bounds(), gloss,
                LinearPaint({0, gloss.c.y - gloss.r.y}, {0, gloss.c.y + gloss.r.y}, Rgba(1, 1, 1, 0.55f),
                            Rgba(1, 1, 1, 0.05f)));
}

// ---- bars, stars, switches ---------------------------------------------------------------------------

void BarFrame(engine::Image& image) {
    Canvas canvas(image);
    const float k = H(image) / 56.0f;
    const RoundBox track{{3 * k, 3 * k, W(image) - 3 * k, H(image) - 5 * k}, 24 * k};
    canvas.Shadow(track.bounds(), track, Rgba(0.05f, 0.05f, 0.2f, 0.3f), 2 * k, {0, 2 * k});
    canvas.Fill(track.bounds(), track, Hex("#FFFFFF", 0.95f));
    // Comes to margins of 8k at the left, top and right and 10k at the bottom, with a radius of
    // 19k: the very box that BarFill paints. Change the two together, or the fill will no longer
    // sit in the groove.
    const RoundBox groove{track.box.Expand(-5 * k), 19 * k};
    canvas.Fill(groove.bounds(), groove,
                LinearPaint({0, groove.box.y0}, {0, groove.box.y1}, Hex("#2B2C6E"), Hex("#4B4F9E")));
    canvas.Fill(groove.bounds(), groove, [&](Vec2 p) {
        const float t = Saturate(1.0f - (p.y - groove.box.y0) / (8 * k));
        return Rgba(0, 0, 0.1f, 0.35f * t);
    });
}

void BarFill(engine::Image& image) {
    Canvas canvas(image);
    const float k = H(image) / 56.0f;
    const RoundBox fill{{8 * k, 8 * k, W(image) - 8 * k, H(image) - 10 * k}, 19 * k};
    canvas.Fill(fill.bounds(), fill,
                LinearPaint({0, fill.box.y0}, {0, fill.box.y1},
                            {{0, Hex("#FFF29A")}, {0.45f, Hex("#FFC531")}, {1, Hex("#F5871F")}}));
    // Kept 8k away from both ends, so the shine does not run into the rounded caps.
    const RoundBox shine{
        {fill.box.x0 + 8 * k, fill.box.y0 + 3 * k, fill.box.x1 - 8 * k, fill.box.y0 + 12 * k}, 5 * k};
    canvas.Fill(shine.bounds(), shine, Rgba(1, 1, 1, 0.55f));
    // Diagonal stripes for a candy-bar feel.
    canvas.ShadeInside(fill.bounds(), [&](Vec2 p) {
        // Points with equal x + y share a value, which gives 45 degree stripes that repeat every
        // 28k; the first half of each period is lit. The added 1000k keeps the fmod argument
        // positive. With k = 1, the point (10, 10) gives 1020 mod 28 = 12, or 0.43, and is lit,
        // while (14, 10) gives 16, or 0.57, and is not.
        const float s = std::fmod(p.x + p.y + 1000.0f * k, 28.0f * k) / (28.0f * k);
        // ShadeInside is given bounds but no shape, so the edge is worked out here: cover goes
        // from 1 to 0 over one pixel around the outline, and is one half on it.
        const float cover = Saturate(0.5f - fill(p)) * (s < 0.5f ? 1.0f : 0.0f);
        return Rgba(1, 1, 1, 0.12f * cover);
    });
}

// Serves frame and fill alike: the caps end at 3 + 24 = 27 in the track and 8 + 19 = 27 in the
// fill, both within 28.
engine::SpriteBorder BarBorder(const engine::Image& image) {
    const float k = H(image) / 56.0f;
    return {std::round(28 * k), std::round(24 * k), std::round(28 * k), std::round(24 * k)};
}

void Star(engine::Image& image, bool lit) {
    Canvas canvas(image);
    const float s = H(image);
    // Slightly below the middle, because a five-pointed star reaches less far down than up: the
    // upper tip is at about 0.06 of the height and the lower ones at about 0.91.
    const Vec2 c{W(image) * 0.5f, s * 0.53f};
    const float round = s * 0.05f;
    // Both states use this one outline, so a lit star placed over an unlit one of the same size
    // matches it. The -90 degrees turn the first tip upwards.
    const Polygon star = Glyphs::Star(c, s * 0.47f, s * 0.23f, 5, -90, round);
    if (lit) {
        canvas.Shadow(star.bounds(), star, Rgba(0.45f, 0.2f, 0, 0.4f), s * 0.03f, {0, s * 0.03f});
        canvas.Fill(star.bounds(), Grow(star, s * 0.025f), Hex("#B85A09"));
        canvas.Fill(star.bounds(), star,
                    LinearPaint({0, c.y - s * 0.45f}, {0, c.y + s * 0.4f},
                                {{0, Hex("#FFF6A0")}, {0.5f, Hex("#FFCF2E")}, {1, Hex("#FF9A1A")}}));
        // Upper facets a little brighter, for a cut-glass look.
        const Polygon inner = Glyphs::Star(c, s * 0.3f, s * 0.14f, 5, -90, s * 0.02f);
        canvas.Fill(inner.bounds(), inner, Rgba(1, 1, 0.85f, 0.35f));
        const Ellipse shine{c + Vec2{-s * 0.12f, -s * 0.16f}, {s * 0.09f, s * 0.05f}};
        canvas.Fill(shine.bounds(), shine, Rgba(1, 1, 1, 0.8f));
    } else {
        // The unlit star has no drop shadow and a translucent rim, and the shade added below
        // darkens its upper edges, so it looks like an empty socket instead of a raised piece.
        canvas.Fill(star.bounds(), Grow(star, s * 0.025f), Hex("#3B3576", 0.55f));
        canvas.Fill(star.bounds(), star,
                    LinearPaint({0, c.y - s * 0.45f}, {0, c.y + s * 0.4f}, Hex("#8F8BC4"), Hex("#6B66A8")));
        canvas.Fill(star.bounds(), star, [&](Vec2 p) {
            const float t = Saturate(1.0f - (p.y - (c.y - s * 0.45f)) / (s * 0.3f));
            return Rgba(0.1f, 0.05f, 0.3f, 0.3f * t * (1 - SmoothStep(0, s * 0.06f, -star(p))));
        });
    }
}

void Toggle(engine::Image& image, bool on) {
    Canvas canvas(image);
    const float k = H(image) / 72.0f;
    const RoundBox track{{4 * k, 6 * k, W(image) - 4 * k, H(image) - 8 * k}, 29 * k};
    canvas.Shadow(track.bounds(), track, Rgba(0.05f, 0.05f, 0.2f, 0.3f), 3 * k, {0, 3 * k});
    const Color base = on ? Palette::ButtonGreen() : Hex("#B9BED0");
    canvas.Fill(track.bounds(), track,
                LinearPaint({0, track.box.y0}, {0, track.box.y1}, Darken(base, 0.2f), base));
    canvas.Fill(track.bounds(), Outline(track, 2 * k), Darken(base, 0.35f));
    // The track is 58k high, so 29k from its end is the centre of the round cap. In an image 120
    // wide and 72 high the knob stands at x 87 when on and 33 when off.
    const float knobX = on ? track.box.x1 - 29 * k : track.box.x0 + 29 * k;
    // Raised by 1k so that more of the track is left under the knob, where its shadow falls.
    const Vec2 kc{knobX, track.box.centre().y - 1 * k};
    const Circle knob{kc, 25 * k};
    canvas.Shadow(knob.bounds(), knob, Rgba(0.05f, 0.05f, 0.2f, 0.4f), 3 * k, {0, 3 * k});
    BallPainter::GlossyBall(canvas, kc, knob.r, Hex("#FFFFFF"), {0.4f, 0.6f, 0.2f, 0.2f});
}

void Ribbon(engine::Image& image, Color base) {
    Canvas canvas(image);
    const float k = H(image) / 120.0f;
    const float w = W(image);
    // Folded tails behind, then the main band with a gentle upward arch.
    const auto tail = [&](float dir) {
        // The sign of dir mirrors the tail. On the left the outer edge is at 8k and the notch
        // point at 30k; on the right they lie equally far from the other edge. The inner end at
        // 84k reaches 28k under the band, which starts at 56k, so no gap opens between them.
        const float x0 = dir < 0 ? 8 * k : w - 8 * k;
        const float x1 = dir < 0 ? 84 * k : w - 84 * k;
        return Polygon(
            {{x0, 40 * k}, {x1, 40 * k}, {x1, 100 * k}, {x0, 100 * k}, {x0 + dir * -22 * k, 70 * k}}, 3 * k);
    };
    for (float dir : {-1.0f, 1.0f}) {
        const Polygon t = tail(dir);
        canvas.Shadow(t.bounds(), t, Palette::Shadow(), 4 * k, {0, 4 * k});
        canvas.Fill(t.bounds(), t, Darken(base, 0.3f));
    }
    // Offset added to y: nothing in the middle and 10k at the image's edges. As y grows downwards,
    // the middle of the band is the highest part.
    const auto arch = [&](float x) {
        const float u = (x / w - 0.5f) * 2.0f;
        return 10 * k * u * u;
    };
    // The largest of the distances past the four edges, so it is negative only when a point is
    // inside all of them. The shadow, the fill and both trim lines share it and follow the same
    // curve.
    const auto band = [&](Vec2 p) {
        const float off = arch(p.x);
        const float dy = std::max((20 * k + off) - p.y, p.y - (84 * k + off));
        const float dx = std::max(56 * k - p.x, p.x - (w - 56 * k));
        return std::max(dx, dy);
    };
    // Has to contain the whole band: with the full arch offset its lower edge can come to 94k at
    // most, within the 100k here. A stronger arch or a taller band needs a larger box.
    const Box bb{50 * k, 10 * k, w - 50 * k, 100 * k};
    canvas.Shadow(bb, band, Palette::Shadow(), 4 * k, {0, 5 * k});
    canvas.Fill(bb, band, [&](Vec2 p) {
        // Taking the arch off again makes t run from 0 on the upper edge to 1 on the lower one at
        // every x, so the shading bends with the ribbon.
        const float t = Saturate((p.y - 20 * k - arch(p.x)) / (64 * k));
        return Mix(Lighten(base, 0.25f), Darken(base, 0.08f), t);
    });
    canvas.Fill(
        bb,
        [&](Vec2 p) {
            const float off = arch(p.x);
            return std::max(band(p), std::fabs(p.y - (28 * k + off)) - 2 * k);
        },
        Rgba(1, 1, 1, 0.45f));
    // The dark counterpart, 3k thick and 7k above the lower edge.
    canvas.Fill(
        bb,
        [&](Vec2 p) {
            const float off = arch(p.x);
            return std::max(band(p), std::fabs(p.y - (77 * k + off)) - 1.5f * k);
        },
        Rgba(0, 0, 0, 0.18f));
}

void CountBadge(engine::Image& image) {
    Canvas canvas(image);
    // The shorter side sets the size, so the badge stays a full circle in an image that is not
    // square.
    const float s = std::min(W(image), H(image));
    const Vec2 c{W(image) * 0.5f, H(image) * 0.47f};
    const Circle ring{c, s * 0.44f};
    canvas.Shadow(ring.bounds(), ring, Rgba(0.2f, 0.02f, 0.1f, 0.4f), s * 0.03f, {0, s * 0.04f});
    canvas.Fill(ring.bounds(), ring, Palette::White());
    // Leaves a white rim of 0.08 of the size, the difference between the two radii.
    const Circle face{c, s * 0.36f};
    canvas.Fill(face.bounds(), face,
                LinearPaint(c - Vec2{0, face.r}, c + Vec2{0, face.r}, Hex("#FF6A5C"), Hex("#D92D3A")));
    const Ellipse shine{c - Vec2{0, s * 0.17f}, {s * 0.2f, s * 0.1f}};
    canvas.Fill(shine.bounds(), shine, Rgba(1, 1, 1, 0.35f));
}

void MapNode(engine::Image& image, int state) {
    Canvas canvas(image);
    const float s = H(image);
    const float k = s / 128.0f;
    const Vec2 c{W(image) * 0.5f, 60 * k};
    // States other than 0 and 1 get the orange ball, but the halo at the end is drawn for exactly
    // 2.
    const Color base = state == 0 ? Hex("#9AA3B8") : state == 1 ? Hex("#38A7F5") : Hex("#FF9D2E");
    // Set 3k lower than the ball, so the white rim is 7k wide above it and 13k below, which makes
    // the ball seem to stand on a base.
    const Circle ring{c + Vec2{0, 3 * k}, 54 * k};
    canvas.Shadow(ring.bounds(), ring, Rgba(0.05f, 0.05f, 0.2f, 0.35f), 5 * k, {0, 6 * k});
    canvas.Fill(ring.bounds(), ring, Palette::White());
    canvas.Fill(ring.bounds(), Outline(ring, 2 * k), Hex("#D8DCEB"));
    BallPainter::GlossyBall(canvas, c, 44 * k, base, {0.55f, 0.8f, 0.3f, 0.4f});
    if (state == 0) {
        // A padlock.
        const RoundBox lock{Box::Around(c + Vec2{0, 8 * k}, 18 * k, 14 * k), 5 * k};
        Strokes shackle(4.5f * k);
        // With y growing downwards, 180 to 360 degrees is the upper half of the circle. The two
        // legs continue from its ends, and the lock body is painted afterwards to cover where they
        // stop.
        shackle.Arc(c + Vec2{0, -6 * k}, 11 * k, 180, 360, 12);
        shackle.Add({c + Vec2{-11 * k, -6 * k}, c + Vec2{-11 * k, 0}});
        shackle.Add({c + Vec2{11 * k, -6 * k}, c + Vec2{11 * k, 0}});
        canvas.Fill(shackle.bounds(), shackle, Hex("#5B6275"));
        canvas.Fill(lock.bounds(), lock,
                    LinearPaint({0, lock.box.y0}, {0, lock.box.y1}, Hex("#FFFFFF"), Hex("#D5D9E6")));
        const Circle hole{c + Vec2{0, 6 * k}, 4 * k};
        canvas.Fill(hole.bounds(), hole, Hex("#5B6275"));
    }
    if (state == 2) {
        const Circle halo{c, 58 * k};
        // The bounds are widened because the stroke straddles the circle; with the plain bounds
        // its outer part could be cut off.
        canvas.Fill(halo.bounds().Expand(4 * k), Outline(halo, 5 * k), Hex("#FFE14D"));
    }
}

} // namespace Art::UiPainter
