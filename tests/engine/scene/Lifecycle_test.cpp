/*
 * Fixes when component hooks run: Awake and OnEnable at the first activation, Start before the
 * first Update, OnDisable and OnDestroy at teardown, and how switching a node on or off spreads
 * through its children. Probe components write label and hook name to a log, and Only filters it
 * to one hook; local components cover cases where a hook itself changes something. Several tests
 * clear the log after setup, so the expected entries begin with the action under test.
 */
#include "engine/scene/SceneTestProbe.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace scenetest;

TEST(Lifecycle, OneComponentFromAddToDestroy) {
    Log log; // outlives the world: its destructor still logs hooks
    World world;
    Node* n = world.CreateNode("n");
    n->AddComponent<Probe>(&log, "p");
    EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable"})); // added to an active node: at once
    world.Step(kFrame);
    world.Step(kFrame);
    Destroy(n);
    // The mark is set at once but the node is still alive here; the next Step removes it.
    EXPECT_TRUE(n->destroyPending());
    world.Step(kFrame);
    // Three steps but two rounds of Update and LateUpdate: a node marked before a frame gets no
    // more updates in it, only the teardown hooks.
    EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate", "p:Update",
                        "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}));
}

TEST(Lifecycle, AwakeWaitsForTheFirstActivation) {
    Log log; // outlives the world: its destructor still logs hooks
    World world;
    Node* parent = world.CreateNode("parent");
    parent->SetActive(false);
    Node* child = parent->AddChild("child");
    child->AddComponent<Probe>(&log, "c");
    // Even a full frame does not wake a component under an inactive parent.
    world.Step(kFrame);
    EXPECT_TRUE(log.empty());
    // The child's own flag was on all along; the parent's change alone wakes it.
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    // The second activation repeats OnEnable only, which gives one Awake, two OnEnable and one
    // OnDisable.
    EXPECT_EQ(Only(log, "Awake").size(), 1u);
    EXPECT_EQ(Only(log, "OnEnable").size(), 2u);
    EXPECT_EQ(Only(log, "OnDisable").size(), 1u);
}

TEST(Lifecycle, ActivationPropagatesThroughActiveChildrenOnly) {
    Log log; // outlives the world: its destructor still logs hooks
    World world;
    Node* a = world.CreateNode("a");
    Node* b = a->AddChild("b");
    Node* c = b->AddChild("c");
    Node* off = a->AddChild("off");
    a->AddComponent<Probe>(&log, "a");
    b->AddComponent<Probe>(&log, "b");
    c->AddComponent<Probe>(&log, "c");
    off->AddComponent<Probe>(&log, "off");
    off->SetActive(false);
    log.clear();

    a->SetActive(false);
    EXPECT_EQ(log, (Log{"a:OnDisable", "b:OnDisable", "c:OnDisable"})); // parent first; "off" was off already
    EXPECT_FALSE(c->activeInHierarchy());
    // The own flag stays on while an ancestor is off, which is how c comes back with a and the
    // node off does not.
    EXPECT_TRUE(c->activeSelf());
    log.clear();
    a->SetActive(true);
    EXPECT_EQ(log, (Log{"a:OnEnable", "b:OnEnable", "c:OnEnable"}));
    EXPECT_FALSE(off->activeInHierarchy());
}

