/*
 * Keeps the scene tree: each node owns its children and components, and its parent (or the World,
 * for a root) owns the node. Local position, angles and scale are the source values; setters mark
 * the cached world matrix and rotation dirty down the subtree, and the next read recomputes them
 * up the parent chain. Activation works the other way round, being pushed down at once when a
 * switch or the parent changes, after which the World is told of each changed node. Component
 * families are spread up to the ancestors.
 */
#include "engine/scene/Node.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Tolerates float noise, so that SetParent can tell a real change of parent rotation from
// rounding.
bool NearlyEqual(const Mat3& a, const Mat3& b) {
    for (int i = 0; i < 9; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > 1e-6f)
            return false;
    }
    return true;
}
// A divisor of practically zero leaves the value undivided, which keeps infinities and NaN out of
// the local scale.
float SafeDiv(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : a;
}
} // namespace

Node::Node(World& world, std::string name, NodeId id) : world_(&world), id_(id), name_(std::move(name)) {}

Node::~Node() {
    // Children go first, so a subtree is torn down while the nodes above it still exist. Each
    // component is unregistered before it is freed, and the node's id is released last.
    children_.clear();
    for (auto& c : components_)
        world_->UnregisterComponent(c.get());
    components_.clear();
    world_->ReleaseSlot(id_);
}

Component& Node::Attach(std::unique_ptr<Component> c) {
    // The owner and family bits are set before AwakeAndEnable below, so hooks already find the
    // component attached.
    c->node_ = this;
    families_ |= FamilyBit(c->family());
    SpreadFamiliesUp(FamilyBit(c->family()));
    // Taken before the move empties the pointer. It stays valid if a hook attaches more
    // components, as only the owning pointers move when the vector grows.
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->RegisterComponent(&ref);
    if (world_->buildDepth_ > 0) {
        ref.awakeDeferred_ = true;
        world_->deferredAwake_.push_back(&ref);
    } else {
        world_->AwakeAndEnable(&ref);
    }
    return ref;
}

// Stopping at the first node that has all the bits relies on its ancestors having them too.
// Whatever adds a subtree to a parent must therefore call this, as SetParent does.
void Node::SpreadFamiliesUp(uint8_t bits) {
    for (Node* n = this; n && (n->subtreeFamilies_ & bits) != bits; n = n->parent_)
        n->subtreeFamilies_ |= bits;
}

// Returns a copy of the list, so attaching components while looping over it does not disturb the
// loop. The node keeps ownership.
std::vector<Component*> Node::components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_)
        out.push_back(c.get());
    return out;
}

// ---- activation ----

void Node::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshActivation();
}

// True from the moment this node or an ancestor is flagged for destruction, whereas dying()
// ignores destroyFlag_ and looks at dying_ alone.
bool Node::destroyPending() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (n->destroyFlag_ || n->dying_)
            return true;
    }
    return false;
}

bool Node::dying() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (n->dying_)
            return true;
    }
    return false;
}

void Node::CollectActivationChanges(std::vector<Node*>& changed) {
    bool now = activeSelf_ && !dying_ && (!parent_ || parent_->activeInHierarchy_);
    // Children depend on their parent only through activeInHierarchy_, so when it is unchanged the
    // whole subtree can be skipped. A child switched off itself stays inactive when its parent
    // comes on, and is not listed.
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (auto& ch : children_)
        ch->CollectActivationChanges(changed);
}

void Node::RefreshActivation() {
    // All flags are updated before the World hears of the first change, so hooks that run then see
    // the whole subtree in its new state. Parents come before their children in the list.
    std::vector<Node*> changed;
    CollectActivationChanges(changed);
    for (Node* n : changed)
        world_->ActivationChanged(n);
}

// ---- hierarchy ----

std::vector<std::unique_ptr<Node>>& Node::SiblingList() const {
    return parent_ ? parent_->children_ : world_->RootList(this);
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (parent == parent_)
        return;
    // IsChildOf counts the node itself, so this refuses both a cycle and a node as its own parent.
    if (parent && (parent->IsChildOf(this) || parent->world_ != world_)) {
        Log::Warn("SetParent: '{}' cannot move under '{}'", name_, parent->name_);
        return;
    }
    if (destroyPending() || (parent && parent->dying())) {
        Log::Warn("SetParent: '{}' is being destroyed; not moved", name_);
        return;
    }
    // World values must be read before the move, because they are derived through parent_.
    const Vec3 worldPos = position();
    const Mat3 worldRot = worldRotation();
    const Vec3 worldScale = lossyScale();
    const Mat3 oldParentRot = parent_ ? parent_->worldRotation() : Mat3{};
    const Vec3 oldParentScale = parent_ ? parent_->lossyScale() : Vec3::One();

    // A node taken out to the top stays with the roots it came from (persistent or the scene's).
    const bool persistent = world_->IsPersistent(this);
    std::unique_ptr<Node> self = world_->Detach(this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
        parent->SpreadFamiliesUp(subtreeFamilies_);
    } else {
        (persistent ? world_->persistentRoots_ : world_->sceneRoots_).push_back(std::move(self));
    }

    if (keepWorld) {
        const Mat3 newParentRot = parent ? parent->worldRotation() : Mat3{};
        const Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
        // Under a parent at x = 10 with scale 2, a node at world x = 14 gets local x = 2.
        localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        // Keep the authored angles when the parent's rotation does not change (no float noise).
        if (!NearlyEqual(oldParentRot, newParentRot)) {
            // Local rotation is the new parent's inverse times the world rotation: 90 degrees
            // about z under a parent turned by 30 gives 60.
            localEuler_ = (newParentRot.Transposed() * worldRot).ToEulerDegrees();
        }
        if (!(oldParentScale == ps)) {
            localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y),
                           SafeDiv(worldScale.z, ps.z)};
        }
    }
    // Reading position() above left the cache clean with the old parent's values, so it has to be
    // invalidated even when the local values stay as they were.
    MarkWorldDirty();
    // The new parent may be active where the old one was not, or the reverse.
    RefreshActivation();
}

