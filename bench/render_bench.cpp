// A frame shaped like the in-game screen on the headless software surface: background, a full board of
// about 700 balls (most of them scrolled out of view), 200 aim dots, badges and a UI layer with panels,
// buttons and texts. Goal: 4 ms a frame or less. The same with a dialog open over it (a dimmer over the
// whole screen, a panel, a button and a turning shine) drawn whole, and drawn over only where it changed
// since the last frame, as a software window draws it; and through the window's GPU path, drawn whole
// every frame, drawn over only where it changed, and not changing at all.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"

using namespace engine;

namespace {

struct Scene {
    TextureId background, panel, dot, badge;
    std::vector<TextureId> balls;
};

Scene MakeArt(IRenderBackend& r) {
    Scene s;
    Image bg(270, 480);
    Painter(bg).VerticalGradient({0, 0, 270, 480}, Color::FromHex("#6fc3ff"), Color::FromHex("#1e5fa8"));
    s.background = r.CreateTexture(bg);
    const char* colours[] = {"#e84040", "#9b4fe0", "#3fbf4f", "#3f7fe8", "#f2c83a"};
    for (const char* c : colours) {
        Image ball(88, 88);
        Painter p(ball);
        p.ShadedBall({44, 44}, 43, BallShading{Color::FromHex(c)});
        p.FillPolygon(Painter::StarPoints({44, 44}, 18, 8, 5), Color{1, 1, 1, 0.8f});
        s.balls.push_back(r.CreateTexture(ball));
    }
    Image dot(16, 16);
    Painter(dot).FillCircle({8, 8}, 7, Color::White());
    s.dot = r.CreateTexture(dot);
    Image badge(32, 32);
    Painter(badge).Ring({16, 16}, 15, 10, Color::FromHex("#ffd24a"));
    s.badge = r.CreateTexture(badge);
    Image panel(64, 64);
    Painter(panel).FillRoundedRect({0, 0, 64, 64}, 20, Color::White());
    s.panel = r.CreateTexture(panel);
    return s;
}

void FillFrame(DrawList& list, const Scene& s, float scroll) {
    list.Clear();
    list.SetWorldView({100.0f, {540.0f, 960.0f}});
    Quad bg;
    bg.texture = s.background;
    bg.position = {540, 960};
    bg.size = {1080, 1920};
    list.AddQuad(bg, {-10, 0});
    // 64 lines of 11/10 balls hanging from the top, scrolled so about 17 lines are on screen.
    int sprites = 0;
    for (int line = 0; line < 64 && sprites < 700; ++line) {
        const int count = line % 2 == 0 ? 11 : 10;
        for (int col = 0; col < count && sprites < 700; ++col, ++sprites) {
            Quad q;
            q.texture = s.balls[(line * 7 + col * 3) % s.balls.size()];
            q.position = {-4.4f + col * 0.88f + (line % 2) * 0.44f, 8.5f - line * 0.76f + scroll};
            q.size = {0.88f, 0.88f};
            list.AddQuad(q, {0, 1}, DrawSpace::World);
            if ((line + col) % 9 == 0) {
                Quad b = q;
                b.texture = s.badge;
                b.size = {0.32f, 0.32f};
                b.position += Vec2{0.25f, 0.25f};
                list.AddQuad(b, {0, 2}, DrawSpace::World);
            }
        }
    }
    for (int i = 0; i < 200; ++i) {
        Quad d;
        d.texture = s.dot;
        d.position = {0.2f * (i % 40) - 4, -7.0f + (2.0f / 3.0f) * (i / 40)};
        d.size = {0.16f, 0.16f};
        d.tint = Color{1, 1, 1, 0.8f};
        list.AddQuad(d, {0, 3}, DrawSpace::World);
    }
    // UI: top bar, bottom bar, four prop buttons, score and level texts.
    const SortKey ui{kUiLayerBase, 0};
    list.AddRect({Rect{0, 1760, 1080, 160}, Color{0.1f, 0.2f, 0.4f, 0.85f}}, ui);
    list.AddRect({Rect{0, 0, 1080, 220}, Color{0.1f, 0.2f, 0.4f, 0.85f}}, ui);
    for (int i = 0; i < 4; ++i) {
        Quad b;
        b.texture = s.panel;
        b.position = {180.0f + i * 240, 110};
        b.size = {150, 150};
        b.tint = Color::FromHex("#ffb347");
        list.AddQuad(b, ui);
        TextRun count;
        count.text = "x3";
        count.style.pixelSize = 36;
        count.style.outlineWidth = 2;
        count.box = {130.0f + i * 240, 40, 100, 50};
        list.AddText(count, {kUiLayerBase, 1});
    }
    TextRun score;
    const std::string scoreText = "Score " + std::to_string(static_cast<int>(scroll * 1000) % 100000);
    score.text = scoreText;
    score.style.pixelSize = 48;
    score.style.align = TextAlign::Center;
    score.box = {0, 1780, 1080, 80};
    list.AddText(score, {kUiLayerBase, 1});
    TextRun level;
    level.text = "Level 128";
    level.style.pixelSize = 40;
    level.box = {40, 1850, 400, 60};
    list.AddText(level, {kUiLayerBase, 1});
    TextRun tip;
    tip.text = "消除三个同色泡泡";
    tip.style.family = FontFamily::Cjk;
    tip.style.pixelSize = 36;
    tip.style.align = TextAlign::Center;
    tip.box = {0, 240, 1080, 60};
    list.AddText(tip, {kUiLayerBase, 1});
}

void RenderInGameFrame(benchmark::State& state) {
    Log::SetEnabled(false);
    headless::HeadlessConfig config;
    config.surface = {static_cast<int>(state.range(0)), static_cast<int>(state.range(0) * 16 / 9)};
    headless::HeadlessPlatform platform(config);
    const Scene scene = MakeArt(platform.renderer());
    DrawList list;
    int frame = 0;
    for (auto _ : state) {
        // The score changes every 10 frames: one new text picture then, cached ones otherwise.
        FillFrame(list, scene, (frame / 10) * 0.001f);
        platform.EndFrame(list);
        ++frame;
    }
    const RenderStats st = platform.renderer().stats();
    state.counters["drawn"] = st.itemsDrawn;
    state.counters["culled"] = st.itemsCulled;
    state.counters["items"] = static_cast<double>(list.size());
    Log::SetEnabled(true);
}
BENCHMARK(RenderInGameFrame)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

// A dialog over the frame: the dimmer, a panel with a title and a button, and a shine turning behind it.
void AddDialog(DrawList& list, const Scene& s, float turn) {
    const SortKey top{kUiLayerBase + 10, 0};
    std::vector<Vertex> dimmer;
    std::vector<int> indices{0, 1, 2, 0, 2, 3};
    const Color dim{0, 0, 0, 0.6f};
    for (const Vec2 p : {Vec2{0, 0}, Vec2{0, 1920}, Vec2{1080, 1920}, Vec2{1080, 0}})
        dimmer.push_back({p, dim, {}});
    list.AddMesh({}, dimmer, indices, top);
    Quad shine;
    shine.texture = s.badge;
    shine.position = {540, 1100};
    shine.size = {500, 500};
    shine.rotation = turn;
    shine.tint = Color{1, 1, 0.7f, 0.5f};
    list.AddQuad(shine, {kUiLayerBase + 10, 1});
    Quad panel;
    panel.texture = s.panel;
    panel.position = {540, 960};
    panel.size = {860, 1000};
    list.AddQuad(panel, {kUiLayerBase + 10, 2});
    Quad button = panel;
    button.position = {540, 620};
    button.size = {480, 140};
    button.tint = Color::FromHex("#4cc94c");
    list.AddQuad(button, {kUiLayerBase + 10, 3});
    TextRun title;
    title.text = "Surprise Gift";
    title.style.pixelSize = 64;
    title.style.align = TextAlign::Center;
    title.style.outlineWidth = 3;
    title.box = {110, 1340, 860, 100};
    list.AddText(title, {kUiLayerBase + 10, 4});
}

// Args: surface width (16:9), and 1 to draw over only what changed since the last frame.
void RenderFrameWithDialog(benchmark::State& state) {
    Log::SetEnabled(false);
    headless::HeadlessConfig config;
    config.surface = {static_cast<int>(state.range(0)), static_cast<int>(state.range(0) * 16 / 9)};
    config.redrawChangesOnly = state.range(1) != 0;
    headless::HeadlessPlatform platform(config);
    const Scene scene = MakeArt(platform.renderer());
    DrawList list;
    int frame = 0;
    int64_t pixels = 0;
    for (auto _ : state) {
        FillFrame(list, scene, 0);
        AddDialog(list, scene, static_cast<float>(frame % 360));
        platform.EndFrame(list);
        pixels += platform.renderer().stats().pixelsRedrawn;
        ++frame;
    }
    state.counters["redrawn_share"] =
        frame ? static_cast<double>(pixels) / frame / (config.surface.w * config.surface.h) : 0.0;
    Log::SetEnabled(true);
}
BENCHMARK(RenderFrameWithDialog)
    ->Args({540, 0})
    ->Args({540, 1})
    ->Args({1440, 0})
    ->Args({1440, 1})
    ->Unit(benchmark::kMillisecond);

// The frame with the dialog through the window's GPU path, on SDL's offscreen video driver (its OpenGL
// is what is installed: a CPU rasterizer where the machine has no GPU). Args: window width (16:9) and
// what happens: 0 every frame drawn whole (the shine turning), 1 only where it changed, 2 nothing
// changes (an idle window). "shown_share" is the share of frames put on the output at all.
void RenderFrameWithDialogGpu(benchmark::State& state) {
    Log::SetEnabled(false);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string savedDriver = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    sdl::WindowConfig config;
    config.windowSize = {static_cast<int>(state.range(0)), static_cast<int>(state.range(0) * 16 / 9)};
    config.renderer = sdl::RendererChoice::Gpu;
    config.vsync = false;
    config.openAudio = false;
    config.recordUrlsOnly = true;
    config.installDevice = false;
    {
        auto platform = sdl::SdlPlatform::Create(config);
        if (!platform || platform->renderer().software()) {
            state.SkipWithError("no accelerated renderer here");
        } else {
            sdl::SdlRenderBackend& renderer = platform->renderer();
            const Scene scene = MakeArt(renderer);
            const int mode = static_cast<int>(state.range(1));
            DrawList list;
            int frame = 0, shown = 0;
            int64_t pixels = 0;
            for (auto _ : state) {
                FillFrame(list, scene, 0);
                AddDialog(list, scene, mode == 2 ? 0.0f : static_cast<float>(frame % 360));
                if (mode == 0)
                    renderer.RedrawAll();
                renderer.Draw(list);
                pixels += renderer.stats().pixelsRedrawn;
                renderer.Present();
                shown += renderer.stats().shown ? 1 : 0;
                ++frame;
            }
            const Size2i out = renderer.OutputSize();
            state.counters["redrawn_share"] =
                frame ? static_cast<double>(pixels) / frame / (static_cast<double>(out.w) * out.h) : 0.0;
            state.counters["shown_share"] = frame ? static_cast<double>(shown) / frame : 0.0;
        }
    }
    if (driver)
        setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    Log::SetEnabled(true);
}
BENCHMARK(RenderFrameWithDialogGpu)
    ->ArgNames({"width", "mode"})
    ->Args({540, 0})
    ->Args({540, 1})
    ->Args({540, 2})
    ->Args({1440, 0})
    ->Args({1440, 1})
    ->Args({1440, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void FillDrawListOnly(benchmark::State& state) {
    Log::SetEnabled(false);
    headless::HeadlessPlatform platform;
    const Scene scene = MakeArt(platform.renderer());
    DrawList list;
    for (auto _ : state) {
        FillFrame(list, scene, 0);
        benchmark::DoNotOptimize(list.items().data());
    }
    Log::SetEnabled(true);
}
BENCHMARK(FillDrawListOnly)->Unit(benchmark::kMicrosecond);

} // namespace
