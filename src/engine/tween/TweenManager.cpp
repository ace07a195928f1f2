/*
 * Owns the top-level elements, steps them on Update and hands out handles that find them by slot
 * and generation. New elements wait in pending_ and move to active_ at the start of the next
 * Update, so callbacks can create tweens while active_ is being walked. Killing or finishing only
 * marks an element dead; its storage is freed after the walk, so an element can be killed from its
 * own callback. The id and target counts cover live top-level elements and must change together
 * with the dead and nested flags.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTweens.h"

#include <algorithm>
#include <cmath>

namespace engine {

using tween_detail::Element;
using tween_detail::StepContext;

namespace {
// Steps that end this close to a tween's end count as reaching it (frame times rarely add up exactly).
constexpr double kEndSnap = 1e-6;

// NaN, infinite and negative times become a zero step, which leaves running tweens where they are.
float SafeStep(float dt) {
    return std::isfinite(dt) && dt > 0 ? dt : 0.0f;
}
} // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // Elements give their slots back while being destroyed, so drop them before the slot table.
    active_.clear();
    pending_.clear();
}

uint32_t TweenManager::AcquireSlot(Element* element) {
    return slots_.Add(element).index;
}

void TweenManager::ReleaseSlot(uint32_t slot) {
    slots_.Remove(slot, slots_.GenerationAt(slot));
}

// Also returns elements already marked dead, as long as compaction has not destroyed them.
Element* TweenManager::Resolve(uint32_t slot, uint32_t generation) const {
    Element* const* element = slots_.Find(slot, generation);
    return element ? *element : nullptr;
}

template <class E> TweenHandle TweenManager::Add(std::unique_ptr<E> element) {
    const uint32_t slot = element->slot();
    pending_.push_back(std::move(element));
    return TweenHandle(this, slot, GenerationOf(slot));
}

TweenHandle TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end,
                             float duration) {
    return Add(std::make_unique<tween_detail::ValueTween<float>>(*this, std::move(get), std::move(set), end,
                                                                 duration));
}

TweenHandle TweenManager::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                             float duration) {
    return Add(std::make_unique<tween_detail::ValueTween<Vec3>>(*this, std::move(get), std::move(set), end,
                                                                duration));
}

TweenHandle TweenManager::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                             float duration) {
    return Add(std::make_unique<tween_detail::ValueTween<Color>>(*this, std::move(get), std::move(set), end,
                                                                 duration));
}

TweenHandle TweenManager::FromTo(float from, float to, std::function<void(float)> set, float duration) {
    // The getter returns the fixed start, so the target's current value plays no part.
    return To([from] { return from; }, std::move(set), to, duration);
}

TweenHandle TweenManager::Path(std::function<Vec3()> get, std::function<void(Vec3)> set, TweenPath path,
                               float duration) {
    return Add(std::make_unique<tween_detail::PathTween>(*this, std::move(get), std::move(set),
                                                         std::move(path), duration));
}

TweenHandle TweenManager::Jump(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                               float height, int jumps, float duration) {
    return Add(std::make_unique<tween_detail::JumpTween>(*this, std::move(get), std::move(set), end, height,
                                                         jumps, duration));
}

TweenHandle TweenManager::Shake(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                                ShakeSettings settings) {
    auto shake =
        std::make_unique<tween_detail::ShakeTween>(*this, std::move(get), std::move(set), duration, settings);
    shake->ease = EaseType::Linear;
    return Add(std::move(shake));
}

SequenceHandle TweenManager::NewSequence() {
    const TweenHandle h = Add(std::make_unique<tween_detail::Sequence>(*this));
    return SequenceHandle(this, h.slot_, h.generation_);
}

void TweenManager::Update(float dt, float unscaledDt) {
    if (updating_) {
        Log::Warn("TweenManager: Update called from inside a tween callback; ignored");
        return;
    }
    updating_ = true;
    const double scaled = SafeStep(dt);
    const double unscaled = SafeStep(unscaledDt);
    for (auto& p : pending_) {
        // Null entries are holes left by TakeForSequence().
        if (p)
            active_.push_back(std::move(p));
    }
    pending_.clear();
    // Tweens made by callbacks during this loop go to pending_ and wait for the next Update.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        // An earlier callback in this loop can have killed this element, or moved it into a
        // sequence, which leaves a null.
        Element* e = active_[i].get();
        if (e && !e->dead)
            Step(*e, e->unscaled ? unscaled : scaled);
    }
    if (needsCompaction_) {
        needsCompaction_ = false;
        std::erase_if(active_, [](const std::unique_ptr<Element>& p) { return !p || p->dead; });
    }
    updating_ = false;
}

void TweenManager::Step(Element& e, double dt) {
    const double from = e.elapsed;
    const double total = e.TotalTime();
    double to = from + dt;
    // With a total of 1, a step to 0.9999995 is moved to exactly 1. An endless total is infinity,
    // so neither test holds.
    if (to > total || total - to < kEndSnap)
        to = total;
    const bool first = !e.everStepped;
    // The first step goes on even with a zero time, so things placed at 0 are shown.
    if (!first && to <= from)
        return;
    // Set before a callback can run, so timing changes made from one are refused.
    e.everStepped = true;
    e.elapsed = to;
    e.inStep = true;
    StepContext ctx{&e};
    e.Advance(from, to, first, ctx);
    e.inStep = false;
    if (e.killRequested)
        return;
    // If this step already reached the end, doneFired keeps CompleteNow() from reporting it twice.
    if (e.completeAfterStep) {
        CompleteNow(e);
    } else if (to >= total) {
        MarkDead(e);
    }
}

void TweenManager::CompleteNow(Element& e) {
    // Makes a second Kill with complete, sent from a callback, return at once instead of recursing
    // here.
    e.completing = true;
    e.completeAfterStep = false;
    e.inStep = true;
    // An endless loop stops at its cycle end: with delay 0.5, duration 1 and elapsed 2.3 the
    // target is 2.5.
    const double target = e.Endless() ? e.CurrentCycleEnd() : e.TotalTime();
    const double from = e.elapsed;
    const bool first = !e.everStepped;
    e.elapsed = std::max(from, target);
    e.everStepped = true;
    StepContext ctx{&e};
    e.Advance(from, e.elapsed, first, ctx);
    e.inStep = false;
    // A plain kill from a callback during the jump suppresses onDone.
    if (!e.killRequested && !e.doneFired) {
        // Endless loops never reach an end by themselves; finishing one still reports it.
        e.doneFired = true;
        if (e.onDone)
            e.onDone();
    }
    MarkDead(e);
}

// False means nothing was changed, and KillWhere() leaves the element out of its count. Nested
// elements are refused because their sequence drives them.
bool TweenManager::KillElement(Element& e, bool complete) {
    if (e.dead || e.nested)
        return false;
    if (complete) {
        if (e.completing)
            return true;
        if (e.inStep) {
            // Finish the running step first so nothing in it is skipped, then complete.
            e.completeAfterStep = true;
            return true;
        }
        CompleteNow(e);
        return true;
    }
    // Stopped() reads this flag on the root, so a walk in progress unwinds; handles report the
    // element gone right away.
    e.killRequested = true;
    MarkDead(e);
    return true;
}

void TweenManager::MarkDead(Element& e) {
    // The early return keeps the counts from dropping twice for one element.
    if (e.dead)
        return;
    e.dead = true;
    needsCompaction_ = true;
    // Its counts were already taken back when it joined the sequence.
    if (e.nested)
        return;
    Count(idCounts_, e.id, -1);
    Count(targetCounts_, e.target, -1);
}

void TweenManager::Count(std::unordered_map<const void*, int>& counts, const void* key, int delta) {
    if (!key)
        return;
    auto it = counts.try_emplace(key, 0).first;
    it->second += delta;
    // Removing zero entries lets contains() answer whether a live element has the key: two tweens
    // with one id go 2, 1, erased.
    if (it->second <= 0)
        counts.erase(it);
}

void TweenManager::SetId(Element& e, const void* id) {
    if (e.id == id)
        return;
    // Dead and nested elements are not in the counts, so only the field changes for them.
    const bool counted = !e.dead && !e.nested;
    if (counted)
        Count(idCounts_, e.id, -1);
    e.id = id;
    if (counted)
        Count(idCounts_, id, +1);
}

void TweenManager::SetTarget(Element& e, const void* target) {
    if (e.target == target)
        return;
    const bool counted = !e.dead && !e.nested;
    if (counted)
        Count(targetCounts_, e.target, -1);
    e.target = target;
    if (counted)
        Count(targetCounts_, target, +1);
}

template <class Match> int TweenManager::KillWhere(Match match, bool complete) {
    int killed = 0;
    // Only what exists now: tweens made by callbacks during the kill survive it. Index loops, because a
    // completion callback may add tweens (the lists grow but never shrink outside Update).
    const size_t activeCount = active_.size();
    const size_t pendingCount = pending_.size();
    for (size_t i = 0; i < activeCount; ++i) {
        Element* e = active_[i].get();
        if (e && !e->dead && match(*e) && KillElement(*e, complete))
            ++killed;
    }
    for (size_t i = 0; i < pendingCount; ++i) {
        Element* e = pending_[i].get();
        if (e && !e->dead && match(*e) && KillElement(*e, complete))
            ++killed;
    }
    return killed;
}

int TweenManager::Kill(const void* id, bool complete) {
    // The count avoids a scan when nothing matches, and a null id is refused because untagged
    // elements hold null too.
    if (!id || !idCounts_.contains(id))
        return 0;
    return KillWhere([id](const Element& e) { return e.id == id; }, complete);
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target || !targetCounts_.contains(target))
        return 0;
    return KillWhere([target](const Element& e) { return e.target == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const Element&) { return true; }, complete);
}

// Children of a sequence are not found by their id.
bool TweenManager::IsTweening(const void* id) const {
    return id && idCounts_.contains(id);
}

size_t TweenManager::ActiveCount() const {
    // Pending elements count as live; a sequence counts once whatever it holds.
    auto live = [](const std::unique_ptr<Element>& p) { return p && !p->dead; };
    return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), live) +
                               std::count_if(pending_.begin(), pending_.end(), live));
}

void TweenManager::SetRandomSource(std::function<float()> source) {
    // An empty function here returns NextRandom() to the built-in generator.
    randomSource_ = std::move(source);
}

void TweenManager::SetRandomSeed(uint32_t seed) {
    // A source left in place would keep NextRandom() from reaching the seeded generator.
    randomSource_ = nullptr;
    rng_.seed(seed);
}

float TweenManager::NextRandom() {
    if (randomSource_)
        return std::clamp(randomSource_(), 0.0f, 1.0f);
    // 24 high bits: the same numbers with every standard library.
    return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
}

std::unique_ptr<Element> TweenManager::TakeForSequence(Element& child, const Element& sequence) {
    if (&child == &sequence || child.dead || child.nested || child.started || child.everStepped) {
        Log::Warn("TweenManager: a tween can join one sequence only, before it starts; ignored");
        return nullptr;
    }
    // Leaves a null behind instead of erasing, so loops in Update() and KillWhere() keep their
    // indices. The newest elements sit at the back and are tried first.
    auto take = [&](std::vector<std::unique_ptr<Element>>& list) -> std::unique_ptr<Element> {
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i].get() == &child)
                return std::move(list[i]); // the hole is dropped later
        }
        return nullptr;
    };
    std::unique_ptr<Element> owned = take(pending_);
    if (!owned)
        owned = take(active_);
    if (!owned)
        return nullptr;
    needsCompaction_ = true;
    if (child.loops < 0)
        Log::Warn("TweenManager: an endless loop inside a sequence plays once");
    // From here on Kill(id) and KillTarget() no longer find the child; the sequence controls it.
    Count(idCounts_, child.id, -1);
    Count(targetCounts_, child.target, -1);
    // Must be set before AddElement() asks for TotalTime(), or an endless child would make the
    // sequence infinitely long.
    child.nested = true;
    child.unscaled = false;
    return owned;
}

} // namespace engine
