// The rasterizer: skipping far-away blocks of a shape gives exactly the picture of visiting every pixel,
// edges are anti-aliased, and transparent edges take their neighbours' colour.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "art/Glyphs.h"
#include "art/Raster.h"
#include "support/Expect.h"

using namespace Art;
using testsupport::SameBytes;

namespace {

// One shape for the skipping test. The distance is negative inside and positive outside, and the
// bounds must enclose the whole shape, because Fill and Shadow get nothing else that says where it
// may be.
struct ShapeCase {
    const char* name;
    std::function<float(Vec2)> sdf;
    Box bounds;
};

std::vector<ShapeCase> Shapes() {
    const Circle circle{{40, 44}, 27.3f};
    const Ellipse flat{{50, 50}, {44, 9}};
    const Polygon star = Glyphs::Star({48, 52}, 40, 16, 5, -90, 2);
    const Polygon heart = Glyphs::Heart({50, 50}, 30, 3);
    const RoundBox box{{7, 11, 91, 80}, 18};
    const Strokes digits = Glyphs::Text("+8", {10, 20}, 50, 4);
    const Glyphs::Cloud cloud{{50, 55}, 40};
    // Each std::function holds its own copy of the shape, so the locals may go out of scope.
    // Subtracting can only take away from the box, so the box's own bounds still enclose that last
    // case.
    return {{"circle", circle, circle.bounds()},
            {"flat ellipse", flat, flat.bounds()},
            {"star", star, star.bounds()},
            {"heart", heart, heart.bounds()},
            {"box outline", Outline(box, 5), box.bounds().Expand(3)},
            {"digits", digits, digits.bounds()},
            {"cloud", cloud, cloud.bounds()},
            {"box minus circle", Subtract(box, circle), box.bounds()}};
}

} // namespace

TEST(Raster, SkippingBlocksPaintsExactlyWhatVisitingEveryPixelPaints) {
    const Color c = Rgba(0.2f, 0.6f, 0.9f, 0.8f);
    for (const ShapeCase& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        // No block size from 2 to 96 divides 101 or 97, so cut-off blocks at the far edges are
        // compared too.
        engine::Image fast = BlankImage(101, 97), slow = BlankImage(101, 97);
        Canvas(fast).Fill(shape.bounds, shape.sdf, c);
        // The reference coverage falls from 1 at half a pixel inside to 0 at half a pixel outside;
        // on the edge itself it is 0.5, giving alpha 0.8 x 0.5 = 0.4. The margin of 2 takes in the
        // soft pixels just beyond the bounds.
        Canvas(slow).Shade(shape.bounds.Expand(2),
                           [&](Vec2 p) { return WithAlpha(c, c.a * Saturate(0.5f - shape.sdf(p))); });
        EXPECT_TRUE(SameBytes(fast, slow));

        engine::Image fastShadow = BlankImage(101, 97), slowShadow = BlankImage(101, 97);
        Canvas(fastShadow).Shadow(shape.bounds, shape.sdf, c, 6, {2, 3});
        // A shadow reaches past the bounds by its blur and offset, so the reference visits the
        // whole canvas. Sampling at p - (2, 3) moves it right and down; it fades from full at
        // distance -6 to nothing at 6.
        Canvas(slowShadow).Shade(Box{0, 0, 101, 97}, [&](Vec2 p) {
            return WithAlpha(c, c.a * (1.0f - SmoothStep(-6, 6, shape.sdf(p - Vec2{2, 3}))));
        });
        EXPECT_TRUE(SameBytes(fastShadow, slowShadow));
    }
}

TEST(Raster, EdgesAreAntiAliasedAndTheInsideIsSolid) {
    engine::Image image = BlankImage(64, 64);
    const Circle disc{{32, 32}, 20.3f};
    Canvas(image).Fill(disc.bounds(), disc, Rgba(1, 0, 0, 1));
    EXPECT_EQ(image.GetPixel(32, 32).a, 1.0f);
    EXPECT_EQ(image.GetPixel(2, 2).a, 0.0f);
    // Pixels the edge passes through are partly covered.
    int partial = 0;
    // Measured at pixel centres, pixels 11 and 52 lie about 0.2 outside the edge and get roughly
    // 0.3 coverage, while their neighbours are fully in or out.
    for (int x = 0; x < 64; ++x) {
        const float a = image.GetPixel(x, 32).a;
        partial += a > 0.05f && a < 0.95f ? 1 : 0;
    }
    EXPECT_EQ(partial, 2);
}

TEST(Raster, FillInsideKeepsToTheShapesAlreadyThere) {
    engine::Image image = BlankImage(40, 40);
    Canvas canvas(image);
    const Circle disc{{20, 20}, 15};
    canvas.Fill(disc.bounds(), disc, Rgba(0, 0, 1, 1));
    // The white box also spans the corner at (1, 1), which a plain Fill would have painted.
    canvas.FillInside(Box{0, 0, 40, 40}, RoundBox{{0, 0, 40, 20}, 0}, Rgba(1, 1, 1, 1));
    EXPECT_EQ(image.GetPixel(1, 1).a, 0.0f);    // outside the disc nothing was added
    EXPECT_GT(image.GetPixel(20, 10).r, 0.99f); // inside it the upper half turned white
    EXPECT_LT(image.GetPixel(20, 30).r, 0.01f); // the lower half kept its blue
    EXPECT_EQ(image.GetPixel(20, 30).a, 1.0f);
}

TEST(Raster, BleedGivesEmptyEdgePixelsTheirNeighboursColourOnly) {
    engine::Image image = BlankImage(5, 3);
    image.SetPixel(2, 1, Rgba(1, 0.5f, 0, 1));
    // Texture filtering mixes in the colour of clear neighbours, so black ones would darken a
    // picture's rim. Alpha must stay 0, or the shape would grow.
    BleedEdges(image);
    const engine::Color left = image.GetPixel(1, 1), below = image.GetPixel(2, 2), far = image.GetPixel(0, 1);
    EXPECT_NEAR(left.r, 1.0f, 0.01f);
    EXPECT_NEAR(left.g, 0.5f, 0.01f);
    EXPECT_EQ(left.a, 0.0f);
    EXPECT_NEAR(below.r, 1.0f, 0.01f);
    EXPECT_EQ(far.r + far.g + far.b + far.a, 0.0f); // two pixels away: untouched
    EXPECT_EQ(image.GetPixel(2, 1).a, 1.0f);
}

TEST(Raster, HexAndHsvRoundTrip) {
    const Color c = Hex("#3DC454");
    EXPECT_NEAR(c.r, 0x3D / 255.0f, 1e-6f);
    EXPECT_NEAR(c.b, 0x54 / 255.0f, 1e-6f);
    EXPECT_EQ(Hex("3DC454"), Rgba(1, 1, 1, 1)); // not a colour: white
    EXPECT_EQ(Hex("#3DZ454"), Rgba(1, 1, 1, 1));
    float h = 0, s = 0, v = 0;
    // Green is the largest channel: hue is 120 + 60 x (84 - 61) / (196 - 61), about 130 degrees.
    ToHsv(c, h, s, v);
    const Color back = FromHsv(h, s, v);
    EXPECT_NEAR(back.r, c.r, 1e-4f);
    EXPECT_NEAR(back.g, c.g, 1e-4f);
    EXPECT_NEAR(back.b, c.b, 1e-4f);
}
