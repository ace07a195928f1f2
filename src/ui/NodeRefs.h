#pragma once
// Reaching the nodes a window or a list row keeps by id: the node, one of its components, its text.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace NodeRefs {

inline engine::Node* NodeOf(const engine::Component& owner, engine::NodeId id) {
    return owner.node()->world().Resolve(id);
}

// The T on that node, or null when the node is gone or has none.
template <class T> T* On(const engine::Component& owner, engine::NodeId id) {
    engine::Node* n = NodeOf(owner, id);
    return n ? n->GetComponent<T>() : nullptr;
}

inline void SetText(const engine::Component& owner, engine::NodeId id, std::string text) {
    if (auto* t = On<engine::ui::Text>(owner, id))
        t->text = std::move(text);
}

} // namespace NodeRefs
