#pragma once
// The "Editor" scene: the entry panel UIlevel and the editor panel UIEditMain, windows of the scene's
// window manager on a canvas fitted to the window. Coming back from a test play it opens the editor
// panel with the board that was played.
#include <functional>
#include <string>

namespace engine {
class World;
class Node;
class IRenderBackend;
class Camera;
} // namespace engine

namespace ui::editor {

inline constexpr const char* kEditorScene = "Editor";

struct EditorSceneSettings {
    engine::IRenderBackend* renderer = nullptr; // makes the pictures (none: plain colours only)
    engine::Camera* camera = nullptr;           // its backdrop fills the bars beside the canvas
    // Called with the scene's root node after each build (the app adds its back-key handler there).
    std::function<void(engine::Node& root)> onBuilt;
};

void RegisterEditorScene(engine::World& world, EditorSceneSettings settings);

// Leaves for the named scene at the end of the frame.
// Through the "AsyLoading" switch scene when the game has it.
void SwitchScene(const std::string& name);
// The "Game" scene plays this map (table format) as a test play.
void StartTestPlay(const std::string& map);
// The "Game" scene with the game's own levels: a test play before does not change how they end.
void StartLevels();

// The back key in the editor: the top panel does what its close button does (the entry panel has
// none and keeps the key). False without a panel.
bool OnEditorBackKey();

} // namespace ui::editor
