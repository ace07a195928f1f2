/*
 * Flies bursts of item nodes from a start point to a target and reuses them through a stack of
 * parked node ids. An Emit call stores its positions in members and starts the Burst routine,
 * which takes items from Get and hands them to Launch; the tween sequence built there ends in
 * Land, which parks the item through Put. Overlapping bursts share those members, so a new Emit
 * also redirects items of a running burst that have not been launched yet. flying_ counts the
 * items under way and decides when onAllLanded runs.
 */
#include "redpacket/UIRBFlyItem.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/pool/BhvEasyPool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using engine::Node;
using engine::Vec3;

// The template is only a pattern to copy, so it is hidden. Its scale is kept because the tweens
// change the items' scale and it must be put back.
void UIRBFlyItem::Awake() {
    if (Node* t = Template()) {
        originScale = t->localScale();
        t->SetActive(false);
    }
}

void UIRBFlyItem::OnDisable() {
    // Routines stop with the node; items in flight would never land: park them now.
    for (int i = node()->childCount() - 1; i >= 0; --i) {
        Node* c = node()->child(i);
        // Inactive children are parked already, and the template must never enter the stack.
        if (c == Template() || !c->activeSelf())
            continue;
        engine::Tweens::Kill(c);
        c->SetLocalScale(originScale);
        c->SetActive(false);
        if (std::find(stack_.begin(), stack_.end(), c->id()) == stack_.end())
            stack_.push_back(c->id());
    }
    // The count is reset without calling onActEnd or onAllLanded, so a caller waiting for them
    // hears nothing after a disable.
    flying_ = 0;
}

// The stacked ids belong to the items of the node this was copied from; keeping them would let two
// effects share items.
void UIRBFlyItem::RemapRefs(const engine::NodeMap& map) {
    cloneObject = map.Map(cloneObject);
    targetObject = map.Map(targetObject);
    stack_.clear();
    flying_ = 0;
}

Node* UIRBFlyItem::Template() const {
    if (Node* t = node()->world().Resolve(cloneObject))
        return t;
    return node()->childCount() > 0 ? node()->child(0) : nullptr;
}

// The callback, count and duration given here stay in the members: later calls of the shorter
// forms run the same callback, and use these numbers when theirs are 0 or less.
void UIRBFlyItem::Emit(Vec3 startPos, Vec3 endPos, int count, float inDuration, EmitCallback callback) {
    if (!isActiveAndEnabled())
        return;
    onParticleEmit = std::move(callback);
    startPosition = startPos;
    targetPosition = endPos;
    emitCount = count;
    duration = inDuration;
    StartRoutine(Burst(count, inDuration));
}

// Starts from the position left by an earlier call.
void UIRBFlyItem::Emit(Vec3 endPos, int count, float inDuration) {
    if (!isActiveAndEnabled())
        return;
    targetPosition = endPos;
    StartRoutine(Burst(count, inDuration));
}

void UIRBFlyItem::Emit(int count, float inDuration) {
    if (!isActiveAndEnabled())
        return;
    startPosition = node()->position();
    Node* target = node()->world().Resolve(targetObject);
    targetPosition = target ? target->position() : Vec3{};
    StartRoutine(Burst(count, inDuration));
}

float UIRBFlyItem::Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

// Spreads the items evenly over an angle: with count 4, Explode uses 0, 90, 180 and 270 degrees,
// and Drop, with a quarter circle, 0, 22.5, 45 and 67.5. The count check also prevents a division
// by zero.
Vec3 UIRBFlyItem::SpreadPoint(SpawnType type, Vec3 start, int i, int count, float radius) {
    if (type == SpawnType::Liner || count <= 0)
        return start;
    const double circle = type == SpawnType::Drop ? 90.0 : 360.0;
    const double angle = circle / count * i * std::numbers::pi / 180.0;
    return start + Vec3{radius * static_cast<float>(std::cos(angle)), radius * static_cast<float>(std::sin(angle)), 0};
}

engine::Routine UIRBFlyItem::Burst(int count, float flight) {
    if (count <= 0)
        count = emitCount;
    if (flight <= 0)
        flight = duration;
    for (int i = 0; i < count; ++i) {
        Node* item = Get();
        if (!item)
            co_return;
        item->SetPosition(startPosition);
        if (onParticleEmit)
            onParticleEmit(*item, i, count);
        item->SetLocalScale({0, 0, 0});
        // Moving items to the end also keeps them away from index 0, where Template looks when
        // cloneObject does not resolve.
        item->SetAsLastSibling();
        // Counted before the wait, so while an item waits for its launch, earlier ones landing
        // cannot bring the count to 0 and report the burst as finished too soon.
        ++flying_;
        if (emitTime > 0)
            co_await engine::WaitSeconds(emitTime);
        Launch(*item, i, count, flight);
    }
}

