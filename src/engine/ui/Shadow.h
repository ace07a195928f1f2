#pragma once
// Text effects on the same node as a Text: a drop shadow drawn behind it, or an outline around every
// glyph. Switching the component off removes the effect; its colour's alpha fades it.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class Shadow : public ComponentT<Shadow> {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1.0f, -1.0f}; // canvas units

    float alpha() const { return effectColor.a; }
    void SetAlpha(float a) { effectColor.a = a; }
};

class Outline : public ComponentT<Outline, Shadow> {
public:
    Outline() {
        effectColor = Color::Black();
        effectDistance = {2.0f, 2.0f};
    }
    // Outline thickness: the larger of the two distances.
    float width() const;
};

} // namespace engine::ui
