// The flying coins of a claimed reward: one frame (update and software drawing at 540x960) with a
// 30-coin flight over a full board.
#include <benchmark/benchmark.h>

#include "engine/scene/Prefabs.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "redpacket/UIRBFlyItem.h"
#include "ui/GameSceneHarness.h"
#include "ui/RewardEffects.h"

namespace {

// Goal: at most 4 ms per frame.
void BM_FrameWithThirtyCoinsOverAFullBoard(benchmark::State& state) {
    uitest::GameSceneHarness h({1080, 1920}, {540, 960});
    // Fourteen full lines: the board covers the screen from the top bar to the launcher.
    App::ConfigManager().SetCustomLevel(CSVLevelData{0, 60, std::string(11 * 14, 'a')});
    h.Load();
    h.RunSeconds(1.0f);
    engine::Node* effects = nullptr;
    for (engine::Node* r : h.world->Roots())
        if ((effects = r->FindRecursive("EffectRoot")))
            break;
    engine::Node* emitterNode = h.world->prefabs().Instantiate(ui::kFlyItemPrefab, effects);
    auto& fly = *emitterNode->GetComponent<UIRBFlyItem>();
    fly.emitTime = 0;
    fly.radiusMin = 50;
    fly.radiusMax = 200;
    int64_t coins = 0;
    for (auto _ : state) {
        const int count = static_cast<int>(state.range(0));
        if (count > 0 && fly.inFlight() == 0) {
            fly.Emit({540, 900, 0}, {60, 1700, 0}, count, 1.0f, nullptr);
            coins += count;
        }
        h.Step(1);
        h.platform->EndFrame(h.drawList);
    }
    state.counters["coins"] = static_cast<double>(coins);
}
// The same frame without coins, for comparison.
BENCHMARK(BM_FrameWithThirtyCoinsOverAFullBoard)->Arg(30)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
