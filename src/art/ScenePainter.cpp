/*
 * Paints the game's larger pictures in code: the board and home backgrounds, the launcher parts,
 * aim marks and glows, particles and the reward art. Each painter works back to front in the image
 * it is given, since later blends cover earlier ones. The backgrounds first lay an opaque base
 * with PaintOpaque, which overwrites what was there, and then add details through a Canvas or
 * WaveBand. Sizes follow the picture, through a factor k (width over a design width) or the
 * shorter side s. Scattered details take their places from Hash01, so repeated runs give the same
 * picture.
 */
#include "art/ScenePainter.h"

#include <cstring>
#include <vector>

#include "art/ArtPalette.h"
#include "art/BallPainter.h"
#include "art/Glyphs.h"

namespace Art::ScenePainter {

namespace {

float W(const engine::Image& i) {
    return static_cast<float>(i.width());
}
float H(const engine::Image& i) {
    return static_cast<float>(i.height());
}

// Rows y0..y1 of the image painted opaque from a colour function: the backgrounds' base layer. The
// layer is smooth, so the function is evaluated on an 8-pixel grid and blended in between.
template <class Fn> void PaintOpaque(engine::Image& image, int y0, int y1, Fn&& fn) {
    // fn runs once per grid node, two grid rows are blended into samples for each image row, and
    // each span between samples is stepped in integers. fn should hold no detail finer than the
    // 8-pixel step, since what falls between nodes is lost.
    constexpr int kStep = 8;
    auto px = image.pixels();
    const int w = image.width();
    y0 = std::clamp(y0, 0, image.height());
    y1 = std::clamp(y1, y0, image.height());
    if (w <= 0 || y1 <= y0)
        return;
    // The last node is pulled back to the last pixel: a width of 1080 gives n = 135, with nodes at
    // 0, 8 and so on up to 1072, then 1079.
    const int n = (w - 1) / kStep + 1;       // spans per row; samples 0..n
    const int m = (y1 - y0 - 1) / kStep + 1; // grid rows 0..m
    const auto sx = [&](int i) { return std::min(i * kStep, w - 1); };
    const auto sy = [&](int j) { return std::min(y0 + j * kStep, y1 - 1); };
    std::vector<Color> grid(static_cast<std::size_t>((n + 1) * (m + 1)));
    for (int j = 0; j <= m; ++j)
        for (int i = 0; i <= n; ++i)
            grid[j * (n + 1) + i] = fn(sx(i) + 0.5f, sy(j) + 0.5f);
    std::vector<Color> samples(static_cast<std::size_t>(n + 1));
    for (int y = y0; y < y1; ++y) {
        const int j = std::min((y - y0) / kStep, m - 1 < 0 ? 0 : m - 1);
        const int ya = sy(j), yb = sy(j + 1 > m ? m : j + 1);
        // The last two grid rows can fall on one pixel row (17 rows give 0, 8, 16, 16); t is then
        // 0 instead of a division by zero.
        const float t = yb > ya ? static_cast<float>(y - ya) / (yb - ya) : 0.0f;
        for (int i = 0; i <= n; ++i)
            samples[i] = Color::Lerp(grid[j * (n + 1) + i], grid[std::min(j + 1, m) * (n + 1) + i], t);
        uint8_t* row = &px[static_cast<std::size_t>(y) * w * 4];
        for (int i = 0; i < n; ++i) {
            const int xa = sx(i), xb = sx(i + 1);
            const Color ca = samples[i], cb = samples[i + 1];
            // 16.16 fixed point steps along the span; the ends are in range, so every step is.
            const float span = static_cast<float>(std::max(xb - xa, 1));
            // Half a unit (32768) is added once here, so the later shift by 16 rounds to the
            // nearest byte instead of down.
            const auto fixed = [](float v) {
                return static_cast<int32_t>(Saturate(v) * 255.0f * 65536.0f) + 32768;
            };
            int32_t r = fixed(ca.r), g = fixed(ca.g), b = fixed(ca.b);
            const int32_t dr = static_cast<int32_t>((fixed(cb.r) - r) / span);
            const int32_t dg = static_cast<int32_t>((fixed(cb.g) - g) / span);
            const int32_t db = static_cast<int32_t>((fixed(cb.b) - b) / span);
            // A span leaves out its right node, which the next span starts with; the last one has
            // no next, so it runs to the image edge.
            const int end = i + 1 == n ? w : xb;
            for (int x = xa; x < end; ++x, r += dr, g += dg, b += db) {
                const uint8_t o[4] = {static_cast<uint8_t>(std::min(r >> 16, 255)),
                                      static_cast<uint8_t>(std::min(g >> 16, 255)),
                                      static_cast<uint8_t>(std::min(b >> 16, 255)), 255};
                std::memcpy(row + x * 4, o, 4);
            }
        }
    }
}

// A band below a wavy line, blended column by column (the wave is evaluated once per column). The
// backgrounds are opaque, so the blend is the plain mix in integers.
template <class WaveY, class Paint>
void WaveBand(Canvas& canvas, float yMin, int yEnd, WaveY&& waveY, Paint&& paint) {
    engine::Image& image = canvas.image();
    auto px = image.pixels();
    const int w = image.width(), h = std::min(image.height(), yEnd);
    for (int x = 0; x < w; ++x) {
        const float top = waveY(x + 0.5f);
        // Starts at whichever is higher, the wave or yMin, so a yMin set too low on the picture
        // never cuts off a crest. Rows from yEnd on are left alone.
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(top, yMin))) - 1);
        for (int y = y0; y < h; ++y) {
            // The share of this pixel row below the wave: with top = 10.3, row 10 gets 0.7, row 11
            // gets 1 and row 9 is skipped.
            const float cover = Saturate(y + 1.0f - top);
            if (cover <= 0)
                continue;
            const Color c = paint(Vec2{x + 0.5f, y + 0.5f}, y + 0.5f - top);
            uint8_t* d = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            // The integer mix leaves alpha as it is, so pixels that are not opaque take the full
            // blend.
            if (d[3] != 255) {
                canvas.Blend(x, y, c, cover);
                continue;
            }
            // A scale of 256 matches the shift by 8: full cover gives a = 256 and lands exactly on
            // the new colour.
            const int a = static_cast<int>(Saturate(c.a * cover) * 256.0f);
            d[0] = static_cast<uint8_t>(d[0] + (((static_cast<int>(c.r * 255.0f + 0.5f) - d[0]) * a) >> 8));
            d[1] = static_cast<uint8_t>(d[1] + (((static_cast<int>(c.g * 255.0f + 0.5f) - d[1]) * a) >> 8));
            d[2] = static_cast<uint8_t>(d[2] + (((static_cast<int>(c.b * 255.0f + 0.5f) - d[2]) * a) >> 8));
        }
    }
}

