/*
 * Runs delayed calls on a fixed-step clock, using a heap ordered by due time and then by
 * scheduling number. Invoke adds an entry, cancelling only marks it, and RunDue pops what is due.
 * live_ and pendingByOwner_ count calls neither run nor cancelled, so both must change whenever an
 * entry is added, cancelled or run.
 */
#include "foundation/time/GameTimers.h"

#include <algorithm>
#include <cmath>

namespace {
// Delays are floats (0.15f is a little above 0.15); a frame whose time is within this of the due time
// counts as reaching it, so a 0.15 s delay at 60 frames per second is exactly 9 frames.
constexpr double kDueSlack = 1e-6;
} // namespace

void FrameScheduler::Invoke(const void* owner, std::string_view name, float delay, std::function<void()> fn) {
    if (!fn)
        return;
    Entry e;
    e.due = Time() + static_cast<double>(delay > 0 ? delay : 0.0f);
    e.seq = nextSeq_++;
    e.owner = owner;
    e.name.assign(name);
    e.fn = std::move(fn);
    heap_.push_back(std::move(e));
    std::push_heap(heap_.begin(), heap_.end(), Later);
    ++live_;
    ++pendingByOwner_[owner];
}

void FrameScheduler::CancelInvoke(const void* owner) {
    auto it = pendingByOwner_.find(owner);
    if (it == pendingByOwner_.end())
        return;
    // Removing entries from the middle would break the heap order, so they are marked and stay
    // until they reach the front. Clearing fn releases its captures at once.
    for (Entry& e : heap_) {
        if (!e.cancelled && e.owner == owner) {
            e.cancelled = true;
            e.fn = nullptr;
            --live_;
        }
    }
    pendingByOwner_.erase(it);
}

void FrameScheduler::CancelInvoke(const void* owner, std::string_view name) {
    auto it = pendingByOwner_.find(owner);
    if (it == pendingByOwner_.end())
        return;
    for (Entry& e : heap_) {
        if (!e.cancelled && e.owner == owner && e.name == name) {
            e.cancelled = true;
            e.fn = nullptr;
            --live_;
            // At zero the owner has no further entry to find, so the scan can stop; it must,
            // because the iterator is invalid after the erase.
            if (--it->second == 0) {
                pendingByOwner_.erase(it);
                return;
            }
        }
    }
}

bool FrameScheduler::IsInvoking(const void* owner, std::string_view name) const {
    if (!pendingByOwner_.contains(owner))
        return false;
    return std::any_of(heap_.begin(), heap_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == owner && e.name == name; });
}

bool FrameScheduler::Due(const Entry& e) const {
    return Time() + kDueSlack >= e.due;
}

void FrameScheduler::PopFront() {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    heap_.pop_back();
}

void FrameScheduler::DropCancelledFront() {
    while (!heap_.empty() && heap_.front().cancelled)
        PopFront();
}

void FrameScheduler::RunDue() {
    // Calls scheduled while this phase runs wait for the next frame, even with delay 0.
    const uint64_t phaseSeq = nextSeq_;
    std::vector<Entry> later;
    for (;;) {
        DropCancelledFront();
        if (heap_.empty() || !Due(heap_.front()))
            break;
        // If the last call scheduled before this phase has seq 5, phaseSeq is 6, and a call it
        // schedules gets seq 6 and waits. Such an entry is taken off the front so that due entries
        // behind it are still reached.
        if (heap_.front().seq >= phaseSeq) {
            std::pop_heap(heap_.begin(), heap_.end(), Later);
            later.push_back(std::move(heap_.back()));
            heap_.pop_back();
            continue;
        }
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        // The entry is moved out and its counts lowered before fn runs, because fn may schedule
        // calls and so reallocate the heap.
        Entry e = std::move(heap_.back());
        heap_.pop_back();
        --live_;
        auto it = pendingByOwner_.find(e.owner);
        if (it != pendingByOwner_.end() && --it->second == 0)
            pendingByOwner_.erase(it);
        e.fn();
    }
    for (Entry& e : later) {
        heap_.push_back(std::move(e));
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }
}

int64_t FrameScheduler::NextDueFrame() const {
    // Due times are not negative, so -1 can stand for "none found". The whole heap is scanned
    // because its front may be cancelled.
    double first = -1;
    for (const Entry& e : heap_) {
        if (e.cancelled)
            continue;
        if (first < 0 || e.due < first)
            first = e.due;
    }
    if (first < 0)
        return -1;
    // The slack matches the one in Due. For 0.15f at 60 frames per second, (0.150000006 -
    // 0.000001) * 60 is about 8.99994, which rounds up to frame 9.
    auto f = static_cast<int64_t>(std::ceil((first - kDueSlack) / frameTime_));
    // A call already due, such as one scheduled with delay 0 in frame 9, is reported for frame 10.
    return std::max(f, frame_ + 1);
}

void FrameScheduler::SkipToBefore(int64_t frame) {
    // The clock only moves forward: in frame 10, a target of 50 sets it to 49, while 11 or less
    // changes nothing.
    if (frame - 1 > frame_)
        frame_ = frame - 1;
}
