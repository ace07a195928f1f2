/*
 * Owns the node trees and drives their components through each frame. Nodes live in their parent
 * or in one of two root lists and are found again through generation-checked slots; components are
 * listed in a registry and, if they have update hooks, among the updaters. Awake can be held back
 * by a BuildScope, Start waits in a queue for the start phase, and Destroy only flags and queues a
 * node for the destroy phase. A component that goes away leaves a null in these lists, so index
 * walks in progress stay valid, and CompactRegistry closes the registry and updater gaps at the
 * end of Step.
 */
#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

namespace {
World* gCurrent = nullptr;

// Pre-order: a node comes before its descendants. The raw pointers hold only while the subtree is
// alive.
void CollectSubtree(Node* n, std::vector<Node*>& out) {
    out.push_back(n);
    for (int i = 0; i < n->childCount(); ++i)
        CollectSubtree(n->child(i), out);
}

// Puts the phase back to Idle even when game code throws out of a frame.
struct PhaseReset {
    FramePhase& phase;
    ~PhaseReset() { phase = FramePhase::Idle; }
};
} // namespace

World* World::Current() {
    return gCurrent;
}

World* World::CurrentOrLog(const char* caller) {
    World* w = Current();
    if (!w)
        Log::Error("{}: no World exists", caller);
    return w;
}

World::World()
    : scenes_(std::make_unique<SceneRegistry>(*this)), prefabs_(std::make_unique<PrefabRegistry>(*this)) {
    if (gCurrent)
        Log::Warn("A second World replaces the current one");
    gCurrent = this;
    // A new world starts a new run: clock and input begin from scratch.
    Time::Reset();
    Input::Reset();
}

World::~World() {
    Shutdown();
    // Shutdown returns at once if it ran before, so nodes created since then are freed here, while
    // the World's other members still exist.
    sceneRoots_.clear();
    persistentRoots_.clear();
    routines_.StopEverything();
    scheduler_.Clear();
    // A World that was replaced must not clear the pointer to its successor.
    if (gCurrent == this)
        gCurrent = nullptr;
}

// Only the outermost scope flushes: closing an inner one takes the depth from 2 to 1 and does
// nothing, the last takes it to 0 and wakes the components.
World::BuildScope::~BuildScope() {
    if (--world_.buildDepth_ == 0)
        world_.FlushDeferredAwake();
}

// ---- slots and registry ----

NodeId World::AcquireSlot(Node* node) {
    const auto slot = nodes_.Add(node);
    return NodeId{slot.index, slot.generation};
}

void World::ReleaseSlot(NodeId id) {
    nodes_.Remove(id.index, id.generation);
}

Node* World::Resolve(NodeId id) const {
    Node* const* node = nodes_.Find(id.index, id.generation);
    return node ? *node : nullptr;
}

void World::RegisterComponent(Component* c) {
    c->registryIndex_ = registry_.size();
    registry_.push_back(c);
    // Components without either hook stay out of updaters_, so RunUpdates never visits them. The
    // stored indices let UnregisterComponent find both entries without a search.
    if (c->hasUpdate_ || c->hasLateUpdate_) {
        c->updaterIndex_ = updaters_.size();
        updaters_.push_back(c);
    }
}

// Entries are set to null, not erased, because RunUpdates, RunStarts or NotifyFocus may be walking
// the lists by index. A slot is cleared only if it still holds this component, so an outdated
// index cannot drop another one.
void World::UnregisterComponent(Component* c) {
    if (c->registryIndex_ < registry_.size() && registry_[c->registryIndex_] == c) {
        registry_[c->registryIndex_] = nullptr;
        registryHoles_ = true;
    }
    if (c->updaterIndex_ < updaters_.size() && updaters_[c->updaterIndex_] == c)
        updaters_[c->updaterIndex_] = nullptr;
    // The two queues keep no index and are searched, but only when the flag says the component is
    // in them. A pointer left behind would be used by RunStarts or FlushDeferredAwake after the
    // component is freed.
    if (c->startQueued_)
        std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
    if (c->awakeDeferred_) {
        std::replace(deferredAwake_.begin(), deferredAwake_.end(), c, static_cast<Component*>(nullptr));
    }
}

