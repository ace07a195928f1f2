/*
 * Runs scheduled tasks one at a time on a thread of its own, by a clock that is either real or
 * moved by Advance. One mutex guards the queue, the manual clock and the flags; it is released
 * while a task runs, so a task may itself call Schedule or Cancel. "wake" tells the worker to look
 * again, "idle" tells WaitIdle.
 */
#include "platform/sdk/SdkWorker.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine::standin {

SdkWorker::SdkWorker(TimeMode mode_) : mode(mode_), start(std::chrono::steady_clock::now()) {
    // Started in the body, when the members are initialised, because Run uses them at once.
    thread = std::thread([this] { Run(); });
}

SdkWorker::~SdkWorker() {
    Stop();
}

void SdkWorker::Stop() {
    {
        std::lock_guard lock(mutex);
        if (stopping && !thread.joinable())
            return;
        stopping = true;
        tasks.clear();
    }
    wake.notify_all();
    idle.notify_all();
    // A thread cannot join itself, so a Stop from inside a task leaves the join to a later call
    // from another thread.
    if (thread.joinable() && !OnWorkerThread())
        thread.join();
}

void SdkWorker::Schedule(int64_t delayMs, std::string tag, std::function<void()> task) {
    {
        std::lock_guard lock(mutex);
        if (stopping)
            return;
        // With the clock at 100, a delay of 50 is due at 150 and a negative one at 100. The
        // sequence number keeps keys of equal time distinct.
        Key key{NowLocked() + (delayMs > 0 ? delayMs : 0), nextSeq++};
        tasks.emplace(key, Task{std::move(tag), std::move(task)});
    }
    wake.notify_all();
}

// A task that is already running has left the queue and is not stopped.
void SdkWorker::Cancel(std::string_view tag) {
    std::lock_guard lock(mutex);
    for (auto it = tasks.begin(); it != tasks.end();) {
        if (it->second.tag == tag)
            it = tasks.erase(it);
        else
            ++it;
    }
    idle.notify_all();
}

int64_t SdkWorker::NowMs() const {
    std::lock_guard lock(mutex);
    return NowLocked();
}

// The caller must hold the mutex, which guards manualNow.
int64_t SdkWorker::NowLocked() const {
    if (mode == TimeMode::Manual)
        return manualNow;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

void SdkWorker::Advance(int64_t ms) {
    if (mode != TimeMode::Manual) {
        Log::Warn("sdk stand-in: Advance ignored, the clock is real");
        return;
    }
    {
        std::lock_guard lock(mutex);
        if (ms > 0)
            manualNow += ms;
    }
    wake.notify_all();
}

bool SdkWorker::IdleLocked() const {
    // A task due later does not count as work, so under a manual clock WaitIdle does not wait for
    // it.
    return stopping || (!running && (tasks.empty() || tasks.begin()->first.due > NowLocked()));
}

// Returns false on timeout. Inside a task "running" stays true, so there only Stop can end the
// wait early.
bool SdkWorker::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    return idle.wait_for(lock, timeout, [this] { return IdleLocked(); });
}

void SdkWorker::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (tasks.empty()) {
            idle.notify_all();
            wake.wait(lock);
            continue;
        }
        auto it = tasks.begin();
        int64_t now = NowLocked();
        // After each wait the loop starts over, since the wake may be spurious or an earlier task
        // may have arrived.
        if (it->first.due > now) {
            idle.notify_all();
            if (mode == TimeMode::Manual)
                wake.wait(lock);
            else
                wake.wait_for(lock, std::chrono::milliseconds(it->first.due - now));
            continue;
        }
        Task task = std::move(it->second);
        tasks.erase(it);
        // Covers the time the task is out of the queue; without it WaitIdle could return before
        // the task has finished.
        running = true;
        lock.unlock();
        try {
            task.fn();
        } catch (const std::exception& e) {
            Log::Error("sdk stand-in: task \"{}\" failed: {}", task.tag, e.what());
        }
        task.fn = nullptr; // drop the captures before taking the lock again
        lock.lock();
        running = false;
    }
    idle.notify_all();
}

} // namespace engine::standin
