/*
 * Drives coroutines from the frame loop: each started one lives in an entry keyed by a rising id,
 * together with the wait it is suspended on. Awaiting fills in that wait, RunPhase and
 * RunEndOfFrame look for waits that are over, and Step resumes the innermost coroutine until it
 * suspends again or ends. A step may start, stop or resume other routines, so the loops work on
 * copied ids.
 */
#include "engine/time/Routine.h"

#include "engine/core/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

#include <exception>
#include <vector>

namespace engine {

namespace {

detail::RoutineWait& WaitOf(Routine::Handle h) {
    return *h.promise().wait;
}

void Suspend(Routine::Handle h, detail::WaitKind kind) {
    auto& w = WaitOf(h);
    w.kind = kind;
    // Resuming starts at the coroutine that awaited, which may be a nested child rather than the
    // routine that was started.
    w.resumePoint = h;
    w.predicate = nullptr;
    // Recording the current serial keeps a wait made inside a routine phase from being checked in
    // that same phase.
    w.phase = w.runner->phaseSerial();
}
} // namespace

// ---- Routine ----

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A finished child hands control straight back to its caller. After a failure the caller is
    // not resumed; control returns to Step, which erases the whole routine.
    if (p.continuation && !(p.wait && p.wait->failed))
        return p.continuation;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
    // The flag sits in the wait shared by all nested steps, so an exception in a child ends its
    // callers too.
    if (wait)
        wait->failed = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    // A child suspends before its body begins, so the wait is in place by its first co_await.
    // Returning its handle runs it at once while the parent stays suspended.
    child.promise().wait = parent.promise().wait;
    child.promise().continuation = parent;
    return child;
}

// ---- awaitables ----

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, detail::WaitKind::Seconds);
    WaitOf(h).until = Time::time() + seconds;
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, detail::WaitKind::RealSeconds);
    WaitOf(h).until = Time::unscaledTime() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, detail::WaitKind::NextFrame);
    WaitOf(h).frame = Time::frameCount();
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, detail::WaitKind::EndOfFrame);
    auto& w = WaitOf(h);
    // End-of-frame waits are compared with the end serial, so the routine serial stored by Suspend
    // is replaced.
    w.phase = w.runner->endSerial();
}

void WaitUntil::await_suspend(Routine::Handle h) {
    Suspend(h, detail::WaitKind::Until);
    WaitOf(h).predicate = std::move(predicate);
}

// ---- RoutineRunner ----

RoutineRunner::~RoutineRunner() {
    StopEverything();
}

RoutineHandle RoutineRunner::Start(const void* owner, Routine routine) {
    if (routine.done())
        return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->routine = std::move(routine);
    entry->wait.runner = this;
    entry->wait.resumePoint = entry->routine.handle_;
    // The entry is on the heap, so this address stays valid when the unique_ptr moves into the
    // map.
    entry->routine.handle_.promise().wait = &entry->wait;
    uint64_t id = entry->id;
    entries_.emplace(id, std::move(entry));
    Step(id);
    return RoutineHandle{id};
}

void RoutineRunner::Step(uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end())
        return;
    Entry& e = *it->second;
    // Copied because the next co_await overwrites resumePoint while resume() is still under way.
    auto point = e.wait.resumePoint;
    e.wait.kind = detail::WaitKind::None;
    e.wait.predicate = nullptr;
    e.running = true;
    point.resume();
    e.running = false; // the entry outlives its own step: erasure waits for running == false
    if (e.stopRequested || e.wait.failed || e.routine.done())
        Erase(id);
}

void RoutineRunner::Erase(uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end())
        return;
    // Take the entry out first: destroying the coroutine frame may run code that calls back into us.
    auto entry = std::move(it->second);
    entries_.erase(it);
    entry.reset();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    auto it = entries_.find(handle.id);
    if (it == entries_.end())
        return;
    // A coroutine frame that is executing can't be destroyed, so the stop is only noted and Step
    // erases the entry once control comes back.
    if (it->second->running) {
        it->second->stopRequested = true;
        return;
    }
    Erase(handle.id);
}