void Bubble(Canvas& canvas, Vec2 c, float r, float alpha) {
    const Circle disc{c, r};
    canvas.Fill(disc.bounds(), disc, [&](Vec2 p) {
        // r must be above zero. Up to 0.55 of the radius only 0.15 of alpha is used, rising to all
        // of it at the edge, so the bubble reads as a thin film with a bright rim.
        const float d = Vec2::Distance(p, c) / r;
        return Rgba(1, 1, 1, alpha * (0.15f + 0.85f * SmoothStep(0.55f, 1.0f, d)));
    });
    const Circle shine{c + Vec2{-r * 0.38f, -r * 0.38f}, r * 0.2f};
    canvas.Fill(shine.bounds(), shine, Rgba(1, 1, 1, std::min(1.0f, alpha * 3.0f)));
}

void Sparkle(Canvas& canvas, Vec2 c, float size, Color color) {
    const Polygon star = Glyphs::Star(c, size, size * 0.22f, 4, -90);
    canvas.Shadow(star.bounds(), star, WithAlpha(color, color.a * 0.5f), size * 0.35f);
    canvas.Fill(star.bounds(), star, color);
}

} // namespace

// ---- backgrounds ---------------------------------------------------------------------------------------

void BoardBackground(engine::Image& image) {
    const float w = W(image), h = H(image);
    const float k = w / 1080.0f;
    const Gradient sky{
        {0.0f, Hex("#D4F1FF")}, {0.45f, Hex("#A9DEF7")}, {0.78f, Hex("#6DB8EC")}, {1.0f, Hex("#3F88D8")}};
    // Rays fan out from above the top-left of the screen; their strength is a bump in the ray's slope.
    const float rayX = w * 0.28f, rayY = -h * 0.12f;
    // Each ray is a slope, the sideways travel per step down from the ray origin, with the reach
    // of its bump in widths at the same index. Both lists need an entry for each turn of the loop
    // below.
    const float slopes[] = {-0.42f, -0.08f, 0.22f, 0.5f, 0.86f};
    const float widths[] = {0.05f, 0.08f, 0.05f, 0.09f, 0.06f};
    // Far waves over a soft sea floor behind the launcher: part of the smooth base, so their edges are
    // soft too.
    const auto wave = [&](float x, float y, float top, float amp, float freq, float phase, float depthScale) {
        // The edge is softened over 6 k pixels so that the coarse grid can carry it. Below it the
        // strength starts at 0.4 and reaches 1 at a depth of 0.6 * depthScale of the height.
        const float edge = top + amp * k * std::sin(x / w * freq + phase);
        return SmoothStep(-3.0f * k, 3.0f * k, y - edge) * Saturate(0.4f + (y - edge) / (h * depthScale));
    };
    const Color far = Rgba(0.18f, 0.45f, 0.82f), near = Rgba(0.14f, 0.34f, 0.72f);
    PaintOpaque(image, 0, image.height(), [&](float x, float y) {
        const float t = y / h;
        Color c = sky.At(t);
        // The origin lies above the picture, so y - rayY stays positive. All points on one line
        // from the origin share a slope.
        const float slope = (x - rayX) / (y - rayY);
        float ray = 0;
        // The step's edges are given in reverse, so it is 1 in the middle of a ray and falls to 0
        // at its width away.
        for (int i = 0; i < 5; ++i)
            ray += SmoothStep(widths[i], 0.0f, std::fabs(slope - slopes[i]));
        const float fade = Saturate(1.0f - t / 0.85f);
        c = Mix(c, Palette::White(), 0.16f * ray * fade * fade);
        if (t > 0.78f) {
            c = Mix(c, far, 0.22f * wave(x, y, h * 0.84f, 16, 9.4f, 0.6f, 0.1f));
            c = Mix(c, near, 0.3f * wave(x, y, h * 0.91f, 12, 12.5f, 2.1f, 0.06f));
        }
        const float vx = x / w - 0.5f, vy = t - 0.42f;
        // A vignette around a point a little above the middle: a lower corner has v = 0.56, past
        // 0.4, and so gets the full darkening of 0.16.
        const float v = vx * vx * 1.3f + vy * vy * 0.7f;
        return Darken(c, 0.16f * SmoothStep(0.08f, 0.4f, v));
    });
    Canvas canvas(image);
    // Bubbles rising through the water, more of them lower down.
    for (uint32_t i = 0; i < 34; ++i) {
        // A different second argument gives each property its own sequence, so place and size do
        // not move together.
        const float u = Hash01(i, 11), v = Hash01(i, 23), s = Hash01(i, 37);
        // The square root pushes values down the picture: v = 0.25 lands at 0.55 of the height,
        // not 0.335.
        const float y = h * (0.12f + 0.86f * std::sqrt(v));
        const float r = k * (6.0f + 30.0f * s * s);
        Bubble(canvas, {w * u, y}, r, 0.12f + 0.14f * (1 - s));
    }
}