// Closes the gaps and renumbers the survivors: [A, null, C] becomes [A, C], and C's index goes
// from 2 to 1. It must not run during an index walk, which would then skip entries.
void World::CompactRegistry() {
    if (!registryHoles_)
        return;
    std::vector<Component*> kept;
    kept.reserve(registry_.size());
    for (Component* c : registry_) {
        if (!c)
            continue;
        c->registryIndex_ = kept.size();
        kept.push_back(c);
    }
    registry_ = std::move(kept);
    // Updaters are registered components too, so registryHoles_ also covers gaps in this list.
    std::erase(updaters_, nullptr);
    for (size_t i = 0; i < updaters_.size(); ++i)
        updaters_[i]->updaterIndex_ = i;
    registryHoles_ = false;
}

// ---- lifecycle ----

void World::AwakeAndEnable(Component* c) {
    if (c->destroyHandled_)
        return;
    // On an inactive node Awake is left for later; ActivationChanged runs it when the node first
    // becomes active.
    if (!c->awoken_ && c->node_->activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
    }
    c->SyncEnabled();
}

void World::ActivationChanged(Node* node) {
    // components() returns a fresh vector, so an Awake may add components to this node without
    // disturbing the loop.
    for (Component* c : node->components()) {
        if (node->activeInHierarchy()) {
            // A deferred component is left to FlushDeferredAwake; waking it here could run Awake
            // on a copy whose references are not yet remapped.
            if (!c->awoken_ && !c->awakeDeferred_ && !c->destroyHandled_) {
                c->awoken_ = true;
                c->Awake();
            }
        } else {
            routines_.StopAll(c);
        }
        c->SyncEnabled();
    }
}

void World::FlushDeferredAwake() {
    // The size is read again each round, so components deferred by an Awake in this loop are
    // handled too. Null entries were unregistered meanwhile.
    for (size_t i = 0; i < deferredAwake_.size(); ++i) {
        Component* c = deferredAwake_[i];
        if (!c)
            continue;
        // Cleared before Awake, so that ActivationChanged no longer passes over this component if
        // its Awake switches nodes on or off.
        c->awakeDeferred_ = false;
        AwakeAndEnable(c);
    }
    deferredAwake_.clear();
}

// The two flags keep a component from being queued twice and from starting again after it is
// disabled and re-enabled.
void World::QueueStart(Component* c) {
    if (c->startQueued_ || c->started_)
        return;
    c->startQueued_ = true;
    pendingStart_.push_back(c);
}

void World::RunStarts() {
    // Index loop: a Start may enable further components, which start in this same phase.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c)
            continue;
        // Cleared before the checks: a component that is disabled at this point leaves the queue
        // without starting, and QueueStart can take it again later.
        c->startQueued_ = false;
        if (c->started_ || !c->enableNotified_ || c->node_->destroyPending())
            continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void World::RunUpdates(bool late) {
    const size_t count = updaters_.size(); // components added during the loop start next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (!c || !(late ? c->hasLateUpdate_ : c->hasUpdate_))
            continue;
        // A component enabled during Update has not run Start yet, so it gets no Update or
        // LateUpdate until a later start phase has started it.
        if (!c->started_ || !c->enableNotified_ || c->node_->destroyPending())
            continue;
        if (late) {
            c->LateUpdate();
        } else {
            c->Update();
        }
    }
}

// ---- nodes ----

