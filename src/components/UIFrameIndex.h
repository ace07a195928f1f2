#pragma once
// Shows one sprite of a list on a UI image, picked by `index`. The image is resized to the sprite's own
// size unless `lockedSize` is set. An empty slot leaves the picture as it was.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine::ui {
class Image;
}

class UIFrameIndex : public engine::ComponentT<UIFrameIndex> {
public:
    std::vector<engine::Sprite> sprites; // a sprite that is not valid is an empty slot
    bool lockedSize = false;
    // The node whose image shows the sprite; unset: this node (looked up on first use and kept).
    engine::NodeId targetImage;

    int index() const { return index_; }
    // Clamps into the list and shows that sprite.
    void SetIndex(int value);

    engine::ui::Image* TargetImage();

    void RemapRefs(const engine::NodeMap& map) override;

private:
    int index_ = 0;
};
