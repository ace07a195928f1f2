#pragma once
// Base of the world-space renderers (sprites, lines, trails, particles): where the component sorts among
// the others. The render system asks every enabled renderer on an active node to add its items to the
// frame's draw list, in world units.
#include "engine/render/DrawList.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Component {
public:
    // Drawn by sorting layer, then order in layer, then hierarchy order (depth-first, parents first).
    int sortingLayer = 0;
    int sortingOrder = 0;

    SortKey sortKey() const { return {sortingLayer, sortingOrder}; }
    // Adds this frame's items in world space with sortKey().
    virtual void Submit(DrawList& list) = 0;

protected:
    Renderer() : Component(ComponentFamily::Renderer) {}
    Renderer(const Renderer&) = default;
};

// How a node's transform looks on the drawing plane: its origin, its turn about the view axis and its
// signed scale (negative y when the node is mirrored). Rotations about x and y show as a shorter axis.
struct PlaneFrame {
    Vec2 origin;
    float rotation = 0.0f; // degrees, counter-clockwise
    Vec2 scale{1.0f, 1.0f};
};
PlaneFrame PlaneFrameOf(const Node& node);

} // namespace engine
