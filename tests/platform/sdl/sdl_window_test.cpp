// The window platform under SDL's dummy video driver: software fallback, letterbox, event pump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "engine/core/Screen.h"
#include "engine/render/Device.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdlcommon/ImageCodec.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// Keeps a copy of each event in arrival order. The test holds its own shared_ptr and so can still
// read the events after handing the sink to the platform.
struct RecordingSink : IInputSink {
    int frames = 0;
    std::vector<PlatformEvent> events;
    void BeginFrame() override { ++frames; }
    void OnEvent(const PlatformEvent& e) override { events.push_back(e); }
};

// Leaves the other fields at their defaults, which is why the pacing test can read softwareMaxFps
// from a second call and expect the same cap.
WindowConfig TestWindow() {
    WindowConfig c;
    c.recordUrlsOnly = true;
    c.openAudio = false;
    return c;
}

// Rounds each float channel to 0..255 and allows 3 either way: 0.5 becomes 128 and matches a
// wanted value from 125 to 131. Alpha is not compared.
bool IsColour(const Image& img, int x, int y, int r, int g, int b) {
    const Color c = img.GetPixel(x, y);
    const auto near = [](float v, int want) {
        return std::abs(static_cast<int>(v * 255 + 0.5f) - want) <= 3;
    };
    return near(c.r, r) && near(c.g, g) && near(c.b, b);
}

} // namespace

TEST(SdlWindow, OpensPortraitWithTheCanvasFittedAndDraws) {
    auto platform = SdlPlatform::Create(TestWindow());
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(platform->renderer().software()); // the dummy driver has no GPU
    EXPECT_TRUE(platform->renderer().drawsDirectly()); // into the window's own pixels
    // The output is exactly half the canvas on both axes, so the scale is 0.5 and no bars are
    // needed.
    EXPECT_EQ(platform->renderer().OutputSize(), (Size2i{540, 960}));
    EXPECT_EQ(platform->renderer().CanvasSize(), (Size2i{1080, 1920}));
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(&Device::Get(), &platform->device());

    DrawList list;
    list.SetClearColor(Color{0, 0, 1, 1});
    Quad q;
    q.texture = platform->renderer().CreateTexture(Image(4, 4, Color{1, 0, 0, 1}));
    q.position = {540, 1500};
    q.size = {200, 200};
    list.AddQuad(q);
    platform->BeginFrame();
    platform->renderer().Draw(list);
    const Image out = platform->renderer().ReadPixels();
    // Canvas y runs upward and image rows run downward: canvas y 1500 is 750 pixels above the
    // bottom, so row 960 - 750 = 210. The 200-unit quad spans 100 pixels there, and the next probe
    // at 100, 100 lies outside it in the clear colour.
    EXPECT_TRUE(IsColour(out, 270, 960 - 750, 255, 0, 0));
    EXPECT_TRUE(IsColour(out, 100, 100, 0, 0, 255));

    const auto shot = std::filesystem::temp_directory_path() / "bb_window_shot.png";
    platform->EndFrame(list, shot.string());
    const Image saved = ImageCodec::LoadFile(shot.string());
    // Removed before the assertions, since a failing ASSERT leaves the test at once and would
    // leave the file behind.
    std::filesystem::remove(shot);
    ASSERT_EQ(saved.width(), 540);
    EXPECT_TRUE(IsColour(saved, 270, 210, 255, 0, 0));
}

