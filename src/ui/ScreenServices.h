#pragma once
// What the game flow and the board ask of the screens, answered by the windows of the "Game" scene:
// sounds through the audio manager, haptics, the in-game screen's level start, the result and offer
// dialogs, the home map, the floating texts, the pointer-over-UI test and the camera shake.
#include <functional>

#include "game/GameServices.h"

class ScreenServices : public GameServices {
public:
    // Set by the scene: shakes the main camera.
    std::function<void()> shake;

    void PlaySound(std::string_view clip) override;
    void HapticLight() override;
    bool IsSdkInitialized() override;
    bool IsCashRewardsOn() override;
    void OpenGameMain() override;
    void OpenGameWin(std::function<void()> onClose) override;
    void OpenGameFail() override;
    void OpenAddBallOffer() override;
    void OpenPassLevelRedPacket(std::function<void()> onClose) override;
    void OpenGameRedPacket() override;
    // The home map (UIMain).
    void OpenGameMap() override;
    // Through the "AsyLoading" scene into the editor, when the build has one.
    void OpenEditor() override;
    bool IsPointerOverUI() override;
    void ShakeScreen() override;
    void ShowBallStr(const std::string& msg, engine::Vec3 worldPos) override;
    void ShowBallTip(const std::string& msg, engine::Vec3 worldPos) override;
    void ShowMsg(const std::string& msg) override;
};
