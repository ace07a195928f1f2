#pragma once
// The screen tests' way to a button: the first active node of a name with a pressable on it.
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/ui/Pressable.h"

namespace uitest {

// Depth first from `n`; inactive subtrees are passed over. Null when there is none.
inline engine::Node* FindPressable(engine::Node& n, std::string_view name) {
    if (!n.activeInHierarchy())
        return nullptr;
    if (n.name() == name && n.GetComponent<engine::ui::Pressable>())
        return &n;
    for (int i = 0; i < n.childCount(); ++i) {
        if (engine::Node* hit = FindPressable(*n.child(i), name))
            return hit;
    }
    return nullptr;
}

} // namespace uitest
