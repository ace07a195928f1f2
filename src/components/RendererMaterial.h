#pragma once
// The material a renderer draws with, shared by every renderer that holds the same one: changing its main
// texture changes them all. The render layer has no materials yet; this slot carries the shared state
// until it does (BhvTextureIndex writes it).
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

#include <memory>

struct Material {
    engine::TextureId mainTexture;
};

class RendererMaterial : public engine::ComponentT<RendererMaterial> {
public:
    std::shared_ptr<Material> sharedMaterial;
};
