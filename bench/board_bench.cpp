// The board's speed goals: one shot resolved end to end on a full board, the aim path with every bounce,
// and the simulator playing whole levels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/NodeRecordCtrl.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "sim/BoardBot.h"
#include "sim/HeadlessGame.h"
#include "sim/SimRun.h"

namespace {

// 79 full lines (830 balls) in colours that never touch their own, except the bottom line, which is all
// red: a red shot under it removes that line (and the reds touching it) and the fall check then walks
// the whole board.
std::string FullBoard() {
    std::string map;
    for (int h = 1; h <= 79; ++h) {
        for (int l = 1; l <= 11; ++l)
            map += h == 79 ? 'a' : "abcde"[(l + 2 * h) % 5];
    }
    return map;
}

std::unique_ptr<HeadlessGame> NewGame(const std::string& map, int balls) {
    engine::PlayerPrefs::UseMemoryStore();
    HeadlessOptions o;
    o.map = map;
    o.balls = balls;
    o.level = 5;
    o.seed = 1;
    o.recordEvents = false;
    o.loadTables = false;
    auto game = std::make_unique<HeadlessGame>(o);
    game->Start();
    game->RunUntilIdle();
    return game;
}

void BM_ShotOnFullBoard(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const std::string map = FullBoard();
    const engine::Vec3 dir = HeadlessGame::Direction(100);
    int removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = NewGame(map, 50);
        game->board().ballNow()->SetColor(BallColor::red);
        const int before = game->board().RemanentBallNum();
        state.ResumeTiming();
        // Sweep and landing cell (the aim of the release frame), the shot, and everything until the
        // launcher is ready again: arrival, match, removals, fall check, scroll and refill.
        game->aim().AimAlong(dir);
        game->aim().Release();
        game->RunUntilIdle();
        state.PauseTiming();
        removed = before - game->board().RemanentBallNum();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["removed"] = removed;
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_ShotOnFullBoard)->Unit(benchmark::kMicrosecond);

void BM_AimPathFifteenCasts(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    auto game = NewGame(FullBoard(), 50);
    const engine::Vec3 start = App::NodeRecordCtrl().LineGamePos;
    const engine::Vec3 dir = HeadlessGame::Direction(1.0f);
    size_t points = 0;
    for (auto _ : state) {
        auto path = game->aim().GetRenderPoints(start, dir);
        points = path.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["points"] = static_cast<double>(points);
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_AimPathFifteenCasts)->Unit(benchmark::kMicrosecond);

void BM_AimPathIntoTheBoard(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    auto game = NewGame(FullBoard(), 50);
    const engine::Vec3 start = App::NodeRecordCtrl().LineGamePos;
    const engine::Vec3 dir = HeadlessGame::Direction(30.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(game->aim().GetRenderPoints(start, dir));
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_AimPathIntoTheBoard)->Unit(benchmark::kMicrosecond);

// The shots the bot plays on the first table levels, recorded once, then replayed through the
// simulator: whole levels from the level start (table read included) to the end.
struct Recorded {
    int level;
    std::vector<float> angles; // NaN: a swap
};

std::vector<Recorded> RecordBotGames(int levels) {
    std::vector<Recorded> games;
    for (int level = 0; level < levels; ++level) {
        engine::PlayerPrefs::UseMemoryStore();
        HeadlessOptions o;
        o.level = level;
        o.recordEvents = false;
        HeadlessGame game(o);
        game.Start();
        BoardBot bot(game);
        Recorded rec{level, {}};
        while (game.RunUntilIdle() == HeadlessGame::Stop::Idle) {
            const BoardBot::Choice c = bot.Choose();
            if (!c.valid)
                break;
            if (c.swap) {
                rec.angles.push_back(NAN);
                game.Swap();
                if (game.RunUntilIdle() != HeadlessGame::Stop::Idle)
                    break;
            }
            rec.angles.push_back(c.angle);
            game.Shoot(c.angle);
        }
        if (game.state() == GameState::win)
            games.push_back(std::move(rec));
    }
    return games;
}

void BM_SimulatorReplaysLevels(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    static const std::vector<Recorded> games = RecordBotGames(300);
    int64_t shots = 0;
    for (auto _ : state) {
        for (const Recorded& rec : games) {
            engine::PlayerPrefs::UseMemoryStore();
            HeadlessOptions o;
            o.level = rec.level;
            o.recordEvents = true;
            HeadlessGame game(o);
            game.Start();
            for (float a : rec.angles) {
                if (game.RunUntilIdle() != HeadlessGame::Stop::Idle)
                    break;
                if (std::isnan(a))
                    game.Swap();
                else
                    game.Shoot(a);
            }
            game.RunUntilIdle();
            game.RunOut();
            benchmark::DoNotOptimize(SimRun::Report(game, 0));
            shots += game.shots();
        }
    }
    state.counters["shots/s"] = benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kIsRate);
    state.counters["levels"] = static_cast<double>(games.size());
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_SimulatorReplaysLevels)->Unit(benchmark::kMillisecond);

void BM_SimulatorBotPlaysLevels(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    int64_t shots = 0;
    for (auto _ : state) {
        for (int level = 100; level < 110; ++level) {
            engine::PlayerPrefs::UseMemoryStore();
            HeadlessOptions o;
            o.level = level;
            o.recordEvents = false;
            HeadlessGame game(o);
            SimRun::Play(game, SimRun::Plan{{}, true});
            shots += game.shots();
        }
    }
    state.counters["shots/s"] = benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kIsRate);
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_SimulatorBotPlaysLevels)->Unit(benchmark::kMillisecond);

} // namespace
