#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Click() {
    if (!IsInteractable())
        return;
    onClick.Invoke();
}

} // namespace engine::ui
