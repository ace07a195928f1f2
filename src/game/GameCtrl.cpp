/*
 * Starts level sessions, places the board's world anchors from the screen marks, and gates screen
 * shakes and the red packet screen. StartLevelSession resets the per-session state and then calls
 * InitGame, which hands over to the board through App::Board(). Both InitGame and InitRoot
 * tolerate a missing board.
 */
#include "game/GameCtrl.h"

#include "board/BoardLink.h"
#include "board/NodeRecordCtrl.h"
#include "engine/core/Log.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameServices.h"

void GameCtrl::InitGame(int level) {
    // Clears the map text kept from the previous level before map() is asked below. `level` itself
    // only feeds the log message.
    App::ConfigManager().ResetLastMap();
    App::GameData().Init();
    // Without its record (a broken or missing level table) the level does not start: an empty board
    // would count as won and save a level the player never played.
    if (App::ConfigManager().map().empty()) {
        engine::Log::Error("GameCtrl: level index {} has no playable record; the level is not started", level);
        App::Services().ShowMsg(App::Services().Localize("level_unavailable"));
        return;
    }
    if (IBoardLink* board = App::Board())
        board->StartGame();
}

void GameCtrl::StartLevelSession() {
    GameData& data = App::GameData();
    data.ResetUseBallNum();
    GameEvents::Raise(QevEvents::GlobalEvents::Refresh_RBTopRoot, true);
    // Must precede InitGame, since the board started there can set the flag again.
    App::ScreenFlags().FirstShowGuide = false;
    InitGame(data.lv());
    App::DataManager().SetPreLv(data.lv());
}

engine::Vec3 GameCtrl::ScreenToWorldPointZ_Zero(const std::optional<engine::Vec2>& screen) {
    const NodeRecordCtrl& anchors = App::NodeRecordCtrl();
    // A missing mark or converter gives the origin.
    if (!screen || !anchors.screenToWorld)
        return {};
    engine::Vec3 p = anchors.screenToWorld(*screen);
    p.z = 0;
    return p;
}

void GameCtrl::InitRoot() {
    NodeRecordCtrl& a = App::NodeRecordCtrl();
    // A missing mark leaves the old anchor alone, but a mark without a converter would move it to
    // the origin, so screenToWorld has to be set first.
    auto place = [](const std::optional<engine::Vec2>& mark, engine::Vec3& target) {
        if (mark)
            target = ScreenToWorldPointZ_Zero(mark);
    };
    place(a.ui.exchange, a.exchangeGamePos);
    place(a.ui.paokou, a.paokouGamePos);
    a.LineGamePos = a.paokouGamePos;
    place(a.ui.nextBall, a.nextBallGamePos);
    place(a.ui.viewTop, a.ViewTopPosGamePos);
    place(a.ui.removeBall, a.removeBallGamePos);
    place(a.ui.exchange1, a.ExchangeBallPosGamePos_1);
    place(a.ui.exchange2, a.ExchangeBallPosGamePos_2);
    place(a.ui.topBorder, a.TopBorderGamePos);
    if (a.ui.cancel)
        a.cancelPosY = a.ui.cancel->y;
    // Comes last so the board is told once all anchors are updated.
    if (IBoardLink* board = App::Board())
        board->AnchorsMoved();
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
