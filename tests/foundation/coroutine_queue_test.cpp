/*
 * Steps a world frame by frame and checks when a queue of commands starts each of its actions.
 * DoCommand starts the first action at once, inside the call; a runner then waits for that command
 * to be completed and starts the next at the end of a frame. Actions made by the fixture record
 * their name, frame and phase, and keep the command so that a test can complete it later. The rest
 * covers what changes that flow: pausing, stopping, clearing, breaking, errors, scene changes and
 * queues that belong to one object. Frame numbers in the expectations count from the single frame
 * run in SetUp.
 */
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "foundation/queue/CoroutineQueue.h"
#include "support/Frame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using engine::FramePhase;
using engine::Time;
using QevUtils::CheckCommandPtr;
using QevUtils::CoroutineQueue;
using testsupport::kFrame;

namespace {

// Runs a function in the Update phase of chosen frames, to act as game code does.
struct Driver : engine::ComponentT<Driver> {
    // Empty until a test assigns it, so the component does nothing in frames before that.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate)
            onUpdate();
    }
};

// The defaulted comparison covers all three fields, so a test can compare a whole series in one go
// and see order, frame and phase together.
struct Started {
    std::string name;
    int64_t frame;
    FramePhase phase;
    bool operator==(const Started&) const = default;
};

class CoroutineQueueTest : public ::testing::Test {
protected:
    // The world is created before the shared queue is asked for. The Step leaves the clock at
    // frame 1, and the frame numbers in the tests depend on that: a DoCommand right after SetUp
    // starts its first action in frame 1, phase Idle.
    void SetUp() override {
        world = std::make_unique<engine::World>();
        queue = CoroutineQueue::Global();
        ASSERT_NE(queue, nullptr);
        Step(); // frame 1: start from a running clock
    }
    // Destroys the world, and with it the queue's object, while started and held still exist,
    // since recorded actions write to them through this.
    void TearDown() override { world.reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world->Step(kFrame);
    }
    // An action that records when it started and keeps the command so the test can complete it.
    std::function<void(const CheckCommandPtr&)> Record(std::string name, bool completeAtOnce = false) {
        // The command is stored before it may be completed, so held has it in both modes. Name and
        // flag are captured by value because the action runs long after Record has returned.
        return [this, name, completeAtOnce](const CheckCommandPtr& c) {
            started.push_back({name, Time::frameCount(), world->phase()});
            held[name] = c;
            if (completeAtOnce)
                c->Complete();
        };
    }
    // For tests that care about which commands started and in what order, but not about the frame.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& s : started)
            out.push_back(s.name);
        return out;
    }

    std::unique_ptr<engine::World> world;
    // Not owned by the fixture; it becomes invalid when TearDown resets the world.
    CoroutineQueue* queue = nullptr;
    std::vector<Started> started;
    // Keyed by the recorded name, so two commands with the same name in one test would leave only
    // the later one here.
    std::map<std::string, CheckCommandPtr> held;
};

// The runner starts even with nothing queued and needs one frame to end, so IsRunning is true
// straight after DoCommand.
TEST_F(CoroutineQueueTest, EmptyQueueRunsNothingAndTheRunnerEndsAfterOneFrame) {
    queue->DoCommand();
    EXPECT_TRUE(queue->IsRunning());
    Step();
    EXPECT_FALSE(queue->IsRunning());
}

// Even commands that complete inside their own action are spread out over frames. "a" runs within
// DoCommand, "b" at the end of frame 2 and "c" at the end of frame 3.
TEST_F(CoroutineQueueTest, CommandsCompletingInTheirOwnActionStartOnePerFrameAtTheEndOfTheFrame) {
    queue->Push(Record("a", true)).Push(Record("b", true)).Push(Record("c", true));
    queue->DoCommand(); // between frames, after frame 1
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].frame, 1);
    Step();
    Step();
    EXPECT_EQ(started, (std::vector<Started>{{"a", 1, FramePhase::Idle},
                                             {"b", 2, FramePhase::EndOfFrame},
                                             {"c", 3, FramePhase::EndOfFrame}}));
    Step(); // frame 4: c seen complete, end of frame, queue empty
    EXPECT_TRUE(queue->IsRunning());
    Step(); // frame 5: the one more frame
    EXPECT_FALSE(queue->IsRunning());
}

