#pragma once
// The one scene world of the process: owns every node (the active scene's roots and the persistent roots),
// runs the frame loop, and holds the scheduler, the routine runner, the scene and prefab registries.
//
// Frame phase order of Step(dt) (stable; game code relies on it):
//   1. clock       Time advances by dt (scaled by the time scale)
//   2. input       Input::BeginFrame(): this frame's pointer/key edges
//   3. actions     main-thread action hook (the SDK notification queue drains here)
//   4. start       Start() of components enabled since the last frame (also those enabled by other Starts)
//   5. update      Update() of started, enabled, active components in creation order
//   6. late        LateUpdate() likewise
//   7. invokes     delayed calls that are due (scheduler)
//   8. routines    routine waits that are due (seconds, next frame, until)
//   9. systems     registered systems in registration order, e.g. tweens: fn(scaled dt)
//  10. end         routines waiting for the end of the frame
//  11. destroy     deferred destroys: OnDisable, OnDestroy, calls/routines cancelled, destroy listeners
//  12. scenes      pending scene load (unload non-persistent roots, run the builder), async load progress
//  13. render      render hook
// Components added during a frame get their Start in the next frame's start phase. A node marked by
// Destroy gets no further Start/Update/LateUpdate; its hooks run in the destroy phase.
#include "engine/core/SlotTable.h"
#include "engine/scene/Node.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneRegistry;
class PrefabRegistry;

enum class FramePhase {
    Idle,
    Clock,
    Input,
    Actions,
    Start,
    Update,
    LateUpdate,
    Invokes,
    Routines,
    Systems,
    EndOfFrame,
    Destroy,
    Scenes,
    Render
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world made most recently and not yet destroyed (null when there is none).
    static World* Current();
    // Current(), with an error line naming `caller` when there is none.
    static World* CurrentOrLog(const char* caller);

    // ---- nodes ----
    // A new active node, last child of `parent` (or last root of the active scene).
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // Destroys the node and its subtree at the end of this frame (deferred-destroy phase).
    void Destroy(Node* node);
    // Destroys after `delay` seconds of game time (a delayed call owned by the node).
    void Destroy(Node* node, float delay);
    // The node, or null when it has been destroyed (freed at the end of the frame it was destroyed in).
    Node* Resolve(NodeId id) const;
    // A root by name, else the first node of that name anywhere (depth-first per root, scene roots
    // before persistent ones); "a/b/c" is a path from a root. Inactive nodes included.
    Node* FindNode(std::string_view nameOrPath) const;
    template <class T> T* FindComponent(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const;

    // Moves the node's root into the persistent roots that survive scene loads.
    void DontDestroyOnLoad(Node* node);
    bool IsPersistent(const Node* node) const;
    std::vector<Node*> SceneRoots() const;
    std::vector<Node*> PersistentRoots() const;
    std::vector<Node*> Roots() const; // scene roots, then persistent roots

    // ---- frame loop ----
    void Step(float dt);
    FramePhase phase() const { return phase_; }
    bool inStep() const { return phase_ != FramePhase::Idle; }
    void AddSystem(std::string name, std::function<void(float dt)> fn); // replaces one of the same name
    void RemoveSystem(const std::string& name);
    // Called early each frame (phase 3); the SDK's main-thread queue plugs in here.
    void SetMainThreadActions(std::function<void()> fn) { mainThreadActions_ = std::move(fn); }
    void SetRenderHook(std::function<void()> fn) { render_ = std::move(fn); }
    // False when the last Step drew nothing (it switched scenes): what was shown stays on screen.
    bool rendered() const { return rendered_; }
    // Told the key of everything destroyed: each node and each of its components (pointer), so that
    // systems drop work keyed by them (tweens with the node as id). Returns an id for removal.
    int AddDestroyListener(std::function<void(const void* key)> fn);
    void RemoveDestroyListener(int id);

    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }
    SceneRegistry& scenes() { return *scenes_; }
    PrefabRegistry& prefabs() { return *prefabs_; }

    // ---- application ----
    void NotifyFocus(bool focused); // OnApplicationFocus to every enabled, active component
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // OnApplicationQuit to every awoken component, then destroys every node (hooks run). Idempotent;
    // the destructor calls it.
    void Shutdown();

    // While a BuildScope lives, Awake/OnEnable of added components wait until the outermost scope ends
    // and then run in the order the components were added.
    class BuildScope {
    public:
        explicit BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // Counts for tests and diagnostics.
    size_t nodeCount() const { return nodes_.size(); }

private:
    friend class Node;
    friend class Component;
    friend class SceneRegistry;

    struct System {
        std::string name;
        std::function<void(float)> fn;
    };

    NodeId AcquireSlot(Node* node);
    void ReleaseSlot(NodeId id);
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void ActivationChanged(Node* node);
    void AwakeAndEnable(Component* c);
    void QueueStart(Component* c);
    void FlushDeferredAwake();
    void RunStarts();
    void RunUpdates(bool late);
    void ProcessDestroys();
    void DestroyNow(Node* node);
    void DestroyRoots(bool includePersistent);
    void Notify(const void* key);
    void CompactRegistry();
    std::vector<std::unique_ptr<Node>>& RootList(const Node* root);
    std::unique_ptr<Node> Detach(Node* node);

    SlotTable<Node*> nodes_; // by NodeId; the slot freed last is reused first
    std::vector<Component*> registry_; // creation order; null where destroyed
    // The components with an Update or LateUpdate of their own, in creation order (null where
    // destroyed): the frame loop walks only these.
    std::vector<Component*> updaters_;
    bool registryHoles_ = false;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> deferredAwake_;
    int buildDepth_ = 0;
    int destroyDepth_ = 0; // DestroyNow calls under way
    std::vector<NodeId> pendingDestroy_;
    std::vector<System> systems_;
    std::vector<std::pair<int, std::function<void(const void*)>>> destroyListeners_;
    int nextListenerId_ = 1;
    std::function<void()> mainThreadActions_;
    std::function<void()> render_;
    bool rendered_ = true;
    FramePhase phase_ = FramePhase::Idle;
    bool quitRequested_ = false;
    bool shutDown_ = false;

    Scheduler scheduler_;
    RoutineRunner routines_;
    std::unique_ptr<SceneRegistry> scenes_;
    std::unique_ptr<PrefabRegistry> prefabs_;
    // Declared last so they are destroyed first, while the tables above still exist.
    std::vector<std::unique_ptr<Node>> sceneRoots_;
    std::vector<std::unique_ptr<Node>> persistentRoots_;
};

template <class T> T* World::FindComponent(bool includeInactive) const {
    for (Node* r : Roots()) {
        if (auto* t = r->GetComponentInChildren<T>(includeInactive))
            return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> World::FindComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (Node* r : Roots()) {
        auto part = r->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

} // namespace engine
