#pragma once
// What the board and the level flow need from subsystems that sit above or beside them: audio,
// haptics, the daily tasks, the publisher SDK and cash rewards, the screens, localization and the
// camera shake. Every call has a do-nothing default, so the game runs headless (and before those
// subsystems exist); each subsystem overrides what it provides and installs itself through
// App::SetServices.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

class GameServices {
public:
    virtual ~GameServices() = default;

    // A sound effect by its E_AudioType name (AudioManager::Play).
    virtual void PlaySound(std::string_view /*clip*/) {}
    // Looping background music from the music folder on the music channel (AudioManager::PlayBGM):
    // the player's music switch mutes and unmutes it.
    virtual void PlayMusic(std::string_view /*music*/, float /*volume*/) {}
    // One light haptic tap (VibrationController::Haptic with a light impact).
    virtual void HapticLight() {}
    // Daily tasks and records.
    virtual void AddGatherBallProgress() {}
    virtual void AddPassLevelProgress() {}
    virtual void SaveDailyRecordsIfDirty() {}
    // Whether the publisher SDK is up, and whether cash rewards are on (OSGameManager::I()->isIbu).
    virtual bool IsSdkInitialized() { return false; }
    virtual bool IsCashRewardsOn() { return false; }
    // The in-game screen's level start (UIGameMain::Init). A screen that overrides this must run
    // GameCtrl::StartLevelSession() as part of it; the default runs only that.
    virtual void OpenGameMain();
    // Screens. A dialog given `onClose` calls it once when it closes.
    virtual void OpenGameWin(std::function<void()> /*onClose*/) {}
    virtual void OpenPassLevelRedPacket(std::function<void()> onClose) {
        if (onClose)
            onClose();
    }
    virtual void OpenGameFail() {}
    // The refill offer when the balls run out; the offer ends by GameData::AddBall() or by the
    // game state becoming gameover.
    virtual void OpenAddBallOffer() {}
    // The red-packet popup of a shot red-packet ball (only when cash rewards are on).
    virtual void OpenGameRedPacket() {}
    // The home map (UIMain::Init), which leaves the level: the default only sets the state `other`.
    virtual void OpenGameMap();
    virtual void OpenEditor() {}
    // Whether a UI element lies under the pointer (GameManager::IsClickUI).
    virtual bool IsPointerOverUI() { return false; }
    // The text of a key in the current language (I18N::GetValue); the key itself until localization is
    // installed.
    virtual std::string Localize(std::string_view key) { return std::string(key); }
    // Switches the game's language by its code ("EN", "ZH", ...), saves the choice and redraws every
    // text (the home settings' language list); nothing until localization is installed.
    virtual void SetLanguage(std::string_view /*code*/) {}
    // The code of the language the texts are in now ("EN", ...): the saved choice until localization is
    // installed.
    virtual std::string CurrentLanguage();
    virtual void ShakeScreen() {}
    // Floating texts (TipManager): the ball text, the shot text and the message tip.
    virtual void ShowBallStr(const std::string& /*msg*/, engine::Vec3 /*worldPos*/) {}
    virtual void ShowBallTip(const std::string& /*msg*/, engine::Vec3 /*worldPos*/) {}
    virtual void ShowMsg(const std::string& /*msg*/) {}
};
