// Drawing one frame of the in-game screen with a full board on the headless software surface (540x960),
// the board and in-game UI as the Game scene lays them out. Only the drawing is timed: the draw list of a
// settled frame is drawn again and again. Goal: 4 ms a frame or less.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/IRenderBackend.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "game/GameManager.h"
#include "redpacket/SdkSetup.h"
#include "sdk/korvane/MainThreadQueue.h"
#include "ui/GameScene.h"

using namespace bubblebay;

namespace {

namespace fs = std::filesystem;

class ScratchDir {
public:
    ScratchDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("bb-render-game-bench-" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The runner and the SDK side as bubblebay makes them (cash rewards off: no welcome gift on top).
struct Game {
    std::unique_ptr<AppRunner> runner;
    std::unique_ptr<redpacket::SdkRuntime> sdk;

    explicit Game(const fs::path& dataDir) {
        AppOptions o;
        o.headless = true;
        o.dataDir = dataDir.string();
        o.scene = ui::kGameScene;
        runner = std::make_unique<AppRunner>(o);
        runner->SetMainThreadActions([] { Korvane::MainThreadQueue::Instance().Drain(); });
        redpacket::SdkOptions sdkOptions;
        sdkOptions.cash = false;
        runner->SetOnWorldStarted([this, sdkOptions](engine::World& world) {
            sdk = redpacket::StartSdk(world, sdkOptions.WithRun(runner->dataDir(), true));
        });
    }
    ~Game() {
        sdk.reset();
        runner.reset();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
};

// 79 full lines in colours that never touch their own: nothing falls or pops by itself.
std::string FullBoard() {
    std::string map;
    for (int h = 1; h <= 79; ++h) {
        for (int l = 1; l <= 11; ++l)
            map += "abcde"[(l + 2 * h) % 5];
    }
    return map;
}

bool CanPlay() {
    return GameManager::Instance() && GameManager::Instance()->CanOperate();
}

void RenderGameFrame(benchmark::State& state, bool aiming) {
    engine::Log::SetEnabled(false);
    ScratchDir dir;
    Game game(dir.path());
    if (!game.runner->Start()) {
        state.SkipWithError("the runner did not start");
        return;
    }
    App::ConfigManager().SetCustomLevel(CSVLevelData{0, 50, FullBoard()});
    for (int i = 0; i < 600 && !CanPlay(); ++i)
        game.runner->Frame();
    if (!CanPlay()) {
        state.SkipWithError("the level did not become playable within 10 s");
        return;
    }
    const engine::Vec2 aimAt{460, 1150}; // above the launcher, canvas pixels
    if (aiming) {
        engine::Input::ScriptPointer(0, engine::PointerEvent::Down, aimAt);
        engine::Input::ScriptPointer(1, engine::PointerEvent::Move, aimAt + engine::Vec2{-40, -30});
    }
    for (int i = 0; i < 60; ++i)
        game.runner->Frame();
    engine::IRenderBackend& renderer = game.runner->renderer();
    const engine::DrawList& list = game.runner->drawList();
    for (auto _ : state)
        renderer.Draw(list);
    // BB_BENCH_SHOT_DIR=DIR leaves a picture of the drawn frame there, to see what was measured.
    if (const char* shots = std::getenv("BB_BENCH_SHOT_DIR"))
        renderer.SaveScreenshot(std::string(shots) +
                                (aiming ? "/render_game_aiming.png" : "/render_game.png"));
    const engine::RenderStats stats = renderer.stats();
    state.counters["drawn"] = stats.itemsDrawn;
    state.counters["culled"] = stats.itemsCulled;
    state.counters["sdl_calls"] = stats.drawCalls; // items left to SDL's own drawing
    if (aiming)
        engine::Input::ScriptPointer(0, engine::PointerEvent::Up, aimAt + engine::Vec2{-40, -30});
    engine::Log::SetEnabled(true);
}

void BM_RenderGameFrame(benchmark::State& state) {
    RenderGameFrame(state, false);
}
BENCHMARK(BM_RenderGameFrame)->Unit(benchmark::kMillisecond);

void BM_RenderGameFrameAiming(benchmark::State& state) {
    RenderGameFrame(state, true);
}
BENCHMARK(BM_RenderGameFrameAiming)->Unit(benchmark::kMillisecond);

} // namespace
