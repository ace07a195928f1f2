/*
 * Keeps an on/off value and switches the check graphic to match. A click goes through SetIsOn,
 * which updates both before calling listeners, so they already see the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_)
        return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheck();
}

void Toggle::Click() {
    if (!IsInteractable())
        return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Pressable::OnEnable();
    // Brings the graphic in line with a value set while there was no node to show it.
    ShowCheck();
}

void Toggle::ShowCheck() {
    if (!checkGraphic.valid() || !node())
        return;
    if (Node* n = world().Resolve(checkGraphic)) {
        if (auto* g = n->GetComponent<Graphic>())
            g->SetEnabled(isOn_);
    }
}

void Toggle::RemapRefs(const NodeMap& map) {
    Pressable::RemapRefs(map);
    checkGraphic = map.Map(checkGraphic);
}

} // namespace engine::ui
