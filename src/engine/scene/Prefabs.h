#pragma once
// Templates ("prefabs") by name and deep copies of subtrees.
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Original → copy of every node and component of one Instantiate, for Component::RemapRefs.
class NodeMap {
public:
    // The copy of `original` when it lies in the copied subtree, else `original` itself.
    Node* Map(Node* original) const;
    NodeId Map(NodeId original) const;
    template <class T> T* MapComponent(T* original) const {
        return static_cast<T*>(MapAny(static_cast<Component*>(original)));
    }

private:
    friend class PrefabRegistry;
    Component* MapAny(Component* original) const;
    std::unordered_map<const Node*, Node*> nodes_;
    std::unordered_map<uint64_t, NodeId> ids_;
    std::unordered_map<const Component*, Component*> components_;
};

class PrefabRegistry {
public:
    explicit PrefabRegistry(World& world) : world_(world) {}

    // `build` fills a fresh node (already named after the template) with components and children.
    void Register(std::string name, std::function<void(Node&)> build);
    bool Has(const std::string& name) const;
    // A new node built by the named template under `parent`; null (and a log line) for an unknown name.
    Node* Instantiate(const std::string& name, Node* parent = nullptr);
    // Deep copy of `original` (names, activation, local transform, layers, components via Clone, children)
    // as the last child of `parent`. No "(Clone)" suffix is added. Awake/OnEnable of the copies run after
    // the whole copy exists and references were remapped.
    Node* Instantiate(const Node& original, Node* parent = nullptr);

private:
    Node* CopyTree(const Node& original, Node* parent, NodeMap& map, std::vector<Component*>& copies);

    World& world_;
    std::unordered_map<std::string, std::function<void(Node&)>> builders_;
};

// Static access to the current world's prefabs (World::Current()).
struct Prefabs {
    static void Register(std::string name, std::function<void(Node&)> build);
    static bool Has(const std::string& name);
    static Node* Instantiate(const std::string& name, Node* parent = nullptr);
    static Node* Instantiate(const Node& original, Node* parent = nullptr);
};

} // namespace engine
