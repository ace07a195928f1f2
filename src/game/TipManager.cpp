/*
 * Passes each message, with its world position where it has one, straight to the services object,
 * keeping no state.
 */
#include "game/TipManager.h"

#include "game/App.h"
#include "game/GameServices.h"

void TipManager::ShowMsg(const std::string& msg) {
    App::Services().ShowMsg(msg);
}
void TipManager::ShowBallStr(const std::string& msg, engine::Vec3 worldPos) {
    App::Services().ShowBallStr(msg, worldPos);
}
void TipManager::ShowBallTip(const std::string& msg, engine::Vec3 worldPos) {
    App::Services().ShowBallTip(msg, worldPos);
}
