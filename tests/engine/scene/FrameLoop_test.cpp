/*
 * Drives whole frames through World::Step and checks which work runs in which phase, from
 * main-thread actions and component hooks to delayed calls, routines, systems, destruction, scene
 * switches and rendering. Small components and lambdas append words to a log or raise counters, so
 * the expected log reads as the order of the frame. Time and Input are static and shared between
 * tests; constructing a World resets the clock, the time scale and the keys, which is why settings
 * such as the time scale come after it.
 */
#include "engine/input/Input.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTestProbe.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using namespace scenetest;

namespace {
// Records the phase in which each of its activities ran.
struct PhaseRecorder : ComponentT<PhaseRecorder> {
    // Null until the test sets it after loading the scene, so no hook that runs during loading may
    // write through it.
    Log* log = nullptr;
    bool scheduled = false;
    void Start() override { log->push_back("start"); }
    void Update() override {
        log->push_back("update");
        // All requests are made once, in the first Update, so a single frame shows each of them
        // moving to its own later phase.
        if (scheduled)
            return;
        scheduled = true;
        // A delay of zero does not run inline: the call waits for its phase, after LateUpdate of
        // the same frame.
        Invoke("call", 0, [this] { log->push_back("invoke"); });
        // The body runs at once up to its first co_await. The zero wait still suspends it, so it
        // resumes after the delayed calls.
        StartRoutine(Waits());
        Destroy(node()->world().CreateNode("doomed"));
        // Only requests the switch. This component belongs to the outgoing scene and must live
        // through its own Update; it is unloaded after the destroy phase.
        SceneManager::LoadScene("Next");
    }
    void LateUpdate() override { log->push_back("late"); }
    Routine Waits() {
        co_await WaitSeconds(0);
        log->push_back("routine");
        co_await EndOfFrame();
        log->push_back("end of frame");
    }
};

// The frame loop skips components whose type keeps the empty hooks; an override counts wherever it
// was declared: in a base, or out of the caller's sight.
struct CountingBase : ComponentT<CountingBase> {
    int* updates = nullptr;
    void Update() override { ++*updates; }
};
// Declares no hook itself, so a test for overrides that looked only at members declared in the
// type would skip its updates.
struct InheritsUpdate : ComponentT<InheritsUpdate, CountingBase> {};
class HidesLateUpdate : public ComponentT<HidesLateUpdate> {
public:
    int* lates = nullptr;

private:
    // Private access does not stop a virtual call made through the base, but it does stop outside
    // code from naming this member to detect the override.
    void LateUpdate() override { ++*lates; }
};
} // namespace

TEST(FrameLoop, UpdatesReachOverridesDeclaredInABaseOrPrivately) {
    World world;
    int updates = 0, lates = 0;
    Node* n = world.CreateNode("n");
    n->AddComponent<InheritsUpdate>().updates = &updates;
    n->AddComponent<HidesLateUpdate>().lates = &lates;
    Node* copy = Prefabs::Instantiate(*n);
    ASSERT_NE(copy, nullptr);
    copy->GetComponent<InheritsUpdate>()->updates = &updates;
    for (int i = 0; i < 3; ++i)
        world.Step(kFrame);
    EXPECT_EQ(updates, 6); // original and copy, three frames
    // The pointer lates was never set on the copy, so a count of 6 also shows that Instantiate
    // carried the field's value over.
    EXPECT_EQ(lates, 6);
}

TEST(FrameLoop, PhasesRunInTheDocumentedOrder) {
    Log log; // outlives the world: its destructor still logs hooks
    World world;
    // The pointer query proves the order: the scripted tap must already be part of this frame's
    // input when the actions run.
    world.SetMainThreadActions(
        [&] { log.push_back(Input::GetPointerDown() ? "actions after input" : "actions"); });
    world.AddSystem("tweens", [&](float) { log.push_back("system"); });
    world.AddDestroyListener([&](const void*) { log.push_back("destroy"); });
    world.scenes().Register("Next", [&](World&) { log.push_back("scene"); });
    world.SetRenderHook([&] { log.push_back("render"); });
    PhaseRecorder* rec = nullptr;
    world.scenes().Register("First",
                            [&](World& w) { rec = &w.CreateNode("rec")->AddComponent<PhaseRecorder>(); });
    // LoadNow runs the builder before it returns, so rec is set and can be used on the next line.
    ASSERT_TRUE(world.scenes().LoadNow("First"));
    rec->log = &log;
    Input::ScriptTap({1, 1});
    world.Step(kFrame);
    EXPECT_EQ(log, (Log{"actions after input", "start", "update", "late", "invoke", "routine", "system",
                        "end of frame", "destroy", "destroy", "destroy", "scene"}));
    // (three destroy keys: the doomed node, then the recorder's node and component unloaded by the scene;
    // no render: the frame that switches scenes draws nothing)
}

