#pragma once
// Pieces shared by the window templates built in code.
#include <string>

#include "ui/UiKit.h"

namespace engine::ui {
class Text;
}

namespace ui {

// Bold text in the dialogs' ink colour.
UiKit::LabelStyle Ink(int size);
// The round close button "closeBtn" at the panel's top-right corner.
void CloseButton(engine::Node* content);
// A key-text label: localized now and again on every language change.
engine::ui::Text& KeyLabel(engine::Node* parent, std::string name, std::string key,
                           const UiKit::LabelStyle& style, engine::Vec2 anchor, engine::Vec2 pos,
                           engine::Vec2 size);
// A button anchored at the bottom centre with a key-text label.
engine::Node* KeyButton(engine::Node* parent, std::string name, engine::Vec2 pos, engine::Vec2 size,
                        std::string key, const UiKit::ButtonStyle& style);
// A settings row: icon, key-text label and an on/off switch button `name` (UISwitchChild: 0 on, 1 off).
engine::Node* SwitchRow(engine::Node* content, const char* name, const char* key, const char* icon, float y);

} // namespace ui
