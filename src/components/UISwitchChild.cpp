/*
 * Turns one index into an on or off state for each child of a parent node. SetIndex clamps the
 * index, decides each child's state by mode and passes it to ApplyState, which carries it out by
 * action. The parent is resolved from its id on each call, and one that cannot be found counts as
 * having no children.
 */
#include "components/UISwitchChild.h"

#include "components/IndexClamp.h"
#include "components/UIColorIndex.h"
#include "components/UIFrameIndex.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"

#include <algorithm>

void UISwitchChild::Awake() {
    if (!parent.valid())
        parent = node()->id();
}

void UISwitchChild::RemapRefs(const engine::NodeMap& map) {
    parent = map.Map(parent);
}

engine::Node* UISwitchChild::ParentNode() const {
    if (!parent.valid())
        return node();
    return node()->world().Resolve(parent);
}

int UISwitchChild::GetMaxIndex() const {
    engine::Node* p = ParentNode();
    return p ? p->childCount() : 0;
}

void UISwitchChild::SetIndex(int value) {
    engine::Node* p = ParentNode();
    const int n = p ? p->childCount() : 0;
    // Counting allows v = n: with 4 children, DISPLAY_COUNT needs 4 to turn all on and HIDE_COUNT
    // needs 4 to turn all off.
    const int v = mode == MODE::SELECT_ONE ? ClampIndex(value, n) : std::clamp(value, 0, n);
    for (int i = 0; i < n; ++i) {
        // i counts from the chosen end: with 4 children and isReverse, i = 0 is child 3.
        engine::Node* child = p->child(isReverse ? n - 1 - i : i);
        bool on = false;
        switch (mode) {
        case MODE::SELECT_ONE:
            on = i == v;
            break;
        case MODE::DISPLAY_COUNT:
            on = i < v;
            break;
        case MODE::HIDE_COUNT:
            on = i >= v;
            break;
        }
        ApplyState(*child, action, on);
    }
    index_ = v;
}

void UISwitchChild::ApplyState(engine::Node& child, ACTION action, bool on) {
    switch (action) {
    case ACTION::OBJECT_ACTIVE:
        child.SetActive(on);
        break;
    case ACTION::FRAME_INDEX:
        // A child without the component is skipped and keeps its look.
        if (auto* frame = child.GetComponent<UIFrameIndex>())
            frame->SetIndex(on ? 1 : 0);
        break;
    case ACTION::COLOR_INDEX:
        if (auto* color = child.GetComponent<UIColorIndex>())
            color->SetIndex(on ? 1 : 0);
        break;
    case ACTION::SCALE_ZERO:
        child.SetLocalScale(on ? engine::Vec3::One() : engine::Vec3{});
        break;
    }
}

engine::Vec3 UISwitchChild::GetChildPosition(int i) const {
    engine::Node* p = ParentNode();
    const int n = p ? p->childCount() : 0;
    if (n == 0)
        return {};
    const int at = ClampIndex(i, n);
    return p->child(isReverse ? n - 1 - at : at)->position();
}

engine::Node* UISwitchChild::GetCurrentChild() const {
    // A count of 3 gives child 2, the last one counted; a count of 0 gives -1 and so null.
    const int at = mode == MODE::DISPLAY_COUNT ? index_ - 1 : index_;
    return node()->child(at); // null when out of range
}

// Reads the children's active flags, not index_, so it follows OBJECT_ACTIVE but tells nothing
// about the other actions.
engine::Node* UISwitchChild::GetActiveChild() const {
    for (int i = 0; i < node()->childCount(); ++i) {
        if (node()->child(i)->activeSelf())
            return node()->child(i);
    }
    return nullptr;
}
