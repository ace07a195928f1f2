// Cost of the engine core per frame: updates, routines and delayed calls, copies and transforms.
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {
constexpr float kFrame = 1 / 60.0f;

struct Spinner : ComponentT<Spinner> {
    float angle = 0;
    void Update() override {
        angle += 90 * Time::deltaTime();
        node()->SetLocalEulerAngles({0, 0, angle});
    }
};

struct Waiter : ComponentT<Waiter> {
    Routine Loop() {
        for (;;)
            co_await NextFrame();
    }
    void Rearm() {
        Invoke("tick", 0.05f, [this] { Rearm(); });
    }
};
} // namespace

// A frame of N updating components (a full board plus UI is about 1000).
static void BM_StepUpdates(benchmark::State& state) {
    World world;
    Node* root = world.CreateNode("root");
    for (int i = 0; i < state.range(0); ++i)
        root->AddChild("n")->AddComponent<Spinner>();
    for (auto _ : state)
        world.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepUpdates)->Arg(100)->Arg(1000)->Arg(5000);

// A frame with N running routines and N recurring delayed calls.
static void BM_StepRoutinesAndInvokes(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) {
        Waiter& w = world.CreateNode("w")->AddComponent<Waiter>();
        w.StartRoutine(w.Loop());
        w.Rearm();
    }
    for (auto _ : state)
        world.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepRoutinesAndInvokes)->Arg(100)->Arg(1000);

// Copy of a 31-node template (a dialog-sized subtree), destroyed again each round.
static void BM_InstantiateAndDestroy(benchmark::State& state) {
    World world;
    Node* tpl = world.CreateNode("tpl");
    tpl->SetActive(false);
    for (int i = 0; i < 5; ++i) {
        Node* row = tpl->AddChild("row");
        for (int j = 0; j < 5; ++j)
            row->AddChild("cell")->AddComponent<Spinner>();
    }
    for (auto _ : state) {
        Node* copy = Prefabs::Instantiate(*tpl);
        Destroy(copy);
        world.Step(0);
    }
}
BENCHMARK(BM_InstantiateAndDestroy);

// World positions of the leaves of a moving 6-deep chain (cache invalidation and refresh).
static void BM_WorldPositions(benchmark::State& state) {
    World world;
    Node* n = world.CreateNode("top");
    Node* top = n;
    std::vector<Node*> leaves;
    for (int d = 0; d < 6; ++d)
        n = n->AddChild("level");
    for (int i = 0; i < 500; ++i)
        leaves.push_back(n->AddChild("leaf"));
    float x = 0;
    for (auto _ : state) {
        top->SetLocalPosition({x += 0.01f, 0, 0});
        for (Node* leaf : leaves)
            benchmark::DoNotOptimize(leaf->position());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_WorldPositions);