// "a" starts in the Update of frame 2 and is complete at once, yet the end of that same frame does
// not start "b"; it waits for the end of frame 3.
TEST_F(CoroutineQueueTest, AtMostOneCommandStartsPerFrameWhenStartedFromUpdate) {
    auto& driver = world->CreateNode("driver")->AddComponent<Driver>();
    driver.onUpdate = [&] {
        driver.onUpdate = nullptr;
        queue->Push(Record("a", true)).Push(Record("b", true)).DoCommand();
    };
    Step(3); // frames 2..4
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], (Started{"a", 2, FramePhase::Update}));
    EXPECT_EQ(started[1], (Started{"b", 3, FramePhase::EndOfFrame}));
}

TEST_F(CoroutineQueueTest, NextCommandWaitsForCompletion) {
    queue->Push(Record("a")).Push(Record("b")).DoCommand();
    Step(5);
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    held["a"]->Complete();
    Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    // SetUp ran frame 1 and Step(5) frames 2 to 6. The completion comes between frames, so "b"
    // starts in frame 7.
    EXPECT_EQ(started[1].frame, 7);
}

// An empty action must not block the queue waiting for a completion nobody can give. The timing
// matches an action that completes itself: the next command starts at the end of frame 2.
TEST_F(CoroutineQueueTest, CommandWithoutActionIsCompleteAtOnce) {
    queue->Push(QevUtils::CheckCommand::Action{}).Push(Record("b")).DoCommand();
    Step();
    EXPECT_EQ(started, (std::vector<Started>{{"b", 2, FramePhase::EndOfFrame}}));
}

TEST_F(CoroutineQueueTest, PushReturnsTheQueueAndAcceptsAList) {
    EXPECT_EQ(&queue->Push(Record("a")), queue);
    // The list form appends in the order given, so it can be mixed with single pushes. Nothing
    // starts until DoCommand, which is why the count is still 3.
    EXPECT_EQ(&queue->Push({Record("b"), Record("c")}), queue);
    EXPECT_EQ(queue->Count(), 3u);
    EXPECT_EQ(&queue->DoCommand(), queue);
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
}

// Break differs from Complete in that it also throws away what is still queued: "c" never starts,
// and the count is 0 rather than 1.
TEST_F(CoroutineQueueTest, BreakOnTheSecondOfThreeEndsTheSeries) {
    queue->Push(Record("a", true))
        .Push([this](const CheckCommandPtr& c) {
            started.push_back({"b", Time::frameCount(), world->phase()});
            c->Break();
        })
        .Push(Record("c", true))
        .DoCommand();
    Step(5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(queue->Count(), 0u);
    EXPECT_FALSE(queue->IsRunning());
}

// Stop ends the runner as well as emptying the queue, unlike Clear, which leaves the current
// command to finish.
TEST_F(CoroutineQueueTest, StopEmptiesTheQueueAndALaterCompleteDoesNothing) {
    queue->Push(Record("a")).Push(Record("b")).DoCommand();
    Step();
    queue->Stop();
    EXPECT_EQ(queue->Count(), 0u);
    EXPECT_FALSE(queue->IsRunning());
    // The test still holds the stopped command. Completing it now must neither revive the runner
    // nor start "c", which is pushed afterwards.
    held["a"]->Complete();
    queue->Push(Record("c"));
    Step(3);
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    EXPECT_EQ(queue->Count(), 1u); // stays queued until the next DoCommand
    queue->DoCommand();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
}

// Only waiting commands are dropped. The runner goes on waiting for "a", and once that is complete
// it finds the queue empty and ends.
TEST_F(CoroutineQueueTest, ClearLetsTheCurrentCommandFinishAndTheRunnerEndsAfterIt) {
    queue->Push(Record("a")).Push(Record("b")).DoCommand();
    Step();
    queue->Clear();
    EXPECT_TRUE(queue->IsRunning());
    held["a"]->Complete();
    Step(3);
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    EXPECT_FALSE(queue->IsRunning());
}

// Completion during a pause is remembered but not acted on. Frames 3 to 6 pass while paused;
// Resume in the Update of frame 7 lets "b" start at the end of that same frame.
TEST_F(CoroutineQueueTest, PauseCompleteResumeStartsTheNextAtTheEndOfTheResumeFrame) {
    queue->Push(Record("a")).Push(Record("b")).DoCommand();
    Step();
    queue->Pause();
    held["a"]->Complete();
    Step(4); // held although complete
    EXPECT_TRUE(queue->IsPaused());
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});

    auto& driver = world->CreateNode("driver")->AddComponent<Driver>();
    driver.onUpdate = [&] {
        driver.onUpdate = nullptr;
        queue->Resume();
    };
    Step(); // frame 7: Resume in Update
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], (Started{"b", 7, FramePhase::EndOfFrame}));
}

