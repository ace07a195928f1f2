#include "game/GameServices.h"

#include "game/App.h"
#include "game/GameCtrl.h"
#include "game/GameManager.h"

void GameServices::OpenGameMain() {
    App::GameCtrl().StartLevelSession();
}

void GameServices::OpenGameMap() {
    if (GameManager* gm = GameManager::Instance())
        gm->SetGameStatus(GameState::other);
}
