#pragma once
// A scene object: name, activation, place in the tree, transform, layer and components.
// Nodes are owned by their parent (roots by the World) and made only through World::CreateNode
// (or Node::AddChild). Keep a NodeId, not a Node*, across frames where the node may be destroyed.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Matrix.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class World;

// Index + generation handle: World::Resolve returns null once the node is gone, even if the slot is reused.
struct NodeId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool valid() const { return generation != 0; }
    bool operator==(const NodeId&) const = default;
};

class Node {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    World& world() const { return *world_; }
    NodeId id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // ---- activation ----
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Destroy was called on this node or an ancestor; it goes away at the end of the frame.
    bool destroyPending() const;
    // Its destruction is under way (end-of-frame destroy phase).
    bool dying() const;

    // ---- hierarchy ----
    Node* parent() const { return parent_; }
    // Moves under `parent` as its last child; null makes it a root (persistent when it was below a
    // persistent root, else of the active scene). keepWorld = true keeps
    // the world position, rotation and (approximately) scale; false keeps the local values.
    // Refused (warning) for a parent inside this node's own subtree and for nodes being destroyed.
    void SetParent(Node* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int index) const { // null when out of range
        return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)].get() : nullptr;
    }
    int siblingIndex() const;
    void SetSiblingIndex(int index); // clamped into range
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // True when `ancestor` is this node or above it.
    bool IsChildOf(const Node* ancestor) const;
    Node* root();
    Node* AddChild(std::string name);

    // ---- finding (inactive nodes included) ----
    Node* Find(std::string_view name) const;          // direct child
    Node* FindPath(std::string_view path) const;      // "a/b/c" below this node
    Node* FindRecursive(std::string_view name) const; // depth-first pre-order below this node

    // ---- transform ----
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 position() const;
    void SetPosition(Vec3 p);
    // Degrees; read back wrapped into [0, 360).
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 lossyScale() const;
    Mat3 localRotation() const { return Mat3::FromEulerDegrees(localEuler_); }
    Mat3 worldRotation() const;
    Vec3 up() const;      // world direction of the local y axis
    Vec3 right() const;   // world direction of the local x axis
    Vec3 forward() const; // world direction of the local z axis
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const; // rotation only
    Vec3 InverseTransformDirection(Vec3 world) const;
    const Mat4& worldMatrix() const;
    Mat4 localMatrix() const;

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // ---- components ----
    template <class T, class... A> T& AddComponent(A&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // This node first, then its subtree depth-first; inactive nodes only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This node, then its ancestors (active or not).
    template <class T> T* GetComponentInParent() const;
    std::vector<Component*> components() const;
    int componentCount() const { return static_cast<int>(components_.size()); }
    // The families (FamilyBit) of this node's components, or-ed together.
    uint8_t families() const { return families_; }
    // The families of this node and of every node below it, so a walk can skip a whole branch without
    // any of its families. Never misses one; after nodes moved away it may still name theirs.
    uint8_t subtreeFamilies() const { return subtreeFamilies_; }
    bool HasFamily(ComponentFamily f) const { return (families_ & FamilyBit(f)) != 0; }
    // No copy, for per-frame walks; index in [0, componentCount()).
    Component* component(int index) const { return components_[static_cast<size_t>(index)].get(); }

private:
    friend class World;
    friend class PrefabRegistry;
    Node(World& world, std::string name, NodeId id);

    Component& Attach(std::unique_ptr<Component> c);
    std::vector<std::unique_ptr<Node>>& SiblingList() const;
    void MarkWorldDirty();
    void RefreshActivation();
    void CollectActivationChanges(std::vector<Node*>& changed);
    template <class F> void VisitComponents(bool includeInactive, F&& f) const;

    void SpreadFamiliesUp(uint8_t bits);

    // What the per-frame walks read comes first, in the node's first 64 bytes.
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyFlag_ = false; // Destroy called on this node
    bool dying_ = false;       // its destruction is under way: counts as inactive
    bool destroyHandled_ = false;
    uint8_t families_ = 0;
    uint8_t subtreeFamilies_ = 0;
    World* world_;
    NodeId id_;
    std::string name_;
    int layer_ = 0;

    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_ = Vec3::One();
    void UpdateWorld() const;
    mutable Mat4 worldMatrix_;
    mutable Mat3 worldRotation_;
    mutable bool worldDirty_ = true;
};

// Destroys the node and its subtree at the end of the current frame (see World::Destroy).
void Destroy(Node* node);
void Destroy(Node* node, float delay);

// ---- template bodies ----

namespace detail {
// False only when T is known to keep Component's empty hook (a hook T hides from us counts as overridden).
template <class T> constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T> constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}

// The component as a T, or null. The exact type is a pointer compare; only types that others may derive
// from (or interfaces) fall back to dynamic_cast.
template <class T> T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        if (c->exactType() == &kComponentTypeTag<T>)
            return static_cast<T*>(c);
        if constexpr (std::is_final_v<T>)
            return nullptr;
    }
    return dynamic_cast<T*>(c);
}
} // namespace detail

template <class T, class... A> T& Node::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    c->exactType_ = &kComponentTypeTag<T>;
    c->hasUpdate_ = detail::OverridesUpdate<T>();
    c->hasLateUpdate_ = detail::OverridesLateUpdate<T>();
    return static_cast<T&>(Attach(std::move(c)));
}

template <class T> T* Node::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = detail::ComponentAs<T>(c.get()))
            return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = detail::ComponentAs<T>(c.get()))
            out.push_back(t);
    }
    return out;
}

template <class F> void Node::VisitComponents(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_)
        return;
    for (const auto& c : components_)
        f(c.get());
    for (const auto& ch : children_)
        ch->VisitComponents(includeInactive, f);
}

template <class T> T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (auto* t = GetComponent<T>())
        return t;
    for (const auto& ch : children_) {
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive))
            return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitComponents(includeInactive, [&](Component* c) {
        if (auto* t = detail::ComponentAs<T>(c))
            out.push_back(t);
    });
    return out;
}

template <class T> T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (auto* t = n->GetComponent<T>())
            return t;
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}

} // namespace engine
