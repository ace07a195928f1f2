/*
 * Stores the clamped index first, then writes the texture; an empty list, a missing renderer or
 * material, or an empty slot keeps the old texture.
 */
#include "components/BhvTextureIndex.h"

#include "components/IndexClamp.h"
#include "components/RendererMaterial.h"
#include "engine/scene/Node.h"

void BhvTextureIndex::SetIndex(int value) {
    index_ = ClampIndex(value, static_cast<int>(textures.size()));
    if (textures.empty())
        return;
    auto* renderer = GetComponent<RendererMaterial>();
    if (!renderer || !renderer->sharedMaterial || textures[index_].empty())
        return;
    renderer->sharedMaterial->mainTexture = textures[index_];
}
