#pragma once
// Delayed calls ("invoke by name") keyed by an owner pointer and a name, in scaled game time.
//
// Rules the game relies on:
// - A call never fires inside the call that scheduled it, even with delay 0: the earliest is the next
//   due check (RunDue), which the World runs once per frame after LateUpdate.
// - A call scheduled while RunDue is firing waits for the next RunDue (no endless same-frame chains).
// - Due calls fire in order of due time, then of scheduling.
// - Calls keep firing while their owner is inactive; the World cancels an owner's calls when it is destroyed.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {

// Frame deltas summed in floating point land a hair short of round delays (0.1 s = 6 frames): a call or
// wait this close to its time is due.
inline constexpr double kDueEpsilon = 1e-5;

class Scheduler {
public:
    // Schedules `fn` to run `delay` seconds of game time from now (negative counts as 0).
    // Several calls with the same owner and name may be pending at once.
    void Invoke(const void* owner, std::string name, float delay, std::function<void()> fn);
    // Cancels every pending call of the owner.
    void CancelInvoke(const void* owner);
    // Cancels the owner's pending calls with that name.
    void CancelInvoke(const void* owner, const std::string& name);
    bool IsInvoking(const void* owner, const std::string& name) const;
    bool IsInvoking(const void* owner) const;
    size_t pendingCount() const { return calls_.size(); }
    void Clear() { calls_.clear(); }

    // Fires every call due at game time `now` that was scheduled before this check began.
    void RunDue(double now);

private:
    struct Call {
        const void* owner = nullptr;
        std::string name;
        double due = 0;
        std::function<void()> fn;
    };
    std::map<uint64_t, Call> calls_; // keyed by scheduling order
    uint64_t nextSeq_ = 1;
};

} // namespace engine
