// Arming and disarming props, the ball swap and the random recolour.
#include "board/BoardManager.h"
#include "game/App.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameTimers.h"
#include "game/NodeRecordCtrl.h"

using engine::Vec3;

namespace {
bool Idle() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->CanOperate();
}
} // namespace

void BoardManager::UseProp(E_PropType ptype) {
    // The buttons act only while the player may act; refusing here too keeps a swap or a refill that is
    // under way from being interrupted.
    if (!ballNow_ || !ballNext_ || !Idle())
        return;
    if (ptype == E_PropType::Other)
        return;
    SetGlow(0);
    if (view_)
        view_->StraightenLauncher();
    App::GameData().usePropType = ptype;
    SetSessionState(GameState::ballexchangeprop);
    if (ballNext_->view)
        ballNext_->view->ScaleIcon({0, 0, 0}, 0.3f, ChessEase::InOutExpo);
    if (!ballNow_->IsPropBall()) {
        ballNextColor = ballNow_->color();
        propEnd_BallNextColor = ballNow_->color();
    }
    Chess* now = ballNow_;
    App::Timers().CancelInvoke(now);
    if (now->view)
        now->view->PlayPropArming();
    App::Timers().Invoke(now, "UsePropSwap", 0.2f, [this, now, ptype] {
        now->SetColor(PropTypeToBallColor(ptype));
        SetGlow(BallPosEffectIndex(now->color()));
    });
    App::Timers().Invoke(now, "UsePropEnd", 0.4f, [] { SetSessionState(GameState::idle); });
}

void BoardManager::CancelUseProp() {
    if (!ballNow_ || !ballNext_ || !Idle())
        return;
    SetGlow(0);
    if (view_)
        view_->StraightenLauncher();
    App::GameData().usePropType = E_PropType::Other;
    SetSessionState(GameState::ballexchangeprop);
    if (propEnd_BallNextColor != BallColor::other)
        ballNow_->SetColor(propEnd_BallNextColor);
    propEnd_BallNextColor = BallColor::other;
    NodeRecordCtrl& anchors = App::NodeRecordCtrl();
    Chess* now = ballNow_;
    if (now->view) {
        now->view->PlaceAt(anchors.nextBallGamePos, ChessParent::Launcher);
        now->view->SetIconScale({0, 0, 0});
        now->view->ScaleIcon({1, 1, 1}, kTravelTime, ChessEase::Linear);
        now->view->PlayPath(
            TravelPath(anchors.nextBallGamePos, anchors.ExchangeBallPosGamePos_1, anchors.paokouGamePos),
            kTravelTime, ChessPath::Travel);
    }
    if (ballNext_->view)
        ballNext_->view->ScaleIcon({1, 1, 1}, kTravelTime, ChessEase::Default);
    now->position = anchors.paokouGamePos;
    App::Timers().Invoke(now, "CancelUseProp", kTravelTime, [this, now] {
        SetGlow(BallPosEffectIndex(now->color()));
        SetSessionState(GameState::idle);
    });
}

void BoardManager::ClickExchangeBtn() {
    if (App::GameData().IsUseProp() || !Idle() || !ballNow_ || !ballNext_)
        return;
    SetGlow(0);
    SetSessionState(GameState::ballexchangepos);
    if (view_)
        view_->SetExchangeButtonEnabled(false);
    NodeRecordCtrl& anchors = App::NodeRecordCtrl();
    Chess* now = ballNow_;
    Chess* next = ballNext_;
    if (next->view)
        next->view->PlayPath(
            TravelPath(anchors.nextBallGamePos, anchors.ExchangeBallPosGamePos_1, anchors.paokouGamePos),
            kTravelTime, ChessPath::Travel);
    if (now->view)
        now->view->PlayPath(
            TravelPath(anchors.paokouGamePos, anchors.ExchangeBallPosGamePos_2, anchors.nextBallGamePos),
            kTravelTime, ChessPath::Travel);
    next->position = anchors.paokouGamePos;
    now->position = anchors.nextBallGamePos;
    App::Timers().Invoke(now, "ClickExchangeBtn", kTravelTime, [this, now, next] { FinishSwap(next, now); });
}

void BoardManager::FinishSwap(Chess* newNow, Chess* newNext) {
    if (view_)
        view_->SetExchangeButtonEnabled(true);
    ballNow_ = newNow;
    ballNext_ = newNext;
    ballNextColor = ballNext_->color();
    SetGlow(BallPosEffectIndex(ballNow_->color()));
    SetSessionState(GameState::idle);
}

void BoardManager::ClickRandomBtn() {
    if (App::GameData().IsUseProp() || !Idle() || !ballNow_)
        return;
    ballNow_->SetColor(RandomViewBall(true));
}
