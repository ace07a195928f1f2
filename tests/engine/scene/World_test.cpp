/*
 * Follows one component through two steps, from creation to destruction, and compares the full
 * order of its hooks.
 */
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Probe : ComponentT<Probe> {
    std::vector<std::string>* log = nullptr;
    void Awake() override { log->push_back("Awake"); }
    void OnEnable() override { log->push_back("OnEnable"); }
    void Start() override { log->push_back("Start"); }
    void Update() override { log->push_back("Update"); }
    void OnDisable() override { log->push_back("OnDisable"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
};
} // namespace

TEST(WorldSmoke, LifecycleOrderOfOneComponent) {
    World world;
    std::vector<std::string> log;
    Node* n = world.CreateNode("n");
    {
        // The hooks use `log` without a null check, so `Awake` must wait until the pointer is set.
        // The scope holds it back until the block closes.
        World::BuildScope scope(world);
        n->AddComponent<Probe>().log = &log;
    }
    world.Step(1 / 60.0f);
    // The second step adds no further "Update".
    Destroy(n);
    world.Step(1 / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "OnDisable",
                                             "OnDestroy"}));
}
