#pragma once
// A sprite drawn in the world at its node: placed by the sprite's pivot, sized by its pixels per unit,
// turned and scaled with the node, tinted by `color` (alpha fades it).
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public ComponentT<SpriteRenderer, Renderer> {
public:
    Sprite sprite; // an empty sprite draws nothing
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // The world rectangle the sprite covers (bounding box when turned); empty without a sprite.
    Rect bounds() const;

    void Submit(DrawList& list) override;

private:
    Quad MakeQuad() const;
};

} // namespace engine
