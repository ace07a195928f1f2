/*
 * Checks the scheduling of coroutine routines by `RoutineRunner`. `Start` runs a routine at once
 * up to its first wait. After that `RunPhase` and `RunEndOfFrame` continue it when its wait is
 * over, with `Time` advanced before them in each frame. The other tests cover nesting, stopping,
 * pausing, exceptions and order, mostly through a log that the routines write into.
 */
#include "engine/time/Routine.h"

#include "engine/core/ProcessState.h"
#include "engine/time/Time.h"
#include "support/Frame.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using testsupport::kFrame;

namespace {
// Counts live instances so tests can see a stopped routine's locals destroyed.
struct LiveCounter {
    // The counter belongs to the test and must outlive the routine. A copied instance would only
    // run the decrement, so instances are used as plain locals.
    int* live;
    explicit LiveCounter(int* l) : live(l) { ++*live; }
    ~LiveCounter() { --*live; }
};

class RoutineTest : public ::testing::Test {
protected:
    // The clock is static and one test sets its scale to 0, so the state is reset on both sides of
    // a test.
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }

    // The part of a World frame that concerns routines: clock, [work], routine phase, [work], end of frame.
    void Frame() {
        Time::AdvanceFrame(kFrame);
        // Runs before the end-of-frame pass, so an `EndOfFrame` awaited in this phase is still met
        // in the same frame.
        runner.RunPhase();
        runner.RunEndOfFrame();
    }

    Routine Steps(std::vector<std::string>& log) {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("after next frame");
        co_await WaitSeconds(0.1f);
        log.push_back("after 0.1 s");
        co_await EndOfFrame();
        log.push_back("end of frame");
    }

    RoutineRunner runner;
    // Only the address matters: it tells the runner whose routine it is.
    int owner = 0;
    std::vector<std::string> log;
};

TEST_F(RoutineTest, StartRunsToTheFirstWaitThenWaitsFrameByFrame) {
    RoutineHandle h = runner.Start(&owner, Steps(log));
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    EXPECT_TRUE(runner.IsRunning(h));
    Frame();
    EXPECT_EQ(log.back(), "after next frame");
    int frames = 0;
    // The limit of 20 keeps a wait that does not end from hanging the test.
    while (log.size() < 3 && frames < 20) {
        Frame();
        ++frames;
    }
    // The 0.1 s count from the frame that awaited them, and six more frames of `kFrame` cover
    // them.
    EXPECT_EQ(frames, 6);
    // The end-of-frame step ran in the same frame and finished the routine.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "after next frame", "after 0.1 s", "end of frame"}));
    EXPECT_FALSE(runner.IsRunning(h));
    EXPECT_EQ(runner.count(), 0u);
}

TEST_F(RoutineTest, WaitsAreNeverSatisfiedInThePhaseThatAwaitedThem) {
    auto chain = [](std::vector<std::string>& out) -> Routine {
        co_await WaitSeconds(0);
        out.push_back("seconds(0)");
        co_await WaitSeconds(0); // awaited inside the routine phase: the next frame's phase
        out.push_back("seconds(0) again");
        co_await WaitUntil([] { return true; });
        out.push_back("until");
        co_await EndOfFrame();
        out.push_back("eof");
        co_await EndOfFrame(); // awaited during the end-of-frame phase: the next frame's
        out.push_back("eof again");
    };
    Time::AdvanceFrame(kFrame);
    runner.Start(&owner, chain(log)); // as if started in Update
    // The first wait was awaited before this phase, so zero seconds are already over here. The
    // second one is awaited inside the phase and must wait for the next, or a loop of zero waits
    // could spin without end.
    runner.RunPhase();
    EXPECT_EQ(log, std::vector<std::string>{"seconds(0)"});
    runner.RunEndOfFrame();
    EXPECT_EQ(log.size(), 1u);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"seconds(0)", "seconds(0) again"}));
    // "until" comes from the routine phase. The `EndOfFrame` awaited right after it is met by the
    // end-of-frame pass of the same call, so two entries appear.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"seconds(0)", "seconds(0) again", "until", "eof"}));
    Frame();
    EXPECT_EQ(log.back(), "eof again");
}

