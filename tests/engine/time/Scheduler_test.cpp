/*
 * Checks when a Scheduler runs delayed calls, in what order, and how they are cancelled. A test
 * registers callbacks under an owner pointer and a name, then hands RunDue the current game time;
 * the callbacks append to a list or store a frame number, and the assertions read that. Game time
 * is shared static state, so the fixture resets it before and after each test. Zero-delay tests
 * call RunDue directly, while tests with real delays advance the clock first.
 */
#include "engine/time/Scheduler.h"

#include "engine/core/ProcessState.h"
#include "engine/time/Time.h"
#include "support/Frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testsupport::kFrame;

namespace {
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    // One frame as the World runs it: the clock advances, then the due check.
    void Frame() {
        // The clock has to move first: RunDue judges by the time it is handed, so the reverse
        // order would fire calls a frame late.
        Time::AdvanceFrame(kFrame);
        s.RunDue(Time::time());
    }
    Scheduler s;
    std::vector<std::string> fired;
    // Used just for their addresses, which tell one caller from another; the values are not read.
    int ownerA = 0, ownerB = 0;
};

TEST_F(SchedulerTest, ZeroDelayNeverFiresInsideTheSchedulingCall) {
    s.Invoke(&ownerA, "x", 0, [&] { fired.push_back("x"); });
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(s.IsInvoking(&ownerA, "x"));
    s.RunDue(Time::time());
    EXPECT_EQ(fired, std::vector<std::string>{"x"});
    EXPECT_FALSE(s.IsInvoking(&ownerA, "x"));
}

TEST_F(SchedulerTest, CallsScheduledWhileFiringWaitForTheNextCheck) {
    s.Invoke(&ownerA, "first", 0, [&] {
        fired.push_back("first");
        s.Invoke(&ownerA, "again", 0, [&] { fired.push_back("again"); });
    });
    s.RunDue(Time::time());
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
    s.RunDue(Time::time());
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "again"}));
}

TEST_F(SchedulerTest, FiresInDueOrderThenSchedulingOrder) {
    s.Invoke(&ownerA, "late", 0.05f, [&] { fired.push_back("late"); });
    s.Invoke(&ownerB, "early1", 0.01f, [&] { fired.push_back("early1"); });
    s.Invoke(&ownerA, "early2", 0.01f, [&] { fired.push_back("early2"); });
    // Four frames of about 1/60 s reach roughly 0.067 s, past the longest delay of 0.05 s.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"early1", "early2", "late"}));
}

TEST_F(SchedulerTest, RoundDelaysFireOnTheExpectedFrame) {
    // Frame deltas summed in floating point must not push a 0.1 s or 1 s delay one frame late.
    struct Case {
        float delay;
        int frame;
    };
    for (Case c : {Case{0.1f, 6}, Case{1.0f, 60}, Case{0.5f, 30}, Case{0.016f, 1}}) {
        // Frame numbers are compared absolutely, so the count must start from zero for each delay.
        Time::Reset();
        Scheduler local;
        int firedAt = -1;
        local.Invoke(&ownerA, "t", c.delay, [&] { firedAt = static_cast<int>(Time::frameCount()); });
        // The cap of 70 frames ends the loop if the call does not fire; firedAt then stays -1 and
        // the check fails.
        for (int f = 0; f < 70 && firedAt < 0; ++f) {
            Time::AdvanceFrame(kFrame);
            local.RunDue(Time::time());
        }
        EXPECT_EQ(firedAt, c.frame) << "delay " << c.delay;
    }
}

TEST_F(SchedulerTest, CancelByOwnerAndByName) {
    s.Invoke(&ownerA, "a1", 0, [&] { fired.push_back("a1"); });
    s.Invoke(&ownerA, "a2", 0, [&] { fired.push_back("a2"); });
    s.Invoke(&ownerA, "a2", 0, [&] { fired.push_back("a2 again"); });
    s.Invoke(&ownerB, "a2", 0, [&] { fired.push_back("b"); });
    // Drops both entries ownerA holds under this name, but not ownerB's entry of the same name.
    s.CancelInvoke(&ownerA, "a2");
    EXPECT_FALSE(s.IsInvoking(&ownerA, "a2"));
    EXPECT_TRUE(s.IsInvoking(&ownerB, "a2"));
    s.RunDue(Time::time());
    EXPECT_EQ(fired, (std::vector<std::string>{"a1", "b"}));

    s.Invoke(&ownerA, "x", 0, [&] { fired.push_back("x"); });
    s.Invoke(&ownerA, "y", 0, [&] { fired.push_back("y"); });
    s.CancelInvoke(&ownerA);
    EXPECT_FALSE(s.IsInvoking(&ownerA));
    s.RunDue(Time::time());
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(SchedulerTest, ACallCancelledByAnEarlierDueCallDoesNotFire) {
    s.Invoke(&ownerA, "canceller", 0, [&] {
        fired.push_back("canceller");
        s.CancelInvoke(&ownerB);
    });
    // Due at the same time as the canceller but scheduled after it, so it is still pending when
    // the cancel runs.
    s.Invoke(&ownerB, "victim", 0, [&] { fired.push_back("victim"); });
    s.RunDue(Time::time());
    EXPECT_EQ(fired, std::vector<std::string>{"canceller"});
    EXPECT_EQ(s.pendingCount(), 0u);
}

TEST_F(SchedulerTest, DelaysCountScaledGameTime) {
    Time::SetTimeScale(0.5f);
    s.Invoke(&ownerA, "t", 0.1f, [&] { fired.push_back("t"); });
    // At half scale 0.1 s of game time takes 12 frames: 11 give about 0.092 s, the twelfth reaches
    // 0.1 s.
    for (int i = 0; i < 11; ++i)
        Frame();
    EXPECT_TRUE(fired.empty());
    Frame();
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SchedulerTest, NegativeDelayCountsAsZeroAndEmptyFunctionsAreIgnored) {
    s.Invoke(&ownerA, "neg", -3, [&] { fired.push_back("neg"); });
    s.Invoke(&ownerA, "empty", 0, nullptr);
    EXPECT_FALSE(s.IsInvoking(&ownerA, "empty"));
    s.RunDue(Time::time());
    EXPECT_EQ(fired, std::vector<std::string>{"neg"});
}

} // namespace
