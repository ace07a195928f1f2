#pragma once
// Handles to tweens and sequences: small values that stay safe to hold after the tween is gone (every call on
// a dead handle does nothing). Settings chain: `mgr.To(...).Ease(EaseType::InQuad).Delay(0.1f).Id(node)`.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenElement.h"

#include <cstdint>
#include <functional>

namespace engine {

class TweenManager;

class TweenHandle {
public:
    TweenHandle() = default;

    // True while the tween is running or waiting to start; false once finished, killed or never made.
    bool IsAlive() const;
    explicit operator bool() const { return IsAlive(); }

    TweenHandle& Ease(Easing ease);
    // Waits this long before starting (once, not per loop). Timing settings must be made before the tween
    // starts or joins a sequence; later changes are ignored with a warning.
    TweenHandle& Delay(float seconds);
    // `count` cycles (kLoopForever: endless; an endless loop inside a sequence plays once).
    TweenHandle& Loops(int count, LoopMode mode = LoopMode::Restart);
    // The key that Kill(id) and IsTweening(id) look for: usually the animated node, but any pointer.
    TweenHandle& Id(const void* id);
    // What the tween animates, when that is not (only) its id. Killing by target (the node shorthands do it
    // when a node is destroyed) stops the tween whatever its id is.
    TweenHandle& Target(const void* target);
    // Runs once, after the final value has been applied (at the end of the last loop).
    TweenHandle& OnDone(std::function<void()> fn);
    // Runs after every step that applied a value.
    TweenHandle& OnUpdate(std::function<void()> fn);
    // Steps with unscaled time, so a paused or slowed game still animates it (top-level tweens only).
    TweenHandle& Unscaled(bool on = true);
    // Value, jump and path tweens: the end (or every path point) is an offset from the start value.
    TweenHandle& Relative(bool on = true);

    // Stops the tween. With `complete` it first jumps to its end (an endless loop finishes its current
    // cycle), firing the callbacks it passes and then OnDone; without, no callback runs. Allowed inside the
    // tween's own callbacks. Tweens inside a sequence are controlled by the sequence and ignore it.
    void Kill(bool complete = false);

    float Duration() const; // one cycle
    const void* id() const;

    bool operator==(const TweenHandle&) const = default;

protected:
    friend class TweenManager;
    friend class SequenceHandle;
    TweenHandle(TweenManager* manager, uint32_t slot, uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}
    tween_detail::Element* Get() const;

    TweenManager* manager_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A timeline of tweens, intervals and callbacks. Build it before its first update: children are placed when
// added, and a tween can join only one sequence and only before it has started.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    // After everything added so far.
    SequenceHandle& Append(const TweenHandle& child);
    // At the same start as the last tween added (Append, Join or Insert).
    SequenceHandle& Join(const TweenHandle& child);
    // At an absolute time from the sequence's start.
    SequenceHandle& Insert(float at, const TweenHandle& child);
    SequenceHandle& AppendInterval(float seconds);
    // Shifts everything added so far later by `seconds`.
    SequenceHandle& PrependInterval(float seconds);
    // A callback at the current end; fires exactly once per pass (a yoyo pass back counts as a pass).
    SequenceHandle& AppendCallback(std::function<void()> fn);
    SequenceHandle& InsertCallback(float at, std::function<void()> fn);

    SequenceHandle& Delay(float seconds) { return Self(TweenHandle::Delay(seconds)); }
    SequenceHandle& Loops(int count, LoopMode mode = LoopMode::Restart) {
        return Self(TweenHandle::Loops(count, mode));
    }
    SequenceHandle& Id(const void* id) { return Self(TweenHandle::Id(id)); }
    SequenceHandle& OnDone(std::function<void()> fn) { return Self(TweenHandle::OnDone(std::move(fn))); }
    SequenceHandle& OnUpdate(std::function<void()> fn) { return Self(TweenHandle::OnUpdate(std::move(fn))); }
    SequenceHandle& Unscaled(bool on = true) { return Self(TweenHandle::Unscaled(on)); }

private:
    friend class TweenManager;
    SequenceHandle(TweenManager* manager, uint32_t slot, uint32_t generation)
        : TweenHandle(manager, slot, generation) {}
    SequenceHandle& Self(TweenHandle&) { return *this; }
};

} // namespace engine