Node* World::CreateNode(std::string name, Node* parent) {
    if (parent && &parent->world() != this) {
        Log::Warn("CreateNode: parent '{}' belongs to another world; made a root", parent->name());
        parent = nullptr;
    }
    // The constructor is private and open to World as a friend, which std::make_unique is not. The
    // slot stores the node's address, so the id can only be filled in afterwards.
    std::unique_ptr<Node> node(new Node(*this, std::move(name), NodeId{}));
    node->id_ = AcquireSlot(node.get());
    node->parent_ = parent;
    // Set directly, since a new node has no components or children to notify.
    node->activeInHierarchy_ = !parent || parent->activeInHierarchy();
    Node* raw = node.get();
    (parent ? parent->children_ : sceneRoots_).push_back(std::move(node));
    return raw;
}

std::vector<std::unique_ptr<Node>>& World::RootList(const Node* root) {
    for (const auto& r : persistentRoots_) {
        if (r.get() == root)
            return persistentRoots_;
    }
    return sceneRoots_;
}

// Hands ownership to the caller, and letting the result go frees the whole subtree. The sibling
// list is looked up while parent_ is still set; null means the node was not in it.
std::unique_ptr<Node> World::Detach(Node* node) {
    auto& list = node->SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [node](const auto& p) { return p.get() == node; });
    if (it == list.end())
        return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    list.erase(it);
    node->parent_ = nullptr;
    return owned;
}

void World::Destroy(Node* node) {
    if (!node || &node->world() != this || node->destroyFlag_)
        return;
    node->destroyFlag_ = true;
    // Queues the id, not the pointer, because the node may be freed along with an ancestor before
    // its turn. The flag keeps it from being queued twice.
    pendingDestroy_.push_back(node->id());
}

void World::Destroy(Node* node, float delay) {
    if (!node || &node->world() != this)
        return;
    // The timer is keyed by the node, so DestroyNow cancels it with the node's other invokes. The
    // captured id covers the remaining case: Resolve gives null once the node is gone.
    scheduler_.Invoke(node, "Destroy", delay, [this, id = node->id()] {
        if (Node* n = Resolve(id))
            Destroy(n);
    });
}

void World::ProcessDestroys() {
    // OnDestroy may call Destroy again; such requests land in the emptied queue and are handled by
    // another round before this returns.
    while (!pendingDestroy_.empty()) {
        std::vector<NodeId> batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (NodeId id : batch) {
            Node* n = Resolve(id);
            if (!n || n->dying_)
                continue;
            // A flagged or dying ancestor takes this node with it.
            bool covered = false;
            // If a child is queued ahead of its flagged parent, the child is skipped here and goes
            // with the parent's DestroyNow, so the subtree is taken down as one.
            for (Node* a = n->parent_; a && !covered; a = a->parent_)
                covered = a->destroyFlag_ || a->dying_;
            if (!covered)
                DestroyNow(n);
        }
    }
}

void World::DestroyNow(Node* node) {
    // While this is above zero, LoadNow called from a hook defers the switch instead of tearing
    // down the tree in use.
    ++destroyDepth_;
    // Must come before RefreshActivation: a dying node counts as inactive, and that is what
    // switches the subtree off.
    node->dying_ = true;
    node->RefreshActivation(); // OnDisable through the subtree; routines stop

    std::vector<Node*> nodes;
    for (bool again = true; again;) { // hooks may add components or children; give them theirs too
        again = false;
        nodes.clear();
        CollectSubtree(node, nodes);
        for (Node* n : nodes) {
            for (Component* c : n->components()) {
                if (c->destroyHandled_)
                    continue;
                again = true;
                // Set before the hook, so each component is handled once and the outer loop ends
                // with the first pass that finds nothing new. OnDestroy goes only to components
                // whose Awake ran.
                c->destroyHandled_ = true;
                if (c->awoken_)
                    c->OnDestroy();
                scheduler_.CancelInvoke(c);
                routines_.StopAll(c);
            }
        }
    }
    // A hook may have scheduled invokes or routines for a component that was already handled, so
    // the keys are cleared again; a leftover would be tied to a freed address.
    for (Node* n : nodes) {
        scheduler_.CancelInvoke(n);
        routines_.StopAll(n);
        for (Component* c : n->components()) {
            scheduler_.CancelInvoke(c);
            routines_.StopAll(c);
        }
    }
    // Listeners get the addresses while the objects still exist, so they can drop what they keep
    // under those keys.
    for (Node* n : nodes) {
        Notify(n);
        for (Component* c : n->components())
            Notify(c);
    }
    // Taken out of the parent's or root list first, then freed. The depth drops only afterwards,
    // so destructors still count as part of the destroy.
    std::unique_ptr<Node> owned = Detach(node);
    owned.reset();
    --destroyDepth_;
}