TEST(Lifecycle, BuildScopeRunsAwakeAfterTheBuilderSetFields) {
    struct NeedsField : ComponentT<NeedsField> {
        int value = 0;
        // Starts at -1 to tell an Awake that has not run from one that ran too early and saw 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    World world;
    NeedsField* f = nullptr;
    {
        // Holds Awake back until the closing brace, so it sees 7. Without the scope, AddComponent
        // would run it before value could be set.
        World::BuildScope scope(world);
        f = &world.CreateNode("n")->AddComponent<NeedsField>();
        f->value = 7;
        EXPECT_EQ(f->seenInAwake, -1);
    }
    EXPECT_EQ(f->seenInAwake, 7);
}

TEST(Lifecycle, StartRunsOnceBeforeTheFirstUpdateAndOnlyWhenEnabled) {
    Log log; // outlives the world: its destructor still logs hooks
    World world;
    Node* n = world.CreateNode("n");
    Probe& p = n->AddComponent<Probe>(&log, "p");
    // Awake and OnEnable have already run at this point, but Start has not, so disabling now holds
    // it back.
    p.SetEnabled(false);
    world.Step(kFrame);
    EXPECT_TRUE(Only(log, "Start").empty());
    p.SetEnabled(true);
    world.Step(kFrame);
    // Toggled between two frames: enabling again must not bring Start back.
    p.SetEnabled(false);
    p.SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(Only(log, "Start").size(), 1u);
    // Three steps, of which the first ran with the component disabled.
    EXPECT_EQ(Only(log, "Update").size(), 2u);
    // Start precedes the first Update of the same frame.
    auto start = std::find(log.begin(), log.end(), "p:Start");
    auto update = std::find(log.begin(), log.end(), "p:Update");
    EXPECT_LT(start, update);
}

TEST(Lifecycle, UpdatesRunInCreationOrderAndNewcomersWaitAFrame) {
    struct Spawner : ComponentT<Spawner> {
        Log* log = nullptr;
        bool spawned = false;
        void Update() override {
            log->push_back("spawner:Update");
            if (!spawned) {
                spawned = true;
                // Adds a component while the update walk is in progress. The walk must survive the
                // addition and leave the newcomer for the next frame.
                node()->world().CreateNode("late")->AddComponent<Probe>(log, "late");
            }
        }
    };
    Log log; // outlives the world: its destructor still logs hooks
    World world;
    Node* second = world.CreateNode("second"); // created first, but its component is added later
    world.CreateNode("first")->AddComponent<Probe>(&log, "first");
    // Updates follow the age of the component, not of the node: this node is older, but its
    // Spawner was added after the Probe and so runs second.
    second->AddComponent<Spawner>().log = &log;
    log.clear();
    world.Step(kFrame);
    EXPECT_EQ(Only(log, "Update"), (Log{"first:Update", "spawner:Update"}));
    log.clear();
    world.Step(kFrame);
    EXPECT_EQ(Only(log, "Update"), (Log{"first:Update", "spawner:Update", "late:Update"}));
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateButKeepsItsRoutines) {
    struct Ticker : ComponentT<Ticker> {
        int ticks = 0;
        Routine Tick() {
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        }
    };
    Log log; // outlives the world: its destructor still logs hooks
    World world;
    Node* n = world.CreateNode("n");
    Ticker& t = n->AddComponent<Ticker>();
    Probe& p = n->AddComponent<Probe>(&log, "p");
    RoutineHandle h = t.StartRoutine(t.Tick());
    t.SetEnabled(false);
    p.SetEnabled(false);
    world.Step(kFrame);
    world.Step(kFrame);
    // One tick comes from StartRoutine, which runs the body up to its first wait, and one from
    // each of the two steps.
    EXPECT_EQ(t.ticks, 3);
    EXPECT_TRUE(t.IsRoutineRunning(h));
    EXPECT_TRUE(Only(log, "Update").empty());
}

TEST(Lifecycle, DeactivationStopsRoutinesAndInactiveNodesRefuseNewOnes) {
    struct Waiter : ComponentT<Waiter> {
        bool finished = false;
        Routine Wait() {
            co_await WaitSeconds(0.05f);
            finished = true;
        }
    };
    World world;
    Node* parent = world.CreateNode("parent");
    Waiter& w = parent->AddChild("child")->AddComponent<Waiter>();
    RoutineHandle h = w.StartRoutine(w.Wait());
    // Switching off the parent stops the child's routine for good; it is not merely paused, as the
    // last check shows.
    parent->SetActive(false);
    EXPECT_FALSE(w.IsRoutineRunning(h));
    // On an inactive node the call returns an invalid handle and keeps nothing for later.
    EXPECT_FALSE(w.StartRoutine(w.Wait()).valid());
    parent->SetActive(true);
    // Ten steps go well past 0.05 s, so a routine that had survived or resumed would have
    // finished.
    for (int i = 0; i < 10; ++i)
        world.Step(kFrame);
    EXPECT_FALSE(w.finished);
}

TEST(Lifecycle, HooksThatChangeActivationDuringPropagationStayConsistent) {
    // A child that switches its own parent off again while being enabled.
    struct Refuser : ComponentT<Refuser> {
        Node* target = nullptr;
        int enables = 0, disables = 0;
        void OnEnable() override {
            ++enables;
            // Runs while the outer SetActive(true) on root is still spreading. The inner call has
            // to see this component as enabled and disable it once, and the outer one must not
            // enable it again.
            target->SetActive(false);
        }
        void OnDisable() override { ++disables; }
    };
    World world;
    Node* root = world.CreateNode("root");
    // Off before the component is added, because OnEnable uses target and would otherwise run
    // while it is still null.
    root->SetActive(false);
    Refuser& r = root->AddChild("child")->AddComponent<Refuser>();
    r.target = root;
    root->SetActive(true);
    EXPECT_FALSE(root->activeInHierarchy());
    EXPECT_EQ(r.enables, 1);
    EXPECT_EQ(r.disables, 1);
    EXPECT_FALSE(r.isActiveAndEnabled());
}

TEST(Lifecycle, FocusGoesToActiveEnabledComponentsAndShutdownQuitsThenDestroys) {
    // Declared outside the block because it is read after the world has been destroyed.
    Log log;
    {
        World world;
        world.CreateNode("on")->AddComponent<Probe>(&log, "on");
        Node* off = world.CreateNode("off");
        off->AddComponent<Probe>(&log, "off");
        // Switched off after its Awake, so it gets no focus notice but is still told of the quit
        // and the destruction.
        off->SetActive(false);
        Node* keep = world.CreateNode("keep");
        keep->AddComponent<Probe>(&log, "keep");
        world.DontDestroyOnLoad(keep);
        world.Step(kFrame);
        log.clear();
        world.NotifyFocus(false);
        EXPECT_EQ(log, (Log{"on:Blur", "keep:Blur"}));
        log.clear();
        // Only raises the flag; the Quit hooks run when the world is destroyed at the closing
        // brace.
        world.RequestQuit();
        EXPECT_TRUE(world.quitRequested());
    } // the destructor shuts down
    EXPECT_EQ(Only(log, "Quit"), (Log{"on:Quit", "off:Quit", "keep:Quit"}));
    EXPECT_EQ(Only(log, "OnDestroy"), (Log{"on:OnDestroy", "off:OnDestroy", "keep:OnDestroy"}));
    // The destructor also clears the current world, so no dangling pointer stays behind.
    EXPECT_EQ(World::Current(), nullptr);
}
