// Fitting the logical canvas into outputs of every shape.
#include <gtest/gtest.h>

#include "engine/render/CanvasFit.h"

using namespace engine;

// An output size with the scale and the area, in output pixels, expected for a 1080 x 1920 canvas.
struct FitCase {
    Size2i output;
    float scale;
    OutputRect area;
};
// GoogleTest finds this by argument-dependent lookup and prints the size instead of the raw bytes
// of the struct.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.output.w << "x" << c.output.h;
}

class RenderCanvasFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(RenderCanvasFit, ScalesUniformlyAndCentres) {
    const FitCase& c = GetParam();
    // The smaller of the two ratios sets the scale. For 960 x 540 that is 540 / 1920 = 0.28125, so
    // the canvas is 303.75 wide and (960 - 303.75) / 2 = 328.125 is left on each side.
    const CanvasFit fit({1080, 1920}, c.output);
    EXPECT_FLOAT_EQ(fit.scale(), c.scale);
    EXPECT_NEAR(fit.area().x, c.area.x, 1e-3);
    EXPECT_NEAR(fit.area().y, c.area.y, 1e-3);
    EXPECT_NEAR(fit.area().w, c.area.w, 1e-3);
    EXPECT_NEAR(fit.area().h, c.area.h, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, RenderCanvasFit,
    ::testing::Values(FitCase{{540, 960}, 0.5f, {0, 0, 540, 960}},                   // default window
                      FitCase{{1080, 1920}, 1.0f, {0, 0, 1080, 1920}},               // exact
                      FitCase{{960, 540}, 0.28125f, {328.125f, 0, 303.75f, 540}},    // landscape
                      FitCase{{1080, 2400}, 1.0f, {0, 240, 1080, 1920}},             // tall phone
                      FitCase{{1536, 2048}, 2048.0f / 1920, {192, 0, 1152, 2048}})); // tablet

TEST(RenderCanvasFitPoints, CanvasAndOutputPointsRoundTripWithYFlipped) {
    const CanvasFit fit({1080, 1920}, {960, 540});
    const Vec2 bottomLeft = fit.ToOutput({0, 0});
    // Canvas y grows upwards and output y downwards, so the canvas bottom lands on the output's
    // last row edge, 540.
    EXPECT_NEAR(bottomLeft.x, 328.125f, 1e-3);
    EXPECT_NEAR(bottomLeft.y, 540, 1e-3);
    const Vec2 back = fit.ToCanvas(fit.ToOutput({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
    // A point in the left bar lies left of the canvas.
    EXPECT_LT(fit.ToCanvas({10, 270}).x, 0);
    const OutputRect r = fit.RectToOutput(Rect{0, 1820, 100, 100});
    // The rectangle's top, 1820 + 100 = 1920, is the canvas top and so maps to output y 0.
    EXPECT_NEAR(r.y, 0, 1e-3);
    EXPECT_NEAR(r.w, 28.125f, 1e-3);
}

TEST(RenderCanvasFitPoints, DegenerateSizesStayFinite) {
    const CanvasFit fit({0, 0}, {0, 0});
    // ToCanvas has to undo the scale, so a scale of zero would yield infinity or NaN.
    EXPECT_GT(fit.scale(), 0);
    const Vec2 p = fit.ToCanvas({5, 5});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
