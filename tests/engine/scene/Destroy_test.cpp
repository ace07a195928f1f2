/*
 * Covers delayed destruction: Destroy only marks a node, and the destroy phase of a Step then
 * removes it with its subtree, runs hooks, informs listeners and drops pending calls and routines.
 * Each test builds a World, marks nodes, steps by kFrame and asks Resolve whether the ids still
 * lead anywhere. Raw Node pointers to destroyed nodes dangle after that step, so later checks use
 * ids saved earlier or compare addresses only.
 */
#include "engine/scene/SceneTestProbe.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using namespace scenetest;

TEST(Destroy, IsDeferredToTheEndOfTheFrameAndTakesTheSubtree) {
    struct Killer : ComponentT<Killer> {
        Node* victim = nullptr;
        bool sawVictimAlive = false;
        void Update() override {
            if (!victim)
                return;
            Destroy(victim);
            sawVictimAlive = node()->world().Resolve(victim->id()) != nullptr;
            // Cleared because the pointer dangles once this step ends; a later Update would pass a
            // dead node to Destroy.
            victim = nullptr;
        }
    };
    Log log; // outlives the world: its destructor still logs hooks
    World world;
    Node* victim = world.CreateNode("victim");
    Node* child = victim->AddChild("child");
    victim->AddComponent<Probe>(&log, "v");
    child->AddComponent<Probe>(&log, "c");
    // Ids are copied now, since after the step neither node can be asked for its own.
    NodeId victimId = victim->id(), childId = child->id();
    Killer& k = world.CreateNode("killer")->AddComponent<Killer>();
    k.victim = victim;
    world.Step(kFrame);
    EXPECT_TRUE(k.sawVictimAlive);
    EXPECT_EQ(world.Resolve(victimId), nullptr);
    EXPECT_EQ(world.Resolve(childId), nullptr);
    EXPECT_EQ(Only(log, "OnDisable"), (Log{"v:OnDisable", "c:OnDisable"}));
    EXPECT_EQ(Only(log, "OnDestroy"), (Log{"v:OnDestroy", "c:OnDestroy"}));
    // Made before the killer, the victim had its Update in that frame before being marked.
    EXPECT_EQ(Only(log, "Update"), (Log{"v:Update", "c:Update"}));
    EXPECT_EQ(world.nodeCount(), 1u);
}

TEST(Destroy, CancelsDelayedCallsAndRoutinesOfTheSubtree) {
    struct Busy : ComponentT<Busy> {
        int* hits = nullptr;
        Routine Loop() {
            for (;;) {
                co_await NextFrame();
                ++*hits;
            }
        }
    };
    World world;
    int hits = 0;
    Node* n = world.CreateNode("n");
    Busy& b = n->AddChild("child")->AddComponent<Busy>();
    b.hits = &hits;
    // Due at 0.5 s, which the 40 extra steps below more than cover, so a call that survived the
    // destroy would show up as 100 extra hits.
    b.Invoke("late", 0.5f, [&] { hits += 100; });
    b.StartRoutine(b.Loop());
    world.Destroy(n);
    world.Step(kFrame); // the routine still steps in this frame; the destroy phase follows
    // Read after the destroying step, so the test does not depend on how often the loop ticked
    // before it ended.
    int before = hits;
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
    EXPECT_EQ(world.routines().count(), 0u);
    for (int i = 0; i < 40; ++i)
        world.Step(kFrame);
    EXPECT_EQ(hits, before);
    // Catches the delayed call firing during the first step, which the comparison with before
    // cannot see.
    EXPECT_LT(hits, 100);
}