// The frame that switches scenes draws nothing (the screen keeps the last picture); the next draws the
// new scene after its objects have started and updated once.
TEST(FrameLoop, AFrameThatSwitchesScenesDrawsNothingAndTheNextDrawsTheStartedScene) {
    Log log;
    World world;
    world.SetRenderHook([&] { log.push_back("render"); });
    world.scenes().Register("First", [](World&) {});
    struct Started : ComponentT<Started> {
        Log* log = nullptr;
        void Start() override { log->push_back("start"); }
        void Update() override { log->push_back("update"); }
    };
    world.scenes().Register("Next", [&](World& w) { w.CreateNode("started")->AddComponent<Started>().log = &log; });
    ASSERT_TRUE(world.scenes().LoadNow("First"));
    world.Step(kFrame);
    EXPECT_TRUE(world.rendered());
    EXPECT_EQ(log, (Log{"render"}));
    log.clear();
    // Called between frames, the load still waits for the next Step, so that Step is the one that
    // switches and skips drawing.
    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    world.Step(kFrame);
    EXPECT_FALSE(world.rendered());
    EXPECT_EQ(std::count(log.begin(), log.end(), "render"), 0) << "the switching frame drew the new scene";
    log.clear();
    world.Step(kFrame);
    EXPECT_TRUE(world.rendered());
    // Start appears here for the first time: objects built by the switch get neither Start nor
    // Update until the following frame.
    EXPECT_EQ(log, (Log{"start", "update", "render"}));
}

TEST(FrameLoop, ATimeScaleStretchesDelayedCallsAndRoutines) {
    World world;
    // Half speed doubles the frames: six steps reach 0.1 s of game time at scale 1, so both waits
    // end in frame 12. Set after the World is built, because its constructor puts the scale back
    // to 1.
    Time::SetTimeScale(0.5f);
    struct Timed : ComponentT<Timed> {
        int invokeFrame = 0, routineFrame = 0;
        Routine Wait() {
            co_await WaitSeconds(0.1f);
            routineFrame = static_cast<int>(Time::frameCount());
        }
    };
    Timed& t = world.CreateNode("t")->AddComponent<Timed>();
    t.Invoke("x", 0.1f, [&] { t.invokeFrame = static_cast<int>(Time::frameCount()); });
    t.StartRoutine(t.Wait());
    for (int i = 0; i < 15; ++i)
        world.Step(kFrame);
    EXPECT_EQ(t.invokeFrame, 12);
    EXPECT_EQ(t.routineFrame, 12);
}

TEST(FrameLoop, DelayedCallsFireWhileTheOwnerIsInactiveAndCancelByName) {
    World world;
    Node* n = world.CreateNode("n");
    Probe& p = n->AddComponent<Probe>();
    std::vector<std::string> fired;
    p.Invoke("a", 0, [&] { fired.push_back("a"); });
    p.Invoke("b", 0, [&] { fired.push_back("b"); });
    // Even a zero delay leaves the call queued until a Step, so there is still time to cancel it.
    p.CancelInvoke("b");
    EXPECT_TRUE(p.IsInvoking("a"));
    EXPECT_FALSE(p.IsInvoking("b"));
    // Unlike routines, which stop when their node is switched off, the pending call stays queued
    // and fires.
    n->SetActive(false);
    world.Step(kFrame);
    EXPECT_EQ(fired, std::vector<std::string>{"a"});
    p.Invoke("c", 1, [&] { fired.push_back("c"); });
    // Without a name it drops every pending call of this component; the one-second step would
    // otherwise reach the delay of c.
    p.CancelInvoke();
    world.Step(1);
    EXPECT_EQ(fired.size(), 1u);
}

