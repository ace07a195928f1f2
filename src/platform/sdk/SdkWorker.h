#pragma once
// The stand-in SDK's own thread: runs timed tasks in due order (equal due times in scheduling order).
// Time is either the real steady clock or a manual clock that moves only when a test advances it, so
// tests never sleep: they advance the clock and wait until every task due by then has run.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace engine::standin {

enum class TimeMode { Real, Manual };

class SdkWorker {
public:
    explicit SdkWorker(TimeMode mode);
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    // Runs `task` on the worker thread `delayMs` from now. `tag` groups tasks for Cancel.
    void Schedule(int64_t delayMs, std::string tag, std::function<void()> task);
    void Cancel(std::string_view tag);
    int64_t NowMs() const;
    // Manual time only: moves the clock forward and wakes the thread.
    void Advance(int64_t ms);
    // Waits until nothing is running and no task is due by the current time. False on time-out.
    bool WaitIdle(std::chrono::milliseconds timeout);
    bool OnWorkerThread() const { return std::this_thread::get_id() == thread.get_id(); }
    // Stops the thread; tasks not yet run are dropped. Idempotent.
    void Stop();

private:
    struct Key {
        int64_t due;
        uint64_t seq;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
    };
    struct Task {
        std::string tag;
        std::function<void()> fn;
    };

    void Run();
    int64_t NowLocked() const;
    bool IdleLocked() const;

    const TimeMode mode;
    const std::chrono::steady_clock::time_point start;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::map<Key, Task> tasks;
    uint64_t nextSeq = 0;
    int64_t manualNow = 0;
    bool running = false;
    bool stopping = false;
    std::thread thread;
};

} // namespace engine::standin
