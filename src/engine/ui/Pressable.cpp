/*
 * Keeps a pressed flag from the pointer events and paints the target graphic from it and
 * IsInteractable, repeating this in every LateUpdate so that a change in a canvas group above
 * shows without any notification.
 */
#include "engine/ui/Pressable.h"

#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Pressable::SetInteractable(bool on) {
    interactable_ = on;
    // A press in progress is dropped, so enabling the widget again before the release doesn't show
    // it as pressed.
    if (!on)
        pressed_ = false;
    ApplyTint();
}

bool Pressable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && GroupStateOf(*node()).interactable;
}

Graphic* Pressable::TargetGraphic() const {
    if (!node())
        return nullptr;
    Node* n = targetGraphic.valid() ? world().Resolve(targetGraphic) : node();
    return n ? n->GetComponent<Graphic>() : nullptr;
}

void Pressable::OnPointerPress(const PointerEventData&) {
    if (!IsInteractable())
        return;
    pressed_ = true;
    ApplyTint();
}

void Pressable::OnPointerRelease(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Pressable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = TargetGraphic())
        g->SetTint(colors.normal);
}

void Pressable::ApplyTint() {
    Graphic* g = TargetGraphic();
    if (!g)
        return;
    // OnDisable has painted the normal colour; without this return, a release arriving afterwards
    // would paint the disabled one.
    if (!isActiveAndEnabled())
        return;
    g->SetTint(!IsInteractable() ? colors.disabled : pressed_ ? colors.pressed : colors.normal);
}

void Pressable::RemapRefs(const NodeMap& map) {
    targetGraphic = map.Map(targetGraphic);
}

} // namespace engine::ui
