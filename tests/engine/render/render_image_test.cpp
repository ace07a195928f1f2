// Images and the procedural-art painter.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/Image.h"
#include "engine/render/Painter.h"

using namespace engine;

namespace {

// Tests judge shapes by alpha alone, since a new image starts transparent and the painter then
// covers it.
float AlphaAt(const Image& img, int x, int y) {
    return img.GetPixel(x, y).a;
}

} // namespace

TEST(RenderImage, StoresRgbaRowsTopToBottom) {
    Image img(3, 2, Color{0, 0, 0, 0});
    img.SetPixel(2, 1, Color::FromRGBA8(10, 20, 30, 40));
    const auto px = img.pixels();
    // Each of the 3 x 2 pixels takes four bytes, one per channel, so the buffer holds 24.
    ASSERT_EQ(px.size(), 24u);
    // Pixel (2, 1) is the last one: (1 * 3 + 2) * 4 = 20 is its red byte and 23 its alpha.
    EXPECT_EQ(px[(1 * 3 + 2) * 4 + 0], 10);
    EXPECT_EQ(px[(1 * 3 + 2) * 4 + 3], 40);
    EXPECT_EQ(img.GetPixel(5, 5), Color::Clear()); // outside
    img.SetPixel(-1, 0, Color::White());           // ignored
}

TEST(RenderImage, FromRgbaChecksTheSize) {
    const std::vector<uint8_t> bytes(2 * 2 * 4, 7);
    EXPECT_EQ(Image::FromRGBA(2, 2, bytes).width(), 2);
    // A 3 x 2 image needs 24 bytes and only 16 are given, so the result is empty rather than
    // partly filled.
    EXPECT_TRUE(Image::FromRGBA(3, 2, bytes).empty());
    EXPECT_TRUE(Image(0, 5).empty());
}