void HomeBackground(engine::Image& image) {
    const float w = W(image), h = H(image);
    const float k = w / 1080.0f;
    const float horizon = h * 0.5f;
    const Vec2 sun{w * 0.76f, h * 0.15f};
    const Gradient sky{{0.0f, Hex("#3CA9F0")}, {0.6f, Hex("#8ED7FB")}, {1.0f, Hex("#D9F5FF")}};
    const Gradient sea{{0.0f, Hex("#45CBEF")}, {0.45f, Hex("#2A9EE0")}, {1.0f, Hex("#1866BE")}};
    const Color sunTint = Hex("#FFF6C8"), glitter = Hex("#E6FBFF");
    // Sky and sea share this row as the end of one range and the start of the next, so no row is
    // left out or painted twice.
    const int horizonRow = static_cast<int>(std::lround(horizon));
    PaintOpaque(image, 0, horizonRow, [&](float x, float y) {
        const Color c = sky.At(y / horizon);
        const float d = Vec2::Distance({x, y}, sun) / (w * 0.55f);
        return Mix(c, sunTint, 0.55f * Saturate(1 - d) * Saturate(1 - d));
    });
    // Below the lowest point of the shore there is only sand.
    const auto shore = [&](float x) {
        return h * 0.84f + 40 * k * std::sin(x / w * 4.2f + 0.8f) - 30 * k * (x / w);
    };
    // The sine adds at most 40 k and the slope term only lifts the shore, so this row is below the
    // whole shoreline, with 2 rows to spare, or else the image's end. WaveBand stops here and
    // plain sand takes over.
    const int sandRow = std::min(image.height(), static_cast<int>(std::ceil(h * 0.84f + 40 * k)) + 2);
    const Color sandTop = Hex("#FFE7B0"), sandBottom = Hex("#F4C57E");
    // Depends on y alone and serves both the shore band and the strip below it, so the two meet
    // without a seam.
    const auto sand = [&](float y) {
        return Mix(sandTop, sandBottom, Saturate((y - h * 0.8f) / (h * 0.2f)));
    };
    PaintOpaque(image, horizonRow, sandRow, [&](float x, float y) {
        const float t = (y - horizon) / (h - horizon);
        const Color c = sea.At(t);
        // The sun's reflection: a bright column on the water.
        const float dx = std::fabs(x - sun.x) / (w * (0.06f + 0.2f * t));
        // The bright column reaches 0.06 of the width to each side at the horizon and would reach
        // 0.26 at the bottom, but its light is gone once t passes 0.71.
        return Mix(c, glitter, 0.35f * Saturate(1 - dx) * Saturate(1 - t * 1.4f));
    });
    PaintOpaque(image, sandRow, image.height(), [&](float, float y) { return sand(y); });
    Canvas canvas(image);
    // Sun.
    const Circle sunDisc{sun, 70 * k};
    canvas.Shadow(sunDisc.bounds(), sunDisc, Rgba(1, 0.95f, 0.6f, 0.6f), 60 * k);
    canvas.Fill(sunDisc.bounds(), sunDisc,
                RadialPaint(sun, 70 * k, {{0, Hex("#FFFBE0")}, {1, Hex("#FFE27A")}}));
    // Clouds.
    const struct {
        float x, y, s;
    } clouds[] = {{0.2f, 0.12f, 150}, {0.62f, 0.28f, 110}, {0.9f, 0.38f, 80}, {0.12f, 0.36f, 70}};
    for (const auto& cl : clouds) {
        const Glyphs::Cloud cloud{{w * cl.x, h * cl.y}, cl.s * k};
        canvas.Shadow(cloud.bounds(), cloud, Rgba(0.3f, 0.5f, 0.8f, 0.25f), 12 * k, {0, 10 * k});
        const Box b = cloud.bounds();
        canvas.Fill(b, cloud, LinearPaint({0, b.y0}, {0, b.y1}, Palette::White(), Hex("#DDEEFF")));
    }
    // An island on the horizon with a palm.
    const Ellipse isle{{w * 0.2f, horizon + 6 * k}, {220 * k, 60 * k}};
    const auto isleTop = [&](Vec2 p) { return std::max(isle(p), p.y - horizon - 2 * k); };
    const Ellipse hill{{w * 0.14f, horizon + 4 * k}, {130 * k, 92 * k}};
    const auto hillTop = [&](Vec2 p) { return std::max(hill(p), p.y - horizon - 2 * k); };
    canvas.Fill(hill.bounds(), hillTop,
                LinearPaint({0, horizon - 92 * k}, {0, horizon}, Hex("#4CC27F"), Hex("#2E9A6A")));
    canvas.Fill(isle.bounds(), isleTop,
                LinearPaint({0, horizon - 60 * k}, {0, horizon}, Hex("#FFE6A8"), Hex("#F2C676")));
    Strokes trunk(9 * k);
    const Vec2 foot{w * 0.27f, horizon - 40 * k};
    trunk.Add({foot, foot + Vec2{12 * k, -70 * k}, foot + Vec2{34 * k, -150 * k}});
    canvas.Fill(trunk.bounds(), trunk,
                LinearPaint(foot, foot + Vec2{0, -150 * k}, Hex("#A0652F"), Hex("#C88A4A")));
    const Vec2 crown = foot + Vec2{34 * k, -152 * k};
    // Six leaves from -170 to 0 degrees; with y down, negative angles point up, so they fan from
    // the left over the top to the right.
    for (int i = 0; i < 6; ++i) {
        const float a = -170.0f + i * 34.0f;
        const Ellipse leaf{crown + Rotate({62 * k, 0}, a), {64 * k, 16 * k}};
        const Vec2 lc = leaf.c;
        // Turning the sample point by -(a + 12) about the leaf's centre is the same as turning the
        // leaf by a + 12; the extra 12 degrees tilts each one clockwise off its spoke.
        const auto leafSdf = [&, leaf, lc, a](Vec2 p) { return leaf(lc + Rotate(p - lc, -a - 12)); };
        canvas.Fill(leaf.bounds().Expand(40 * k), leafSdf, i % 2 ? Hex("#2FAE62") : Hex("#3CC46F"));
    }
    // Glints on the sea.
    for (uint32_t i = 0; i < 36; ++i) {
        const float u = Hash01(i, 5), v = Hash01(i, 9);
        // v * v crowds the glints towards the horizon, and length and thickness grow with v, so
        // nearer ones look larger: v = 0.5 sits 0.08 of the height plus 10 k below the horizon,
        // with a half length of 30 k.
        const float y = horizon + (h * 0.32f) * v * v + 10 * k;
        const float len = (10 + 40 * v) * k;
        const Capsule glint{{w * u - len, y}, {w * u + len, y}, (1.5f + 2.5f * v) * k};
        canvas.Fill(glint.bounds(), glint, Rgba(1, 1, 1, 0.22f + 0.2f * Hash01(i, 3)));
    }
    // The beach in front, with a line of foam.
    WaveBand(
        canvas, h * 0.78f, sandRow, [&](float x) { return shore(x) - 14 * k; },
        [&](Vec2, float) { return Rgba(1, 1, 1, 0.75f); });
    // Drawn over the foam, which started 14 k higher, so only that strip of foam stays in sight.
    WaveBand(canvas, h * 0.8f, sandRow, shore, [&](Vec2 p, float) { return sand(p.y); });
    // A few bubbles and sparkles for life.
    for (uint32_t i = 0; i < 14; ++i) {
        const float u = Hash01(i, 41), v = Hash01(i, 43), s = Hash01(i, 47);
        Bubble(canvas, {w * u, horizon + h * 0.3f * v + 40 * k}, k * (8 + 22 * s), 0.16f);
    }
    for (uint32_t i = 0; i < 6; ++i)
        Sparkle(canvas, {w * Hash01(i, 51), horizon + h * 0.28f * Hash01(i, 53) + 20 * k},
                (10 + 10 * Hash01(i, 57)) * k, Rgba(1, 1, 1, 0.85f));
}

