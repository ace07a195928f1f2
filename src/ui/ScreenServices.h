#pragma once
// What the game flow and the board ask of the screens, answered by the windows of the "Game" scene:
// sounds and music through the audio manager, haptics, the in-game screen's level start, the result and offer
// dialogs, the home map, the floating texts, the pointer-over-UI test, the camera shake,
// and the texts of the current language with the language switch.
#include <functional>

#include "game/GameServices.h"

class ScreenServices : public GameServices {
public:
    // Set by the scene: shakes the main camera.
    std::function<void()> shake;

    void PlaySound(std::string_view clip) override;
    void PlayMusic(std::string_view music, float volume) override;
    void HapticLight() override;
    // The daily tasks count the balls dropped and the first passes; the daily records are saved (and a
    // new day begun at midnight) every frame.
    void AddGatherBallProgress() override;
    void AddPassLevelProgress() override;
    void SaveDailyRecordsIfDirty() override;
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
    // Texts by key, also those the board and the shell show (the shot praise, advert messages): the
    // language tables, else the game's own English wording.
    std::string Localize(std::string_view key) override;
    void SetLanguage(std::string_view code) override;
    std::string CurrentLanguage() override;
    void ShakeScreen() override;
    void ShowBallStr(const std::string& msg, engine::Vec3 worldPos) override;
    void ShowBallTip(const std::string& msg, engine::Vec3 worldPos) override;
    void ShowMsg(const std::string& msg) override;
};