TEST(RenderImage, BlendIsSourceOver) {
    Image img(1, 1, Color{0, 0, 1, 1});
    // The opacity argument multiplies the source alpha: 1 * 0.25 leaves a quarter red and three
    // quarters of the old blue. The tolerance of 0.01 leaves room for rounding to 8 bits, where
    // one step is about 0.004.
    img.BlendPixel(0, 0, Color{1, 0, 0, 1}, 0.25f);
    const Color c = img.GetPixel(0, 0);
    EXPECT_NEAR(c.r, 0.25f, 0.01f);
    EXPECT_NEAR(c.b, 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(c.a, 1);
    // Over a transparent pixel the colour is the source's, not darkened.
    Image clear(1, 1);
    clear.BlendPixel(0, 0, Color{1, 0, 0, 0.5f});
    EXPECT_NEAR(clear.GetPixel(0, 0).r, 1, 0.01f);
    EXPECT_NEAR(clear.GetPixel(0, 0).a, 0.5f, 0.01f);
}

TEST(RenderPainter, CircleIsSolidInsideClearOutsideAndSmoothAtTheEdge) {
    Image img(40, 40);
    Painter(img).FillCircle({20, 20}, 10, Color::White());
    EXPECT_FLOAT_EQ(AlphaAt(img, 20, 20), 1);
    EXPECT_FLOAT_EQ(AlphaAt(img, 20, 12), 1);
    EXPECT_FLOAT_EQ(AlphaAt(img, 2, 2), 0);
    // Somewhere on the rim coverage is partial: the edge is anti-aliased.
    bool partial = false;
    for (int x = 0; x < 40; ++x) {
        // Row 13 lies 7 above the centre, where the rim crosses at about sqrt(100 - 49) = 7.1
        // pixels to either side. The scan accepts any partly covered pixel, so it doesn't depend
        // on which one the rim falls in.
        const float a = AlphaAt(img, x, 20 - 7);
        partial |= a > 0.05f && a < 0.95f;
    }
    EXPECT_TRUE(partial);
}

TEST(RenderPainter, RingLeavesItsHoleClear) {
    Image img(40, 40);
    Painter(img).Ring({20, 20}, 15, 8, Color::White());
    EXPECT_FLOAT_EQ(AlphaAt(img, 20, 20), 0);
    // 11 from the centre lies between the inner radius 8 and the outer radius 15, while row 1 is
    // 19 away and outside both.
    EXPECT_FLOAT_EQ(AlphaAt(img, 20, 20 - 11), 1);
    EXPECT_FLOAT_EQ(AlphaAt(img, 20, 1), 0);
}

TEST(RenderPainter, RoundedRectCutsCornersAndStrokeIsHollow) {
    Image img(60, 40);
    Painter p(img);
    p.FillRoundedRect({5, 5, 50, 30}, 10, Color::White());
    EXPECT_FLOAT_EQ(AlphaAt(img, 30, 20), 1);
    // The top row is filled in the middle of the edge, but the pixel at (5, 5) is over 13 from the
    // corner's arc centre at (15, 15), beyond the radius of 10.
    EXPECT_FLOAT_EQ(AlphaAt(img, 30, 5), 1);
    EXPECT_FLOAT_EQ(AlphaAt(img, 5, 5), 0);
    Image stroke(60, 40);
    Painter(stroke).StrokeRoundedRect({5, 5, 50, 30}, 10, 3, Color::White());
    EXPECT_FLOAT_EQ(AlphaAt(stroke, 30, 20), 0);
    EXPECT_FLOAT_EQ(AlphaAt(stroke, 30, 6), 1);
}

TEST(RenderPainter, LineCoversItsWidthWithRoundEnds) {
    Image img(40, 20);
    Painter(img).Line({5, 10}, {35, 10}, 4, Color::White());
    EXPECT_FLOAT_EQ(AlphaAt(img, 20, 9), 1);
    EXPECT_FLOAT_EQ(AlphaAt(img, 20, 14), 0);
    // Half the width is 2, so the caps reach x = 3 and x = 37. This pixel's centre is about 1.6
    // from the end point, while x = 38 is past the other cap.
    EXPECT_GT(AlphaAt(img, 3, 9), 0.3f); // round cap past the end point
    EXPECT_FLOAT_EQ(AlphaAt(img, 38, 10), 0);
}

TEST(RenderPainter, PolygonStarHasPointsAndNotches) {
    Image img(64, 64);
    const auto star = Painter::StarPoints({32, 32}, 30, 12, 5);
    ASSERT_EQ(star.size(), 10u);
    Painter(img).FillPolygon(star, Color::White());
    EXPECT_FLOAT_EQ(AlphaAt(img, 32, 32), 1);
    EXPECT_GT(AlphaAt(img, 32, 5), 0.5f); // the top point (rotation -90: straight up)
    EXPECT_FLOAT_EQ(AlphaAt(img, 5, 5), 0);
    // With five points a notch lies opposite the top tip, and the outline there is only 12 from
    // the centre; this pixel is 28 below it.
    EXPECT_FLOAT_EQ(AlphaAt(img, 32, 60), 0); // between the two lower points
    // Two sides enclose no area, so no points come back.
    EXPECT_TRUE(Painter::RegularPolygon({0, 0}, 1, 2).empty());
}

TEST(RenderPainter, ShadedBallIsLitFromTheUpperLeft) {
    Image img(64, 64);
    BallShading s;
    s.base = Color{0.2f, 0.4f, 0.9f, 1};
    s.gloss = 0;
    s.specular = 0;
    Painter(img).ShadedBall({32, 32}, 28, s);
    // Both samples are the same distance from the centre on opposite sides, so only the direction
    // of the light can make them differ.
    const Color lit = img.GetPixel(20, 20), shadow = img.GetPixel(44, 44);
    EXPECT_GT(lit.b, shadow.b + 0.1f);
    EXPECT_FLOAT_EQ(img.GetPixel(32, 32).a, 1);
    EXPECT_FLOAT_EQ(img.GetPixel(2, 2).a, 0);
    // Keeps its hue: blue stays the strongest channel.
    EXPECT_GT(shadow.b, shadow.r);
    // With the gloss on, the upper left gets whiter.
    Image glossy(64, 64);
    s.gloss = 0.6f;
    s.specular = 0.9f;
    Painter(glossy).ShadedBall({32, 32}, 28, s);
    // Red shows the highlight best: the base has just 0.2 of it, so a clear rise means white was
    // added.
    const Color spot = glossy.GetPixel(32 - 11, 32 - 13);
    EXPECT_GT(spot.r, img.GetPixel(32 - 11, 32 - 13).r + 0.2f);
}

TEST(RenderPainter, GradientGlowAndImageCopy) {
    Image img(10, 10);
    Painter p(img);
    p.VerticalGradient({0, 0, 10, 10}, Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
    EXPECT_GT(img.GetPixel(5, 0).r, 0.9f);
    EXPECT_GT(img.GetPixel(5, 9).b, 0.9f);
    Image glow(21, 21);
    // In a 21 pixel image 10.5 is the middle of pixel 10, which puts the peak on one pixel. Row 1
    // is 9 away from it, close to the radius of 10, and has nearly faded out.
    Painter(glow).RadialGlow({10.5f, 10.5f}, 10, Color::White());
    EXPECT_GT(AlphaAt(glow, 10, 10), 0.9f);
    EXPECT_LT(AlphaAt(glow, 10, 1), 0.1f);
    EXPECT_GT(AlphaAt(glow, 10, 5), AlphaAt(glow, 10, 2));
    Image dot(2, 2, Color{0, 1, 0, 1});
    p.DrawImage(dot, 8, 8);
    p.DrawImage(dot, 9, 9); // clipped at the border, no crash
    EXPECT_EQ(img.GetPixel(8, 8), (Color{0, 1, 0, 1}));
}
