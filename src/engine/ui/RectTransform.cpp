/*
 * Keeps a node's local position matched to anchors inside its parent's rectangle. Each
 * RectTransform remembers the parent, reference point and local position it last matched; Sync
 * compares them with the present ones and shifts the node by what the reference moved. Code that
 * reads positions syncs the ancestors first. Most setters take the old anchoredPosition, change a
 * field and hand over to ApplyAnchored, which writes the position and syncs the subtree.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shadow.h"

namespace engine::ui {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

// The lookups keep their defaults, and a count of -1 matches no node, so they are filled afresh.
// The synced values are copied so that the first Sync under another parent can tell that the local
// position is unchanged.
RectTransform::RectTransform(const RectTransform& o)
    : ComponentT<RectTransform>(o), anchorMin_(o.anchorMin_), anchorMax_(o.anchorMax_), pivot_(o.pivot_),
      sizeDelta_(o.sizeDelta_), synced_(o.synced_), syncedParent_(o.syncedParent_),
      syncedReference_(o.syncedReference_), syncedLocal_(o.syncedLocal_) {}

const UiParts& RectTransform::parts() {
    // Components are only ever added to a node, so a changed count is the one sign to look again.
    if (node() && node()->componentCount() != partsCount_) {
        partsCount_ = node()->componentCount();
        parts_ = {};
        for (Component* c : node()->components()) {
            if (!parts_.canvas)
                parts_.canvas = dynamic_cast<Canvas*>(c);
            if (!parts_.raycaster)
                parts_.raycaster = dynamic_cast<GraphicRaycaster*>(c);
            if (!parts_.group)
                parts_.group = dynamic_cast<CanvasGroup*>(c);
            if (!parts_.graphic)
                parts_.graphic = dynamic_cast<Graphic*>(c);
            if (!parts_.mask)
                parts_.mask = dynamic_cast<RectMask*>(c);
            // An outline passes the cast to Shadow as well, so it is told apart here and kept out
            // of the drop shadow's slot. The first component of each kind wins.
            if (auto* effect = dynamic_cast<Shadow*>(c)) {
                auto* outline = dynamic_cast<Outline*>(effect);
                if (outline && !parts_.outline)
                    parts_.outline = outline;
                if (!outline && !parts_.shadow)
                    parts_.shadow = effect;
            }
        }
    }
    return parts_;
}

const RectTransform* RectTransform::ParentRectTransform() const {
    const Node* p = node() ? node()->parent() : nullptr;
    if (!p)
        return nullptr;
    // By id (a reused address cannot pass for the old parent) and component count (components are only
    // ever added, so the same count means the same components).
    if (!(p->id() == parentRectOwner_) || p->componentCount() != parentRectCount_) {
        parentRect_ = p->GetComponent<RectTransform>();
        parentRectOwner_ = p->id();
        parentRectCount_ = p->componentCount();
    }
    return parentRect_;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* prt = ParentRectTransform();
    return prt ? prt->rect() : Rect{};
}

Vec2 RectTransform::ParentSize() const {
    const Rect p = ParentRect();
    return {p.w, p.h};
}

// Worked out at each call up the chain of parent rectangles, never stored. Anchors 0 to 1 across a
// parent 400 wide with a sizeDelta of -20 give 380; with equal anchors the span is 0 and the size
// is sizeDelta itself.
Vec2 RectTransform::size() const {
    return Mul(anchorMax_ - anchorMin_, ParentSize()) + sizeDelta_;
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// A 200 x 100 parent with a centred pivot has its corner at (-100, -50). Anchors (0, 0) and (1, 1)
// then give lo (-100, -50) and hi (100, 50), and a pivot of (0.5, 1) puts the reference at (0,
// 50), the middle of the top edge.
Vec2 RectTransform::AnchorReference() const {
    const Rect p = ParentRect();
    const Vec2 origin{p.x, p.y};
    const Vec2 psize{p.w, p.h};
    const Vec2 lo = origin + Mul(anchorMin_, psize);
    const Vec2 hi = origin + Mul(anchorMax_, psize);
    return lo + Mul(hi - lo, pivot_);
}

void RectTransform::Sync() {
    Node* n = node();
    if (!n)
        return;
    const Vec2 ref = AnchorReference();
    const NodeId parentId = n->parent() ? n->parent()->id() : NodeId{};
    const Vec3 local = n->localPosition();
    Vec2 l = local.xy();
    // Same parent: the anchors moved, carry the node along. New parent with the local position kept
    // (re-parented without keeping the world position, or a fresh copy): keep anchoredPosition. New
    // parent with a new local position (world position kept): the position stands as it is.
    if (synced_ && (parentId == syncedParent_ || l == syncedLocal_)) {
        // If a centred parent grows from 200 to 300 wide, a right-anchored node's reference goes
        // from 100 to 150. A node at 80 moves to 130, and its anchoredPosition stays -20.
        const Vec2 moved = l + (ref - syncedReference_);
        if (!(moved == l)) {
            n->SetLocalPosition({moved.x, moved.y, local.z});
            l = moved;
        }
    }
    // Recorded even when nothing moved: a position set from outside since the last call becomes
    // the new base instead of being undone.
    synced_ = true;
    syncedParent_ = parentId;
    syncedReference_ = ref;
    syncedLocal_ = l;
}

void RectTransform::SyncWithAncestors() {
    std::vector<RectTransform*> chain;
    for (Node* n = node(); n; n = n->parent()) {
        if (auto* rt = n->GetComponent<RectTransform>())
            chain.push_back(rt);
    }
    // The chain was gathered from the node upwards, so reverse order runs from the root down.
    // Ancestors without a RectTransform are skipped but don't end the walk.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->Sync();
}

void RectTransform::SyncSubtree() {
    Sync();
    std::vector<Node*> stack;
    // Pushed last to first, so children are popped in their own order, each parent before its
    // children.
    for (int i = node()->childCount() - 1; i >= 0; --i)
        stack.push_back(node()->child(i));
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (auto* rt = n->GetComponent<RectTransform>())
            rt->Sync();
        for (int i = n->childCount() - 1; i >= 0; --i)
            stack.push_back(n->child(i));
    }
}

Vec2 RectTransform::anchoredPosition() {
    if (!node())
        return {};
    SyncWithAncestors();
    // The sync above has just refreshed syncedReference_; an older one would not fit the present
    // parent rectangle.
    return node()->localPosition().xy() - syncedReference_;
}

// With a sizeDelta of 100, a pivot of 0.5 and an anchoredPosition of 10, offsetMin is -40 and
// offsetMax is 60.
Vec2 RectTransform::offsetMin() {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}
Vec2 RectTransform::offsetMax() {
    return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::ApplyAnchored(Vec2 anchored) {
    Node* n = node();
    if (!n)
        return;
    const Vec2 ref = AnchorReference();
    const Vec3 local = n->localPosition();
    const Vec2 l = ref + anchored;
    if (!(l == local.xy()))
        n->SetLocalPosition({l.x, l.y, local.z});
    // Storing the new state makes the Sync that opens SyncSubtree find nothing to shift, so only
    // the nodes below are adjusted.
    synced_ = true;
    syncedParent_ = n->parent() ? n->parent()->id() : NodeId{};
    syncedReference_ = ref;
    syncedLocal_ = l;
    SyncSubtree();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (!node())
        return;
    SyncWithAncestors();
    ApplyAnchored(v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Taken before the anchors change, so a pending parent change is settled against the old
    // reference; ApplyAnchored then restores the same value at the new one.
    const Vec2 a = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyAnchored(a);
}

void RectTransform::SetPivot(Vec2 v) {
    const Vec2 a = anchoredPosition();
    pivot_ = v;
    ApplyAnchored(a);
}

void RectTransform::SetSizeDelta(Vec2 v) {
    const Vec2 a = anchoredPosition();
    sizeDelta_ = v;
    ApplyAnchored(a);
}

// The opposite corner stays put. With offsetMax at 60, a new minimum of -20 gives a sizeDelta of
// 80 and, with a pivot of 0.5, an anchoredPosition of 20.
void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 max = offsetMax();
    sizeDelta_ = max - v;
    ApplyAnchored(v + Mul(sizeDelta_, pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 min = offsetMin();
    sizeDelta_ = v - min;
    ApplyAnchored(min + Mul(sizeDelta_, pivot_));
}

// Any axis other than 0 counts as y.
void RectTransform::SetSize(int axis, float s) {
    Vec2 d = sizeDelta_;
    const Vec2 span = Mul(anchorMax_ - anchorMin_, ParentSize());
    if (axis == 0)
        d.x = s - span.x;
    else
        d.y = s - span.y;
    SetSizeDelta(d);
}

void RectTransform::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    ApplyAnchored({0, 0});
}

std::array<Vec3, 4> RectTransform::WorldCorners() {
    SyncWithAncestors();
    const Rect r = rect();
    const Node* n = node();
    return {n->TransformPoint({r.x, r.y, 0}), n->TransformPoint({r.x, r.y + r.h, 0}),
            n->TransformPoint({r.x + r.w, r.y + r.h, 0}), n->TransformPoint({r.x + r.w, r.y, 0})};
}

Rect RectTransform::WorldRect() {
    if (!node())
        return {};
    const auto c = WorldCorners();
    // Rotation or negative scale can put any corner at an extreme, so all four are compared.
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) {
    if (!node())
        return {};
    SyncWithAncestors();
    // A screen point has no depth, so it borrows the node's.
    const float z = node()->position().z;
    return node()->InverseTransformPoint({screen.x, screen.y, z}).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) {
    if (!node())
        return false;
    return rect().Contains(ScreenToLocalPoint(screen));
}

void RectTransform::Awake() {
    SyncWithAncestors();
}

void RectTransform::RemapRefs(const NodeMap& map) {
    // A parent copied along with this node has a new id; mapping it lets Sync see the same parent
    // as before.
    syncedParent_ = map.Map(syncedParent_);
}

RectTransform& AddRect(Node& node) {
    if (auto* rt = node.GetComponent<RectTransform>())
        return *rt;
    return node.AddComponent<RectTransform>();
}

Node* CreateUiNode(World& world, std::string name, Node* parent) {
    Node* n = world.CreateNode(std::move(name), parent);
    if (n)
        AddRect(*n);
    return n;
}

} // namespace engine::ui
