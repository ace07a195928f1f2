/*
 * Turns per-frame pointer state into press, drag, click, wheel and focus calls on components.
 * Update runs Press, Move and Release in that order, and `down_` ties them into one gesture.
 * Between frames the targets are kept as node ids and looked up again before each call, so a
 * target destroyed or disabled in mid-gesture is skipped. Focus is separate from the gesture and
 * outlasts the release.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiScene.h"

namespace engine::ui {

namespace {

EventSystem* gCurrent = nullptr;

NodeId NodeOf(const Component* c) {
    return c && c->node() ? c->node()->id() : NodeId{};
}

} // namespace

EventSystem* EventSystem::current() {
    return gCurrent;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) {
    return RaycastUi(world(), screen);
}

bool EventSystem::IsOverUI(Vec2 screen) {
    return !RaycastAll(screen).empty();
}

void EventSystem::OnEnable() {
    gCurrent = this;
    // The callback captures `this`, so it must not stay installed once this system is disabled.
    Input::SetUiHitTest([this](Vec2 p) { return IsOverUI(p); });
}

void EventSystem::OnDisable() {
    // A system that was replaced by a later one leaves the newer one's hit test in place.
    if (gCurrent != this)
        return;
    gCurrent = nullptr;
    Input::SetUiHitTest(nullptr);
}

template <class T> T* EventSystem::HandlerOn(NodeId id) const {
    Node* n = id.valid() ? world().Resolve(id) : nullptr;
    return n ? HandlerAt<T>(*n) : nullptr;
}

Node* EventSystem::focused() const {
    return focus_.valid() ? world().Resolve(focus_) : nullptr;
}

void EventSystem::SetFocus(Node* node) {
    const NodeId next = node ? node->id() : NodeId{};
    if (next == focus_)
        return;
    // OnBlur runs while `focus_` still names the old node. An input field being edited then calls
    // SetFocus(nullptr) from its EndEdit; its editing flag is already off, so the second OnBlur
    // returns at once, and this outer call goes on to set `next`.
    if (auto* old = HandlerOn<IFocusTarget>(focus_))
        old->OnBlur();
    focus_ = next;
    if (auto* now = HandlerOn<IFocusTarget>(focus_))
        now->OnFocus();
}

void EventSystem::Update() {
    const Vec2 p = Input::PointerPosition();
    if (Input::GetPointerDown())
        Press(p);
    if (down_)
        Move(p);
    if (Input::GetPointerUp() && down_)
        Release(p);
    const Vec2 wheel = Input::ScrollDelta();
    if (wheel.x != 0 || wheel.y != 0)
        Wheel(p, wheel);
    // Updated last, so the delta in Data covers the movement since the previous frame.
    lastPosition_ = p;
}

void EventSystem::Press(Vec2 p) {
    down_ = true;
    dragging_ = false;
    // Resetting the last position gives the press a delta of zero, whatever the pointer moved
    // before it.
    pressPosition_ = lastPosition_ = p;
    const std::vector<Graphic*> hits = RaycastAll(p);
    Node* hit = hits.empty() ? nullptr : hits.front()->node();
    auto* press = FindHandler<IPointerTarget>(hit);
    auto* drag = FindHandler<IDragTarget>(hit);
    // The handler interfaces give no access to the node, so a cast across to Component is needed.
    pressTarget_ = NodeOf(dynamic_cast<Component*>(press));
    dragTarget_ = NodeOf(dynamic_cast<Component*>(drag));
    eligibleForClick_ = press != nullptr;
    auto* focus = FindHandler<IFocusTarget>(hit);
    SetFocus(focus ? dynamic_cast<Component*>(focus)->node() : nullptr);
    if (press)
        press->OnPointerPress(Data(p));
}

void EventSystem::Move(Vec2 p) {
    // Measured from the press position, so slow movement adds up: from (100, 100) to (106, 108) is
    // 10 pixels, which starts a drag at the default threshold.
    if (!dragging_ && dragTarget_.valid() && Vec2::Distance(p, pressPosition_) >= dragThreshold) {
        dragging_ = true;
        if (!(dragTarget_ == pressTarget_)) {
            // The drag takes over: the pressed button must not click when the finger lifts.
            if (auto* press = HandlerOn<IPointerTarget>(pressTarget_))
                press->OnPointerRelease(Data(p));
            pressTarget_ = {};
            eligibleForClick_ = false;
        }
        if (auto* drag = HandlerOn<IDragTarget>(dragTarget_))
            drag->OnDragStart(Data(p));
    }
    // In the frame a drag starts, OnDragMove can follow OnDragStart directly, so the movement that
    // crossed the threshold is reported too.
    if (dragging_ && !(p == lastPosition_)) {
        if (auto* drag = HandlerOn<IDragTarget>(dragTarget_))
            drag->OnDragMove(Data(p));
    }
}

void EventSystem::Release(Vec2 p) {
    down_ = false;
    const PointerEventData data = Data(p);
    auto* press = HandlerOn<IPointerTarget>(pressTarget_);
    if (press)
        press->OnPointerRelease(data);
    if (press && eligibleForClick_ && !dragging_) {
        // A new raycast, because the pointer or the UI may have moved since the press; sliding off
        // a button before lifting gives a release without a click.
        const std::vector<Graphic*> hits = RaycastAll(p);
        Node* hit = hits.empty() ? nullptr : hits.front()->node();
        auto* under = FindHandler<IPointerTarget>(hit);
        if (under == press)
            press->OnPointerClick(data);
    }
    if (dragging_) {
        if (auto* drag = HandlerOn<IDragTarget>(dragTarget_))
            drag->OnDragEnd(data);
    }
    dragging_ = false;
    eligibleForClick_ = false;
    pressTarget_ = {};
    dragTarget_ = {};
}

void EventSystem::Wheel(Vec2 p, Vec2 delta) {
    const std::vector<Graphic*> hits = RaycastAll(p);
    if (hits.empty())
        return;
    // Only the top-most hit and its ancestors are asked; a wheel target lying behind it gets
    // nothing.
    if (auto* target = FindHandler<IWheelTarget>(hits.front()->node()))
        target->OnWheel(delta);
}

} // namespace engine::ui