TEST(SdlWindow, LandscapeWindowShowsTheCanvasBetweenBarsAndMapsThePointer) {
    auto platform = SdlPlatform::Create(TestWindow());
    ASSERT_NE(platform, nullptr);
    auto sink = std::make_shared<RecordingSink>();
    platform->SetInputSink(sink);
    SDL_SetWindowSize(platform->window(), 960, 540);
    platform->BeginFrame();
    ASSERT_EQ(platform->renderer().OutputSize(), (Size2i{960, 540}));

    // The resized window has a new surface: the direct writes go into it, edge to edge.
    DrawList list;
    list.SetClearColor(Color{0, 1, 0, 1});
    Quad q;
    q.texture = platform->renderer().CreateTexture(Image(4, 4, Color{1, 0, 0, 1}));
    q.position = {540, 1500};
    q.size = {1080, 200};
    list.AddQuad(q);
    platform->renderer().Draw(list);
    EXPECT_TRUE(platform->renderer().drawsDirectly());
    const Image out = platform->renderer().ReadPixels();
    // The canvas is fitted by height: 540 / 1920 = 0.28125, so it is 303.75 pixels wide and starts
    // at x (960 - 303.75) / 2 = 328.125. Columns 10 and 950 are bars, 330 and 628 lie just inside
    // the canvas.
    EXPECT_TRUE(IsColour(out, 10, 270, 0, 0, 0));
    EXPECT_TRUE(IsColour(out, 950, 270, 0, 0, 0));
    EXPECT_TRUE(IsColour(out, 480, 270, 0, 255, 0));
    // Canvas y 1500 scales to 421.875 pixels above the bottom, hence row 540 - 422 = 118.
    EXPECT_TRUE(IsColour(out, 330, 540 - 422, 255, 0, 0)); // the quad across the canvas, near its left edge
    EXPECT_TRUE(IsColour(out, 628, 540 - 422, 255, 0, 0));

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 480;
    click.button.y = 135;
    SDL_PushEvent(&click);
    // Pushing only queues the click; BeginFrame delivers it. Clearing in between drops whatever
    // the resize and the earlier frame left in the sink, so the count of exactly one holds.
    sink->events.clear();
    platform->BeginFrame();
    ASSERT_EQ(sink->events.size(), 1u);
    EXPECT_EQ(sink->events[0].type, PlatformEventType::PointerDown);
    // The fit run backwards: (480 - 328.125) / 0.28125 = 540, and with y flipped (540 - 135) /
    // 0.28125 = 1440.
    EXPECT_NEAR(sink->events[0].position.x, 540, 0.5);
    EXPECT_NEAR(sink->events[0].position.y, 1440, 0.5);
}

TEST(SdlWindow, QuitFocusAndHiddenWindowPacing) {
    auto platform = SdlPlatform::Create(TestWindow());
    ASSERT_NE(platform, nullptr);
    auto sink = std::make_shared<RecordingSink>();
    platform->SetInputSink(sink);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // HandleEvent takes the event directly, without SDL's queue, so its effect can be checked on
    // the next line with no frame begun.
    platform->HandleEvent(e);
    EXPECT_FALSE(platform->focused());
    ASSERT_FALSE(sink->events.empty());
    EXPECT_EQ(sink->events.back().type, PlatformEventType::FocusLost);
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    platform->HandleEvent(e);
    // A minimized window is held to 10 frames a second; the restore below must bring back the
    // configured cap.
    EXPECT_EQ(platform->pacer().maxFps(), 10);
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    platform->HandleEvent(e);
    EXPECT_EQ(platform->pacer().maxFps(), TestWindow().softwareMaxFps); // the dummy driver draws in software

    EXPECT_FALSE(platform->quitRequested());
    Device::Get().RequestQuit();
    platform->BeginFrame();
    EXPECT_TRUE(platform->quitRequested());
    EXPECT_EQ(sink->events.back().type, PlatformEventType::Quit);
}

// A window manager's close request for the window (its close button) ends the game, even where SDL does
// not turn it into a quit of the whole program by itself.
TEST(SdlWindow, TheWindowsCloseRequestAsksToQuit) {
    auto platform = SdlPlatform::Create(TestWindow());
    ASSERT_NE(platform, nullptr);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // An exposed event comes first as the counter-case: being a window event is not enough to
    // count as a request to quit.
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    platform->HandleEvent(e);
    EXPECT_FALSE(platform->quitRequested());
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    platform->HandleEvent(e);
    EXPECT_TRUE(platform->quitRequested());
    EXPECT_FALSE(platform->windowGone()) << "asked to close, not destroyed";
}

