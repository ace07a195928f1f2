#pragma once
// The home screen's templates, built in code: the window "UIMain" (the map view, its buttons and badges)
// and the nine map blocks "package_0" .. "package_8", each its own painted stretch of the bay with four
// level buttons on its path.
class UIManager;

namespace ui {

// Registers the prefabs (once per world) and lists "UIMain" on the manager.
void RegisterHomeTemplates(UIManager& manager);

} // namespace ui
