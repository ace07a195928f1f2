// The accelerated path (batched geometry) on SDL's offscreen driver, which renders through OpenGL where a
// software GL is installed; skipped where no accelerated renderer can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/render/Painter.h"
#include "platform/sdl/SdlPlatform.h"

using namespace engine;
using namespace engine::sdl;

namespace {

class OffscreenDriver {
public:
    OffscreenDriver() {
        const char* v = std::getenv("SDL_VIDEODRIVER");
        saved_ = v ? v : "";
        had_ = v != nullptr;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    ~OffscreenDriver() {
        if (had_)
            setenv("SDL_VIDEODRIVER", saved_.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

private:
    std::string saved_;
    bool had_ = false;
};

int ThreadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    }
    return -1;
}

WindowConfig OffscreenWindow(RendererChoice choice) {
    WindowConfig config;
    config.openAudio = false;
    config.recordUrlsOnly = true;
    config.installDevice = false;
    config.renderer = choice;
    return config;
}

// A device folder with a GPU's render node in it, so that the GPU renderer is tried also where the
// machine has none.
class FakeGpuDevices {
public:
    FakeGpuDevices() : root_(std::filesystem::temp_directory_path() /
                             ("bb-fake-dev-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(root_ / "dri");
        std::ofstream(root_ / "dri" / "renderD128").put('x');
    }
    ~FakeGpuDevices() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& path() const { return root_; }

private:
    std::filesystem::path root_;
};

bool Near(Color c, Color want, float tol = 0.02f) {
    return std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol && std::abs(c.b - want.b) <= tol;
}

} // namespace

TEST(SdlGpu, BatchedQuadsTintRotationAndClipDrawAsInSoftware) {
#if defined(__SANITIZE_ADDRESS__)
    // The system's GL driver is loaded and unloaded at run time and leaks inside; nothing of ours.
    GTEST_SKIP() << "the GL driver's own leaks would fail the leak check";
#endif
    OffscreenDriver driver;
    WindowConfig config;
    config.openAudio = false;
    config.recordUrlsOnly = true;
    config.installDevice = false;
    config.renderer = RendererChoice::Gpu; // also where its OpenGL draws on the CPU
    auto platform = SdlPlatform::Create(config);
    if (!platform || platform->renderer().software())
        GTEST_SKIP() << "no accelerated renderer here";

    SdlRenderBackend& r = platform->renderer();
    const TextureId white = r.CreateTexture(Image(4, 4, Color::White()));
    const TextureId red = r.CreateTexture(Image(4, 4, Color{1, 0, 0, 1}));
    DrawList list;
    list.SetClearColor(Color{0, 0, 1, 1});
    Quad q;
    q.texture = white;
    q.size = {200, 200};
    q.position = {200, 1600};
    list.AddQuad(q);
    q.position = {600, 1600};
    q.tint = Color{0, 1, 0, 0.5f};
    list.AddQuad(q); // same texture: same batch
    q.texture = red;
    q.tint = Color::White();
    q.position = {540, 900};
    q.size = {400, 40};
    q.rotation = 90; // a vertical bar
    list.AddQuad(q);
    list.PushClip({0, 0, 540, 400});
    q.rotation = 0;
    q.position = {540, 200};
    q.size = {400, 200};
    list.AddQuad(q); // right half clipped away
    list.PopClip();
    platform->BeginFrame();
    r.Draw(list);
    const Image out = r.ReadPixels();

    // Output is half the canvas; y is flipped.
    EXPECT_TRUE(Near(out.GetPixel(100, 160), Color::White()));
    EXPECT_TRUE(Near(out.GetPixel(300, 160), Color{0, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near(out.GetPixel(270, 450), Color{1, 0, 0, 1})); // the bar, above its centre
    EXPECT_TRUE(Near(out.GetPixel(330, 510), Color{0, 0, 1, 1})); // beside it: background
    EXPECT_TRUE(Near(out.GetPixel(200, 860), Color{1, 0, 0, 1}));
    EXPECT_TRUE(Near(out.GetPixel(320, 860), Color{0, 0, 1, 1})); // clipped
    // Clear, one batch for the two white quads, one for the bar, one for the clipped quad.
    EXPECT_EQ(r.stats().drawCalls, 4);
    EXPECT_EQ(r.stats().itemsDrawn, 4);
}

// The window's GPU output keeps its frame in a texture: a frame like the last is neither drawn nor shown
// (an idle GPU window costs next to nothing), a small change draws over little more than its old and new
// places, and every frame reads back exactly as if drawn whole.
TEST(SdlGpu, OnlyChangesAreDrawnAndAnIdleFrameIsNotShown) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the GL driver's own leaks would fail the leak check";
#endif
    OffscreenDriver driver;
    auto platform = SdlPlatform::Create(OffscreenWindow(RendererChoice::Gpu));
    if (!platform || platform->renderer().software())
        GTEST_SKIP() << "no accelerated renderer here";
    SdlRenderBackend& r = platform->renderer();
    Image ball(40, 40);
    Painter(ball).ShadedBall({20, 20}, 19, BallShading{Color::FromHex("#e84040")});
    const TextureId white = r.CreateTexture(Image(4, 4, Color::White()));
    const TextureId red = r.CreateTexture(ball);
    const auto build = [&](DrawList& list, Vec2 at, float turn) {
        list.Clear();
        list.SetClearColor(Color{0, 0, 1, 1});
        Quad q;
        q.texture = white;
        q.size = {1080, 600};
        q.position = {540, 1500};
        q.tint = Color{0.2f, 0.8f, 0.4f, 0.7f};
        list.AddQuad(q);
        q.texture = red;
        q.tint = Color::White();
        q.size = {120, 120};
        q.position = at;
        q.rotation = turn;
        list.AddQuad(q);
        TextRun run;
        run.text = "Level 12";
        run.box = {100, 200, 880, 120};
        run.style.pixelSize = 80;
        list.AddText(run);
    };
    const int64_t whole = int64_t{r.OutputSize().w} * r.OutputSize().h;
    struct Step {
        const char* name;
        Vec2 at;
        float turn;
        bool shown;
        int64_t mostPixels;
    };
    const Step steps[] = {{"first frame", {300, 1400}, 0, true, whole},
                          {"the same again", {300, 1400}, 0, false, 0},
                          {"and again", {300, 1400}, 0, false, 0},
                          {"the ball moved", {340, 1380}, 0, true, whole / 20},
                          {"the ball turned", {340, 1380}, 30, true, whole / 20}};
    DrawList list;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        build(list, step.at, step.turn);
        platform->BeginFrame();
        r.Draw(list);
        const RenderStats drawn = r.stats();
        EXPECT_LE(drawn.pixelsRedrawn, step.mostPixels);
        const Image got = r.ReadPixels();
        r.Present();
        EXPECT_EQ(r.stats().shown, step.shown);
        r.RedrawAll();
        r.Draw(list);
        EXPECT_EQ(r.stats().pixelsRedrawn, whole);
        const Image want = r.ReadPixels();
        ASSERT_EQ(got.pixels().size(), want.pixels().size());
        int differing = 0;
        for (std::size_t i = 0; i < got.pixels().size(); ++i)
            differing += got.pixels()[i] != want.pixels()[i];
        EXPECT_EQ(differing, 0);
        r.Present();
    }
    const Image out = r.ReadPixels();
    const Color ballMiddle = out.GetPixel(170, 285); // output y down, half the canvas
    EXPECT_GT(ballMiddle.r, ballMiddle.g + 0.3f);
    EXPECT_TRUE(Near(out.GetPixel(20, 20), Color{0, 0, 1, 1})); // the clear colour
}

// Where the offscreen driver's OpenGL is a CPU rasterizer, the window passes it over by itself, draws in
// software at the software cap, and leaves none of the GL driver's threads running.
TEST(SdlGpu, OpenGlOnTheCpuIsPassedOverForSoftwareDrawing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the GL driver's own leaks would fail the leak check";
#endif
    OffscreenDriver driver;
    std::string glRenderer;
    int gpuThreads = 0;
    {
        auto gpu = SdlPlatform::Create(OffscreenWindow(RendererChoice::Gpu));
        if (!gpu || gpu->renderer().software())
            GTEST_SKIP() << "no accelerated renderer here";
        glRenderer = gpu->rendererReason();
        gpuThreads = ThreadCount();
    }
    if (!IsSoftwareGlRenderer(glRenderer))
        GTEST_SKIP() << "the OpenGL here is a real GPU: " << glRenderer;
    const int before = ThreadCount();
    ASSERT_GT(gpuThreads, before); // the rasterizer's threads, which the check below must not find
    FakeGpuDevices devices;
    WindowConfig config = OffscreenWindow(RendererChoice::Auto);
    config.gpuDevices = devices.path();
    auto platform = SdlPlatform::Create(config);
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(platform->renderer().software());
    EXPECT_EQ(platform->pacer().maxFps(), 30);
    EXPECT_NE(platform->rendererReason().find("draws on the CPU"), std::string::npos)
        << platform->rendererReason();
    EXPECT_LE(ThreadCount(), before);
}