TEST_F(CoroutineQueueTest, ResumeCountsTheWaitForCompletionAsOver) {
    // The reward popup resumes the queue; the command frozen before it was completed is passed over.
    queue->Push(Record("popup")).Push(Record("win")).DoCommand();
    Step();
    queue->Pause();
    Step(2);
    queue->Resume();
    Step();
    // Resume does not mark the command complete; it only ends the runner's wait for it. Code that
    // pauses around an unfinished command must expect the next one to start.
    EXPECT_FALSE(held["popup"]->isComplete);
    EXPECT_EQ(Names(), (std::vector<std::string>{"popup", "win"}));
}

// Pause without a runner must leave nothing behind: the series started afterwards runs normally.
// The last part checks the same once a runner has ended.
TEST_F(CoroutineQueueTest, ResumeWhileRunningAndPauseResumeWithoutRunnerHaveNoEffect) {
    queue->Pause();
    queue->Resume();
    EXPECT_FALSE(queue->IsRunning());

    queue->Push(Record("a")).Push(Record("b")).DoCommand();
    queue->Resume(); // running, not paused: no second runner, no skipped wait
    Step(3);
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    held["a"]->Complete();
    Step();
    ASSERT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    held["b"]->Complete();
    Step(3);
    EXPECT_FALSE(queue->IsRunning());
    queue->Resume(); // after the runner ended
    queue->Pause();
    Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
}

// While "a" is unfinished the second DoCommand starts no further runner; "b" just waits its turn
// in the existing series.
TEST_F(CoroutineQueueTest, SecondDoCommandDoesNotRunCommandsSideBySide) {
    queue->Push(Record("a")).DoCommand();
    queue->Push(Record("b")).DoCommand();
    Step(3);
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    held["a"]->Complete();
    Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
}

// IsRunning is still true here, but the runner has no command left to wait for. DoCommand must
// recognise that state and start "b" at once, or the command would stay queued when the runner
// ends.
TEST_F(CoroutineQueueTest, DoCommandDuringTheRunnersLastFrameStartsTheNewSeries) {
    queue->Push(Record("a", true)).DoCommand();
    Step(); // a seen complete; end of frame; queue empty: last frame under way
    EXPECT_TRUE(queue->IsRunning());
    queue->Push(Record("b")).DoCommand();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
}

// The push happens while the queue is running this very action, so the queue has to accept changes
// to itself from inside a command. "late" then follows without another DoCommand.
TEST_F(CoroutineQueueTest, CommandsPushedWhileRunningJoinTheSeries) {
    queue->Push([this](const CheckCommandPtr& c) {
        started.push_back({"a", Time::frameCount(), world->phase()});
        queue->Push(Record("late", true));
        c->Complete();
    });
    queue->DoCommand();
    Step(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "late"}));
}

