/*
 * Flattens the world's node tree into one list of UI graphics and uses that list for both drawing
 * and hit testing. A recursive walk passes its State by value from parent to child, so what a
 * canvas, group or mask changes reaches the node's descendants but not its siblings. Root canvases
 * are laid out on the way down, before the rectangles of masks below them are read. Drawing runs
 * through the sorted list forwards, hit testing backwards, and both gather afresh on every call.
 */
#include "engine/ui/UiScene.h"

#include <algorithm>

#include "engine/render/RenderTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

struct State {
    bool inCanvas = false;
    int sortingOrder = 0;
    bool raycastable = false;
    bool ignoreReversed = true;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
};

// {0, 0, 100, 50} and {80, 20, 100, 100} share x from 80 to 100 and y from 20 to 50, giving {80,
// 20, 20, 30}. Rectangles that do not meet give a zero width or height, not a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class Gatherer {
public:
    Gatherer(bool layout, std::vector<UiElement>* out) : layout_(layout), out_(out) {}

    void Visit(Node& node, State s) {
        constexpr uint8_t kUi = FamilyBit(ComponentFamily::UiRect) | FamilyBit(ComponentFamily::Canvas);
        if (!node.activeInHierarchy() || (node.subtreeFamilies() & kUi) == 0)
            return; // nothing of the UI in this branch
        if ((node.families() & kUi) == 0) {
            VisitChildren(node, s); // neither a rectangle nor a canvas here: only look below
            return;
        }
        RectTransform* rt = node.GetComponent<RectTransform>();
        if (!rt) {
            // Not a UI node: a canvas always has a rectangle (it adds one when enabled), so only look
            // below. Graphics without a rectangle are not drawn.
            if (!s.inCanvas) {
                if (auto* canvas = node.GetComponent<Canvas>(); canvas && canvas->enabled()) {
                    EnterCanvas(node, *canvas, nullptr, s);
                }
            }
            VisitChildren(node, s);
            return;
        }
        const UiParts& parts = rt->parts();
        if (parts.canvas && parts.canvas->enabled())
            EnterCanvas(node, *parts.canvas, parts.raycaster, s);
        if (parts.group && parts.group->enabled())
            ApplyGroup(*parts.group, s);
        // Added before the mask on this node is applied, so a mask clips its descendants but not
        // its own graphic. With a null out_ the walk does layout alone.
        if (s.inCanvas && out_ && parts.graphic && parts.graphic->enabled()) {
            out_->push_back({parts.graphic, s.sortingOrder, sequence_++, s.alpha, s.blocksRaycasts,
                             s.interactable, s.raycastable, s.ignoreReversed, s.clipped, s.clip});
        }
        if (s.inCanvas && parts.mask && parts.mask->enabled()) {
            const Rect r = rt->WorldRect();
            s.clip = s.clipped ? Intersect(s.clip, r) : r;
            s.clipped = true;
        }
        VisitChildren(node, s);
    }

private:
    void VisitChildren(Node& node, const State& s) {
        for (int i = 0; i < node.childCount(); ++i)
            Visit(*node.child(i), s);
    }

    void EnterCanvas(Node& node, Canvas& canvas, GraphicRaycaster* raycaster, State& s) {
        if (!s.inCanvas) {
            // Only the outermost canvas is laid out, and its sync covers the subtree. This must
            // precede the visit to the children, whose masks read WorldRect.
            if (layout_) {
                canvas.RefreshRoot();
                AddRect(node).SyncSubtree();
            }
            s.sortingOrder = canvas.sortingOrder;
            s.raycastable = false;
        } else if (canvas.overrideSorting) {
            s.sortingOrder = canvas.sortingOrder;
        }
        s.inCanvas = true;
        if (!raycaster)
            raycaster = node.GetComponent<GraphicRaycaster>();
        // With no raycaster here, a nested canvas keeps the settings it inherited, while a root
        // canvas stays out of reach of raycasts.
        if (raycaster) {
            s.raycastable = raycaster->enabled();
            s.ignoreReversed = raycaster->ignoreReversedGraphics;
        }
    }

    static void ApplyGroup(const CanvasGroup& g, State& s) {
        // Group alphas multiply: 0.5 inside 0.5 gives 0.25. With ignoreParentGroups the inherited
        // values are reset first, so the same inner group gives 0.5.
        if (g.ignoreParentGroups) {
            s.alpha = 1.0f;
            s.interactable = true;
            s.blocksRaycasts = true;
        }
        s.alpha *= g.alpha;
        s.interactable = s.interactable && g.interactable;
        s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
    }

    bool layout_;
    std::vector<UiElement>* out_;
    uint32_t sequence_ = 0;
};

bool Reversed(const Graphic& g) {
    return g.node()->forward().z < 0;
}

} // namespace

std::vector<UiElement> GatherUi(World& world) {
    std::vector<UiElement> out;
    Gatherer gatherer(true, &out);
    for (Node* root : world.Roots())
        gatherer.Visit(*root, {});
    // Stability keeps hierarchy order among equal sort orders: elements gathered with orders 0, 5,
    // 0 come out as first, third, second.
    std::stable_sort(out.begin(), out.end(),
                     [](const UiElement& a, const UiElement& b) { return a.sortingOrder < b.sortingOrder; });
    return out;
}

void LayoutUi(World& world) {
    Gatherer gatherer(true, nullptr);
    for (Node* root : world.Roots())
        gatherer.Visit(*root, {});
}

std::vector<Graphic*> RaycastUi(World& world, Vec2 screen) {
    const std::vector<UiElement> elements = GatherUi(world);
    std::vector<Graphic*> hits;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UiElement& e = *it;
        // The interactable flag is not tested, so graphics in a non-interactable group are still
        // returned and still count as hits.
        if (!e.raycastable || !e.blocksRaycasts || !e.graphic->raycastTarget)
            continue;
        if (e.clipped && !e.clip.Contains(screen))
            continue;
        if (e.ignoreReversed && Reversed(*e.graphic))
            continue;
        if (e.graphic->HitTest(screen))
            hits.push_back(e.graphic);
    }
    return hits;
}

void SubmitUi(World& world, DrawList& list) {
    constexpr int kLimit = kUiLayerBase - 1;
    for (const UiElement& e : GatherUi(world)) {
        // The clamp keeps UI layers between 1 and 2 * kUiLayerBase - 1, however extreme a canvas's
        // sort order is.
        const SortKey key{kUiLayerBase + std::clamp(e.sortingOrder, -kLimit, kLimit), 0};
        // The clip is already the intersection of all enclosing masks, so one push and one pop per
        // element are enough.
        if (e.clipped)
            list.PushClip(e.clip);
        e.graphic->Submit(list, key, e.alpha);
        if (e.clipped)
            list.PopClip();
    }
}

} // namespace engine::ui
