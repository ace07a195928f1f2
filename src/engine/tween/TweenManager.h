#pragma once
// The tween manager: makes tweens and sequences, steps them once per frame and kills them by id.
//
// Frame rules:
// - A tween made during a frame takes its first step at the next Update() call (a tween made inside a tween
//   callback waits for the Update after the current one). Its first step already advances it by that dt.
// - A zero-duration tween applies its end value and completes on that first step (OnDone runs there).
// - Completion callbacks run once, after the final value has been applied; a finished or killed tween is
//   dropped at the end of the Update, and its handles report it gone at once.
// - Kill may be called anywhere, including inside a callback of the tween being killed.
// - No capacity limit.
#include "engine/core/Math.h"
#include "engine/core/SlotTable.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPath.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

namespace engine {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Value tweens: the start is read through `get` when the tween starts, values go out through `set`.
    // Default easing kDefaultEase.
    TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // From a fixed start instead of the current value (the start is applied on the first step).
    TweenHandle FromTo(float from, float to, std::function<void(float)> set, float duration);

    // Along `path` from its first point to exactly its last, at constant speed. `get` is read only for a
    // relative path (points are offsets from the start position); it may be empty otherwise.
    TweenHandle Path(std::function<Vec3()> get, std::function<void(Vec3)> set, TweenPath path,
                     float duration);
    // Straight to `end` with `jumps` parabolic arcs of `height` added on y.
    TweenHandle Jump(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float height,
                     int jumps, float duration);
    // Shakes around the start position and ends exactly on it. Linear easing unless changed.
    TweenHandle Shake(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                      ShakeSettings settings = {});

    SequenceHandle NewSequence();

    // Kills every top-level tween and sequence with this id that exists at the call (see TweenHandle::Kill).
    // Returns how many were killed.
    int Kill(const void* id, bool complete = false);
    // Kills every top-level tween whose target (TweenHandle::Target) is this.
    int KillTarget(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* id) const;

    // Steps every live tween by dt (or by unscaledDt for unscaled ones). Negative steps count as 0.
    void Update(float dt) { Update(dt, dt); }
    void Update(float dt, float unscaledDt);

    // Live top-level tweens and sequences, waiting ones included.
    size_t ActiveCount() const;

    // Uniform numbers in [0, 1) for shakes. The default source is a fixed-seed generator, so runs repeat.
    void SetRandomSource(std::function<float()> source);
    void SetRandomSeed(uint32_t seed);
    static constexpr uint32_t kDefaultRandomSeed = 0x5EED7u;
    float NextRandom();

private:
    friend class TweenHandle;
    friend class SequenceHandle;
    friend class tween_detail::Element;
    using Element = tween_detail::Element;

    template <class E> TweenHandle Add(std::unique_ptr<E> element);
    uint32_t AcquireSlot(Element* element);
    void ReleaseSlot(uint32_t slot);
    Element* Resolve(uint32_t slot, uint32_t generation) const;
    uint32_t GenerationOf(uint32_t slot) const { return slots_.GenerationAt(slot); }

    void Step(Element& e, double dt);
    bool KillElement(Element& e, bool complete);
    void CompleteNow(Element& e);
    void MarkDead(Element& e);
    void SetId(Element& e, const void* id);
    void SetTarget(Element& e, const void* target);
    static void Count(std::unordered_map<const void*, int>& counts, const void* key, int delta);
    // Kills the live top-level elements that exist now and match.
    template <class Match> int KillWhere(Match match, bool complete);
    // Takes a top-level tween that has not started out of the manager, for a sequence.
    std::unique_ptr<Element> TakeForSequence(Element& child, const Element& sequence);

    // Before the element lists: elements release their slots when destroyed.
    SlotTable<Element*> slots_;
    std::vector<std::unique_ptr<Element>> active_;
    std::vector<std::unique_ptr<Element>> pending_;     // made since the last Update
    std::unordered_map<const void*, int> idCounts_;     // live top-level elements per id
    std::unordered_map<const void*, int> targetCounts_; // and per target
    bool updating_ = false;
    bool needsCompaction_ = false; // something died or left for a sequence since the last sweep
    std::mt19937 rng_{kDefaultRandomSeed};
    std::function<float()> randomSource_;
};

} // namespace engine
