#pragma once
// Screen-space canvases. A canvas with no canvas above it is a root: it covers the screen (its node sits
// at the screen's centre, scaled by the canvas scale, its rectangle the screen size divided by that
// scale), so every node below it has screen pixels as world coordinates. Canvases draw over the world in
// sort order; a nested canvas draws with its parent unless it overrides sorting with its own order.
// Inside one sort order, nodes draw in hierarchy order (parents first, children in sibling order).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasScaler;

class Canvas final : public ComponentT<Canvas> {
public:
    Canvas() : ComponentT(ComponentFamily::Canvas) {}
    int sortingOrder = 0;
    bool overrideSorting = false; // nested canvases only; a root always uses its own order
    float scaleFactor = 1.0f;     // root scale when there is no CanvasScaler on the node

    // No enabled canvas on an ancestor.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The order this canvas draws at: its own for a root or an overriding canvas, else its parent's.
    // Scale of canvas units to screen pixels (of the root canvas).
    float effectiveScale() const;

    // A root canvas matches the current screen size and scaler; others do nothing.
    void RefreshRoot();

    void OnEnable() override { RefreshRoot(); }
    void LateUpdate() override { RefreshRoot(); }

private:
    const Canvas* ParentCanvas() const;
};

// Scales a root canvas so a layout made for the reference resolution fits any screen: the scale follows
// the screen's width (weight 0), its height (weight 1), or a blend in between (geometric).
class CanvasScaler final : public ComponentT<CanvasScaler> {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};

    float matchWidthOrHeight() const { return match_; }
    // Clamped into 0..1; the canvas is resized at once.
    void SetMatchWidthOrHeight(float weight);
    float ScaleFactorFor(Vec2 screenSize) const;

private:
    float match_ = 0.0f;
};

// Lets the graphics of its canvas (and of nested canvases without a raycaster of their own) be hit by
// pointer raycasts. Disabled: they are not hit.
class GraphicRaycaster final : public ComponentT<GraphicRaycaster> {
public:
    bool ignoreReversedGraphics = true; // graphics turned to face away from the screen are not hit
};

// Alpha, interactability and raycast blocking for a whole subtree; nested groups multiply down the tree
// unless a group ignores its parents. A disabled group has no effect.
class CanvasGroup final : public ComponentT<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float a) { alpha = a; }
};

struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
// The combined effect of the groups on the node and its ancestors.
GroupState GroupStateOf(const Node& node);

} // namespace engine::ui
