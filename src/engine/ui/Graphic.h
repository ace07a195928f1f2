#pragma once
// Base of everything a canvas draws (images, texts): a colour, whether pointer raycasts can hit it, and
// the tint a button puts over it while pressed or disabled.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class RectTransform;
class Canvas;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // Multiplies the colour when drawn (buttons set it; fades of `color` are not disturbed).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    // The colour drawn: colour times tint, alpha also times the groups' alpha.
    Color DrawColor(float groupAlpha) const;

    // Adds the graphic's items, in screen space, at `key`.
    virtual void Submit(DrawList& list, SortKey key, float groupAlpha) = 0;
    // Whether a screen point hits the graphic (inside its rectangle by default).
    virtual bool HitTest(Vec2 screen);

    void Awake() override;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color tint_ = Color::White();
};

// Multiplies two colours channel by channel.
constexpr Color Modulate(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace engine::ui
