/*
 * Clamps and stores the picked index before touching the renderer; Awake does not reapply it, so
 * showing a sprite takes a SetIndex call after creation.
 */
#include "components/BhvSpriteIndex.h"

#include "components/IndexClamp.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

void BhvSpriteIndex::SetIndex(int value) {
    index_ = ClampIndex(value, static_cast<int>(sprites.size()));
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer)
        return;
    const bool show = initialised_ && !sprites.empty() && sprites[index_].valid();
    renderer->sprite = show ? sprites[index_] : engine::Sprite{};
}
