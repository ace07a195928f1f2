/*
 * Supplies the canvas graphics' rectangle lookup, final colour and default hit test, leaving the
 * stored colour and tint unchanged.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
    return node() ? node()->GetComponent<RectTransform>() : nullptr;
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = Modulate(color, tint_);
    c.a *= groupAlpha;
    return c;
}

bool Graphic::HitTest(Vec2 screen) {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

// Ensures the rectangle without which HitTest reports a miss.
void Graphic::Awake() {
    if (node())
        AddRect(*node());
}

} // namespace engine::ui
