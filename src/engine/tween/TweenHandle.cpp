/*
 * Turns chained calls on a small handle into changes on the element it names. Get() looks the
 * element up through the manager on each call, and a null result makes the call a no-op that still
 * returns the handle, so chains keep working. Building calls pass OpenSequence() first and then
 * move the child's ownership from the manager into the sequence, so a child's timing must be set
 * before it is added.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using tween_detail::Element;
using tween_detail::Sequence;

namespace {

// Timing decides where a tween sits in a sequence and when it ends, so it is fixed once it runs.
bool TimingLocked(const Element& e) {
    // everStepped is set by the first update even while the delay is still running, when started
    // is not yet true.
    if (e.started || e.everStepped || e.nested) {
        Log::Warn("Tween: timing changed after the tween started or joined a sequence; ignored");
        return true;
    }
    return false;
}

// Returns null silently when the handle no longer resolves, and with a warning when the element is
// no sequence or can no longer be built.
Sequence* OpenSequence(Element* e) {
    if (!e)
        return nullptr;
    if (!e->IsSequence() || e->dead || e->nested || e->started || e->everStepped) {
        Log::Warn("Tween: a sequence can only be built before it starts; ignored");
        return nullptr;
    }
    return static_cast<Sequence*>(e);
}

} // namespace

Element* TweenHandle::Get() const {
    return manager_ ? manager_->Resolve(slot_, generation_) : nullptr;
}

bool TweenHandle::IsAlive() const {
    const Element* e = Get();
    // A finished element can still resolve until the manager removes it, so the flag is checked
    // too.
    return e && !e->dead;
}

TweenHandle& TweenHandle::Ease(Easing ease) {
    if (Element* e = Get())
        e->ease = std::move(ease);
    return *this;
}

TweenHandle& TweenHandle::Delay(float seconds) {
    Element* e = Get();
    if (e && !TimingLocked(*e))
        e->delay = seconds > 0 ? seconds : 0.0;
    return *this;
}

TweenHandle& TweenHandle::Loops(int count, LoopMode mode) {
    Element* e = Get();
    if (e && !TimingLocked(*e)) {
        // A count of 0 is stored as given; LoopCount() raises it to one cycle.
        e->loops = count < 0 ? kLoopForever : count;
        e->loopMode = mode;
    }
    return *this;
}

TweenHandle& TweenHandle::Id(const void* id) {
    // Goes through the manager because its per-id counts must follow the change.
    if (Element* e = Get())
        manager_->SetId(*e, id);
    return *this;
}

TweenHandle& TweenHandle::Target(const void* target) {
    if (Element* e = Get())
        manager_->SetTarget(*e, target);
    return *this;
}

TweenHandle& TweenHandle::OnDone(std::function<void()> fn) {
    if (Element* e = Get())
        e->onDone = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (Element* e = Get())
        e->onUpdate = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::Unscaled(bool on) {
    if (Element* e = Get(); e && !e->nested)
        e->unscaled = on;
    return *this;
}

TweenHandle& TweenHandle::Relative(bool on) {
    Element* e = Get();
    // Only the capture of start values closes this setting, so it can still change during the
    // delay or inside a waiting sequence.
    if (e && !e->started)
        e->relative = on;
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (Element* e = Get())
        manager_->KillElement(*e, complete);
}

float TweenHandle::Duration() const {
    const Element* e = Get();
    return e ? static_cast<float>(e->duration) : 0.0f;
}

const void* TweenHandle::id() const {
    const Element* e = Get();
    return e ? e->id : nullptr;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& child) {
    if (Sequence* s = OpenSequence(Get())) {
        // A child of another manager is ignored, since TakeForSequence() searches only its own
        // lists.
        if (Element* c = child.Get(); c && child.manager_ == manager_) {
            if (auto owned = manager_->TakeForSequence(*c, *s))
                s->AddElement(s->duration, std::move(owned));
        }
    }
    return *this;
}

// lastStart follows tweens only: after Appends of 1 and 2 seconds plus an interval, the joined
// child starts at 1.
SequenceHandle& SequenceHandle::Join(const TweenHandle& child) {
    if (Sequence* s = OpenSequence(Get())) {
        if (Element* c = child.Get(); c && child.manager_ == manager_) {
            if (auto owned = manager_->TakeForSequence(*c, *s))
                s->AddElement(s->lastStart, std::move(owned));
        }
    }
    return *this;
}

// A time past the end leaves a gap and extends the sequence; a negative one becomes 0.
SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& child) {
    if (Sequence* s = OpenSequence(Get())) {
        if (Element* c = child.Get(); c && child.manager_ == manager_) {
            if (auto owned = manager_->TakeForSequence(*c, *s))
                s->AddElement(at, std::move(owned));
        }
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (Sequence* s = OpenSequence(Get()))
        s->AddInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (Sequence* s = OpenSequence(Get()))
        s->ShiftAll(seconds);
    return *this;
}

// A child appended next gets the same start and runs after the callback on a forward pass.
SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
    if (Sequence* s = OpenSequence(Get()))
        s->AddCallback(s->duration, std::move(fn));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> fn) {
    if (Sequence* s = OpenSequence(Get()))
        s->AddCallback(at, std::move(fn));
    return *this;
}

} // namespace engine