void UIRBFlyItem::Launch(Node& item, int i, int count, float flight) {
    const float r = Uniform(radiusMin, radiusMax);
    const float d = 0.3f + Uniform(-0.2f, 0.2f);
    // The item serves as the id of its tweens, which lets OnDisable and Land stop them with one
    // Kill.
    engine::SequenceHandle seq = engine::Tweens::NewSequence().Id(&item);
    const Vec3 spread = SpreadPoint(spawnType, startPosition, i, count, r);
    switch (spawnType) {
    case SpawnType::Drop:
        engine::TweenScale(item, Vec3::One(), d).Ease(engine::EaseType::OutBack).Id(&item);
        seq.Append(engine::TweenJump(item, spread, 300, 1, d).Ease(engine::EaseType::OutBounce));
        break;
    case SpawnType::Explode:
        engine::TweenScale(item, originScale, d).Ease(engine::EaseType::OutBack).Id(&item);
        seq.Append(engine::TweenMove(item, spread, d));
        break;
    case SpawnType::Liner:
        item.SetLocalScale(originScale);
        break;
    }
    if (moveType == MoveType::JumpTo) {
        const float height = static_cast<float>(std::uniform_int_distribution<int>(-300, 299)(rng_));
        seq.Append(engine::TweenJump(item, targetPosition, height, 1, flight).Delay(moveDelayTime));
    } else {
        seq.Append(engine::TweenMove(item, targetPosition, flight).Delay(moveDelayTime));
    }
    // The shrink is placed at a time counted from the start of the sequence: with flight 1 and
    // moveDelayTime 0.5 it begins at 1.8 s.
    seq.Insert(flight + moveDelayTime + 0.3f, engine::TweenScale(item, Vec3{0, 0, 0}, 0.3f));
    // The id is captured instead of a pointer, so an item destroyed in flight resolves to null and
    // is skipped.
    const engine::NodeId id = item.id();
    seq.AppendCallback([this, id] {
        if (Node* n = node()->world().Resolve(id))
            Land(*n);
    });
}

// onActEnd sees the item before it is reset. Tweens are killed before the scale is restored, or
// one still running could change it again. The item is put back before onAllLanded runs, so a
// handler that starts a new burst can reuse it.
void UIRBFlyItem::Land(Node& item) {
    if (onActEnd)
        onActEnd(item);
    engine::Tweens::Kill(&item);
    item.SetLocalScale(originScale);
    flying_ = std::max(0, flying_ - 1);
    Put(&item);
    if (flying_ == 0 && onAllLanded)
        onAllLanded();
}

Node* UIRBFlyItem::Get() {
    engine::World& w = node()->world();
    Node* item = nullptr;
    // Ids that no longer resolve, or whose node is about to be destroyed, are dropped until a
    // usable item turns up or the stack is empty.
    while (!stack_.empty() && !item) {
        item = w.Resolve(stack_.back());
        stack_.pop_back();
        if (item && item->destroyPending())
            item = nullptr;
    }
    if (!item) {
        Node* t = Template();
        if (!t) {
            engine::Log::Warn("UIRBFlyItem: no item template");
            return nullptr;
        }
        item = w.prefabs().Instantiate(*t, node());
        item->SetName(t->name());
    }
    item->SetActive(true);
    item->SetParent(node(), true);
    item->SetLocalScale(Vec3::One());
    if (Node* t = Template()) {
        item->SetLocalEulerAngles(t->localEulerAngles());
        item->SetLocalPosition(t->localPosition());
    }
    if (auto* recycle = item->GetComponent<QevUtils::BhvEasyPool::IPoolRecycle>())
        recycle->OnRecycleGet();
    return item;
}

void UIRBFlyItem::Put(Node* item) {
    if (!item)
        return;
    if (!isPool) {
        stack_.clear();
        engine::Destroy(node());
        return;
    }
    item->SetActive(false);
    item->SetParent(node(), true);
    // An id stacked twice would hand the same node to two flights at once.
    if (std::find(stack_.begin(), stack_.end(), item->id()) == stack_.end())
        stack_.push_back(item->id());
}
