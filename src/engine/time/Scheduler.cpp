/*
 * Holds delayed calls in a map keyed by scheduling order and fires those whose game time has come
 * when RunDue is called. Owner and name serve only as filters for cancelling and querying.
 */
#include "engine/time/Scheduler.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

void Scheduler::Invoke(const void* owner, std::string name, float delay, std::function<void()> fn) {
    if (!fn)
        return;
    double due = Time::time() + std::max(0.0f, delay);
    calls_.emplace(nextSeq_++, Call{owner, std::move(name), due, std::move(fn)});
}

void Scheduler::CancelInvoke(const void* owner) {
    std::erase_if(calls_, [owner](const auto& kv) { return kv.second.owner == owner; });
}

void Scheduler::CancelInvoke(const void* owner, const std::string& name) {
    std::erase_if(calls_, [&](const auto& kv) { return kv.second.owner == owner && kv.second.name == name; });
}

bool Scheduler::IsInvoking(const void* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const auto& kv) { return kv.second.owner == owner && kv.second.name == name; });
}

bool Scheduler::IsInvoking(const void* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const auto& kv) { return kv.second.owner == owner; });
}

void Scheduler::RunDue(double now) {
    const uint64_t limit = nextSeq_;
    // Gathered before anything fires, so calls scheduled by a fired function wait for the next
    // check.
    std::vector<std::pair<double, uint64_t>> due;
    for (const auto& [seq, call] : calls_) {
        if (seq < limit && call.due <= now + kDueEpsilon)
            due.emplace_back(call.due, seq);
    }
    // Pairs sort by due time, then sequence: (1.0, 5), (0.9, 7) and (1.0, 3) fire as 7, 3, 5.
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        auto it = calls_.find(entry.second);
        if (it == calls_.end())
            continue; // cancelled by an earlier call of this check
        // Moved out and erased first, so the function can cancel or reschedule its own name
        // without being destroyed while it runs.
        auto fn = std::move(it->second.fn);
        calls_.erase(it);
        fn();
    }
}

} // namespace engine
