#pragma once
// A node reached again through its id, for work that outlives the frame it was set up in (tween setters,
// callbacks): null once the node, or the world it lived in, is gone.
#include "engine/scene/World.h"

class NodeLink {
public:
    explicit NodeLink(engine::Node& node) : world_(&node.world()), id_(node.id()) {}

    engine::Node* Get() const { return engine::World::Current() == world_ ? world_->Resolve(id_) : nullptr; }

private:
    engine::World* world_;
    engine::NodeId id_;
};