TEST(FrameLoop, AFrameWithZeroDeltaIsAllowed) {
    World world;
    struct Counter : ComponentT<Counter> {
        int updates = 0;
        // Starts at -1 so that a final 0 can only have been read from the clock inside Update.
        float lastDt = -1;
        void Update() override {
            ++updates;
            lastDt = Time::deltaTime();
        }
    };
    Counter& c = world.CreateNode("c")->AddComponent<Counter>();
    world.Step(0);
    EXPECT_EQ(c.updates, 1);
    EXPECT_EQ(c.lastDt, 0.0f);
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST(FrameLoop, SystemsAreReplacedByNameAndRemovable) {
    World world;
    std::vector<std::string> ran;
    world.AddSystem("a", [&](float) { ran.push_back("a1"); });
    world.AddSystem("b", [&](float dt) { ran.push_back(dt > 0 ? "b" : "b0"); });
    // Takes over the slot of the first a instead of joining the end, which is why a2 is logged
    // before b.
    world.AddSystem("a", [&](float) { ran.push_back("a2"); });
    world.Step(kFrame);
    world.RemoveSystem("a");
    world.Step(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"a2", "b", "b"}));
}

TEST(FrameLoop, StepInsideAFrameIsRefused) {
    World world;
    int inner = 0;
    world.AddSystem("reentrant", [&](float) {
        // The inner call must return at once without running systems, or this lambda would call
        // itself without end. The frame count of 1 shows that the clock did not move either.
        world.Step(kFrame);
        ++inner;
    });
    world.Step(kFrame);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FALSE(world.inStep());
}

TEST(FrameLoop, NewWorldStartsFromAFreshClockAndInput) {
    {
        World first;
        Time::SetTimeScale(2);
        first.Step(kFrame);
        // Pressed after the last step of this world, so no frame has consumed it; if it were kept,
        // the first step of the second world would report it.
        Input::OnKey(Key::A, true);
    }
    World second;
    EXPECT_EQ(World::Current(), &second);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    second.Step(kFrame);
    EXPECT_FALSE(Input::GetKey(Key::A));
}

// The command-queue shape: one step per frame, waits for completion, then the end of the frame;
// Pause/Resume from outside with the pending wait counted as over.
TEST(FrameLoop, PausedQueueRunnerContinuesAtTheEndOfTheFrameOfResume) {
    struct Queue : ComponentT<Queue> {
        std::vector<std::function<void(Queue&)>> steps;
        bool complete = false;
        std::vector<int64_t> started;
        Routine Run() {
            for (size_t i = 0; i < steps.size(); ++i) {
                // Must be cleared before the step runs. A step may set it inside its own action,
                // and clearing it afterwards would lose that and leave the wait below hanging.
                complete = false;
                started.push_back(Time::frameCount());
                steps[i](*this);
                co_await WaitUntil([this] { return complete; });
                // Limits the queue to one step per frame: the next turn of the loop begins only
                // when the frame ends.
                co_await EndOfFrame();
            }
            co_await NextFrame();
        }
    };
    World world;
    Queue& q = world.CreateNode("[CoroutineQueue]")->AddComponent<Queue>();
    q.steps.push_back([](Queue& self) { self.complete = true; }); // completes inside its own action
    q.steps.push_back([](Queue&) {});                             // completed from outside later
    q.steps.push_back([](Queue& self) { self.complete = true; });
    RoutineHandle h = q.StartRoutine(q.Run());
    // StartRoutine ran the body up to its first wait, so the first step is recorded at frame 0,
    // before any Step.
    EXPECT_EQ(q.started, (std::vector<int64_t>{0}));
    world.Step(kFrame); // frame 1: first completes, second starts at its end
    EXPECT_EQ(q.started, (std::vector<int64_t>{0, 1}));
    q.PauseRoutine(h);
    // The awaited condition becomes true during the pause, yet frames 2 and 3 pass without
    // starting the third step.
    q.complete = true;
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(q.started.size(), 2u); // held
    // Systems run after the routines' regular turn, so the resumed routine has to get past its
    // WaitUntil right away to catch the end-of-frame phase of frame 4 and not slip to frame 5.
    world.AddSystem("resume", [&](float) { q.ResumeRoutine(h); });
    world.Step(kFrame); // frame 4: resumed from a system; the third starts at the end of frame 4
    world.RemoveSystem("resume");
    EXPECT_EQ(q.started, (std::vector<int64_t>{0, 1, 4}));
}
