/*
 * Fits root canvases to the screen and answers hierarchy questions by walking up the parent nodes.
 * RefreshRoot takes its scale from an enabled CanvasScaler on the same node, or else from
 * scaleFactor, and then updates the rectangle and transform together. GroupStateOf is separate and
 * recomputes its result on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The search starts at the parent node and skips disabled canvases, so a canvas whose canvas
// ancestors are all disabled counts as a root.
const Canvas* Canvas::ParentCanvas() const {
    for (const Node* n = node() ? node()->parent() : nullptr; n; n = n->parent()) {
        if (auto* c = n->GetComponent<Canvas>(); c && c->enabled())
            return c;
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (const Canvas* p = c->ParentCanvas())
        c = const_cast<Canvas*>(p);
    return c;
}

float Canvas::effectiveScale() const {
    const Canvas* c = this;
    while (const Canvas* p = c->ParentCanvas())
        c = p;
    return c->node() ? c->node()->lossyScale().x : 1.0f;
}

void Canvas::RefreshRoot() {
    Node* n = node();
    if (!n || !isRootCanvas())
        return;
    const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const auto* scaler = n->GetComponent<CanvasScaler>();
    float s = scaler && scaler->enabled() ? scaler->ScaleFactorFor(screen) : scaleFactor;
    // Written as a negated comparison so that NaN also falls back to 1; the size below divides by
    // s.
    if (!(s > 0) || !std::isfinite(s))
        s = 1.0f;
    RectTransform& rt = AddRect(*n);
    const Vec2 size = screen / s;
    // This runs on every LateUpdate, so an unchanged canvas returns before any writes or the
    // subtree sync. A 1080x1920 screen at scale 0.5 needs a size of 2160x3840.
    const bool changed = !(rt.sizeDelta() == size) || !(rt.anchorMin() == Vec2{0.5f, 0.5f}) ||
                         !(rt.anchorMax() == Vec2{0.5f, 0.5f}) || !(rt.pivot() == Vec2{0.5f, 0.5f}) ||
                         !(n->localScale() == Vec3{s, s, 1}) || !(n->position().xy() == screen / 2);
    if (!changed)
        return;
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    n->SetLocalScale({s, s, 1});
    n->SetPosition({screen.x / 2, screen.y / 2, n->position().z});
    rt.SyncSubtree();
}

void CanvasScaler::SetMatchWidthOrHeight(float weight) {
    match_ = std::clamp(weight, 0.0f, 1.0f);
    if (node()) {
        if (auto* c = node()->GetComponent<Canvas>())
            c->RefreshRoot();
    }
}

// Blending logarithms makes the mix geometric: width ratio 2 and height ratio 1 at weight 0.5 give
// about 1.41, not 1.5. Sizes of zero or less return 1 before reaching the logarithm.
float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(Lerp(logW, logH, match_));
}

GroupState GroupStateOf(const Node& node) {
    GroupState s;
    for (const Node* n = &node; n; n = n->parent()) {
        const CanvasGroup* g = n->GetComponent<CanvasGroup>();
        if (!g || !g->enabled())
            continue;
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        // Checked after the group's own values are applied, so it still counts itself. Alpha 0.5
        // under 0.8 gives 0.4, or 0.5 when the inner group ignores its parents.
        if (g->ignoreParentGroups)
            break;
    }
    return s;
}

} // namespace engine::ui