// ---- launcher and holders ----------------------------------------------------------------------------

void Launcher(engine::Image& image) {
    Canvas canvas(image);
    const float w = W(image), h = H(image);
    const float k = w / 160.0f;
    // kLauncherPivotY is used as a share of the height measured from the bottom, while image rows
    // run from the top.
    const float pivotY = h * (1.0f - kLauncherPivotY);
    const float cx = w * 0.5f;
    const Gradient metal{
        {0.0f, Hex("#2D2A7A")}, {0.3f, Hex("#8F8CFF")}, {0.55f, Hex("#6A63EA")}, {1.0f, Hex("#2A2675")}};
    const Gradient gold{
        {0.0f, Hex("#B8660E")}, {0.35f, Hex("#FFE27A")}, {0.6f, Hex("#FFC21F")}, {1.0f, Hex("#A85A0A")}};
    // Barrel: a tube narrowing a little towards the muzzle.
    const Polygon barrel(
        {{cx - 30 * k, 26 * k}, {cx + 30 * k, 26 * k}, {cx + 38 * k, pivotY}, {cx - 38 * k, pivotY}}, 6 * k);
    canvas.Shadow(barrel.bounds(), barrel, Palette::Shadow(), 6 * k, {0, 6 * k});
    // The ink border is a grown copy painted first; the shape on top leaves 2.5 k of it showing.
    // The bands and the muzzle repeat this.
    canvas.Fill(barrel.bounds().Expand(3 * k), Grow(barrel, 2.5f * k), Palette::Ink());
    canvas.Fill(barrel.bounds(), barrel, LinearPaint({cx - 40 * k, 0}, {cx + 40 * k, 0}, metal));
    for (float y : {62.0f, 108.0f}) {
        const RoundBox band{{cx - 40 * k, y * k, cx + 40 * k, (y + 14) * k}, 6 * k};
        canvas.Fill(band.bounds().Expand(3 * k), Grow(band, 2.5f * k), Palette::Ink());
        canvas.Fill(band.bounds(), band, LinearPaint({cx - 40 * k, 0}, {cx + 40 * k, 0}, gold));
    }
    const RoundBox muzzle{{cx - 42 * k, 10 * k, cx + 42 * k, 34 * k}, 9 * k};
    canvas.Fill(muzzle.bounds().Expand(3 * k), Grow(muzzle, 2.5f * k), Palette::Ink());
    canvas.Fill(muzzle.bounds(), muzzle, LinearPaint({cx - 42 * k, 0}, {cx + 42 * k, 0}, gold));
    const RoundBox mouth{{cx - 26 * k, 14 * k, cx + 26 * k, 22 * k}, 4 * k};
    canvas.Fill(mouth.bounds(), mouth, Hex("#5A2E05", 0.6f));
    // The breech collar the ball rests in.
    const Circle collar{{cx, pivotY}, 58 * k};
    canvas.Shadow(collar.bounds(), Outline(collar, 14 * k), Palette::Shadow(), 5 * k, {0, 5 * k});
    // Bands of 17 k and 12 k on one circle leave 2.5 k of ink on both sides of the gold. The wide
    // one reaches 8.5 k past the circle's own box, hence the larger bounds.
    canvas.Fill(collar.bounds().Expand(10 * k), Outline(collar, 17 * k), Palette::Ink());
    canvas.Fill(collar.bounds().Expand(10 * k), Outline(collar, 12 * k),
                LinearPaint({0, pivotY - 60 * k}, {0, pivotY + 60 * k}, gold));
    for (int i = 0; i < 8; ++i) {
        const Vec2 rivet = Vec2{cx, pivotY} + Rotate({58 * k, 0}, 22.5f + i * 45.0f);
        BallPainter::GlossyBall(canvas, rivet, 3.5f * k, Hex("#FFF0B0"), {0.2f, 0.9f, 0.1f, 0.3f});
    }
}

