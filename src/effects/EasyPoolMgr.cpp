/*
 * Awake indexes the pool children of this node by name, and each later borrow or return is a
 * lookup in that index. The index holds node ids, not pointers, so a pool is resolved anew on
 * every call. The current manager sits in one static slot that Awake fills and OnDestroy empties.
 */
#include "effects/EasyPoolMgr.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/World.h"

namespace {
EasyPoolMgr*& Slot() {
    static EasyPoolMgr* slot = nullptr;
    static const bool kept = engine::ProcessState::Register(
        "EasyPoolMgr", [] { Slot() = nullptr; }, engine::ResetOrder::kScene);
    (void)kept;
    return slot;
}
} // namespace

EasyPoolMgr* EasyPoolMgr::I() {
    return Slot();
}

void EasyPoolMgr::Awake() {
    Slot() = this;
    ht.clear();
    for (int i = 0; i < node()->childCount(); ++i) {
        engine::Node* child = node()->child(i);
        if (!child->GetComponent<QevUtils::BhvEasyPool>())
            continue;
        if (!ht.emplace(child->name(), child->id()).second)
            engine::Log::Error("EasyPoolMgr: two pools are named \"{}\"; the first is used", child->name());
    }
}

// Another manager may have woken and taken the slot before this one goes; its entry must then
// stay.
void EasyPoolMgr::OnDestroy() {
    if (Slot() == this)
        Slot() = nullptr;
}

QevUtils::BhvEasyPool* EasyPoolMgr::Pool(std::string_view type) const {
    auto it = ht.find(type);
    if (it == ht.end())
        return nullptr;
    // A pool node that no longer resolves is treated like an unknown name.
    engine::Node* n = world().Resolve(it->second);
    return n ? n->GetComponent<QevUtils::BhvEasyPool>() : nullptr;
}

engine::Node* EasyPoolMgr::GetTarget(std::string_view type) {
    QevUtils::BhvEasyPool* pool = Pool(type);
    return pool ? pool->Get() : nullptr;
}

void EasyPoolMgr::PutTarget(std::string_view type, engine::Node* target) {
    if (!target)
        return;
    if (QevUtils::BhvEasyPool* pool = Pool(type)) {
        pool->Put(target);
        return;
    }
    world().Destroy(target);
}