TEST(Destroy, ListenersHearEveryNodeAndComponentKey) {
    World world;
    std::vector<const void*> keys;
    int id = world.AddDestroyListener([&](const void* key) { keys.push_back(key); });
    Node* root = world.CreateNode("root");
    Node* child = root->AddChild("child");
    Probe& p = child->AddComponent<Probe>();
    Destroy(root);
    world.Step(kFrame);
    ASSERT_EQ(keys.size(), 3u);
    // The parent comes before the child and a node before its components. The keys serve as
    // addresses only; the objects behind them are gone.
    EXPECT_EQ(keys[0], static_cast<const void*>(root));
    EXPECT_EQ(keys[1], static_cast<const void*>(child));
    EXPECT_EQ(keys[2], static_cast<const void*>(&p));
    world.RemoveDestroyListener(id);
    Destroy(world.CreateNode("other"));
    world.Step(kFrame);
    EXPECT_EQ(keys.size(), 3u);
}

TEST(Destroy, StaleIdsStayNullAfterTheSlotIsReused) {
    World world;
    Node* a = world.CreateNode("a");
    NodeId old = a->id();
    Destroy(a);
    Destroy(a); // twice is harmless
    world.Step(kFrame);
    Node* b = world.CreateNode("b");
    EXPECT_EQ(b->id().index, old.index); // the slot came back with a new generation
    EXPECT_NE(b->id(), old);
    // Both ids share one index, so Resolve must also compare the generation, or the old id would
    // lead to b.
    EXPECT_EQ(world.Resolve(old), nullptr);
    EXPECT_EQ(world.Resolve(b->id()), b);
    EXPECT_EQ(world.Resolve(NodeId{}), nullptr);
}

TEST(Destroy, OnDestroyMayDestroyMoreInTheSamePhase) {
    struct Chain : ComponentT<Chain> {
        Node* next = nullptr;
        void OnDestroy() override {
            // Runs while first is being torn down, so the destroy phase has to pick up marks added
            // during its own work; one Step must remove both nodes.
            if (next)
                Destroy(next);
        }
    };
    World world;
    Node* first = world.CreateNode("first");
    Node* second = world.CreateNode("second");
    NodeId secondId = second->id();
    first->AddComponent<Chain>().next = second;
    Destroy(first);
    world.Step(kFrame);
    EXPECT_EQ(world.Resolve(secondId), nullptr);
    EXPECT_EQ(world.nodeCount(), 0u);
}

TEST(Destroy, DyingNodesCannotBeRescuedOrReactivated) {
    struct Rescuer : ComponentT<Rescuer> {
        Node* outside = nullptr;
        void OnDisable() override {
            // The hook runs when the child is already going down with doomed. If the move took
            // hold, outside would keep a child that is about to be freed.
            node()->SetParent(outside);
            node()->SetActive(true);
        }
    };
    World world;
    Node* doomed = world.CreateNode("doomed");
    Node* outside = world.CreateNode("outside");
    Node* child = doomed->AddChild("child");
    NodeId childId = child->id();
    child->AddComponent<Rescuer>().outside = outside;
    Destroy(doomed);
    world.Step(kFrame);
    EXPECT_EQ(world.Resolve(childId), nullptr);
    EXPECT_EQ(outside->childCount(), 0);
}

TEST(Destroy, DelayedDestroyUsesGameTime) {
    World world;
    Node* n = world.CreateNode("n");
    NodeId id = n->id();
    world.Destroy(n, 0.1f);
    for (int i = 0; i < 5; ++i)
        world.Step(kFrame);
    // Five steps stay short of 0.1 s and the sixth reaches it. The node is gone after that same
    // step, so due delays are handled ahead of the destroy phase.
    EXPECT_NE(world.Resolve(id), nullptr);
    world.Step(kFrame);
    EXPECT_EQ(world.Resolve(id), nullptr);
}

TEST(Destroy, ComponentsNeverAwokenGetNoOnDestroy) {
    Log log; // outlives the world: its destructor still logs hooks
    World world;
    Node* n = world.CreateNode("n");
    // Switched off before the Probe is added, so Awake never runs and the teardown owes no
    // matching OnDisable or OnDestroy.
    n->SetActive(false);
    n->AddComponent<Probe>(&log, "p");
    Destroy(n);
    world.Step(kFrame);
    EXPECT_TRUE(log.empty());
}
