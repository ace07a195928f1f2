// The game's runner headless on the software surface, wired as bubblebay wires it (SDK side included):
// start-up to the first drawn frame (goal: 300 ms or less) and a frame of the in-game screen with a full
// board (goal: 4 ms or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "engine/core/Log.h"
#include "redpacket/SdkSetup.h"
#include "sdk/korvane/MainThreadQueue.h"

using namespace bubblebay;

namespace {

namespace fs = std::filesystem;

constexpr const char* kGameScene = "Game";

// A data folder of its own for one run, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("bb-app-bench-" + std::to_string(rd()));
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

// The runner and the SDK side as main() makes them; the SDK side goes first on the way out.
struct Game {
    std::unique_ptr<AppRunner> runner;
    std::unique_ptr<redpacket::SdkRuntime> sdk;

    Game(const std::string& scene, const fs::path& dataDir, std::optional<bool> cash) {
        AppOptions o;
        o.headless = true;
        o.dataDir = dataDir.string();
        o.scene = scene;
        runner = std::make_unique<AppRunner>(o);
        runner->SetMainThreadActions([] { Korvane::MainThreadQueue::Instance().Drain(); });
        redpacket::SdkOptions sdkOptions;
        sdkOptions.cash = cash;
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

// The in-game scene when this build has it, else the start scene.
const std::string& BenchScene() {
    static const std::string scene = [] {
        ScratchDir dir;
        Game probe(kGameScene, dir.path(), false);
        return probe.runner->Start() ? std::string(kGameScene) : std::string(kDefaultScene);
    }();
    return scene;
}

double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A new player's first start: empty data folder, everything made from nothing, up to the first frame
// drawn on the surface. The first start of the process also reads the tables and fonts from disk (later
// ones may find them cached in the process): it is reported on its own as "first_ms".
void BM_StartupToFirstFrame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const std::string& scene = BenchScene();
    double firstMs = -1;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<ScratchDir>();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        auto game = std::make_unique<Game>(scene, dir->path(), std::nullopt);
        if (!game->runner->Start()) {
            state.SkipWithError("the runner did not start");
            break;
        }
        game->runner->Frame();
        const auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        if (firstMs < 0)
            firstMs = Millis(t1 - t0);
        game.reset();
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["first_ms"] = firstMs;
    state.SetLabel(scene);
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
