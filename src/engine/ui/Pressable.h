#pragma once
// Base of the widgets a pointer presses (button, toggle, drop-down, input field): interactable flag and
// the colour tint of their target graphic — normal, pressed, not interactable.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerTargets.h"

namespace engine::ui {

class Graphic;

struct TintColors {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Pressable : public Component, public IPointerTarget {
public:
    TintColors colors;
    // Node of the graphic to tint; unset: the graphic on this node.
    NodeId targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, enabled on an active node, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Graphic* TargetGraphic() const;

    void OnPointerPress(const PointerEventData&) override;
    void OnPointerRelease(const PointerEventData&) override;

    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }
    void RemapRefs(const NodeMap& map) override;

protected:
    Pressable() = default;
    Pressable(const Pressable& o)
        : Component(o), colors(o.colors), targetGraphic(o.targetGraphic), interactable_(o.interactable_) {}
    void ApplyTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace engine::ui
