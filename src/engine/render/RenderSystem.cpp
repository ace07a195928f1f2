/*
 * Builds a frame's draw list by walking the node tree from each root, letting enabled renderers
 * submit their items, and then running the named passes on the same list. The recursive walk
 * returns how many renderers submitted, which Render stores for lastRendererCount.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// The node's own enabled renderers; `node` has renderers among its components.
int SubmitRenderers(const Node& node, DrawList& list) {
    int count = 0;
    for (int i = 0; i < node.componentCount(); ++i) {
        Component* c = node.component(i);
        // The family check is what makes the static_cast below valid.
        if (c->family() != ComponentFamily::Renderer)
            continue;
        auto* r = static_cast<Renderer*>(c);
        if (r->isActiveAndEnabled()) {
            r->Submit(list);
            ++count;
        }
    }
    return count;
}

int SubmitTree(const Node& node, DrawList& list) {
    // The family bits cover the whole subtree, so branches without renderers are skipped without
    // visiting their children.
    if (!node.activeInHierarchy() || !(node.subtreeFamilies() & FamilyBit(ComponentFamily::Renderer)))
        return 0; // nothing drawn in this branch
    int count = node.HasFamily(ComponentFamily::Renderer) ? SubmitRenderers(node, list) : 0;
    for (int i = 0; i < node.childCount(); ++i)
        count += SubmitTree(*node.child(i), list);
    return count;
}

} // namespace

void RenderSystem::SetPass(std::string name, Pass pass) {
    for (NamedPass& p : passes_) {
        if (p.name == name) {
            // Replacing in place keeps the pass's position in the running order.
            p.pass = std::move(pass);
            return;
        }
    }
    passes_.push_back({std::move(name), std::move(pass)});
}

void RenderSystem::RemovePass(const std::string& name) {
    std::erase_if(passes_, [&](const NamedPass& p) { return p.name == name; });
}

bool RenderSystem::HasPass(const std::string& name) const {
    return std::any_of(passes_.begin(), passes_.end(), [&](const NamedPass& p) { return p.name == name; });
}

int RenderSystem::SubmitWorld(World& world, DrawList& list) {
    int count = 0;
    for (Node* root : world.Roots())
        count += SubmitTree(*root, list);
    return count;
}

void RenderSystem::Render(World& world, const Camera& camera, DrawList& list) {
    // Must come first, because SubmitWorld only adds to the list.
    list.Clear();
    list.SetWorldView(camera.worldView());
    list.SetBackdrop(camera.backdrop());
    lastRendererCount_ = SubmitWorld(world, list);
    // Passes run while passes_ is being iterated, so a pass must not add, replace or remove
    // passes.
    for (const NamedPass& p : passes_) {
        // An empty function may be stored under a name; calling it would throw, so it is skipped.
        if (p.pass)
            p.pass(world, list);
    }
}

} // namespace engine
