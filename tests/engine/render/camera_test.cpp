/*
 * Checks how an orthographic camera maps world points to screen pixels and back. The result
 * depends on the process-wide Screen size together with the camera's position, half height,
 * viewport and shake offset. The fixture sets up a scale of 100 pixels per unit, which most of the
 * expected numbers rest on. Later tests change one or more inputs and check that both directions,
 * the 2D world view and the fitting helpers still agree.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/core/Screen.h"
#include "support/Expect.h"

using namespace engine;
using testsupport::ExpectNear;

namespace {

// Coordinates run to about 2400 pixels, where a float step is already 1e-4 or more, so the
// tolerance is coarser than for small world units.
constexpr float kEps = 1e-3f;

// The game's world camera: at (0, 0, -10), 9.6 units half height on a 1080 x 1920 screen.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 1920 pixels over 2 x 9.6 units makes 100 pixels per unit. The screen size outlives the
        // camera, so TearDown resets it.
        Screen::SetSize(1080, 1920);
        camera.SetPosition({0, 0, -10});
        camera.SetOrthographicSize(9.6f);
    }
    void TearDown() override { engine::ProcessState::ResetAll(); }

    Camera camera;
};

TEST_F(CameraTest, MapsTheViewCornersToTheScreenCorners) {
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5625f);
    // The width follows from the height: 2 x 9.6 x 0.5625 = 10.8.
    EXPECT_NEAR(camera.visibleWidth(), 10.8f, kEps);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {540, 960, 10}, kEps);
    ExpectNear(camera.WorldToScreenPoint({-5.4f, -9.6f, 0}), {0, 0, 10}, kEps);
    // The third component is the depth in front of the camera: 2 - (-10) = 12.
    ExpectNear(camera.WorldToScreenPoint({5.4f, 9.6f, 2}), {1080, 1920, 12}, kEps);
    // Screen y grows upwards from the bottom edge, so y = 0 maps to the lowest visible world y.
    ExpectNear(camera.ScreenToWorldPoint({1080, 0}), {5.4f, -9.6f, 0}, kEps);
    Rect view = camera.visibleWorldRect();
    EXPECT_NEAR(view.x, -5.4f, kEps);
    EXPECT_NEAR(view.y, -9.6f, kEps);
    EXPECT_NEAR(view.w, 10.8f, kEps);
    EXPECT_NEAR(view.h, 19.2f, kEps);
}

TEST_F(CameraTest, RoundTripsAcrossPositionsSizesAndViewports) {
    struct Case {
        Vec3 position;
        float size;
        Rect viewport;
        int screenW, screenH;
    };
    const Case cases[] = {
        {{0, 0, -10}, 9.6f, {0, 0, 1, 1}, 1080, 1920},
        {{3.5f, -20, -10}, 12, {0, 0, 1, 1}, 1080, 2400},
        {{-1, 2, -5}, 4, {0.25f, 0.1f, 0.5f, 0.8f}, 1536, 2048},
    };
    // Some points lie outside the screen or viewport, such as x = 1536 on a 1080 wide screen. They
    // must survive the round trip too, so the mapping may not clamp.
    const Vec2 screenPoints[] = {{0, 0}, {17.5f, 1900}, {540, 960}, {1536, 3}};
    for (const Case& k : cases) {
        Screen::SetSize(k.screenW, k.screenH);
        camera.SetPosition(k.position);
        camera.SetOrthographicSize(k.size);
        camera.SetViewport(k.viewport);
        for (Vec2 s : screenPoints) {
            Vec3 world = camera.ScreenToWorldPoint(s);
            EXPECT_EQ(world.z, 0); // always on the board plane
            Vec3 back = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, s.x, kEps);
            EXPECT_NEAR(back.y, s.y, kEps);
            EXPECT_NEAR(back.z, -k.position.z, kEps);
        }
        // The reverse trip starts from a world point. It has to lie at z = 0, because the depth is
        // dropped and ScreenToWorldPoint returns points on that plane.
        Vec3 w{1.25f, -3.5f, 0};
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(w).xy()), w, kEps);
    }
}

TEST_F(CameraTest, ViewportPlacesTheViewInsideTheScreen) {
    camera.SetViewport({0.5f, 0, 0.5f, 1}); // right half: 540 x 1920 pixels
    Rect px = camera.pixelRect();
    EXPECT_FLOAT_EQ(px.x, 540);
    EXPECT_FLOAT_EQ(px.w, 540);
    EXPECT_FLOAT_EQ(camera.aspect(), 540.0f / 1920.0f);
    // The view's centre is now the middle of the right half: 540 + 270 = 810.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {810, 960, 10}, kEps);
    // Out-of-range viewports are clamped; empty ones refused.
    camera.SetViewport({-0.5f, 0.5f, 1, 1});
    // Clamping cuts off what lies outside rather than shifting the rectangle: x from -0.5 to 0.5
    // becomes 0 to 0.5, and y from 0.5 to 1.5 becomes 0.5 to 1.
    EXPECT_EQ(camera.viewport(), (Rect{0, 0.5f, 0.5f, 0.5f}));
    // A viewport of zero width leaves the previous one in place.
    camera.SetViewport({0.2f, 0.2f, 0, 0.5f});
    EXPECT_EQ(camera.viewport(), (Rect{0, 0.5f, 0.5f, 0.5f}));
}

TEST_F(CameraTest, ShakeOffsetMovesTheViewNotThePosition) {
    camera.SetShakeOffset({0.3f, -0.3f, 0});
    ExpectNear(camera.position(), {0, 0, -10}, kEps);
    // The view moved right and down, so a fixed world point appears further left and higher.
    float pixelsPerUnit = 1920 / 19.2f;
    // At 100 pixels per unit the offset moves the origin by 30 pixels, to (510, 990).
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}),
               {540 - 0.3f * pixelsPerUnit, 960 + 0.3f * pixelsPerUnit, 10}, kEps);
    ExpectNear(camera.ScreenToWorldPoint({540, 960}), {0.3f, -0.3f, 0}, kEps);
    camera.SetShakeOffset({});
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {540, 960, 10}, kEps);
}

TEST_F(CameraTest, WorldViewAgreesWithWorldToScreen) {
    // Position, shake and viewport all differ from their defaults, so a world view that ignored
    // one of them would disagree.
    camera.SetPosition({2, -7, -10});
    camera.SetShakeOffset({0.1f, 0.2f, 0});
    camera.SetViewport({0.1f, 0.2f, 0.8f, 0.7f});
    WorldView view = camera.worldView();
    for (Vec2 w : {Vec2{0, 0}, Vec2{4.4f, -9}, Vec2{-3, 1}}) {
        Vec2 a = view.Apply(w);
        Vec3 b = camera.WorldToScreenPoint(w);
        EXPECT_NEAR(a.x, b.x, kEps);
        EXPECT_NEAR(a.y, b.y, kEps);
    }
}

TEST_F(CameraTest, FittingKeepsTheWantedWidthVisible) {
    // A 1080 x 2400 screen is narrower than 9:16; showing 10.8 units across needs a size of 5.4 / 0.45.
    Screen::SetSize(1080, 2400);
    EXPECT_NEAR(camera.SizeForVisibleWidth(10.8f), 12.0f, kEps);
    camera.SetOrthographicSize(camera.SizeForVisibleWidth(10.8f));
    EXPECT_NEAR(camera.visibleWidth(), 10.8f, kEps);

    // At aspect 0.45 the width needs a half height of 4.84 / 0.45, about 10.76, against 5 for the
    // height; the larger wins. The camera moves to the rectangle's centre and keeps its z.
    camera.FitRect({-4.84f, -60, 9.68f, 10}); // wide and short: the width decides
    ExpectNear(camera.position(), {0, -55, -10}, kEps);
    EXPECT_NEAR(camera.visibleWidth(), 9.68f, kEps);
    // The height needs 15 and the width only about 1.11.
    camera.FitRect({0, 0, 1, 30}); // tall: the height decides
    EXPECT_NEAR(camera.orthographicSize(), 15, kEps);
    EXPECT_GE(camera.visibleWidth(), 1.0f);
}

TEST_F(CameraTest, RefusesUnusableSizes) {
    camera.SetOrthographicSize(0);
    camera.SetOrthographicSize(-3);
    // NaN fails every ordered comparison and infinity is greater than zero, so a plain test for
    // "zero or less" would let both through.
    camera.SetOrthographicSize(std::nanf(""));
    camera.SetOrthographicSize(INFINITY);
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 9.6f);
}

} // namespace
