// The game's runner headless on the software surface, wired as bubblebay wires it (SDK side included):
// start-up to the first drawn frame of the "Game" scene (goal: 300 ms or less) and of the loading screen
// (goal: 150 ms or less), from the loading screen to the map's first frame (goal: 200 ms), a frame of the
// in-game screen with a full board (goal: 4 ms or less), also with a dialog open over it (goals: 4 ms at
// 540x960, 12 ms at 1440x2560), and a frame of the home map while it scrolls past every block picture
// (goal: 4 ms or less).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "board/BoardManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/IRenderBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "game/ScreenFlags.h"
#include "redpacket/SdkSetup.h"
#include "sdk/korvane/MainThreadQueue.h"
#include "ui/GameRedPacketScreens.h"
#include "ui/GameScene.h"
#include "ui/UILoader.h"
#include "ui/UIMain.h"
#include "ui/UIManager.h"

using namespace bubblebay;

namespace {

namespace fs = std::filesystem;

using ui::kGameScene;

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

    // `cash`: the stand-in's cash rewards on or off (nothing: the game's default).
    Game(const fs::path& dataDir, std::optional<bool> cash, const char* scene = kGameScene,
         std::optional<Size> size = std::nullopt) {
        AppOptions o;
        o.headless = true;
        o.size = size;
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

double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A new player's first start: empty data folder, everything made from nothing, up to the first frame
// drawn on the surface. The first start of the process also reads the tables and fonts from disk (later
// ones may find them cached in the process): it is reported on its own as "first_ms".
void StartupToFirstFrame(benchmark::State& state, const char* scene) {
    engine::Log::SetEnabled(false);
    double firstMs = -1;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<ScratchDir>();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        auto game = std::make_unique<Game>(dir->path(), std::nullopt, scene);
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
    engine::Log::SetEnabled(true);
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    StartupToFirstFrame(state, kGameScene);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The game as a player starts it: the loading screen is the first scene.
void BM_StartupToLoaderFirstFrame(benchmark::State& state) {
    StartupToFirstFrame(state, ui::kLoadingScene);
}
BENCHMARK(BM_StartupToLoaderFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// 79 full lines (830 balls) in colours that never touch their own: nothing falls or pops by itself.
std::string FullBoard() {
    std::string map;
    for (int h = 1; h <= 79; ++h) {
        for (int l = 1; l <= 11; ++l)
            map += "abcde"[(l + 2 * h) % 5];
    }
    return map;
}

constexpr int kFullBoardBalls = 50;
// Where a finger aims from, in canvas pixels: above the launcher, up and to the left.
constexpr engine::Vec2 kAimAt{460, 1150};

bool CanPlay() {
    return GameManager::Instance() && GameManager::Instance()->CanOperate();
}

void CountNodes(const engine::Node& node, int& all, int& active) {
    ++all;
    active += node.activeInHierarchy() ? 1 : 0;
    for (int i = 0; i < node.childCount(); ++i)
        CountNodes(*node.child(i), all, active);
}

// What a frame benchmark times: the whole frame (update, UI gathering, drawing), or only drawing the
// settled frame's draw list again and again.
enum class Timed { WholeFrame, DrawingOnly };

// A dialog opened over the board once the level is playable.
enum class Dialog { None, Pause, WelcomeGift };

bool OpenDialog(Dialog dialog) {
    switch (dialog) {
    case Dialog::None:
        return true;
    case Dialog::Pause:
        return ui::OnGameBackKey();
    case Dialog::WelcomeGift: {
        GameRedPacketScreens screens;
        screens.OpenNewHandGift();
        return screens.IsNewHandGiftOpen();
    }
    }
    return false;
}

const char* ShotName(bool aiming, Dialog dialog) {
    switch (dialog) {
    case Dialog::Pause:
        return "/game_pause.png";
    case Dialog::WelcomeGift:
        return "/game_gift.png";
    case Dialog::None:
        break;
    }
    return aiming ? "/game_aiming.png" : "/game_full.png";
}

// One frame of the level being played on a full board (cash rewards off: no welcome gift on top). With
// `aiming` a finger is held on the screen the whole time, so the aim path with its dots and the landing
// mark is drawn in every frame too.
// `size`: the surface's pixels (nothing: the default window size); `dialog`: opened over the board.
void GameFrame(benchmark::State& state, bool aiming, Timed timed, Dialog dialog = Dialog::None,
               std::optional<Size> size = std::nullopt) {
    engine::Log::SetEnabled(false);
    ScratchDir dir;
    Game game(dir.path(), false, kGameScene, size);
    if (!game.runner->Start()) {
        state.SkipWithError("the runner did not start");
        return;
    }
    // The level starts on the first frame: it plays this map instead of the table's.
    App::ConfigManager().SetCustomLevel(CSVLevelData{0, kFullBoardBalls, FullBoard()});
    for (int i = 0; i < 600 && !CanPlay(); ++i)
        game.runner->Frame();
    if (!CanPlay()) {
        state.SkipWithError("the level did not become playable within 10 s");
        return;
    }
    if (!OpenDialog(dialog)) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    if (aiming) {
        engine::Input::ScriptPointer(0, engine::PointerEvent::Down, kAimAt);
        engine::Input::ScriptPointer(1, engine::PointerEvent::Move, kAimAt + engine::Vec2{-40, -30});
    }
    // Settle: the hint, the aim line and whatever opens with the level are up before timing starts.
    for (int i = 0; i < 60; ++i)
        game.runner->Frame();
    // BB_BENCH_SHOT_DIR=DIR leaves a picture of the benchmarked frame there, to see what was measured.
    if (const char* shots = std::getenv("BB_BENCH_SHOT_DIR"))
        game.runner->SaveScreenshot(std::string(shots) + ShotName(aiming, dialog));
    engine::IRenderBackend& renderer = game.runner->renderer();
    if (timed == Timed::WholeFrame) {
        for (auto _ : state)
            game.runner->Frame();
    } else {
        const engine::DrawList& list = game.runner->drawList();
        for (auto _ : state)
            renderer.Draw(list);
    }
    const BoardManager* board = BoardManager::Instance();
    state.counters["balls"] = board ? board->RemanentBallNum() : 0;
    // What the last frame held: items drawn and culled off screen, how many were meshes (sliced and
    // filled UI pictures), and how many items were left to SDL's own (slow) drawing.
    const engine::RenderStats stats = renderer.stats();
    state.counters["drawn"] = stats.itemsDrawn;
    state.counters["culled"] = stats.itemsCulled;
    state.counters["sdl_calls"] = stats.drawCalls;
    int meshes = 0;
    for (const engine::DrawItem& item : game.runner->drawList().items())
        meshes += item.kind == engine::DrawKind::Mesh ? 1 : 0;
    state.counters["meshes"] = meshes;
    int nodes = 0, active = 0;
    for (engine::Node* root : game.runner->world().Roots())
        CountNodes(*root, nodes, active);
    state.counters["nodes"] = nodes;
    state.counters["active_nodes"] = active;
    if (aiming)
        engine::Input::ScriptPointer(0, engine::PointerEvent::Up, kAimAt + engine::Vec2{-40, -30});
    engine::Log::SetEnabled(true);
}

void BM_GameFrameFullBoard(benchmark::State& state) {
    GameFrame(state, false, Timed::WholeFrame);
}
BENCHMARK(BM_GameFrameFullBoard)->Unit(benchmark::kMillisecond);

void BM_GameFrameFullBoardAiming(benchmark::State& state) {
    GameFrame(state, true, Timed::WholeFrame);
}
BENCHMARK(BM_GameFrameFullBoardAiming)->Unit(benchmark::kMillisecond);

void BM_RenderGameFrame(benchmark::State& state) {
    GameFrame(state, false, Timed::DrawingOnly);
}
BENCHMARK(BM_RenderGameFrame)->Unit(benchmark::kMillisecond);

void BM_RenderGameFrameAiming(benchmark::State& state) {
    GameFrame(state, true, Timed::DrawingOnly);
}
BENCHMARK(BM_RenderGameFrameAiming)->Unit(benchmark::kMillisecond);

// From the loading screen letting go (its bar full, the SDK answered) to the first drawn frame of the home
// map: the "Game" scene made, the map built and its first blocks painted (goal: 200 ms or less). The bar's
// fixed time is not counted.
void BM_LoaderToMapFirstFrame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<ScratchDir>();
        auto game = std::make_unique<Game>(dir->path(), std::nullopt, ui::kLoadingScene);
        if (!game->runner->Start()) {
            state.SkipWithError("the runner did not start");
            break;
        }
        for (int i = 0; i < 1200 && !App::ScreenFlags().ShowMapOnEnter; ++i)
            game->runner->Frame();
        state.ResumeTiming();
        int frames = 0;
        const auto mapShown = [] {
            UIManager* m = UIManager::Instance();
            return m && m->IsWindowOpen<UIMain>();
        };
        while (!mapShown() && frames++ < 60)
            game->runner->Frame();
        game->runner->Frame(); // the map's first drawn frame
        state.PauseTiming();
        if (!mapShown())
            state.SkipWithError("the map did not open");
        state.counters["frames"] = frames + 1;
        game.reset();
        dir.reset();
        state.ResumeTiming();
    }
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_LoaderToMapFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

constexpr Size kDefaultSurface{540, 960};
constexpr Size kLargeSurface{1440, 2560};

// One frame of the home map while it scrolls, 40 units a frame (a quick flick), up and down over its
// first eleven blocks: every block picture passes through the view in turn. The pictures are painted in
// a first sweep before timing starts (they are painted once, on first sight). The goal is for the
// game's default surface; the large phone's is there for what the pictures cost it: "texture_MiB" is
// what the renderer keeps of every texture while the map scrolls (all nine block pictures shown), and
// "still_texture_MiB" what it keeps after the map has stood still for a few seconds.
void BM_MapFrameScrolling(benchmark::State& state, std::optional<Size> surface) {
    engine::Log::SetEnabled(false);
    ScratchDir dir;
    Game game(dir.path(), false, kGameScene, surface);
    if (!game.runner->Start()) {
        state.SkipWithError("the runner did not start");
        return;
    }
    for (int i = 0; i < 600 && !CanPlay(); ++i)
        game.runner->Frame();
    GameEvents::Raise(QevEvents::GlobalEvents::Game_Map);
    for (int i = 0; i < 60; ++i)
        game.runner->Frame();
    UIManager* windows = UIManager::Instance();
    UIMain* home = windows && windows->IsWindowOpen<UIMain>() ? windows->GetWindow<UIMain>(true) : nullptr;
    engine::ui::RecyclingListView* list = home ? home->list() : nullptr;
    engine::ui::RectTransform* content =
        list && list->content() ? list->content()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!content) {
        state.SkipWithError("the home map did not open");
        return;
    }
    constexpr int kLastBlock = 10; // blocks 0..10 show all nine pictures
    const float view = list->node()->GetComponent<engine::ui::RectTransform>()->size().y;
    const float bottom = list->ContentHeight() - view;
    const float top = list->ItemTop(home->RowOfBlock(kLastBlock));
    float at = bottom, step = -40.0f;
    const auto scroll = [&] {
        at += step;
        if (at < top || at > bottom) {
            step = -step;
            at = std::clamp(at, top, bottom);
        }
        content->SetAnchoredPosition({content->anchoredPosition().x, at});
        game.runner->Frame();
    };
    const int sweep = static_cast<int>((bottom - top) / 40.0f) + 1;
    for (int i = 0; i < 2 * sweep; ++i)
        scroll();
    if (const char* shots = std::getenv("BB_BENCH_SHOT_DIR"))
        game.runner->SaveScreenshot(std::string(shots) + "/map_scrolling.png");
    for (auto _ : state)
        scroll();
    state.counters["blocks_made"] = list->createdCount();
    state.counters["sweep_frames"] = sweep;
    const auto textureMiB = [&] {
        return static_cast<double>(game.runner->renderer().stats().textureBytes) / (1024.0 * 1024.0);
    };
    state.counters["texture_MiB"] = textureMiB();
    // Then left still for a few seconds: pictures no longer drawn are let go.
    for (int i = 0; i < 240; ++i)
        game.runner->Frame();
    state.counters["still_texture_MiB"] = textureMiB();
    engine::Log::SetEnabled(true);
}
BENCHMARK_CAPTURE(BM_MapFrameScrolling, default, std::nullopt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapFrameScrolling, 1440x2560, kLargeSurface)->Unit(benchmark::kMillisecond);

// A full board with a dialog open over it, on a surface of the window's default size (goal: 4 ms or
// less) and of a large phone's (goal: 12 ms or less). The pause dialog stands still once open; the
// welcome gift keeps its shine turning.

void BM_GameFrameDialog(benchmark::State& state, Dialog dialog, Size size) {
    GameFrame(state, false, Timed::WholeFrame, dialog, size);
}
BENCHMARK_CAPTURE(BM_GameFrameDialog, pause_540x960, Dialog::Pause, kDefaultSurface)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameDialog, gift_540x960, Dialog::WelcomeGift, kDefaultSurface)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameDialog, pause_1440x2560, Dialog::Pause, kLargeSurface)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameDialog, gift_1440x2560, Dialog::WelcomeGift, kLargeSurface)
    ->Unit(benchmark::kMillisecond);

// The same without the dialog, at the large size, for comparison.
void BM_GameFrameFullBoardLarge(benchmark::State& state) {
    GameFrame(state, false, Timed::WholeFrame, Dialog::None, kLargeSurface);
}
BENCHMARK(BM_GameFrameFullBoardLarge)->Unit(benchmark::kMillisecond);

} // namespace