// Once the window is gone from outside, the backend neither draws, shows nor reads back anything, and
// its output keeps the last size (the game still lays out its last frame).
TEST(SdlWindow, AGoneOutputDrawsNothing) {
    auto platform = SdlPlatform::Create(TestWindow());
    ASSERT_NE(platform, nullptr);
    SdlRenderBackend& r = platform->renderer();
    DrawList list;
    list.SetClearColor(Color{0, 0, 1, 1});
    Quad q;
    q.texture = r.CreateTexture(Image(4, 4, Color{1, 0, 0, 1}));
    q.position = {540, 960};
    q.size = {200, 200};
    list.AddQuad(q);
    r.Draw(list);
    r.Present();
    EXPECT_GT(r.stats().itemsDrawn, 0);
    const Size2i size = r.OutputSize();

    r.SetOutputGone();
    r.Draw(list);
    r.Present();
    EXPECT_EQ(r.stats().itemsDrawn, 0);
    EXPECT_TRUE(r.ReadPixels().empty());
    EXPECT_FALSE(r.SaveScreenshot((std::filesystem::temp_directory_path() / "bb_gone.png").string()));
    EXPECT_EQ(r.OutputSize(), size);
}

TEST(SdlWindow, DeviceRecordsUrlsRefusesOthersAndKeepsTheClipboard) {
    auto platform = SdlPlatform::Create(TestWindow());
    ASSERT_NE(platform, nullptr);
    IDevice& device = Device::Get();
    EXPECT_TRUE(device.OpenURL("https://example.org/terms"));
    EXPECT_FALSE(device.OpenURL("file:///etc/hosts"));
    EXPECT_EQ(platform->device().openedUrls(), (std::vector<std::string>{"https://example.org/terms"}));
    EXPECT_TRUE(device.SetClipboardText("01230\n4560"));
    EXPECT_EQ(device.GetClipboardText(), "01230\n4560");
    EXPECT_FALSE(device.IsMobile());
    EXPECT_FALSE(device.ModelName().empty());
    device.KeepScreenOn(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
}

TEST(SdlDeviceLocales, ComeFromTheEnvironmentAsLanguageDashCountry) {
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "fr_FR,zh_TW,de");
    EXPECT_EQ(SdlPreferredLocales(), (std::vector<std::string>{"fr-FR", "zh-TW", "de"}));
    // A null value drops the override so that later tests in the process do not see it; the list
    // must then still have an entry.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, nullptr);
    EXPECT_FALSE(SdlPreferredLocales().empty());
}

// A software window draws again only what changed, and all of itself after being exposed or resized.
TEST(SdlWindow, SoftwareWindowRedrawsChangesOnlyUntilExposedOrResized) {
    auto platform = SdlPlatform::Create(TestWindow());
    ASSERT_NE(platform, nullptr);
    ASSERT_TRUE(platform->renderer().drawsDirectly());
    DrawList list;
    list.SetClearColor(Color{0, 0, 1, 1});
    Quad q;
    q.texture = platform->renderer().CreateTexture(Image(4, 4, Color{1, 0, 0, 1}));
    q.position = {540, 960};
    q.size = {100, 100};
    list.AddQuad(q);
    const int64_t all = 540 * 960;
    // The same list goes in each time, so the count depends only on what the backend remembers
    // from the frame before and on events handled in between.
    const auto frame = [&] {
        platform->BeginFrame();
        platform->EndFrame(list);
        return platform->renderer().stats().pixelsRedrawn;
    };
    EXPECT_EQ(frame(), all);
    EXPECT_EQ(frame(), 0);
    for (const Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        // The size stays 540x960, so it is the event itself and not a changed size that forces the
        // whole redraw. It does so for one frame; the next is back to 0.
        platform->HandleEvent(e);
        // Uint8 is a character type and would print as a character; int{} makes the failure
        // message show the number.
        EXPECT_EQ(frame(), all) << int{event};
        EXPECT_EQ(frame(), 0);
    }
}
