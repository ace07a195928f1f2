// The headless platform's frame loop: fixed steps, scripted input through the engine, recorded device.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/ProcessState.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Device.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdlcommon/ImageCodec.h"

using namespace engine;
using engine::headless::HeadlessConfig;
using engine::headless::HeadlessPlatform;
using engine::sdl::PlatformEvent;
using engine::sdl::PlatformEventType;

namespace {

// Keeps what the platform delivers, in order of arrival and never cleared. Each BeginFrame call
// appends a running number that starts at 0, so the size of beginFrames is the number of frames
// begun since the sink was set.
struct RecordingSink : sdl::IInputSink {
    std::vector<int> beginFrames;
    std::vector<PlatformEvent> events;
    int frame = 0;
    void BeginFrame() override { beginFrames.push_back(frame++); }
    void OnEvent(const PlatformEvent& e) override { events.push_back(e); }
};

class HeadlessPlatformTest : public ::testing::Test {
protected:
    // The engine keeps state for the whole process, such as the Screen size and the current
    // Device. Resetting on both sides keeps one test's values from reaching another.
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }
};

TEST_F(HeadlessPlatformTest, FixedStepsAndCanvasSizeOnTheScreen) {
    HeadlessConfig config;
    config.canvas = {1080, 2400};
    // The surface is a quarter of the canvas in both directions. Different sizes show which one is
    // reported where: Screen gives the canvas, OutputSize the surface.
    config.surface = {270, 600};
    HeadlessPlatform p(config);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2400);
    EXPECT_EQ(p.renderer().OutputSize(), (Size2i{270, 600}));
    DrawList list;
    for (int i = 0; i < 3; ++i) {
        // The step is a constant and not measured time, so a run gives the same frames however
        // slow the machine is.
        EXPECT_FLOAT_EQ(p.BeginFrame(), 1.0f / 60);
        p.EndFrame(list);
    }
    EXPECT_EQ(p.frame(), 3);
    EXPECT_FALSE(p.audio().isOpen());
}

TEST_F(HeadlessPlatformTest, DefaultsToThePortraitCanvasOnAWindowSizedSurface) {
    HeadlessPlatform p;
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.renderer().CanvasSize(), (Size2i{1080, 1920}));
    EXPECT_EQ(p.renderer().OutputSize(), (Size2i{540, 960}));
    // A canvas-space quad lands at half the coordinates, without bars.
    DrawList list;
    list.SetClearColor(Color::Black());
    Quad q;
    q.texture = p.renderer().CreateTexture(Image(2, 2, Color{0, 1, 0, 1}));
    // Canvas y runs upwards and image rows run downwards. The quad covers x 80 to 120 and y 1780
    // to 1820, which at half size is columns 40 to 60 and rows 50 to 70, as (1920 - 1820) / 2 =
    // 50. Row 60 is inside and row 75 is below it.
    q.position = {100, 1800};
    q.size = {40, 40};
    list.AddQuad(q);
    p.BeginFrame();
    p.renderer().Draw(list);
    const Image out = p.ReadPixels();
    EXPECT_EQ(out.GetPixel(50, 60), (Color{0, 1, 0, 1}));
    EXPECT_EQ(out.GetPixel(50, 75), Color::Black());
}

TEST_F(HeadlessPlatformTest, ScriptedTapReachesInputInItsFrames) {
    HeadlessPlatform p;
    World world;
    // The tap is scripted for frame 1: the press arrives in that frame and the release in the next
    // one, so frame 0 must show neither edge.
    p.input().Tap(1, {300, 400});
    DrawList list;
    std::vector<std::pair<bool, bool>> edges;
    for (int i = 0; i < 3; ++i) {
        // BeginFrame delivers the scripted events and returns the step for the world. The edges
        // are read after the step and hold for that one frame only.
        world.Step(p.BeginFrame());
        edges.emplace_back(Input::GetPointerDown(), Input::GetPointerUp());
        p.EndFrame(list);
    }
    EXPECT_EQ(edges, (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}, {false, true}}));
    EXPECT_EQ(Input::PointerPosition(), (Vec2{300, 400}));
    EXPECT_FALSE(p.input().Pending());
}

TEST_F(HeadlessPlatformTest, LateScriptedEventsStillArriveInOrder) {
    HeadlessPlatform p;
    auto sink = std::make_shared<RecordingSink>();
    p.SetInputSink(sink);
    DrawList list;
    p.BeginFrame();
    p.EndFrame(list);
    p.BeginFrame();
    p.EndFrame(list);
    p.input().At(0, PlatformEvent::Key(PlatformEventType::KeyUp, 'a')); // frame 0 is already gone
    // Two frames have passed, so the next one is frame 2. It delivers the overdue key event first
    // and then this text, while the event for frame 5 keeps the script pending.
    p.input().At(2, PlatformEvent::Text("x"));
    p.input().At(5, PlatformEvent::Text("later"));
    p.BeginFrame(); // frame 2
    ASSERT_EQ(sink->events.size(), 2u);
    EXPECT_EQ(sink->events[0].type, PlatformEventType::KeyUp);
    EXPECT_EQ(sink->events[1].text, "x");
    EXPECT_TRUE(p.input().Pending());
    EXPECT_EQ(sink->beginFrames.size(), 3u);
}

TEST_F(HeadlessPlatformTest, DeviceIsInMemoryAndRestoredAfterwards) {
    {
        // The block ends the platform's life before the last check, which asks for the device
        // again without it.
        HeadlessPlatform p;
        IDevice& d = Device::Get();
        EXPECT_EQ(&d, &p.device());
        d.SetClipboardText("11111");
        EXPECT_TRUE(d.OpenURL("https://example.org/user-agreement"));
        EXPECT_EQ(p.device().clipboard, "11111");
        EXPECT_EQ(p.device().openedUrls.size(), 1u);
    }
    EXPECT_EQ(Device::Get().GetClipboardText(), ""); // a fresh device once the platform is gone
}

TEST_F(HeadlessPlatformTest, SavesScreenshotsAsPng) {
    HeadlessConfig config;
    config.canvas = {64, 64};
    config.surface = {0, 0}; // the canvas size
    HeadlessPlatform p(config);
    DrawList list;
    list.SetClearColor(Color{1, 0, 1, 1});
    p.BeginFrame();
    // The list holds no items, so the picture is the clear colour alone. EndFrame draws it, and
    // the screenshot can still be taken afterwards.
    p.EndFrame(list);
    const auto path = std::filesystem::temp_directory_path() / "bb_headless_shot.png";
    ASSERT_TRUE(p.SaveScreenshot(path.string()));
    const Image img = sdl::ImageCodec::LoadFile(path.string());
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(img.width(), 64);
    EXPECT_EQ(img.GetPixel(10, 10), (Color{1, 0, 1, 1}));
    // A path that can't be written gives false, not an exception.
    EXPECT_FALSE(p.SaveScreenshot("/nonexistent-dir/x.png"));
}

} // namespace
