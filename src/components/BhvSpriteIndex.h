#pragma once
// Shows one sprite of a list on the node's world sprite renderer, picked by `index`. Until the component
// has been created, and for an empty slot, the renderer's sprite is cleared instead.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <vector>

class BhvSpriteIndex : public engine::ComponentT<BhvSpriteIndex> {
public:
    BhvSpriteIndex() = default;
    // A copy starts uncreated, like any new component.
    BhvSpriteIndex(const BhvSpriteIndex& other)
        : ComponentT(other), sprites(other.sprites), index_(other.index_) {}

    std::vector<engine::Sprite> sprites; // a sprite that is not valid is an empty slot

    int index() const { return index_; }
    void SetIndex(int value);
    bool initialised() const { return initialised_; }

    void Awake() override { initialised_ = true; }

private:
    int index_ = 0;
    bool initialised_ = false;
};