TEST_F(RoutineTest, WaitUntilChecksOncePerPhase) {
    int checks = 0;
    bool flag = false;
    // The captures live in the lambda object, not in the coroutine frame, so `r` has to stay in
    // scope for as long as the routine may be continued.
    auto r = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++checks;
            return flag;
        });
        log.push_back("done");
    };
    runner.Start(&owner, r());
    Frame();
    Frame();
    // Two frames give two checks, so `Start` itself does not evaluate the condition.
    EXPECT_EQ(checks, 2);
    flag = true;
    Frame();
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(RoutineTest, NestedRoutineRunsToCompletionBeforeTheCallerContinues) {
    auto child = [](std::vector<std::string>& out) -> Routine {
        out.push_back("child start");
        co_await NextFrame();
        out.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        log.push_back("parent start");
        // The child starts inside the same `Start` call, and when it ends the parent goes on in
        // that same phase, without losing a frame.
        co_await child(log);
        log.push_back("parent end");
    };
    RoutineHandle h = runner.Start(&owner, parent());
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    EXPECT_FALSE(runner.IsRunning(h));
}

TEST_F(RoutineTest, StopDestroysTheFrameIncludingNestedLocals) {
    int live = 0;
    auto child = [](int* l) -> Routine {
        LiveCounter c(l);
        co_await WaitSeconds(100);
    };
    auto parent = [&]() -> Routine {
        LiveCounter c(&live);
        co_await child(&live);
        log.push_back("never");
    };
    RoutineHandle h = runner.Start(&owner, parent());
    // Both frames are alive: the parent is suspended on the child, and the child on its wait.
    EXPECT_EQ(live, 2);
    // Destroys the suspended frames right away, running the destructors of their locals. Nothing
    // has to wait for the 100 seconds.
    runner.Stop(h);
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(runner.IsRunning(h));
    Frame();
    EXPECT_TRUE(log.empty());
    runner.Stop(h); // a stale handle is harmless
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    RoutineHandle self;
    auto r = [&]() -> Routine {
        // A running coroutine cannot be destroyed under its own feet, so the stop takes effect
        // when the step reaches its next wait.
        runner.Stop(self);
        log.push_back("still running this step");
        co_await NextFrame();
        log.push_back("never");
    };
    // The body runs inside `Start`, before the handle is returned, so the value is set in advance.
    // The assertion after `Start` confirms it.
    self = RoutineHandle{1}; // the first handle a fresh runner gives
    RoutineHandle h = runner.Start(&owner, r());
    ASSERT_EQ(h, self);
    EXPECT_EQ(log, std::vector<std::string>{"still running this step"});
    EXPECT_FALSE(runner.IsRunning(h));
    Frame();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutineTest, StopAllStopsOnlyThatOwnersRoutines) {
    int other = 0;
    auto forever = []() -> Routine {
        for (;;)
            co_await NextFrame();
    };
    runner.Start(&owner, forever());
    runner.Start(&owner, forever());
    RoutineHandle kept = runner.Start(&other, forever());
    // Two routines share the address of `owner`. The third belongs to `other` and must survive the
    // stop.
    EXPECT_EQ(runner.CountOwnedBy(&owner), 2u);
    runner.StopAll(&owner);
    EXPECT_EQ(runner.CountOwnedBy(&owner), 0u);
    EXPECT_TRUE(runner.IsRunning(kept));
}

TEST_F(RoutineTest, PausedRoutineHoldsAndResumeTreatsThePendingWaitAsOver) {
    auto r = [&]() -> Routine {
        co_await WaitUntil([] { return false; }); // would never finish on its own
        log.push_back("past the wait");
        co_await EndOfFrame();
        log.push_back("end of frame");
    };
    RoutineHandle h = runner.Start(&owner, r());
    runner.Pause(h);
    EXPECT_TRUE(runner.IsPaused(h));
    Frame();
    EXPECT_TRUE(log.empty());
    // The frame is played by hand, because `Resume` has to fall between the routine phase and the
    // end-of-frame pass, which `Frame` runs back to back.
    Time::AdvanceFrame(kFrame);
    runner.RunPhase();
    runner.Resume(h); // continues inside the call
    EXPECT_EQ(log, std::vector<std::string>{"past the wait"});
    runner.RunEndOfFrame(); // the end of the frame in which Resume was called
    EXPECT_EQ(log, (std::vector<std::string>{"past the wait", "end of frame"}));
}

TEST_F(RoutineTest, PausedWaitDoesNotCompleteWhileHeld) {
    auto r = [&]() -> Routine {
        co_await NextFrame();
        log.push_back("resumed");
    };
    RoutineHandle h = runner.Start(&owner, r());
    runner.Pause(h);
    // `NextFrame` would be over after the first of these frames, but a held routine stays where it
    // is and still counts as running.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(runner.IsRunning(h));
    runner.Resume(h);
    EXPECT_EQ(log, std::vector<std::string>{"resumed"});
}

