/*
 * Checks how FrameScheduler turns delays in seconds into whole frames and picks the order of due
 * calls. The cases queue lambdas with Invoke under an owner address and a name, then move time by
 * hand with Step, sixty steps to a second, so no result depends on real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/time/GameTimers.h"

TEST(FrameScheduler, DelaysCountWholeFramesAndAZeroDelayWaitsForTheNextPhase) {
    FrameScheduler clock;
    std::vector<std::string> log;
    int owner = 0;
    clock.Invoke(&owner, "a", 0.15f, [&] { log.push_back("a@" + std::to_string(clock.FrameCount())); });
    clock.Invoke(&owner, "b", 0.0f, [&] {
        log.push_back("b@" + std::to_string(clock.FrameCount()));
        // Queued while frame 1 is running its calls, so even with no delay it waits for frame 2.
        clock.Invoke(&owner, "c", 0.0f, [&] { log.push_back("c@" + std::to_string(clock.FrameCount())); });
    });
    for (int i = 0; i < 12; ++i)
        clock.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b@1", "c@2", "a@9"}));
}

TEST(FrameScheduler, SameFrameCallsRunByDueTimeThenByOrder) {
    FrameScheduler clock;
    std::vector<int> order;
    int owner = 0;
    // 0.03 s is 1.8 frames and 0.02 s is 1.2, so all three calls round up to frame 2. There the
    // earlier due time wins, and the two equal ones keep their Invoke order.
    clock.Invoke(&owner, "x", 0.03f, [&] { order.push_back(3); });
    clock.Invoke(&owner, "x", 0.02f, [&] { order.push_back(2); });
    clock.Invoke(&owner, "x", 0.02f, [&] { order.push_back(22); });
    clock.Step();
    clock.Step();
    EXPECT_EQ(order, (std::vector<int>{2, 22, 3}));
}

TEST(FrameScheduler, CancelByOwnerOrByName) {
    FrameScheduler clock;
    int a = 0, b = 0, ran = 0;
    clock.Invoke(&a, "one", 0.1f, [&] { ran += 1; });
    clock.Invoke(&a, "two", 0.1f, [&] { ran += 10; });
    clock.Invoke(&b, "one", 0.1f, [&] { ran += 100; });
    EXPECT_TRUE(clock.IsInvoking(&a, "two"));
    clock.CancelInvoke(&a, "two");
    EXPECT_FALSE(clock.IsInvoking(&a, "two"));
    clock.CancelInvoke(&b);
    for (int i = 0; i < 10; ++i)
        clock.Step();
    // Each call adds its own decimal digit, so the sum tells which ones ran: 1 means only "one" of
    // owner a was left.
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(clock.HasPending());
}

TEST(FrameScheduler, SkippingAheadLandsOnTheDueFrame) {
    FrameScheduler clock;
    int owner = 0;
    int64_t ranAt = -1;
    clock.Invoke(&owner, "late", 1.25f, [&] { ranAt = clock.FrameCount(); });
    const int64_t due = clock.NextDueFrame();
    EXPECT_EQ(due, 75);
    // 1.25 s is 75 frames. The skip stops one frame short, so the single Step that follows is the
    // one that runs the call.
    clock.SkipToBefore(due);
    clock.Step();
    EXPECT_EQ(ranAt, 75);
}