void LauncherBase(engine::Image& image) {
    Canvas canvas(image);
    const float w = W(image), h = H(image);
    const float k = w / 260.0f;
    // The centre lies 30 k below the picture, so only the top of the dome shows: 120 k of its 150
    // k radius.
    const Vec2 c{w * 0.5f, h + 30 * k};
    const Circle dome{c, 150 * k};
    canvas.Shadow(dome.bounds(), dome, Palette::Shadow(), 8 * k, {0, -2 * k});
    canvas.Fill(dome.bounds(), Grow(dome, 3 * k), Palette::Ink());
    canvas.Fill(dome.bounds(), dome, LinearPaint({0, c.y - 150 * k}, {0, h}, Hex("#7C78F5"), Hex("#3B35A8")));
    const Circle rim{c, 138 * k};
    canvas.Fill(rim.bounds().Expand(6 * k), Outline(rim, 8 * k),
                LinearPaint({0, c.y - 146 * k}, {0, h}, Hex("#FFE27A"), Hex("#E08A12")));
    const Circle socket{c, 96 * k};
    canvas.Fill(socket.bounds(), socket,
                LinearPaint({0, c.y - 96 * k}, {0, h}, Hex("#2C2880"), Hex("#4C47C4")));
    const Ellipse sheen{{c.x - 60 * k, c.y - 128 * k}, {40 * k, 8 * k}};
    canvas.Fill(sheen.bounds(), sheen, Rgba(1, 1, 1, 0.35f));
}

