// One frame of the tween manager with many live tweens (goal: 10,000 tweens in at most 1 ms).
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::EaseType;
using engine::LoopMode;
using engine::TweenManager;
using engine::Vec3;

// The library default and the curves the game uses most.
constexpr EaseType kEases[] = {engine::kDefaultEase, EaseType::Linear, EaseType::InOutSine,
                               EaseType::OutBack};

// Each tween reads and writes its own slot of values through the captured index. The vector is
// sized up front and must not grow, as the ids are addresses of its elements. Endless loops keep
// the number of live tweens constant for the whole run.
void BM_UpdateFloatTweens(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    TweenManager mgr;
    std::vector<float> values(count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        // Durations run from 0.5 to 6.5 seconds, so the tweens do not all turn round in the same
        // frame. Tween 9, for example, lasts 2.5 s with kEases[1].
        mgr.To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1.0f,
               0.5f + i % 7)
            .Ease(kEases[i % 4])
            .Loops(engine::kLoopForever, LoopMode::Yoyo)
            .Id(&values[i]);
    }
    // A zero-length step first, so work done on a tween's first update stays out of the timing.
    mgr.Update(0.0f);
    for (auto _ : state) {
        mgr.Update(1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}
BENCHMARK(BM_UpdateFloatTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The game's mix: position and scale moves, paths, and sequences of scale steps with intervals.
void BM_UpdateMixedTweens(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    TweenManager mgr;
    std::vector<Vec3> values(count);
    // get and set build a separate closure per slot. The index is captured by value, because the
    // loop's i moves on while the tweens live.
    auto get = [&values](size_t i) { return [&values, i] { return values[i]; }; };
    auto set = [&values](size_t i) { return [&values, i](Vec3 v) { values[i] = v; }; };
    for (size_t i = 0; i < count; ++i) {
        switch (i % 4) {
        case 0:
            mgr.To(get(i), set(i), Vec3{3, 2, 0}, 2.0f).Loops(engine::kLoopForever, LoopMode::Yoyo);
            break;
        case 1:
            mgr.Path(nullptr, set(i),
                     engine::TweenPath({{0, 0, 0}, {1, 2, 0}, {3, 1, 0}}, engine::PathKind::CatmullRom), 2.0f)
                .Ease(EaseType::Linear)
                .Loops(engine::kLoopForever, LoopMode::Restart);
            break;
        case 2:
            mgr.Jump(get(i), set(i), Vec3{2, 0, 0}, 1.0f, 1, 2.0f)
                .Loops(engine::kLoopForever, LoopMode::Yoyo);
            break;
        default: {
            // One pass takes 1.5 s: two scale steps of 0.5 s on the same slot, one after the
            // other, then a 0.5 s pause.
            auto seq = mgr.NewSequence();
            seq.Append(mgr.To(get(i), set(i), Vec3{0.5f, 0.5f, 1}, 0.5f))
                .Append(mgr.To(get(i), set(i), Vec3{1, 1, 1}, 0.5f))
                .AppendInterval(0.5f)
                .Loops(engine::kLoopForever, LoopMode::Yoyo);
        }
        }
    }
    mgr.Update(0.0f);
    for (auto _ : state) {
        mgr.Update(1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    // Counts slots, not tweens: of 10,000 slots, 2,500 are sequences holding two tweens each, so
    // 12,500 tweens exist.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}
BENCHMARK(BM_UpdateMixedTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
