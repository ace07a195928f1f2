#pragma once
// Behaviour attached to a Node. Derive from ComponentT<YourType> (it supplies Clone by copy) and override
// the hooks you need.
//
// Lifecycle (all on the main thread, inside World::Step or the call that caused them):
// - Awake: once, when the component is added to a node that is active in the hierarchy, or else when the
//   node first becomes active. Inside a World::BuildScope (scene builders, prefab builds, Instantiate)
//   Awake/OnEnable wait until the scope ends, so a builder can set fields after AddComponent first.
// - OnEnable / OnDisable: each time the component becomes / stops being enabled on an active node (also
//   when an ancestor is activated or deactivated). OnDisable also runs before OnDestroy.
// - Start: once, in the frame's Start phase before the component's first Update.
// - Update / LateUpdate: every frame while enabled and active, in creation order.
// - OnDestroy: when the node is destroyed (end of frame), for components that were awoken.
// - OnApplicationFocus / OnApplicationQuit: forwarded by the World.
// Routines of a component stop when its node stops being active in the hierarchy or is destroyed;
// disabling only the component leaves them running. Delayed calls keep firing while inactive and are
// cancelled when the node is destroyed.
#include "engine/time/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Node;
class World;
class NodeMap;

// Families that the engine's per-frame walks look for. The family's class sets it, and each node keeps
// the families of its components (Node::families), so drawing and UI layout pass by the many nodes
// that have none of theirs without touching a component.
enum class ComponentFamily : uint8_t { Other = 0, Renderer = 1, UiRect = 2, Canvas = 4 };
constexpr uint8_t FamilyBit(ComponentFamily f) {
    return static_cast<uint8_t>(f);
}

// One address per component type: a component's exact type is recorded when it is attached, so
// lookups of that type are a pointer compare (no dynamic_cast, no type-name compares).
struct ComponentTypeTag {};
template <class T> inline constexpr ComponentTypeTag kComponentTypeTag{};

class Component {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    Node* node() const { return node_; }
    World& world() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    ComponentFamily family() const { return family_; }
    const ComponentTypeTag* exactType() const { return exactType_; }

    // ---- hooks ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // ---- copying (Instantiate) ----
    // A copy of this component's settings, not yet on any node. ComponentT implements it; a component
    // without a copy is left out of copies (with a warning).
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Called on each copy after a whole subtree has been copied: point references into the copied subtree
    // at their copies (see NodeMap). References outside the subtree stay as they are.
    virtual void RemapRefs(const NodeMap& /*map*/) {}

    // ---- delayed calls (owner: this component) ----
    void Invoke(std::string name, float delay, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // ---- routines (owner: this component) ----
    // Refused (empty handle, warning) while the node is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void PauseRoutine(RoutineHandle handle);
    void ResumeRoutine(RoutineHandle handle);
    bool IsRoutineRunning(RoutineHandle handle) const;

    // ---- lookups on the owner node ----
    template <class T> T* GetComponent() const;

protected:
    Component() = default;
    explicit Component(ComponentFamily family) : family_(family) {}
    // Copies settings only; the copy has no node and a fresh lifecycle.
    Component(const Component& other) : enabled_(other.enabled_), family_(other.family_) {}

private:
    friend class Node;
    friend class World;
    friend class PrefabRegistry;
    void SyncEnabled(); // sends OnEnable/OnDisable when the effective state changed

    Node* node_ = nullptr;
    size_t registryIndex_ = 0;
    size_t updaterIndex_ = SIZE_MAX; // in the World's list of components with per-frame hooks
    bool enabled_ = true;
    bool awoken_ = false;
    bool awakeDeferred_ = false;
    bool enableNotified_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyHandled_ = false;
    ComponentFamily family_ = ComponentFamily::Other;
    // Set on attach (see Node::AddComponent): the exact type, and whether the type overrides the
    // per-frame hooks at all, so the frame loop skips the many components that have none.
    const ComponentTypeTag* exactType_ = nullptr;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
};

// CRTP helper: Clone by copy construction. Use ComponentT<MyType> or ComponentT<MyType, MyBase> when
// MyBase is itself a component class. A type that cannot be copied (say it owns a unique_ptr) still
// compiles and is left out of copies, unless it overrides Clone itself.
template <class Derived, class Base = Component> class ComponentT : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        } else {
            return nullptr;
        }
    }
};

} // namespace engine

#include "engine/scene/Node.h" // template bodies of Component need Node
