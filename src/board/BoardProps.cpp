// Arming and disarming props, the ball swap and the random recolour.
#include "board/BoardManager.h"
#include "board/NodeRecordCtrl.h"
#include "foundation/time/GameTimers.h"

using engine::Vec3;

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
    host_.SetUsePropType(ptype);
    host_.SetSessionState(GameState::ballexchangeprop);
    if (ballNext_->view)
        ballNext_->view->ScaleIcon({0, 0, 0}, 0.3f, ChessEase::InOutExpo);
    // A red ball armed with one prop and then another is already a prop ball on the second call,
    // so the saved colour stays red for CancelUseProp to restore.
    if (!ballNow_->IsPropBall()) {
        ballNextColor = ballNow_->color();
        propEnd_BallNextColor = ballNow_->color();
    }
    Chess* now = ballNow_;
    // Drop timers still pending for this ball first, or an earlier recolour could run over the new
    // one.
    host_.Timers().CancelInvoke(now);
    if (now->view)
        now->view->PlayPropArming();
    host_.Timers().Invoke(now, "UsePropSwap", 0.2f, [this, now, ptype] {
        now->SetColor(PropTypeToBallColor(ptype));
        SetGlow(BallPosEffectIndex(now->color()));
    });
    host_.Timers().Invoke(now, "UsePropEnd", 0.4f, [this] { host_.SetSessionState(GameState::idle); });
}

// Gives the ball its saved colour back and replays its trip from the next-ball place to the
// launcher; the state returns to idle when that trip ends.
void BoardManager::CancelUseProp() {
    if (!ballNow_ || !ballNext_ || !Idle())
        return;
    SetGlow(0);
    if (view_)
        view_->StraightenLauncher();
    host_.SetUsePropType(E_PropType::Other);
    host_.SetSessionState(GameState::ballexchangeprop);
    if (propEnd_BallNextColor != BallColor::other)
        ballNow_->SetColor(propEnd_BallNextColor);
    // Cleared so that a later call can't restore a stale colour; other means nothing is saved.
    propEnd_BallNextColor = BallColor::other;
    NodeRecordCtrl& anchors = host_.Anchors();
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
    // The logical position jumps to the launcher at once while the view is still travelling;
    // DoShotAni starts its path there.
    now->position = anchors.paokouGamePos;
    host_.Timers().Invoke(now, "CancelUseProp", kTravelTime, [this, now] {
        SetGlow(BallPosEffectIndex(now->color()));
        host_.SetSessionState(GameState::idle);
    });
}

// Starts both views moving along separate waypoints, but ballNow_ and ballNext_ keep their balls
// until the timer calls FinishSwap. An armed prop blocks the swap.
void BoardManager::ClickExchangeBtn() {
    if (IsUseProp() || !Idle() || !ballNow_ || !ballNext_)
        return;
    SetGlow(0);
    host_.SetSessionState(GameState::ballexchangepos);
    if (view_)
        view_->SetExchangeButtonEnabled(false);
    NodeRecordCtrl& anchors = host_.Anchors();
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
    host_.Timers().Invoke(now, "ClickExchangeBtn", kTravelTime, [this, now, next] { FinishSwap(next, now); });
}

void BoardManager::FinishSwap(Chess* newNow, Chess* newNext) {
    if (view_)
        view_->SetExchangeButtonEnabled(true);
    ballNow_ = newNow;
    ballNext_ = newNext;
    // PaintColour reads this, so it must follow the ball that is now next.
    ballNextColor = ballNext_->color();
    SetGlow(BallPosEffectIndex(ballNow_->color()));
    host_.SetSessionState(GameState::idle);
}

void BoardManager::ClickRandomBtn() {
    if (IsUseProp() || !Idle() || !ballNow_)
        return;
    ballNow_->SetColor(RandomViewBall(true));
}
