// The draw list rendered on the headless software surface, checked pixel by pixel.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/Painter.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdlcommon/ImageCodec.h"

using namespace engine;
using engine::headless::HeadlessConfig;
using engine::headless::HeadlessPlatform;

namespace {

constexpr Size2i kCanvas{200, 300};
// The three channels differ, so swapped channels would show. IsBackground and the blend results
// expected below repeat these numbers and must change with them.
const Color kBackground = Color::FromRGBA8(20, 30, 40);

struct Rgb {
    int r, g, b;
};

// Output pixel under a canvas point (origin bottom-left), with canvas and surface of the same size.
Rgb At(const Image& image, int x, int y) {
    // Image rows count from the top, so the row is flipped: in an image 300 high, y 0 reads row
    // 299 and y 60 reads row 239.
    const Color c = image.GetPixel(x, image.height() - 1 - y);
    // Adding 0.5 before the cast rounds to the nearest value instead of down.
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

// Compares channel by channel, with the tolerance itself still accepted. The slack takes up
// rounding in blending and filtering.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

bool IsBackground(const Image& image, int x, int y) {
    return Near(At(image, x, y), {20, 30, 40});
}

// The upper bounds are excluded, so 0 to 200 covers a whole row of the canvas.
int CountNonBackground(const Image& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += IsBackground(image, x, y) ? 0 : 1;
    return n;
}

class HeadlessRender : public ::testing::Test {
protected:
    HeadlessRender() : platform_(Config()) { list_.SetClearColor(kBackground); }
    // With canvas and surface of one size, a canvas unit is exactly one output pixel. The
    // coordinates in these tests depend on that.
    static HeadlessConfig Config() {
        HeadlessConfig c;
        c.canvas = kCanvas;
        c.surface = kCanvas;
        return c;
    }
    TextureId Solid(Color c, int w = 8, int h = 8) {
        return platform_.renderer().CreateTexture(Image(w, h, c));
    }
    // Runs one whole frame and reads the pixels between Draw and Present. The list is cleared at
    // the end, so a test that renders again must add its items again, but the clear colour set in
    // the constructor stays in force.
    Image Render() {
        platform_.BeginFrame();
        platform_.renderer().Draw(list_);
        Image out = platform_.ReadPixels();
        platform_.renderer().Present();
        list_.Clear();
        return out;
    }
    // The position is where the quad's pivot goes, and the pivot is the centre unless a test
    // changes it.
    static Quad QuadAt(TextureId t, Vec2 pos, Vec2 size) {
        Quad q;
        q.texture = t;
        q.position = pos;
        q.size = size;
        return q;
    }

    HeadlessPlatform platform_;
    DrawList list_;
};

TEST_F(HeadlessRender, RedQuadCoversItsRectangleOnly) {
    ASSERT_TRUE(platform_.ok());
    // Centred on (50, 60), the quad covers x 40 to 60 and y 55 to 65. The points checked lie just
    // inside and just outside those edges.
    list_.AddQuad(QuadAt(Solid(Color{1, 0, 0, 1}), {50, 60}, {20, 10}));
    const Image out = Render();
    EXPECT_TRUE(Near(At(out, 50, 60), {255, 0, 0}));
    EXPECT_TRUE(Near(At(out, 41, 56), {255, 0, 0}));
    EXPECT_TRUE(IsBackground(out, 38, 60));
    EXPECT_TRUE(IsBackground(out, 62, 60));
    EXPECT_TRUE(IsBackground(out, 50, 67));
}

// An opaque first picture that covers the canvas replaces clearing it, also when it is part of an atlas
// and its size came out a hair short through world scaling; one that does not cover it leaves the clear.
TEST_F(HeadlessRender, AnOpaqueCoveringPictureLeavesNothingOfThePreviousFrame) {
    const Vec2 centre{kCanvas.w / 2.0f, kCanvas.h / 2.0f};
    // Fills the first frame with red, so that any pixel the next frame fails to cover would show
    // up as red.
    list_.AddQuad(QuadAt(Solid({1, 0, 0, 1}), centre, {kCanvas.w * 1.0f, kCanvas.h * 1.0f}));
    ASSERT_TRUE(Near(At(Render(), 0, 0), {255, 0, 0}));

    // The left half is green and the right half blue. Blue at the picture's right edge would mean
    // that filtering had read beyond the source rectangle.
    Image atlas(16, 8, Color{0, 0, 1, 1});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            atlas.SetPixel(x, y, Color{0, 1, 0, 1});
    Quad green = QuadAt(platform_.renderer().CreateTexture(atlas), centre,
                        {kCanvas.w - 1e-4f, kCanvas.h - 1e-4f});
    green.source = {0, 0, 8, 8};
    list_.AddQuad(green);
    const Image covered = Render();
    // Shows that the clear was really skipped; the count below then proves that the picture alone
    // covered every pixel.
    EXPECT_FALSE(platform_.renderer().stats().canvasCleared);
    int notGreen = 0;
    for (int y = 0; y < kCanvas.h; ++y)
        for (int x = 0; x < kCanvas.w; ++x)
            notGreen += Near(At(covered, x, y), {0, 255, 0}) ? 0 : 1;
    EXPECT_EQ(notGreen, 0);

    // Covers only y 0 to 150, so the canvas has to be cleared: without that, the upper half would
    // still be green from the frame before.
    list_.AddQuad(QuadAt(Solid({1, 0, 0, 1}), {centre.x, kCanvas.h * 0.25f}, {kCanvas.w * 1.0f, kCanvas.h * 0.5f}));
    const Image half = Render();
    EXPECT_TRUE(platform_.renderer().stats().canvasCleared);
    EXPECT_TRUE(Near(At(half, 10, 10), {255, 0, 0}));
    EXPECT_TRUE(IsBackground(half, 10, kCanvas.h - 10));
}

TEST_F(HeadlessRender, TintMultipliesAndAlphaBlends) {
    Quad q = QuadAt(Solid(Color::White()), {100, 100}, {40, 40});
    // The tint turns white into blue at half opacity. Over the background that gives 20 / 2 = 10,
    // 30 / 2 = 15 and (40 + 255) / 2 = 147.5.
    q.tint = Color{0, 0, 1, 0.5f};
    list_.AddQuad(q);
    const Image out = Render();
    // Half of blue over the background.
    EXPECT_TRUE(Near(At(out, 100, 100), {10, 15, 148}, 4));
}

TEST_F(HeadlessRender, LaterLayerOrOrderDrawsOnTop) {
    const TextureId red = Solid({1, 0, 0, 1}), green = Solid({0, 1, 0, 1});
    list_.AddQuad(QuadAt(green, {50, 50}, {30, 30}), SortKey{0, 5});
    list_.AddQuad(QuadAt(red, {50, 50}, {30, 30}), SortKey{0, 1}); // lower order: below, though added later
    // The first number of the key is compared before the second: layer 1 with order -100 still
    // draws above layer 0 with order 100.
    list_.AddQuad(QuadAt(red, {150, 50}, {30, 30}), SortKey{1, -100});
    list_.AddQuad(QuadAt(green, {150, 50}, {30, 30}), SortKey{0, 100}); // lower layer wins nothing
    list_.AddQuad(QuadAt(red, {100, 200}, {30, 30}));
    list_.AddQuad(QuadAt(green, {100, 200}, {30, 30})); // same key: submission order
    const Image out = Render();
    EXPECT_TRUE(Near(At(out, 50, 50), {0, 255, 0}));
    EXPECT_TRUE(Near(At(out, 150, 50), {255, 0, 0}));
    EXPECT_TRUE(Near(At(out, 100, 200), {0, 255, 0}));
}

TEST_F(HeadlessRender, RotationScalePivotAndMirror) {
    const TextureId white = Solid(Color::White());
    Quad bar = QuadAt(white, {100, 150}, {60, 6});
    // Turned about its centre, the bar covers x 97 to 103 and y 120 to 180, so (120, 150), which
    // it covered before the turn, is now background.
    bar.rotation = 90; // now a vertical bar
    list_.AddQuad(bar);
    Quad corner = QuadAt(white, {20, 20}, {10, 10});
    // With the pivot at the bottom-left corner, scaling works away from (20, 20): the doubled
    // width reaches x 40. The point (25, 25) would be covered if the negative scale did not mirror
    // the quad.
    corner.pivot = {0, 0};
    corner.scale = {2, -1}; // mirrored downwards: covers y 10..20
    list_.AddQuad(corner);
    const Image out = Render();
    EXPECT_FALSE(IsBackground(out, 100, 175));
    EXPECT_FALSE(IsBackground(out, 100, 125));
    EXPECT_TRUE(IsBackground(out, 120, 150));
    EXPECT_FALSE(IsBackground(out, 38, 12));
    EXPECT_TRUE(IsBackground(out, 25, 25));
}

TEST_F(HeadlessRender, SourceRectPicksPartOfTheTexture) {
    Image two(2, 1);
    two.SetPixel(0, 0, {1, 0, 0, 1});
    two.SetPixel(1, 0, {0, 0, 1, 1});
    Quad q = QuadAt(platform_.renderer().CreateTexture(two), {100, 100}, {20, 20});
    // The source is given in texture pixels as x, y, width and height, so this takes the
    // right-hand, blue pixel. Enlarged 20 times, its centre must have no red mixed in.
    q.source = {1, 0, 1, 1};
    list_.AddQuad(q);
    EXPECT_TRUE(Near(At(Render(), 100, 100), {0, 0, 255}));
}

TEST_F(HeadlessRender, SpritesAtHalfSizeAreFilteredNotDecimated) {
    Image stripes(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            stripes.SetPixel(x, y, x % 2 == 0 ? Color::White() : Color::Black());
    // Eight columns go into four pixels, so each pixel averages one white and one black column:
    // 255 / 2 is about 128.
    list_.AddQuad(QuadAt(platform_.renderer().CreateTexture(stripes), {100, 100}, {4, 4}));
    // Every other column dropped would give pure white or black; the filtered copy gives grey.
    EXPECT_TRUE(Near(At(Render(), 100, 100), {128, 128, 128}, 2));
}

TEST_F(HeadlessRender, RoundedRectLeavesCornersOut) {
    // The rectangle spans x 40 to 160 and y 40 to 120. With radius 20 the lower left arc is
    // centred on (60, 60), and (41, 41) is about 27 away from it, so it falls outside.
    list_.AddRect({Rect{40, 40, 120, 80}, Color{1, 1, 0, 1}, 20});
    const Image out = Render();
    EXPECT_TRUE(Near(At(out, 100, 80), {255, 255, 0}));
    EXPECT_TRUE(Near(At(out, 100, 41), {255, 255, 0})); // straight edge reaches the border
    EXPECT_TRUE(IsBackground(out, 41, 41));             // the corner is cut
    EXPECT_TRUE(IsBackground(out, 158, 118));
}

TEST_F(HeadlessRender, TranslucentShapesBlend) {
    list_.AddRect({Rect{20, 20, 60, 60}, Color{1, 1, 1, 0.5f}, 10}); // rounded: drawn as triangles
    list_.AddRect({Rect{120, 20, 60, 60}, Color{1, 1, 1, 0.5f}});    // plain
    const std::array<Vec2, 2> points{Vec2{20, 200}, Vec2{180, 200}};
    Polyline line;
    line.points = points;
    line.width = 10;
    line.color = Color{1, 0, 0, 0.5f};
    list_.AddPolyline(line);
    const Image out = Render();
    // Half white over the background: (20 + 255) / 2 = 137.5, (30 + 255) / 2 = 142.5 and (40 +
    // 255) / 2 = 147.5. Both rectangles must give this, although they are drawn in different ways;
    // a triangle seam that blended twice would come out lighter.
    const Rgb halfWhite{138, 143, 148};
    EXPECT_TRUE(Near(At(out, 50, 50), halfWhite, 3));
    EXPECT_TRUE(Near(At(out, 150, 50), halfWhite, 3));
    EXPECT_TRUE(Near(At(out, 100, 200), {138, 15, 20}, 3));
}

TEST_F(HeadlessRender, PolylineHasItsWidth) {
    // The width is split evenly about the points: 8 gives y 96 to 104 on the first stretch, so 103
    // is covered and 106 is not. The point (60, 150) lies inside the bend and would be painted if
    // the line were filled as a closed shape.
    const std::array<Vec2, 3> points{Vec2{20, 100}, Vec2{100, 100}, Vec2{100, 250}};
    Polyline line;
    line.points = points;
    line.width = 8;
    line.color = Color{0, 1, 1, 1};
    list_.AddPolyline(line);
    const Image out = Render();
    EXPECT_TRUE(Near(At(out, 60, 100), {0, 255, 255}));
    EXPECT_TRUE(Near(At(out, 60, 103), {0, 255, 255}));
    EXPECT_TRUE(IsBackground(out, 60, 106));
    EXPECT_TRUE(Near(At(out, 100, 200), {0, 255, 255}));
    EXPECT_TRUE(IsBackground(out, 60, 150));
}

TEST_F(HeadlessRender, ClipRectCutsItems) {
    // The clip ends at x 100, in the middle of both quads, which span x 80 to 120. It belongs to
    // items added before PopClip, even though drawing happens later in Render, so the second quad
    // comes out whole.
    list_.PushClip(Rect{0, 0, 100, 300});
    list_.AddQuad(QuadAt(Solid({1, 0, 0, 1}), {100, 100}, {40, 40}));
    list_.PopClip();
    list_.AddQuad(QuadAt(Solid({0, 1, 0, 1}), {100, 200}, {40, 40}));
    const Image out = Render();
    EXPECT_TRUE(Near(At(out, 90, 100), {255, 0, 0}));
    EXPECT_TRUE(IsBackground(out, 110, 100));
    EXPECT_TRUE(Near(At(out, 110, 200), {0, 255, 0}));
}

TEST_F(HeadlessRender, EnglishAndChineseTextDraw) {
    TextRun english;
    english.text = "Hello";
    english.style.pixelSize = 28;
    english.box = Rect{0, 200, 200, 60};
    english.style.align = TextAlign::Center;
    list_.AddText(english);
    TextRun chinese;
    chinese.text = "你好世界";
    chinese.style.family = FontFamily::Cjk;
    chinese.style.pixelSize = 28;
    chinese.box = Rect{0, 60, 200, 60};
    chinese.color = Color{1, 0.5f, 0, 1};
    list_.AddText(chinese);
    const Image out = Render();
    // Counts changed pixels and compares no exact shapes, which would tie the test to the details
    // of glyph drawing.
    EXPECT_GT(CountNonBackground(out, 0, 200, 200, 260), 100);
    const int chinesePixels = CountNonBackground(out, 0, 60, 200, 120);
    EXPECT_GT(chinesePixels, 150);
    // This band lies between the two text boxes, so any pixel here would be text spilling out of
    // its box.
    EXPECT_EQ(CountNonBackground(out, 0, 130, 200, 190), 0);
}

TEST_F(HeadlessRender, ScreenshotPngDecodesToTheSamePixels) {
    list_.AddQuad(QuadAt(Solid({1, 0, 0, 1}), {50, 50}, {20, 20}));
    // Drawn once and not presented, so the direct read and the PNG come from the same picture.
    platform_.renderer().Draw(list_);
    const Image direct = platform_.ReadPixels();
    const std::vector<uint8_t> png = platform_.renderer().ScreenshotPng();
    ASSERT_FALSE(png.empty());
    // A PNG file starts with one non-text byte followed by the letters PNG.
    EXPECT_EQ(png[1], 'P');
    const Image decoded = sdl::ImageCodec::Decode(png);
    ASSERT_EQ(decoded.width(), kCanvas.w);
    ASSERT_EQ(decoded.height(), kCanvas.h);
    // This form of std::equal takes the second range to be as long as the first, so the size
    // checks above must come before it.
    EXPECT_TRUE(std::equal(direct.pixels().begin(), direct.pixels().end(), decoded.pixels().begin()));
}

// In an output wider than the canvas the bars show the backdrop picture, tinted, or black without one,
// shaded by the frame's dimmers; the canvas column keeps its own drawing, up to its edges.
TEST(HeadlessBackdrop, BarsShowTheTintedBackdropOrBlack) {
    HeadlessConfig config;
    // The canvas fits at full scale and is centred, leaving (400 - 200) / 2 = 100 columns on each
    // side: bars at x 0 to 99 and 300 to 399, canvas at 100 to 299.
    config.canvas = {200, 300};
    config.surface = {400, 300};
    HeadlessPlatform platform(config);
    ASSERT_TRUE(platform.ok());
    DrawList list;
    list.SetClearColor(kBackground);
    // The same steps as the fixture's Render. Clear drops the items and the bar shading but keeps
    // the backdrop, which the last check relies on.
    const auto frame = [&] {
        platform.BeginFrame();
        platform.renderer().Draw(list);
        Image out = platform.ReadPixels();
        platform.renderer().Present();
        list.Clear();
        return out;
    };
    // Takes output coordinates from the top left, unlike At, because the bars lie outside the
    // canvas.
    const auto pixel = [](const Image& image, int x, int y) {
        const Color c = image.GetPixel(x, y);
        return Rgb{static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                   static_cast<int>(c.b * 255 + 0.5f)};
    };
    const Image black = frame();
    EXPECT_TRUE(Near(pixel(black, 10, 150), {0, 0, 0}));
    EXPECT_TRUE(Near(pixel(black, 200, 150), {20, 30, 40}));

    // The tint halves the green channel, 255 * 0.5 = 127.5, hence the 128 expected in the bars.
    list.SetBackdrop({platform.renderer().CreateTexture(Image(4, 4, Color{0, 1, 0, 1})), {}, Color{1, 0.5f, 1, 1}});
    const Image backdrop = frame();
    // Columns 99 and 300 are the bar pixels right beside the canvas; 100 and 299 below are the
    // canvas's own outermost ones.
    for (int x : {0, 99, 300, 399})
        EXPECT_TRUE(Near(pixel(backdrop, x, 150), {0, 128, 0})) << x;
    for (int x : {100, 200, 299})
        EXPECT_TRUE(Near(pixel(backdrop, x, 150), {20, 30, 40})) << x;

    // A frame's dimmers shade the bars as well, one over the other; the next frame starts unshaded.
    list.AddBarsShade(Color{0, 0, 0, 0.5f});
    // A fully transparent shade must change nothing, even though its colour is white.
    list.AddBarsShade(Color{1, 1, 1, 0.0f});
    list.AddBarsShade(Color{0, 0, 0, 0.5f});
    // Shades combine by what they let through: 1 - 0.5 * 0.5 = 0.75. A quarter of the backdrop's
    // green remains, 128 / 4 = 32.
    EXPECT_NEAR(list.barsShade().a, 0.75f, 1e-5f);
    const Image shaded = frame();
    for (int x : {0, 99, 300, 399})
        EXPECT_TRUE(Near(pixel(shaded, x, 150), {0, 32, 0})) << x;
    for (int x : {100, 200, 299})
        EXPECT_TRUE(Near(pixel(shaded, x, 150), {20, 30, 40})) << "the canvas is the dimmers' own business";
    EXPECT_TRUE(Near(pixel(frame(), 0, 150), {0, 128, 0}));
}

} // namespace
