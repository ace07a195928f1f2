#pragma once
// The window templates of the "Game" scene, built in code: each window is a prefab registered by name
// and listed on the window manager, which makes it the first time it is asked for.
class UIManager;

namespace ui {

// Registers the prefabs of every window (once per world) and lists them as templates of `manager`.
void RegisterWindowTemplates(UIManager& manager);

} // namespace ui
