/*
 * Builds every fade and fill from one template, FloatTween, which the public functions supply with
 * a getter and a setter for the value they animate. The tween's callbacks look the component up
 * again on each call, so a tween may outlive its target.
 */
#include "engine/ui/UiTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"

namespace engine::ui::UiTween {

namespace {

// Reaches the component again through its node's id each step: a destroyed node is never touched.
template <class T, class Get, class Set>
TweenHandle FloatTween(TweenManager& tweens, T& component, float to, float duration, Get get, Set set) {
    // A component that is not attached to a node gets an empty handle and no tween is created.
    Node* node = component.node();
    if (!node)
        return {};
    // The world is held by plain pointer, so it must outlive the tween; the node is held by id.
    World* world = &node->world();
    const NodeId id = node->id();
    T* target = &component;
    auto alive = [world, id, target]() -> T* {
        Node* n = world->Resolve(id);
        if (!n)
            return nullptr;
        // The stored pointer is only compared, not followed, until it is found among the node's
        // live components. This also covers a component removed from a node that still exists.
        for (T* c : n->GetComponents<T>()) {
            if (c == target)
                return c;
        }
        return nullptr;
    };
    return tweens
        .To(
            [alive, get, to] {
                T* c = alive();
                // With the target gone, the end value is reported as the start, which leaves
                // nothing to animate.
                return c ? get(*c) : to;
            },
            [alive, set](float v) {
                if (T* c = alive())
                    set(*c, v);
            },
            to, duration)
        .Id(node);
}

} // namespace

// Writes the alpha field directly; the next GatherUi picks it up and multiplies it into everything
// below the group.
TweenHandle FadeGroup(TweenManager& tweens, CanvasGroup& group, float to, float duration) {
    return FloatTween(
        tweens, group, to, duration, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float v) { g.alpha = v; });
}

TweenHandle FadeGraphic(TweenManager& tweens, Graphic& graphic, float to, float duration) {
    return FloatTween(
        tweens, graphic, to, duration, [](Graphic& g) { return g.alpha(); },
        [](Graphic& g, float v) { g.SetAlpha(v); });
}

TweenHandle FadeShadow(TweenManager& tweens, Shadow& effect, float to, float duration) {
    return FloatTween(
        tweens, effect, to, duration, [](Shadow& s) { return s.alpha(); },
        [](Shadow& s, float v) { s.SetAlpha(v); });
}

TweenHandle FadeSprite(TweenManager& tweens, SpriteRenderer& sprite, float to, float duration) {
    return FloatTween(
        tweens, sprite, to, duration, [](SpriteRenderer& s) { return s.alpha(); },
        [](SpriteRenderer& s, float v) { s.SetAlpha(v); });
}

TweenHandle Fill(TweenManager& tweens, Image& image, float to, float duration) {
    return FloatTween(
        tweens, image, to, duration, [](Image& i) { return i.fillAmount(); },
        [](Image& i, float v) { i.SetFillAmount(v); });
}

} // namespace engine::ui::UiTween