void World::Notify(const void* key) {
    if (destroyListeners_.empty())
        return;
    auto listeners = destroyListeners_; // a listener may add or remove listeners
    for (auto& [id, fn] : listeners)
        fn(key);
}

void World::DestroyRoots(bool includePersistent) {
    // Scene unloads take one pass; shutdown repeats while hooks keep making new roots.
    const int passes = includePersistent ? 8 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // Ids are collected first because hooks can destroy roots or change the root lists during
        // the pass.
        std::vector<NodeId> ids;
        for (const auto& r : sceneRoots_)
            ids.push_back(r->id());
        if (includePersistent) {
            for (const auto& r : persistentRoots_)
                ids.push_back(r->id());
        }
        if (ids.empty())
            return;
        for (NodeId id : ids) {
            Node* r = Resolve(id);
            if (r && !r->dying_)
                DestroyNow(r);
        }
        // Carries out the Destroy calls the hooks made, before the next pass looks at the roots.
        ProcessDestroys();
    }
}

Node* World::FindNode(std::string_view nameOrPath) const {
    auto roots = Roots();
    // "a/b/c" is split into the root name "a" and the path "b/c" below it. Roots sharing a name
    // are tried in turn until one contains the path.
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        for (Node* r : roots) {
            if (r->name() == first) {
                if (Node* n = r->FindPath(nameOrPath.substr(slash + 1)))
                    return n;
            }
        }
        return nullptr;
    }
    // Root names are compared before any subtree is searched, so a root wins over a deeper node of
    // the same name.
    for (Node* r : roots) {
        if (r->name() == nameOrPath)
            return r;
    }
    for (Node* r : roots) {
        if (Node* n = r->FindRecursive(nameOrPath))
            return n;
    }
    return nullptr;
}

void World::DontDestroyOnLoad(Node* node) {
    if (!node || &node->world() != this)
        return;
    // The whole tree moves, even when the call names a node deep inside it.
    Node* root = node->root();
    if (IsPersistent(root))
        return;
    // Only ownership changes lists; the node keeps its address and its NodeId.
    std::unique_ptr<Node> owned = Detach(root);
    if (owned)
        persistentRoots_.push_back(std::move(owned));
}

bool World::IsPersistent(const Node* node) const {
    if (!node)
        return false;
    const Node* root = node;
    while (root->parent())
        root = root->parent();
    return std::any_of(persistentRoots_.begin(), persistentRoots_.end(),
                       [root](const auto& r) { return r.get() == root; });
}

std::vector<Node*> World::SceneRoots() const {
    std::vector<Node*> out;
    for (const auto& r : sceneRoots_)
        out.push_back(r.get());
    return out;
}

std::vector<Node*> World::PersistentRoots() const {
    std::vector<Node*> out;
    for (const auto& r : persistentRoots_)
        out.push_back(r.get());
    return out;
}

// Scene roots come first, so FindNode prefers them to persistent roots of the same name.
std::vector<Node*> World::Roots() const {
    std::vector<Node*> out = SceneRoots();
    for (const auto& r : persistentRoots_)
        out.push_back(r.get());
    return out;
}

// ---- frame loop ----

