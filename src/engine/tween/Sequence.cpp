/*
 * Plays a timeline whose children are tweens, nested sequences or plain callbacks. The Add calls
 * place children and stretch duration while the sequence is being built; afterwards the Element
 * base calls RenderCycle, which hands each child the step in that child's own time. Both walks
 * check Stopped() after running a child or callback, so a kill from user code ends them at once.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine::tween_detail {

// upper_bound finds the spot after equal starts, which is what keeps children with the same start
// in the order they were added.
void Sequence::Place(Child child) {
    auto at = std::upper_bound(children_.begin(), children_.end(), child.start,
                               [](double s, const Child& c) { return s < c.start; });
    children_.insert(at, std::move(child));
}

void Sequence::AddElement(double start, std::unique_ptr<Element> element) {
    start = std::max(0.0, start);
    // TotalTime() includes delay and loops: a child at 2 with delay 0.5 and two cycles of 1 second
    // pushes duration to at least 4.5.
    duration = std::max(duration, start + element->TotalTime());
    lastStart = start;
    Place(Child{start, std::move(element), {}});
}

void Sequence::AddCallback(double start, std::function<void()> fn) {
    start = std::max(0.0, start);
    duration = std::max(duration, start);
    Place(Child{start, nullptr, std::move(fn)});
}

void Sequence::AddInterval(double seconds) {
    duration += std::max(0.0, seconds);
}

void Sequence::ShiftAll(double seconds) {
    seconds = std::max(0.0, seconds);
    // A common offset keeps the children sorted, so none has to be placed again.
    for (Child& c : children_)
        c.start += seconds;
    lastStart += seconds;
    duration += seconds;
}

void Sequence::Rewind(StepContext& ctx) {
    // Latest child first, so when several animate one target the earliest start value is written
    // last and stays.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (it->element && it->element->started)
            it->element->Rewind(ctx);
    }
}

void Sequence::ResetPass() {
    Element::ResetPass();
    for (Child& c : children_) {
        if (c.element)
            c.element->ResetPass();
    }
}

void Sequence::RenderCycle(int, double from, double to, bool includeFrom, StepContext& ctx) {
    if (to >= from) {
        RenderForward(from, to, includeFrom, ctx);
    } else {
        RenderBackward(from, to, includeFrom, ctx);
    }
    if (!ctx.Stopped())
        FireUpdate(ctx);
}

void Sequence::RenderForward(double from, double to, bool includeFrom, StepContext& ctx) {
    // Index loop: a callback may add tweens elsewhere, but never changes this (started) sequence.
    for (size_t i = 0; i < children_.size(); ++i) {
        Child& c = children_[i];
        if (c.start > to)
            break;
        if (!c.element) {
            // The step covers (from, to]: a callback at 1.0 fires on 0.9 to 1.0 but not again on
            // 1.0 to 1.1.
            const bool crossed = from < c.start || (includeFrom && c.start == from);
            if (crossed && !ctx.silent && c.callback) {
                c.callback();
                if (ctx.Stopped())
                    return;
            }
            continue;
        }
        const double end = c.start + c.element->TotalTime();
        if (end < from || (end == from && !includeFrom))
            continue; // finished before this step
        c.element->Advance(from - c.start, to - c.start, includeFrom, ctx);
        if (ctx.Stopped())
            return;
    }
}

void Sequence::RenderBackward(double from, double to, bool includeFrom, StepContext& ctx) {
    for (size_t i = children_.size(); i-- > 0;) {
        Child& c = children_[i];
        const bool reached = c.start < from || (includeFrom && c.start == from);
        if (!reached)
            continue;
        if (!c.element) {
            if (to <= c.start && !ctx.silent && c.callback) {
                c.callback();
                if (ctx.Stopped())
                    return;
            }
            continue;
        }
        // Skips without ending the loop, because a child that starts earlier can last longer.
        if (c.start + c.element->TotalTime() < to)
            continue; // lies wholly before this step
        c.element->Advance(from - c.start, to - c.start, includeFrom, ctx);
        if (ctx.Stopped())
            return;
    }
}

} // namespace engine::tween_detail
