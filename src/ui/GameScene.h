#pragma once
// The "Game" scene: the camera and background, the board with its launcher, aim line and effects, the UI
// canvas with the window manager, the in-game screen, the dialogs and the floating texts, the game
// session and the overseas game shell. The level at the saved index starts on the first frame, unless the
// loading screen led here: then the home map opens first. "Game_Map" (the result dialogs' and pause
// dialog's map buttons) leaves the level for the home map.
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class World;
class Camera;
class IRenderBackend;
class Node;
} // namespace engine

namespace ui {

inline constexpr const char* kGameScene = "Game";

struct GameSceneSettings {
    engine::IRenderBackend* renderer = nullptr; // makes the pictures (none: plain colours only)
    engine::Camera* camera = nullptr;           // the world camera the scene places and sizes
    // Called with the scene's root node after each build (the app adds its back-key handler there).
    std::function<void(engine::Node& root)> onBuilt;
};

// Registers "Game" (and its window templates) with the world's scenes, with the loading scenes that
// lead into it ("Loading", "AsyLoading") sharing its pictures. The renderer and camera must
// outlive the world's use of the scene.
void RegisterGameScenes(engine::World& world, GameSceneSettings settings);

// The back key in the "Game" scene: the top-most open dialog does what its close button does (see
// BackKeyButton; a dialog without one keeps the key and does nothing), else the pause dialog opens while
// a level is played. False when there was nothing to do (no scene, no level, or the bare home map).
bool OnGameBackKey();

} // namespace ui

// Per frame: fits the canvas to the window (portrait phones follow the width, wider windows the height),
// sizes the camera so that canvas units and board units stay in step, keeps the background covering the
// view, and keeps the aim's screen marks up to date. Also the camera shake.
class GameSceneController : public engine::ComponentT<GameSceneController> {
public:
    static GameSceneController* I();

    engine::Camera* camera = nullptr;
    engine::NodeId canvas;     // the root UI canvas
    engine::NodeId background; // sprite covering the view
    engine::NodeId cancelMark; // the in-game screen's cancel mark
    engine::NodeId gameScreen; // the in-game screen's window
    engine::NodeId board;      // the node of the board's scene component

    // Canvas units per world unit: the board is laid out at 100.
    static constexpr float kUnitsPerWorld = 100.0f;

    // Screen pixels to the board plane and back, through the camera.
    engine::Vec3 ScreenToWorld(engine::Vec2 screen) const;
    engine::Vec2 WorldToScreen(engine::Vec3 world) const;
    void Shake();
    // Canvas scale and camera size for the current screen.
    void Fit();
    // The sea and the launcher stay hidden until the in-game screen first opens, so the frames before the
    // home map covers the scene show no level that has not started; from then on they stay shown.
    void KeepSceneryForTheLevel();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool levelOpened_ = false;
};
