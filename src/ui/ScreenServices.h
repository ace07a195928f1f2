#pragma once
// What the game flow and the board ask of the screens, answered by the windows of the "Game" scene:
// sounds through the audio manager, haptics, the in-game screen's level start, the result and offer
// dialogs, the floating texts, the pointer-over-UI test, the camera shake and the texts of keys.
#include <functional>

#include "game/GameServices.h"

class ScreenServices : public GameServices {
public:
    // Set by the scene: shakes the main camera; the level flow after "Game_Map" (the home screen's place).
    std::function<void()> shake;
    std::function<void()> afterGameMap;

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
    void OpenGameMap() override;
    bool IsPointerOverUI() override;
    void ShakeScreen() override;
    // Texts the board and the shell show (the shot praise, advert messages): the game's own English
    // wording until the language tables know the key.
    std::string Localize(std::string_view key) override;
    void ShowBallStr(const std::string& msg, engine::Vec3 worldPos) override;
    void ShowBallTip(const std::string& msg, engine::Vec3 worldPos) override;
    void ShowMsg(const std::string& msg) override;
};
