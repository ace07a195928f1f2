#include "game/GameCtrl.h"

#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/BoardLink.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameServices.h"

void GameCtrl::InitGame(int /*level*/) {
    App::ConfigManager().ResetLastMap();
    App::GameData().Init();
    if (IBoardLink* board = App::Board())
        board->StartGame();
}

void GameCtrl::StartLevelSession() {
    GameData& data = App::GameData();
    data.ResetUseBallNum();
    GameEvents::Raise(QevEvents::GlobalEvents::Refresh_RBTopRoot, true);
    App::ScreenFlags().FirstShowGuide = false;
    InitGame(data.lv());
    App::DataManager().SetPreLv(data.lv());
}

float GameCtrl::CalculateTotalLength(std::span<const engine::Vec3> path) {
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i)
        total += engine::Vec3::Distance(path[i - 1], path[i]);
    return total;
}

void GameCtrl::ShakeScccreen() {
    if (IsCameraShake)
        return;
    App::Services().ShakeScreen();
}

void GameCtrl::ShowGameRedPacketUI() {
    GameServices& services = App::Services();
    if (services.IsCashRewardsOn())
        services.OpenGameRedPacket();
}
