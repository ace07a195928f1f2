#pragma once
// The editor's two panels built in code: "UIlevel" (entry) and "UIEditMain" (grid, brushes, buttons).
class UIManager;

namespace ui::editor {
void RegisterEditorTemplates(UIManager& manager);
}