void NextHolder(engine::Image& image) {
    Canvas canvas(image);
    // The shorter side sets the sizes, so the cup stays round in a picture that is not square.
    const float s = std::min(W(image), H(image));
    const Vec2 c{W(image) * 0.5f, H(image) * 0.5f};
    const Circle cup{c, s * 0.45f};
    canvas.Shadow(cup.bounds(), cup, Palette::Shadow(), s * 0.03f, {0, s * 0.03f});
    canvas.Fill(cup.bounds(), cup,
                RadialPaint(c + Vec2{0, s * 0.12f}, s * 0.5f,
                            {{0, Hex("#4A55B8", 0.75f)}, {1, Hex("#1E2470", 0.85f)}}));
    canvas.Fill(cup.bounds().Expand(2), Outline(cup, s * 0.07f), Palette::Ink());
    canvas.Fill(cup.bounds().Expand(2), Outline(cup, s * 0.045f),
                LinearPaint({0, c.y - s * 0.45f}, {0, c.y + s * 0.45f}, Hex("#FFE27A"), Hex("#E08A12")));
}

void SwapRing(engine::Image& image) {
    Canvas canvas(image);
    const float s = std::min(W(image), H(image));
    const Vec2 c{W(image) * 0.5f, H(image) * 0.5f};
    const float r = s * 0.4f;
    for (int half = 0; half < 2; ++half) {
        const float a0 = half * 180.0f + 25.0f, a1 = half * 180.0f + 150.0f;
        Strokes arc(s * 0.035f);
        arc.Arc(c, r, a0, a1, 24);
        // The tip lies 14 degrees past the end of the arc and the base 4 degrees before it, so
        // head and line overlap.
        const Vec2 tip = c + Rotate({r, 0}, a1 + 14.0f);
        const Vec2 back = c + Rotate({r, 0}, a1 - 4.0f);
        const Vec2 side = Rotate((tip - back).Normalized(), 90) * (s * 0.075f);
        const Polygon head({tip, back + side, back - side}, s * 0.012f);
        // One merged shape gives one shadow and one border, with no ink line where head and arc
        // meet.
        const auto shape = [&](Vec2 p) { return std::min(arc(p), head(p)); };
        const Box b = arc.bounds().Union(head.bounds());
        canvas.Shadow(b, shape, Palette::Shadow(), s * 0.015f, {0, s * 0.02f});
        canvas.Fill(b.Expand(s * 0.02f), Grow(shape, s * 0.015f), Palette::Ink());
        canvas.Fill(b, shape, Palette::White());
    }
}

// ---- aim and glows -------------------------------------------------------------------------------------

void AimDot(engine::Image& image, int index) {
    Canvas canvas(image);
    const float s = std::min(W(image), H(image));
    const Vec2 c{W(image) * 0.5f, H(image) * 0.5f};
    const float r = s * 0.36f;
    // Indices 1 to 5 read palette entries 0 to 4; any other index, 0 included, gives white.
    const Color base = index >= 1 && index <= 5 ? Palette::BallColors()[index - 1] : Palette::White();
    canvas.Shadow(Box::Around(c, r), Circle{c, r}, Rgba(1, 1, 1, 0.5f), s * 0.1f);
    canvas.Fill(Box::Around(c, r), Circle{c, r + s * 0.06f}, Rgba(1, 1, 1, 0.95f));
    BallPainter::GlossyBall(canvas, c, r, base, {0.4f, 0.8f, 0.2f, 0.3f});
}

void AimMarker(engine::Image& image) {
    Canvas canvas(image);
    const float s = std::min(W(image), H(image));
    const Vec2 c{W(image) * 0.5f, H(image) * 0.5f};
    const float r = s * 0.44f;
    canvas.Fill(Box::Around(c, r), Circle{c, r}, Rgba(1, 1, 1, 0.22f));
    for (int i = 0; i < 12; ++i) {
        // Twelve dashes of 18 degrees with gaps of 12: the first runs from 4 to 22, the next
        // starts at 34.
        const float a0 = i * 30.0f + 4.0f, a1 = i * 30.0f + 22.0f;
        Strokes dash(s * 0.035f);
        dash.Arc(c, r, a0, a1, 6);
        canvas.Fill(dash.bounds(), Grow(dash, s * 0.012f), Rgba(0.2f, 0.15f, 0.45f, 0.45f));
        canvas.Fill(dash.bounds(), dash, Rgba(1, 1, 1, 0.95f));
    }
}

