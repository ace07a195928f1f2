/*
 * Checks the worker that runs scheduled tasks on a thread of its own, by due time and, for equal
 * times, in scheduling order. In manual mode the clock moves only through Advance, and WaitIdle
 * then blocks until the due tasks have run. Tasks write to a Recorder guarded by a mutex, which
 * the test reads afterwards. Tags allow pending tasks to be cancelled as a group.
 */
#include "platform/sdk/SdkWorker.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace engine::standin;
using namespace std::chrono_literals;

namespace {
struct Recorder {
    std::mutex mutex;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    void Add(std::string what) {
        std::lock_guard lock(mutex);
        order.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Order() {
        std::lock_guard lock(mutex);
        return order;
    }
};
} // namespace

TEST(SdkWorkerTest, ManualTimeRunsTasksInDueOrderOnItsOwnThread) {
    SdkWorker worker(TimeMode::Manual);
    Recorder rec;
    worker.Schedule(200, "t", [&] { rec.Add("b200"); });
    worker.Schedule(100, "t", [&] { rec.Add("a100"); });
    worker.Schedule(200, "t", [&] { rec.Add("c200"); }); // same due time: scheduling order
    worker.Schedule(0, "t", [&] { rec.Add("now"); });

    // Idle means that nothing is due any more. Tasks planned for later do not hold this up, so it
    // returns with three still pending.
    ASSERT_TRUE(worker.WaitIdle(10s));
    EXPECT_EQ(rec.Order(), (std::vector<std::string>{"now"}));
    worker.Advance(99);
    ASSERT_TRUE(worker.WaitIdle(10s));
    EXPECT_EQ(rec.Order().size(), 1u);
    worker.Advance(1);
    ASSERT_TRUE(worker.WaitIdle(10s));
    EXPECT_EQ(rec.Order(), (std::vector<std::string>{"now", "a100"}));
    worker.Advance(100);
    ASSERT_TRUE(worker.WaitIdle(10s));
    EXPECT_EQ(rec.Order(), (std::vector<std::string>{"now", "a100", "b200", "c200"}));
    EXPECT_EQ(worker.NowMs(), 200);
    // Read without the lock, which is fine only because the last WaitIdle has returned and no task
    // is left to add to the list.
    for (auto id : rec.threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST(SdkWorkerTest, CancelDropsOnlyTheTaggedTasks) {
    SdkWorker worker(TimeMode::Manual);
    Recorder rec;
    worker.Schedule(10, "video", [&] { rec.Add("video"); });
    worker.Schedule(10, "other", [&] { rec.Add("other"); });
    // Both tasks are due at the same time, so only the tag can tell them apart.
    worker.Cancel("video");
    worker.Advance(10);
    ASSERT_TRUE(worker.WaitIdle(10s));
    EXPECT_EQ(rec.Order(), (std::vector<std::string>{"other"}));
}

TEST(SdkWorkerTest, TaskMayScheduleFollowUpsAndAThrowingTaskDoesNotStopTheThread) {
    SdkWorker worker(TimeMode::Manual);
    Recorder rec;
    worker.Schedule(0, "t", [&] {
        rec.Add("first");
        // Scheduled from inside a running task, so the worker must not hold a lock that Schedule
        // needs while it runs one. WaitIdle has to cover this follow-up too, although it did not
        // exist when the wait may have begun.
        worker.Schedule(0, "t", [&] { rec.Add("follow-up"); });
        throw std::runtime_error("task failure");
    });
    ASSERT_TRUE(worker.WaitIdle(10s));
    EXPECT_EQ(rec.Order(), (std::vector<std::string>{"first", "follow-up"}));
}

TEST(SdkWorkerTest, RealTimeRunsADueTask) {
    SdkWorker worker(TimeMode::Real);
    std::mutex m;
    std::condition_variable cv;
    bool ran = false;
    worker.Schedule(1, "t", [&] {
        std::lock_guard lock(m);
        ran = true;
        cv.notify_all();
    });
    std::unique_lock lock(m);
    // The predicate covers a task that ran before this wait started, whose notification would
    // otherwise be missed. The ten seconds only limit a failing run.
    EXPECT_TRUE(cv.wait_for(lock, 10s, [&] { return ran; }));
}

TEST(SdkWorkerTest, StopDropsPendingTasks) {
    Recorder rec;
    {
        // The inner scope destroys the worker before the check, so no thread can still add to rec.
        // Advance and Schedule after Stop must be accepted and do nothing.
        SdkWorker worker(TimeMode::Manual);
        worker.Schedule(5, "t", [&] { rec.Add("late"); });
        worker.Stop();
        worker.Advance(10);
        worker.Schedule(0, "t", [&] { rec.Add("after stop"); });
    }
    EXPECT_TRUE(rec.Order().empty());
}