TEST_F(RoutineTest, ResumeWhileRunningOrNotPausedHasNoEffect) {
    RoutineHandle h;
    int steps = 0;
    auto r = [&]() -> Routine {
        for (;;) {
            ++steps;
            runner.Resume(h); // running right now: must not re-enter
            co_await NextFrame();
        }
    };
    // `h` is assigned only when `Start` returns, so the first step calls `Resume` with an empty
    // handle. In the second step the routine names itself.
    h = runner.Start(&owner, r());
    EXPECT_EQ(steps, 1);
    runner.Resume(h); // not paused
    EXPECT_EQ(steps, 1);
    runner.Pause(h);
    // Continues the loop inside this call. Its own `Resume` then meets a routine that is already
    // running, and the count stops at 2.
    runner.Resume(h);
    EXPECT_EQ(steps, 2); // the NextFrame wait counted as over
    EXPECT_FALSE(runner.IsPaused(h));
    Frame();
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, PauseFromInsideHoldsAtTheNextWait) {
    RoutineHandle h;
    auto r = [&]() -> Routine {
        // The routine is in the middle of a step, so the pause lets it reach `NextFrame` and holds
        // it there.
        runner.Pause(h);
        co_await NextFrame();
        log.push_back("resumed");
    };
    // Set before `Start` for the same reason as in the self-stop test: the body needs the handle
    // while `Start` is still running.
    h = RoutineHandle{1};
    runner.Start(&owner, r());
    Frame();
    Frame();
    EXPECT_TRUE(log.empty());
    runner.Resume(h);
    EXPECT_EQ(log, std::vector<std::string>{"resumed"});
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    // With scale 0 game time stands still, so the `WaitSeconds` routine cannot finish. The five
    // frames still add up to 0.05 s of unscaled time.
    Time::SetTimeScale(0);
    auto r = [&]() -> Routine {
        co_await WaitSecondsRealtime(0.05f);
        log.push_back("real");
    };
    auto g = [&]() -> Routine {
        co_await WaitSeconds(0.05f);
        log.push_back("game");
    };
    runner.Start(&owner, r());
    runner.Start(&owner, g());
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(log, std::vector<std::string>{"real"});
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    int live = 0;
    auto bad = [&]() -> Routine {
        LiveCounter c(&live);
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    auto good = [&]() -> Routine {
        co_await NextFrame();
        co_await NextFrame();
        log.push_back("good");
    };
    RoutineHandle b = runner.Start(&owner, bad());
    runner.Start(&owner, good());
    Frame();
    // The exception does not leave `Frame`. The failed routine is removed and its locals are
    // destroyed, while the other one still gets its second frame.
    EXPECT_FALSE(runner.IsRunning(b));
    EXPECT_EQ(live, 0);
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"good"});
}

TEST_F(RoutineTest, EmptyAndFinishedRoutinesGiveNoRunningHandle) {
    // An empty `Routine` has nothing to run, so no valid handle is given out.
    EXPECT_FALSE(runner.Start(&owner, Routine{}).valid());
    auto instant = [&]() -> Routine {
        log.push_back("ran");
        co_return;
    };
    RoutineHandle h = runner.Start(&owner, instant());
    EXPECT_EQ(log, std::vector<std::string>{"ran"});
    // The routine finished inside `Start`, so nothing is left in the runner to count or stop.
    EXPECT_FALSE(runner.IsRunning(h));
    EXPECT_EQ(runner.count(), 0u);
}

TEST_F(RoutineTest, RoutinesStartedInsideAStepRunInLaterPhasesInStartOrder) {
    // `name` is taken by value so that the coroutine frame owns it. A reference to the temporary
    // string would dangle after the first wait.
    auto inner = [&](std::string name) -> Routine {
        co_await NextFrame();
        log.push_back(name);
    };
    auto outer = [&]() -> Routine {
        runner.Start(&owner, inner("b"));
        runner.Start(&owner, inner("c"));
        co_return;
    };
    runner.Start(&owner, inner("a"));
    // `outer` starts "b" and "c" in the middle of its own step and then ends. Both wait behind
    // "a", and the next frame continues the three in the order they were started.
    runner.Start(&owner, outer());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

} // namespace
