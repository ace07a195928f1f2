// Start-up cost of the generated art: painting every picture, and painting plus registering them as
// textures on the headless surface, at full detail (scale 1) and for the default half-size window.
// Goal: all art in well under 300 ms.
#include <benchmark/benchmark.h>

#include "art/GameArt.h"
#include "engine/core/Log.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// Arguments: scale in percent, painting threads (0: the machine's).
void BM_PaintAll(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    const int workers = static_cast<int>(state.range(1));
    for (auto _ : state) {
        Art::GameArt art({.scale = scale});
        art.PaintAll(workers);
        benchmark::DoNotOptimize(art.Picture("ball_red").pixels().data());
    }
}
BENCHMARK(BM_PaintAll)
    ->ArgNames({"scale%", "threads"})
    ->Args({100, 1})
    ->Args({100, 0})
    ->Args({50, 1})
    ->Args({50, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What start-up pays: paint on the machine's threads, then make every texture on this one.
void BM_PaintAndUpload(benchmark::State& state) {
    engine::headless::HeadlessPlatform platform;
    for (auto _ : state) {
        Art::GameArt art(platform.renderer(), {.scale = 1.0f});
        benchmark::DoNotOptimize(art.UploadAll());
    }
}
BENCHMARK(BM_PaintAndUpload)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pictures one by one, to see which dominate.
void BM_PaintOne(benchmark::State& state) {
    const auto name = Art::GameArt::Names()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        Art::GameArt art;
        benchmark::DoNotOptimize(art.Picture(name).pixels().data());
    }
    state.SetLabel(std::string(name));
}
BENCHMARK(BM_PaintOne)
    ->DenseRange(0, static_cast<int>(Art::GameArt::Names().size()) - 1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
