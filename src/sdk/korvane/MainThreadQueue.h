#pragma once
// Steps posted from the SDK's thread and run on the main thread at its next frame, in posting order.
// Post may be called from any thread; everything else from the main thread.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {
class World;
}

namespace Korvane {

class MainThreadQueue {
public:
    static MainThreadQueue& Instance();

    // Any thread. The step must own copies of everything it uses.
    void Post(std::function<void()> step);
    // Main thread: runs the steps posted before this call, oldest first, and returns how many ran.
    // Steps posted meanwhile (also by a running step) wait for the next drain. A step that throws is
    // logged and the others still run.
    size_t Drain();
    // Work run at the start of every Drain, before the steps are taken (e.g. letting an SDK stand-in on
    // frame-locked time send what is due this frame). Null removes it.
    void SetBeforeDrain(std::function<void()> fn);
    // Hooks Drain into the current world's frame loop (its main-thread-action phase, early in every
    // frame). Without a world the owner of the frame loop must call Drain() itself.
    void Start();
    // Hooks Drain into this world's frame loop (a world made after Start).
    void AttachTo(engine::World& world);
    bool Started() const;
    size_t Pending() const;
    // Drops every pending step (tests, shutdown).
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::function<void()> beforeDrain; // main thread only
    bool started = false;
};

} // namespace Korvane