int Node::siblingIndex() const {
    const auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int from = siblingIndex();
    if (from < 0)
        return;
    // The node was found, so the list is not empty and the clamp range is valid. Index 99 in a
    // list of four becomes 3.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto first = list.begin();
    if (to > from) {
        // Moving A from 0 to 2 in A B C D gives B C A D; the others keep their order. The branch
        // below does the reverse: D from 3 to 1 gives A D B C.
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else if (to < from) {
        std::rotate(first + to, first + from, first + from + 1);
    }
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}
void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// A node counts as a child of itself; a null ancestor gives false.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_) {
        if (n == ancestor)
            return true;
    }
    return false;
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return n;
}

Node* Node::AddChild(std::string name) {
    return world_->CreateNode(std::move(name), this);
}

Node* Node::Find(std::string_view name) const {
    for (const auto& ch : children_) {
        if (ch->name_ == name)
            return ch.get();
    }
    return nullptr;
}

Node* Node::FindPath(std::string_view path) const {
    const Node* n = this;
    while (n && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "a//b" and "/a/b/" both find the same node as "a/b".
        if (!part.empty())
            n = n->Find(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // A path without any names never leaves this node and gives null, like a name that is not
    // found.
    return n == this ? nullptr : const_cast<Node*>(n);
}

// Searches depth first, so a match deep under the first child wins over the second child itself.
Node* Node::FindRecursive(std::string_view name) const {
    for (const auto& ch : children_) {
        if (ch->name_ == name)
            return ch.get();
        if (Node* found = ch->FindRecursive(name))
            return found;
    }
    return nullptr;
}

// ---- transform ----

void Node::MarkWorldDirty() {
    // This shortcut holds because UpdateWorld brings the parent up to date before it clears a
    // node's own flag, so a clean node never sits under a dirty one.
    if (worldDirty_)
        return; // a dirty node's subtree is dirty already
    worldDirty_ = true;
    for (auto& ch : children_)
        ch->MarkWorldDirty();
}

void Node::UpdateWorld() const {
    if (!worldDirty_)
        return;
    const Mat3 localRot = localRotation();
    if (parent_) {
        worldMatrix_ = parent_->worldMatrix() * localMatrix();
        // Rotation is chained apart from the matrix, so that scale never gets into it and its
        // transpose stays a valid inverse.
        worldRotation_ = parent_->worldRotation() * localRot;
    } else {
        worldMatrix_ = Mat4::TRS(localPosition_, localRot, localScale_);
        worldRotation_ = localRot;
    }
    worldDirty_ = false;
}

Mat4 Node::localMatrix() const {
    return Mat4::TRS(localPosition_, localRotation(), localScale_);
}

// The reference points at the node's cache, whose content changes when it is recomputed after a
// later move.
const Mat4& Node::worldMatrix() const {
    UpdateWorld();
    return worldMatrix_;
}

Mat3 Node::worldRotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Node::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkWorldDirty();
}

Vec3 Node::position() const {
    return worldMatrix().translation();
}

void Node::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkWorldDirty();
}

// Angles are stored as given and wrapped only on reading: 450 is kept and reads as 90.
Vec3 Node::localEulerAngles() const {
    return {NormalizeDegrees(localEuler_.x), NormalizeDegrees(localEuler_.y),
            NormalizeDegrees(localEuler_.z)};
}

void Node::SetLocalEulerAngles(Vec3 degrees) {
    localEuler_ = degrees;
    MarkWorldDirty();
}

Vec3 Node::eulerAngles() const {
    // A root returns its own angles without a trip through a matrix, which could give another
    // triple for the same rotation, such as (90, 30, 0) for (90, 50, 20).
    return parent_ ? worldRotation().ToEulerDegrees() : localEulerAngles();
}

void Node::SetEulerAngles(Vec3 degrees) {
    localEuler_ =
        parent_ ? (parent_->worldRotation().Transposed() * Mat3::FromEulerDegrees(degrees)).ToEulerDegrees()
                : degrees;
    MarkWorldDirty();
}

void Node::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkWorldDirty();
}

// Multiplies the scales axis by axis up the chain and ignores rotation: (2, 1, 1) over (1, 3, 1)
// gives (2, 3, 1) even if the child is turned.
Vec3 Node::lossyScale() const {
    if (!parent_)
        return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec3 Node::up() const {
    return worldRotation() * Vec3{0, 1, 0};
}
Vec3 Node::right() const {
    return worldRotation() * Vec3{1, 0, 0};
}
Vec3 Node::forward() const {
    return worldRotation() * Vec3{0, 0, 1};
}
Vec3 Node::TransformPoint(Vec3 local) const {
    return worldMatrix().MultiplyPoint(local);
}
// The inverse is worked out anew on each call, so for many points it is cheaper to keep the
// inverse matrix.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
    return worldMatrix().InverseAffine().MultiplyPoint(world);
}
// Uses rotation alone, so unlike TransformPoint it ignores position and scale and keeps the
// vector's length.
Vec3 Node::TransformDirection(Vec3 local) const {
    return worldRotation() * local;
}
Vec3 Node::InverseTransformDirection(Vec3 world) const {
    return worldRotation().Transposed() * world;
}

// Null is accepted and does nothing, here and in the delayed form.
void Destroy(Node* node) {
    if (node)
        node->world().Destroy(node);
}

void Destroy(Node* node, float delay) {
    if (node)
        node->world().Destroy(node, delay);
}

} // namespace engine
