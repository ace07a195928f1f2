#pragma once
// Routes the pointer to the UI, once per frame in its Update, and answers "is the pointer over the UI"
// for Input (installed as its UI hit test while enabled; without an event system the answer is no).
//
// Press: the top-most raycast hit decides; the nearest enabled pointer target at or above it gets
// OnPointerPress, and becomes the keyboard focus when it takes focus. Moving past dragThreshold pixels
// while down starts a drag of the nearest drag target (the press is then cancelled unless it is the same
// object). Release: OnPointerRelease to the pressed target, then OnPointerClick when the pointer is
// still over it and no drag happened. A press and release in one frame make a click in that frame.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerTargets.h"

namespace engine::ui {

class Graphic;

class EventSystem : public ComponentT<EventSystem> {
public:
    float dragThreshold = 10.0f; // screen pixels

    // The enabled event system (the last one enabled), or null.
    static EventSystem* current();

    std::vector<Graphic*> RaycastAll(Vec2 screen);
    bool IsOverUI(Vec2 screen);

    // Keyboard focus (an input field being edited); null when nothing has it.
    Node* focused() const;
    void SetFocus(Node* node);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class T> T* HandlerOn(NodeId id) const;
    void Press(Vec2 p);
    void Move(Vec2 p);
    void Release(Vec2 p);
    void Wheel(Vec2 p, Vec2 delta);
    PointerEventData Data(Vec2 p) const { return {p, pressPosition_, p - lastPosition_}; }

    bool down_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    NodeId pressTarget_; // node of the component that took the press
    NodeId dragTarget_;
    NodeId focus_;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
};

// The first component on `node` that is enabled on an active node and is a T.
template <class T> T* HandlerAt(const Node& node) {
    for (Component* c : node.components()) {
        if (!c->isActiveAndEnabled())
            continue;
        if (auto* t = dynamic_cast<T*>(c))
            return t;
    }
    return nullptr;
}

// The nearest such component at or above `node`.
template <class T> T* FindHandler(Node* node) {
    for (Node* n = node; n; n = n->parent()) {
        if (T* t = HandlerAt<T>(*n))
            return t;
    }
    return nullptr;
}

} // namespace engine::ui
