#pragma once
// The flow controller: starting a level and small helpers of the game flow.
#include <optional>

#include "engine/core/Math.h"

class GameCtrl {
public:
    bool IsCameraShake = false;

    // Starts the level in GameData::mLv (the argument is not consulted): the cached map is reset, the
    // level counters initialised and the board started.
    void InitGame(int level);
    // The level start of the in-game screen without its visuals: the shot count is reset, the top bar
    // switched to the game, the tutorial flag cleared, the level started and the player's last started
    // level recorded.
    void StartLevelSession();
    // Places the board's anchors at the in-game screen's marks (the UI points in NodeRecordCtrl). A mark
    // the screen has not registered keeps the board's own layout position.
    void InitRoot();
    // The world point under a screen point, z forced to 0; the zero vector without a point or a camera.
    static engine::Vec3 ScreenToWorldPointZ_Zero(const std::optional<engine::Vec2>& screen);
    void ShakeScccreen();
    void ShowGameRedPacketUI();
};
