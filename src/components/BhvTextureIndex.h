#pragma once
// Makes one texture of a list the main texture of the node's shared material, picked by `index`. Every
// object sharing that material changes with it.
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

#include <vector>

class BhvTextureIndex : public engine::ComponentT<BhvTextureIndex> {
public:
    std::vector<engine::TextureId> textures; // an empty id is an empty slot

    int index() const { return index_; }
    void SetIndex(int value);

private:
    int index_ = 0;
};