void LauncherGlow(engine::Image& image, int index) {
    Canvas canvas(image);
    const float s = std::min(W(image), H(image));
    const Vec2 c{W(image) * 0.5f, H(image) * 0.5f};
    const Color tint = index == 2   ? Hex("#FF7A3D")
                       : index == 3 ? Hex("#3FE0FF")
                       : index == 5 ? Hex("#FFD84A")
                                    : Hex("#CFF6FF");
    canvas.Shade(Box::Around(c, s * 0.5f), [&](Vec2 p) {
        const Vec2 d = p - c;
        const float r = d.Length() / (s * 0.5f);
        // Nothing is painted outside the inscribed circle. Ring and halo have both faded to almost
        // nothing at r = 1, so no edge shows.
        if (r >= 1)
            return Rgba(0, 0, 0, 0);
        // A bright ring with a soft halo inside and out.
        const float ring = std::exp(-((r - 0.62f) * (r - 0.62f)) / 0.012f);
        const float halo = (1 - r) * (1 - r) * 0.55f;
        Color col = tint;
        // atan2 gives -180 to 180 degrees; FromHsv wraps the negative half, so the rainbow closes
        // without a seam.
        if (index == 4)
            col = FromHsv(std::atan2(d.y, d.x) * engine::kRad2Deg, 0.55f, 1.0f);
        // At r = 0.62 the ring is 1 and the halo 0.08, so alpha is 0.93 and the tint is lightened
        // by 0.4.
        return WithAlpha(Lighten(col, ring * 0.4f), Saturate(ring * 0.85f + halo));
    });
}

// ---- particles -----------------------------------------------------------------------------------------

void ParticleDot(engine::Image& image) {
    Canvas canvas(image);
    const float s = std::min(W(image), H(image));
    const Vec2 c{W(image) * 0.5f, H(image) * 0.5f};
    canvas.Shade(Box::Around(c, s * 0.5f), [&](Vec2 p) {
        const float t = Saturate(1.0f - Vec2::Distance(p, c) / (s * 0.5f));
        return Rgba(1, 1, 1, t * t * (3 - 2 * t));
    });
}

void ParticleSpark(engine::Image& image) {
    Canvas canvas(image);
    const float s = std::min(W(image), H(image));
    const Vec2 c{W(image) * 0.5f, H(image) * 0.5f};
    canvas.Shade(Box::Around(c, s * 0.5f), [&](Vec2 p) {
        const float t = Saturate(1.0f - Vec2::Distance(p, c) / (s * 0.3f));
        return Rgba(1, 1, 1, 0.6f * t * t);
    });
    const Polygon star = Glyphs::Star(c, s * 0.48f, s * 0.07f, 4, -90);
    canvas.Fill(star.bounds(), star, Palette::White());
}

void ParticleRing(engine::Image& image) {
    Canvas canvas(image);
    const float s = std::min(W(image), H(image));
    const Vec2 c{W(image) * 0.5f, H(image) * 0.5f};
    canvas.Shade(Box::Around(c, s * 0.5f), [&](Vec2 p) {
        const float r = Vec2::Distance(p, c) / (s * 0.5f);
        // A bell curve centred on r = 0.78; 0.1 away from it the strength is down to 0.37.
        const float d = (r - 0.78f) / 0.1f;
        // The second factor drops from 1 to 0 over the outer 5%, so the curve's tail does not stop
        // short at the box edge.
        return Rgba(1, 1, 1, Saturate(std::exp(-d * d)) * Saturate((1 - r) * 20.0f));
    });
}

void ParticleStar(engine::Image& image) {
    Canvas canvas(image);
    const float s = std::min(W(image), H(image));
    const Vec2 c{W(image) * 0.5f, H(image) * 0.53f};
    const Polygon star = Glyphs::Star(c, s * 0.44f, s * 0.2f, 5, -90, s * 0.04f);
    canvas.Shadow(star.bounds(), star, Rgba(1, 1, 1, 0.5f), s * 0.04f);
    canvas.Fill(star.bounds(), star, Palette::White());
}

// ---- rewards -------------------------------------------------------------------------------------------