void World::Step(float dt) {
    if (inStep()) {
        Log::Warn("World::Step called inside a frame; ignored");
        return;
    }
    PhaseReset reset{phase_};
    phase_ = FramePhase::Clock;
    Time::AdvanceFrame(dt);
    phase_ = FramePhase::Input;
    Input::BeginFrame();
    phase_ = FramePhase::Actions;
    if (mainThreadActions_)
        mainThreadActions_();
    phase_ = FramePhase::Start;
    RunStarts();
    phase_ = FramePhase::Update;
    RunUpdates(false);
    phase_ = FramePhase::LateUpdate;
    RunUpdates(true);
    phase_ = FramePhase::Invokes;
    scheduler_.RunDue(Time::time());
    phase_ = FramePhase::Routines;
    routines_.RunPhase();
    phase_ = FramePhase::Systems;
    const float scaledDt = Time::deltaTime();
    auto systems = systems_; // a system may add or remove systems
    for (auto& s : systems) {
        // The loop runs on a copy, so a system removed by an earlier one must be caught here; one
        // added now first runs in the next frame.
        bool registered =
            std::any_of(systems_.begin(), systems_.end(), [&](const System& x) { return x.name == s.name; });
        if (registered)
            s.fn(scaledDt);
    }
    phase_ = FramePhase::EndOfFrame;
    routines_.RunEndOfFrame();
    phase_ = FramePhase::Destroy;
    ProcessDestroys();
    phase_ = FramePhase::Scenes;
    const bool switched = scenes_->ProcessFrameEnd();
    // Destroys requested by hooks, the builder or listeners during the scene switch are finished
    // before rendering.
    ProcessDestroys();
    phase_ = FramePhase::Render;
    // A scene just switched to has not started: none of its objects has run Start or Update, so a
    // picture of it would show what its start-up hides or opens. The screen keeps the last frame.
    rendered_ = !switched;
    if (render_ && rendered_)
        render_();
    // Done last, when the walks of this frame are over and indices may change.
    CompactRegistry();
}

// A known name keeps its place in the run order and only gets the new function.
void World::AddSystem(std::string name, std::function<void(float)> fn) {
    for (auto& s : systems_) {
        if (s.name == name) {
            s.fn = std::move(fn);
            return;
        }
    }
    systems_.push_back(System{std::move(name), std::move(fn)});
}

void World::RemoveSystem(const std::string& name) {
    std::erase_if(systems_, [&](const System& s) { return s.name == name; });
}

int World::AddDestroyListener(std::function<void(const void*)> fn) {
    int id = nextListenerId_++;
    destroyListeners_.emplace_back(id, std::move(fn));
    return id;
}

void World::RemoveDestroyListener(int id) {
    std::erase_if(destroyListeners_, [id](const auto& l) { return l.first == id; });
}

// ---- application ----

void World::NotifyFocus(bool focused) {
    // The count is fixed up front, so components registered by a hook are not told; indexing stays
    // valid if the vector grows.
    const size_t count = registry_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = registry_[i];
        if (c && c->enableNotified_)
            c->OnApplicationFocus(focused);
    }
}

void World::Shutdown() {
    if (shutDown_)
        return;
    if (inStep()) {
        Log::Warn("World::Shutdown inside a frame; deferred as a quit request");
        quitRequested_ = true;
        return;
    }
    // Set before any hook runs, so a hook that calls Shutdown again returns at once.
    shutDown_ = true;
    quitRequested_ = true;
    // The quit hooks run before anything is destroyed here, so they still find the other nodes in
    // place.
    const size_t count = registry_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = registry_[i];
        if (c && c->awoken_ && !c->destroyHandled_)
            c->OnApplicationQuit();
    }
    ProcessDestroys();
    DestroyRoots(true);
    sceneRoots_.clear(); // whatever the hooks still made: freed without hooks
    persistentRoots_.clear();
    routines_.StopEverything();
    scheduler_.Clear();
    pendingStart_.clear();
    deferredAwake_.clear();
    CompactRegistry();
}

} // namespace engine
