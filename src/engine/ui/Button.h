#pragma once
// A button: a click on it (press and release over it, no drag) calls its onClick listeners while it is
// interactable. A disabled button component lets the click pass to the widgets above it; a
// non-interactable one swallows it.
#include "engine/ui/Pressable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public ComponentT<Button, Pressable> {
public:
    UiEvent<> onClick;

    // A click from code (tests, keyboard shortcuts): the same rules as a pointer click.
    void Click();
    void OnPointerClick(const PointerEventData&) override { Click(); }
};

} // namespace engine::ui