void RewardRays(engine::Image& image) {
    Canvas canvas(image);
    const float s = std::min(W(image), H(image));
    const Vec2 c{W(image) * 0.5f, H(image) * 0.5f};
    canvas.Shade(Box::Around(c, s * 0.5f), [&](Vec2 p) {
        const Vec2 d = p - c;
        const float r = d.Length() / (s * 0.5f);
        if (r >= 1)
            return Rgba(0, 0, 0, 0);
        // cos(12 a) as the real part of the unit direction raised to the 12th power: no trigonometry.
        const float len = std::max(d.Length(), 1e-4f);
        const float zx = d.x / len, zy = d.y / len;
        // A complex product, which adds the angles of two directions. Squaring three times gives
        // 2, 4 and 8 times the angle, and 8 + 4 makes 12.
        const auto mul = [](float ax, float ay, float bx, float by, float& ox, float& oy) {
            ox = ax * bx - ay * by;
            oy = ax * by + ay * bx;
        };
        float z2x, z2y, z4x, z4y, z8x, z8y, z12x, z12y;
        mul(zx, zy, zx, zy, z2x, z2y);
        mul(z2x, z2y, z2x, z2y, z4x, z4y);
        mul(z4x, z4y, z4x, z4y, z8x, z8y);
        mul(z8x, z8y, z4x, z4y, z12x, z12y);
        (void)z12y;
        // cos(12 a) is moved to 0..1 and stepped from 0.2 to 0.5, so directions with a cosine of 0
        // or more are fully lit: twelve rays of 15 degrees plus soft sides.
        const float rays = SmoothStep(0.2f, 0.5f, 0.5f + 0.5f * z12x);
        const float fade = (1 - r) * (1 - r);
        const float c = Saturate(1.0f - r / 0.3f);
        const float core = c * c * (3 - 2 * c);
        return Rgba(1, 0.93f, 0.6f, Saturate(0.55f * rays * fade + 0.6f * core));
    });
}

void RedPacketBig(engine::Image& image) {
    Canvas canvas(image);
    const float w = W(image), h = H(image);
    const float k = w / 360.0f;
    const RoundBox body{{20 * k, 16 * k, w - 20 * k, h - 24 * k}, 34 * k};
    canvas.Shadow(body.bounds(), body, Rgba(0.35f, 0, 0.05f, 0.45f), 10 * k, {0, 10 * k});
    canvas.Fill(body.bounds(), body,
                LinearPaint({0, body.box.y0}, {0, body.box.y1}, Hex("#FF4B4B"), Hex("#C4162A")));
    // Faint diagonal pattern of the paper.
    canvas.ShadeInside(body.bounds(), [&](Vec2 p) {
        // Slanted stripes: v grows by 1 every 36 k down, floor leaves its fraction, and the first
        // half of each period is tinted.
        const float v = (p.x * 0.7f + p.y) / (36 * k);
        const float u = v - std::floor(v);
        return Rgba(1, 0.8f, 0.8f, 0.05f * (u < 0.5f ? 1.0f : 0.0f));
    });
    // The flap: a darker curved top.
    const Circle flap{{w * 0.5f, body.box.y0 - 170 * k}, 330 * k};
    // The flap is the part of a large circle that lies inside the body. Its centre is 170 k above
    // the body's top and its radius 330 k, so the curve dips 160 k at the middle, where the seal
    // is then centred.
    canvas.Shadow(body.bounds(), Intersect(flap, body), Rgba(0.4f, 0, 0.05f, 0.45f), 8 * k, {0, 8 * k});
    canvas.Fill(body.bounds(), Intersect(flap, body),
                LinearPaint({0, body.box.y0}, {0, body.box.y0 + 170 * k}, Hex("#FF6464"), Hex("#DD2436")));
    canvas.Fill(body.bounds(), Intersect(Outline(flap, 4 * k), body), Hex("#FFD36B", 0.9f));
    // Gold seal with a coin star.
    const Vec2 sealC{w * 0.5f, body.box.y0 + 160 * k};
    const Circle seal{sealC, 54 * k};
    canvas.Shadow(seal.bounds(), seal, Rgba(0.4f, 0, 0, 0.5f), 6 * k, {0, 6 * k});
    canvas.Fill(seal.bounds(), Grow(seal, 3 * k), Hex("#A0520A"));
    BallPainter::GlossyBall(canvas, sealC, seal.r, Palette::Gold(), {0.5f, 0.8f, 0.25f, 0.35f});
    const Polygon mark = Glyphs::Star(sealC, 30 * k, 13 * k, 5, -90, 2 * k);
    canvas.Fill(mark.bounds(), Moved(mark, {0, 2.5f * k}), Hex("#FFF6C0", 0.8f));
    canvas.Fill(mark.bounds(), mark, Hex("#D9620C"));
    // Gold frame and corner sparkles.
    canvas.Fill(body.bounds(), Outline(Grow(body, -14 * k), 3 * k), Hex("#FFD36B", 0.75f));
    Sparkle(canvas, {w * 0.22f, h * 0.78f}, 14 * k, Hex("#FFE9A0"));
    Sparkle(canvas, {w * 0.8f, h * 0.66f}, 10 * k, Hex("#FFE9A0"));
}

} // namespace Art::ScenePainter
