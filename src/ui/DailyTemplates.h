#pragma once
// The window templates of the daily features and the home settings: the sign-in calendar and its reward
// tip, the daily task list, the home settings dialog; and the music/sound toggle pair.
namespace engine {
class Node;
}
class UIManager;

namespace ui {

void RegisterDailyTemplates(UIManager& manager);
// A music and a sound toggle button under `parent` (at its top-right corner), with their UISettingButton.
engine::Node* BuildSettingButtons(engine::Node* parent);

} // namespace ui
