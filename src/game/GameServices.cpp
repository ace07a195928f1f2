/*
 * Default services that reach into the game flow: opening the game starts the level session, and
 * opening the map only leaves the level.
 */
#include "game/GameServices.h"

#include "game/App.h"
#include "game/GameCtrl.h"
#include "game/GameManager.h"
#include "engine/prefs/PlayerPrefs.h"

void GameServices::OpenGameMain() {
    App::GameCtrl().StartLevelSession();
}

std::string GameServices::CurrentLanguage() {
    return engine::PlayerPrefs::GetString("game_language", "");
}

void GameServices::OpenGameMap() {
    if (GameManager* gm = GameManager::Instance())
        gm->SetGameStatus(GameState::other);
}
