/*
 * Builds node trees from named builder functions or by copying an existing tree. Both ways hold a
 * World::BuildScope open, so Awake of the new components waits for the finished tree, or longer
 * when an outer scope is open. A copy takes two passes: CopyTree makes the nodes and cloned
 * components and records each pair in a NodeMap, then RemapRefs points the copies at each other.
 * The static Prefabs functions pass their calls to the current World's registry.
 */
#include "engine/scene/Prefabs.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Index goes in the high 32 bits, generation in the low: index 2, generation 3 gives 0x200000003.
// A slot reused under another generation therefore gets a different key.
uint64_t IdKey(NodeId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}
} // namespace

Node* NodeMap::Map(Node* original) const {
    // Null is never a key, so a null reference stays null after remapping.
    auto it = nodes_.find(original);
    return it == nodes_.end() ? original : it->second;
}

NodeId NodeMap::Map(NodeId original) const {
    auto it = ids_.find(IdKey(original));
    return it == ids_.end() ? original : it->second;
}

Component* NodeMap::MapAny(Component* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? original : it->second;
}

void PrefabRegistry::Register(std::string name, std::function<void(Node&)> build) {
    // Registering a name again replaces its builder; trees built earlier stay as they are.
    builders_[std::move(name)] = std::move(build);
}

bool PrefabRegistry::Has(const std::string& name) const {
    return builders_.count(name) != 0;
}

Node* PrefabRegistry::Instantiate(const std::string& name, Node* parent) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Warn("Instantiate: prefab '{}' is not registered", name);
        return nullptr;
    }
    auto build = it->second; // the builder may register further prefabs
    World::BuildScope scope(world_);
    Node* node = world_.CreateNode(name, parent);
    // Calling an empty std::function would throw, so a template without a builder yields just the
    // named node.
    if (build)
        build(*node);
    return node;
}

Node* PrefabRegistry::Instantiate(const Node& original, Node* parent) {
    NodeMap map;
    std::vector<Component*> copies;
    World::BuildScope scope(world_);
    Node* copy = CopyTree(original, parent, map, copies);
    // Needs the complete map: a component on the first child may refer to the last child, which
    // has no copy until CopyTree returns.
    for (Component* c : copies)
        c->RemapRefs(map);
    return copy;
}

Node* PrefabRegistry::CopyTree(const Node& original, Node* parent, NodeMap& map,
                               std::vector<Component*>& copies) {
    // Snapshot first: the copy may be going under the original itself.
    std::vector<const Node*> kids;
    // With a live loop, copying a node under itself would meet its own copy as a new child and
    // never end.
    for (int i = 0; i < original.childCount(); ++i)
        kids.push_back(original.child(i));

    Node* n = world_.CreateNode(original.name(), parent);
    n->SetLayer(original.layer());
    n->SetLocalPosition(original.localPosition());
    // Takes the stored angles directly, because localEulerAngles() wraps them: -90 would arrive as
    // 270.
    n->localEuler_ = original.localEuler_;
    n->SetLocalScale(original.localScale());
    map.nodes_[&original] = n;
    map.ids_[IdKey(original.id())] = n->id();
    for (Component* c : original.components()) {
        std::unique_ptr<Component> clone = c->Clone();
        if (!clone) {
            Log::Warn("Instantiate: a component of '{}' cannot be copied; left out", original.name());
            continue;
        }
        // AddComponent<T> derives these from the static type, which is unknown here, so they come
        // from the source. RegisterComponent reads the hook flags, hence they are set before
        // Attach.
        clone->exactType_ = c->exactType_;
        clone->hasUpdate_ = c->hasUpdate_;
        clone->hasLateUpdate_ = c->hasLateUpdate_;
        Component& added = n->Attach(std::move(clone));
        map.components_[c] = &added;
        copies.push_back(&added);
    }
    for (const Node* kid : kids)
        CopyTree(*kid, n, map, copies);
    // A new node starts active; its own flag is applied last, once components and children are in
    // place.
    n->SetActive(original.activeSelf());
    return n;
}

void Prefabs::Register(std::string name, std::function<void(Node&)> build) {
    if (World* w = World::CurrentOrLog("Prefabs::Register"))
        w->prefabs().Register(std::move(name), std::move(build));
}

// Without a World this quietly answers false, while the other static calls log an error.
bool Prefabs::Has(const std::string& name) {
    World* w = World::Current();
    return w && w->prefabs().Has(name);
}

Node* Prefabs::Instantiate(const std::string& name, Node* parent) {
    World* w = World::CurrentOrLog("Prefabs::Instantiate");
    return w ? w->prefabs().Instantiate(name, parent) : nullptr;
}

Node* Prefabs::Instantiate(const Node& original, Node* parent) {
    World* w = World::CurrentOrLog("Prefabs::Instantiate");
    return w ? w->prefabs().Instantiate(original, parent) : nullptr;
}

} // namespace engine