void RoutineRunner::StopAll(const void* owner) {
    // Collected first, since Stop erases from the map being walked.
    std::vector<uint64_t> ids;
    for (const auto& [id, e] : entries_) {
        if (e->owner == owner)
            ids.push_back(id);
    }
    for (uint64_t id : ids)
        Stop(RoutineHandle{id});
}

void RoutineRunner::StopEverything() {
    std::vector<uint64_t> ids;
    for (const auto& kv : entries_)
        ids.push_back(kv.first);
    for (uint64_t id : ids)
        Stop(RoutineHandle{id});
}

void RoutineRunner::Pause(RoutineHandle handle) {
    auto it = entries_.find(handle.id);
    if (it != entries_.end())
        it->second->paused = true;
}

void RoutineRunner::Resume(RoutineHandle handle) {
    auto it = entries_.find(handle.id);
    if (it == entries_.end() || !it->second->paused)
        return;
    Entry& e = *it->second;
    e.paused = false;
    // A running coroutine must not be resumed again; clearing the pause is enough.
    if (e.running || e.stopRequested)
        return;
    Step(handle.id); // the pending wait counts as over
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    auto it = entries_.find(handle.id);
    return it != entries_.end() && !it->second->stopRequested;
}

bool RoutineRunner::IsPaused(RoutineHandle handle) const {
    auto it = entries_.find(handle.id);
    return it != entries_.end() && it->second->paused;
}

size_t RoutineRunner::CountOwnedBy(const void* owner) const {
    size_t n = 0;
    for (const auto& kv : entries_)
        n += kv.second->owner == owner && !kv.second->stopRequested;
    return n;
}

bool RoutineRunner::IsDue(const Entry& e) const {
    const auto& w = e.wait;
    switch (w.kind) {
    case detail::WaitKind::Seconds:
        // With serial 8 current, a wait recorded at 7 can be due but one recorded at 8 can't. Half
        // a second awaited at time 2.0 ends at 2.5, less the epsilon.
        return w.phase < phaseSerial_ && Time::time() + kDueEpsilon >= w.until;
    case detail::WaitKind::RealSeconds:
        return w.phase < phaseSerial_ && Time::unscaledTime() + kDueEpsilon >= w.until;
    case detail::WaitKind::NextFrame:
        return Time::frameCount() > w.frame;
    case detail::WaitKind::Until:
        // An empty predicate counts as met.
        return w.phase < phaseSerial_ && (!w.predicate || w.predicate());
    case detail::WaitKind::EndOfFrame:
    case detail::WaitKind::None:
        return false;
    }
    return false;
}

void RoutineRunner::RunPhase() {
    // Raised before the checks, so waits recorded since the last phase, including earlier in this
    // frame, qualify now.
    ++phaseSerial_;
    std::vector<uint64_t> ids;
    ids.reserve(entries_.size());
    for (const auto& kv : entries_)
        ids.push_back(kv.first);
    for (uint64_t id : ids) {
        auto it = entries_.find(id);
        if (it == entries_.end())
            continue;
        const Entry& e = *it->second;
        // IsDue comes last so that the predicate of a paused or stopped routine is not called.
        if (e.paused || e.running || e.stopRequested || !IsDue(e))
            continue;
        Step(id);
    }
}

void RoutineRunner::RunEndOfFrame() {
    ++endSerial_;
    std::vector<uint64_t> ids;
    for (const auto& [id, e] : entries_) {
        if (e->wait.kind == detail::WaitKind::EndOfFrame && e->wait.phase < endSerial_)
            ids.push_back(id);
    }
    for (uint64_t id : ids) {
        auto it = entries_.find(id);
        if (it == entries_.end())
            continue;
        const Entry& e = *it->second;
        // An earlier step in this loop may have paused this routine or moved it on to another kind
        // of wait.
        if (e.paused || e.running || e.stopRequested || e.wait.kind != detail::WaitKind::EndOfFrame)
            continue;
        Step(id);
    }
}

} // namespace engine
