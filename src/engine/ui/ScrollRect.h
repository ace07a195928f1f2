#pragma once
// A scrolling area: the content node (a child of the viewport) is dragged by the pointer, keeps gliding
// after release (inertia with a deceleration rate per second) and is held inside the viewport: Clamped
// stops at the ends, Elastic lets a drag pull past them and springs back.
// Positions are in the viewport's local units; content moves through its anchoredPosition.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerTargets.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

enum class ScrollMovement : uint8_t { Unrestricted, Elastic, Clamped };

class ScrollRect : public ComponentT<ScrollRect>, public IDragTarget, public IWheelTarget {
public:
    NodeId content;
    NodeId viewport; // unset: this node
    bool vertical = true;
    bool horizontal = false;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f; // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float scrollSensitivity = 40.0f; // units per wheel step
    UiEvent<Vec2> onValueChanged;    // normalized position, after it moved

    Node* contentNode() const;
    RectTransform* contentRect() const;
    RectTransform* viewRect() const;
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // 1 = content at its top, 0 = at its bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    // How far the content must move (viewport units) to sit inside the viewport, if it were moved by
    // `shift` first. Zero when it already does.
    Vec2 OffsetToFit(Vec2 shift = {}) const;

    void OnDragStart(const PointerEventData& e) override;
    void OnDragMove(const PointerEventData& e) override;
    void OnDragEnd(const PointerEventData& e) override;
    void OnWheel(Vec2 delta) override;
    void OnEnable() override;
    void LateUpdate() override;
    void RemapRefs(const NodeMap& map) override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    bool ContentBounds(Bounds& content, Bounds& view) const;
    void SetContentPosition(Vec2 anchored);
    Vec2 Axes(Vec2 v) const { return {horizontal ? v.x : 0.0f, vertical ? v.y : 0.0f}; }

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previousPosition_;
    bool hasPrevious_ = false;
};

} // namespace engine::ui
