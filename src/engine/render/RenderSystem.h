#pragma once
// Fills the frame's draw list from the scene: every enabled renderer on an active node adds its world
// items (sorted later by sorting layer, order in layer, then hierarchy order: depth-first, parents
// before children, scene roots before persistent roots), then the overlay passes run in the order they
// were set — the UI layer sets one that draws the canvases over the world.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

class World;
class Node;

class RenderSystem {
public:
    using Pass = std::function<void(World&, DrawList&)>;

    // Adds a pass after the others; one with the same name is replaced in place.
    void SetPass(std::string name, Pass pass);
    void RemovePass(const std::string& name);
    bool HasPass(const std::string& name) const;

    // Clears the list, sets its world view from the camera, adds the world items, runs the passes.
    void Render(World& world, const Camera& camera, DrawList& list);
    // Only the world renderers, added to whatever the list already holds.
    static int SubmitWorld(World& world, DrawList& list);

    // Renderers drawn by the last Render.
    int lastRendererCount() const { return lastRendererCount_; }

private:
    struct NamedPass {
        std::string name;
        Pass pass;
    };
    std::vector<NamedPass> passes_;
    int lastRendererCount_ = 0;
};

} // namespace engine
