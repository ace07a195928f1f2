/*
 * Moves work from other threads onto the main thread through one mutex-guarded list. Post appends
 * a step, and once Start or AttachTo has hooked a world, that world's main-thread action calls
 * Drain, which empties the list and runs what it took. The mutex covers the pending list and the
 * started flag, while beforeDrain is left to the main thread.
 */
#include "sdk/korvane/MainThreadQueue.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/World.h"

#include <exception>
#include <utility>

namespace Korvane {

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue queue;
    static const bool kept = engine::ProcessState::Register(
        "MainThreadQueue",
        [] {
            MainThreadQueue& q = Instance();
            // Clear takes and releases the mutex itself, so the lock for started may only be taken
            // after it; std::mutex cannot be locked twice by one thread.
            q.Clear();
            q.SetBeforeDrain(nullptr);
            std::lock_guard lock(q.mutex);
            q.started = false;
        },
        engine::ResetOrder::kServices);
    (void)kept;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> step) {
    // Calling an empty std::function throws, so an empty step never enters the list.
    if (!step)
        return;
    std::lock_guard lock(mutex);
    pending.push_back(std::move(step));
}

void MainThreadQueue::SetBeforeDrain(std::function<void()> fn) {
    beforeDrain = std::move(fn);
}

size_t MainThreadQueue::Drain() {
    // Runs before the swap and without the lock, so whatever it posts still runs in this drain.
    if (beforeDrain)
        beforeDrain();
    std::vector<std::function<void()>> steps;
    {
        std::lock_guard lock(mutex);
        // The swap keeps the lock short and lets a running step call Post without deadlocking.
        // With three steps pending and one of them posting a fourth, this call returns 3 and the
        // fourth stays pending.
        steps.swap(pending);
    }
    for (auto& step : steps) {
        try {
            step();
        } catch (const std::exception& e) {
            engine::Log::Error("sdk queue: a notification step failed: {}", e.what());
        }
    }
    // Counts the steps taken, including those that threw and were logged.
    return steps.size();
}

void MainThreadQueue::Start() {
    {
        // Scoped so that the mutex is free again before the world is touched. The flag is set even
        // when there is no world.
        std::lock_guard lock(mutex);
        started = true;
    }
    if (engine::World* world = engine::World::Current())
        AttachTo(*world);
    else
        engine::Log::Warn("sdk queue: started without a world; the frame loop must call Drain()");
}

void MainThreadQueue::AttachTo(engine::World& world) {
    // The action holds a plain pointer to this queue, so the queue must outlive the world's use of
    // it.
    world.SetMainThreadActions([this] { Drain(); });
}

bool MainThreadQueue::Started() const {
    std::lock_guard lock(mutex);
    return started;
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex);
    return pending.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex);
    // Steps that a running Drain has already swapped out are not affected and still run.
    pending.clear();
}

} // namespace Korvane
