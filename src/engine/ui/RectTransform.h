#pragma once
// The rectangle of a UI node, laid out inside its parent's rectangle.
//
// Anchors are fractions of the parent rectangle (min = lower-left, max = upper-right); the pivot is the
// fraction of this rectangle that sits at the node's origin. The size is the anchors' span of the parent
// plus sizeDelta; anchoredPosition is the pivot's offset from its anchor reference point. The node's
// local position IS the layout: setting anchoredPosition moves the node, and moving the node (tweens do)
// changes anchoredPosition. When the parent's rectangle changes size the node moves with its anchors.
// A parent without a RectTransform counts as an empty rectangle at its origin.
//
// In a screen-space canvas world coordinates are screen pixels (origin bottom-left, y up), so world
// rectangles and screen points can be compared directly.
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class RectMask;
class Shadow;
class Outline;

// The UI components of one node, as the layout, drawing and raycasts look them up every frame.
struct UiParts {
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr; // one graphic per node draws
    RectMask* mask = nullptr;
    Shadow* shadow = nullptr; // a drop shadow (not an outline)
    Outline* outline = nullptr;
};

class RectTransform final : public ComponentT<RectTransform> {
public:
    RectTransform() : ComponentT(ComponentFamily::UiRect) {}
    // A copy keeps the layout but not the lookups (they point at the original's components).
    RectTransform(const RectTransform& o);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition();
    Vec2 offsetMin(); // lower-left corner's offset from the lower-left anchor
    Vec2 offsetMax(); // upper-right corner's offset from the upper-right anchor

    // Anchors and pivot keep anchoredPosition and sizeDelta (the rectangle moves with them).
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Size along one axis (0 = x, 1 = y) keeping the anchors: sizeDelta absorbs the difference.
    void SetSize(int axis, float size);
    // Anchors over the whole parent, both offsets zero.
    void StretchToParent();

    // Current width and height in local units.
    Vec2 size() const;
    // The rectangle in the node's own space: its lower-left corner is -pivot * size.
    Rect rect() const;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> WorldCorners();
    // Bounding box of the world corners.
    Rect WorldRect();
    // The point of the node's local plane under a screen point.
    Vec2 ScreenToLocalPoint(Vec2 screen);
    bool ContainsScreenPoint(Vec2 screen);

    // Brings this node's position up to date with its parent's rectangle (ancestors first), then the
    // whole subtree below it. Setters call it; the UI layout pass runs it over every canvas each frame.
    void SyncSubtree();
    void SyncWithAncestors();

    // The node's UI components, looked up again whenever components were added to the node.
    const UiParts& parts();

    void Awake() override;
    void RemapRefs(const NodeMap& map) override;

private:
    // Where the pivot sits when anchoredPosition is zero, in the parent's space.
    Vec2 AnchorReference() const;
    Vec2 ParentSize() const;
    Rect ParentRect() const;
    const RectTransform* ParentRectTransform() const;
    void Sync();
    void ApplyAnchored(Vec2 anchored);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};

    UiParts parts_;
    int partsCount_ = -1; // component count of the node when parts_ was filled
    // The parent's rectangle, found again when the parent or its component count changes.
    mutable const RectTransform* parentRect_ = nullptr;
    mutable NodeId parentRectOwner_;
    mutable int parentRectCount_ = -1;

    // Layout the node's position was last matched to.
    bool synced_ = false;
    NodeId syncedParent_;
    Vec2 syncedReference_;
    Vec2 syncedLocal_;
};

// A node with a RectTransform, for building UI in code.
RectTransform& AddRect(Node& node);
Node* CreateUiNode(World& world, std::string name, Node* parent);

} // namespace engine::ui