// The failing command has already left the queue when it throws, so the count is 1 and the next
// DoCommand goes on with "b" instead of repeating the failure. The exception is logged and does
// not escape to the test.
TEST_F(CoroutineQueueTest, AnErrorInAnActionEndsTheRunnerAndLeavesTheRestQueued) {
    testsupport::LogCapture log;
    queue->Push([](const CheckCommandPtr&) { throw std::runtime_error("dialog missing"); }).Push(Record("b"));
    queue->DoCommand();
    Step(2);
    EXPECT_FALSE(queue->IsRunning());
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(queue->Count(), 1u);
    EXPECT_TRUE(log.Contains("dialog missing"));
    queue->DoCommand();
    EXPECT_EQ(Names(), std::vector<std::string>{"b"});
}

// The two counts bracket the delay: half a second of game time is not over after 25 frames of
// kFrame, but is over by 35. The test does not pin the exact frame.
TEST_F(CoroutineQueueTest, DelayCompleteCountsGameTime) {
    queue->Push([](const CheckCommandPtr& c) { c->DelayComplete(0.5f); }).Push(Record("b"));
    queue->DoCommand();
    Step(25);
    EXPECT_TRUE(started.empty());
    Step(10);
    EXPECT_EQ(Names(), std::vector<std::string>{"b"});
}

TEST_F(CoroutineQueueTest, CommandRoutinesRunOnTheQueuesObject) {
    int ticks = 0;
    queue->Push([&](const CheckCommandPtr& c) {
        // The lambda captures nothing and takes what it needs as parameters. Parameters are kept
        // in the coroutine's own frame, while captures would belong to the temporary lambda, which
        // is gone before the routine resumes. ticks is passed by reference and outlives the Steps
        // below.
        c->StartRoutine([](int& t, CheckCommandPtr cmd) -> engine::Routine {
            for (; t < 3; ++t)
                co_await engine::NextFrame();
            cmd->Complete();
        }(ticks, c));
    });
    queue->Push(Record("b"));
    queue->DoCommand();
    EXPECT_EQ(held.size(), 0u);
    Step(5);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(Names(), std::vector<std::string>{"b"});
    EXPECT_EQ(held["b"]->windowQueue(), queue);
}

// The scene changes while "a" is unfinished. The queue's node has to survive that with its waiting
// command, and Global must return the same queue, not a new one for the new scene.
TEST_F(CoroutineQueueTest, TheSharedQueueLivesOnAPersistentObjectAndFinishesInTheNextScene) {
    EXPECT_EQ(queue->node()->name(), "[CoroutineQueue]");
    world->scenes().Register("Next", [](engine::World& w) { w.CreateNode("next root"); });
    queue->Push(Record("a")).Push(Record("b")).DoCommand();
    world->scenes().Load("Next");
    Step();
    EXPECT_EQ(world->scenes().activeName(), "Next");
    EXPECT_EQ(CoroutineQueue::Global(), queue);
    held["a"]->Complete();
    Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
}

// Get creates a queue on the component's node at the first call and returns that same one later.
// The two queues share no commands: running "own" leaves the shared count at 0.
TEST_F(CoroutineQueueTest, GetAddsOneQueuePerObjectApartFromTheSharedOne) {
    auto& driver = world->CreateNode("dialog")->AddComponent<Driver>();
    CoroutineQueue* own = CoroutineQueue::Get(driver);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(CoroutineQueue::Get(driver), own);
    EXPECT_NE(own, queue);
    own->Push(Record("own")).DoCommand();
    EXPECT_EQ(Names(), std::vector<std::string>{"own"});
    EXPECT_EQ(queue->Count(), 0u);
    // Destroying the per-object queue leaves the shared one in place.
    engine::Destroy(driver.node());
    Step();
    EXPECT_EQ(CoroutineQueue::Global(), queue);
}

} // namespace
