// Aim preview, landing cell, the shot and the arrival of the shot ball.
#include "audio/E_AudioType.h"
#include "board/BoardManager.h"
#include "board/NodeRecordCtrl.h"
#include "engine/core/Log.h"
#include "foundation/events/GlobalEvents.h"
#include "foundation/time/GameTimers.h"

using engine::Vec3;
using QevEvents::GlobalEvents;

namespace {
// Special balls that fire when the Flash prop lands on them (the figure does not).
bool FiresWhenHit(BallColor c) {
    switch (c) {
    case BallColor::bomb:
    case BallColor::laser:
    case BallColor::colouring:
    case BallColor::flash:
    case BallColor::colourful:
    case BallColor::arrows:
        return true;
    default:
        return false;
    }
}
} // namespace

// Picks the free neighbour nearest to pos; on a tie the first one found wins. With no free
// neighbour it returns the occupied centre, a case ResetBallPos has to handle.
int BoardManager::GetTargetBallPosKeyFormXY(int hang, int lie, Vec3 pos) const {
    const int centre = BoardGrid::CellIndex(hang, lie);
    int best = centre;
    float bestDist = 0;
    bool found = false;
    for (int n : BoardGrid::Near6(centre)) {
        if (chessDic_.Contains(n))
            continue;
        const float d = Vec3::Distance(CellCentre(n), pos);
        if (!found || d < bestDist) {
            best = n;
            bestDist = d;
            found = true;
        }
    }
    return best;
}

int BoardManager::LandingCellFromLineEnd(Vec3 pos) const {
    const BoardGrid::CellPos p = ToXYFromBallPos(pos);
    if (!chessDic_.Contains(p.cell))
        return p.cell;
    // The Flash prop replaces the ball it hits.
    if (host_.UsePropType() == E_PropType::Flash)
        return p.cell;
    return GetTargetBallPosKeyFormXY(p.hang, p.lie, pos);
}

Vec3 BoardManager::BallPosFromLineEnd(Vec3 pos) {
    const int cell = LandingCellFromLineEnd(pos);
    // The highlight is worked out anew just when the landing cell changes, so small aim movements
    // within one cell skip the group search.
    if (cell != lastBallPosFromLineEndKay_) {
        lastBallPosFromLineEndKay_ = cell;
        checkPropResultBall(CellCentre(cell));
    }
    return CellCentre(cell);
}

void BoardManager::checkPropResultBall(Vec3 endpos) {
    const BoardGrid::CellPos p = ToXYFromBallPos(endpos);
    std::vector<int> list;
    switch (host_.UsePropType()) {
    case E_PropType::Bomb:
        list = CheckNearBoomBallInChessDic_Prop(p.hang, p.lie, p.cell);
        break;
    case E_PropType::Laser:
        return; // the laser list is shown by the path step
    case E_PropType::Colouring:
        list = CheckNearColouringBallFromXY_Prop(p.hang, p.lie, p.cell);
        break;
    case E_PropType::Flash:
        list = CheckNearFlashBallInChessDic(p.hang, p.cell);
        break;
    default:
        if (ballNow_) {
            // ballNow_ is not on the board yet; it supplies the colour to search with. The search
            // writes match colours into the figures and doubles it meets, so DoShotAni calls
            // ResetAllBallStorageColor before the real match.
            list = CheckNearIdenticalBallInChessDic(p.hang, p.lie, p.cell, ballNow_);
            if (list.size() < 2)
                list.clear();
        }
        break;
    }
    ShowPropResultBallSelectBg(GetViewBallInList(list));
}

void BoardManager::ShowPropResultBallSelectBg(const std::vector<int>& keyList) {
    // Only previewed balls are lit, so only the last preview's balls need switching off.
    CancelPropResultBall();
    previewList_ = keyList;
    for (int c : previewList_) {
        Chess* b = chessDic_.Get(c);
        if (b && b->view)
            b->view->SetHighlight(true);
    }
}

// Cells are remembered, not balls, so a cell emptied since then is skipped by the null check.
void BoardManager::CancelPropResultBall() {
    for (int c : previewList_) {
        Chess* b = chessDic_.Get(c);
        if (b && b->view)
            b->view->SetHighlight(false);
    }
    previewList_.clear();
}

// keyList_laser is also the area AreaOf gives for the laser prop, so the lit balls and the removed
// ones come from the same list.
void BoardManager::ShowLaserPropResultBallSelectBg() {
    ShowPropResultBallSelectBg(GetViewBallInList(keyList_laser));
}

int BoardManager::GetBallPointerSpriteIndex() const {
    return ballNow_ && ballNow_->IsColorBall() ? ToInt(ballNow_->color()) : 0;
}

void BoardManager::ResetAllBallStorageColor() {
    chessDic_.ForEach([](int, Chess* b) { b->ResetBallStorageColor(); });
}

// Launches ballNow_ and gives up the pointer, so UseProp and the swap refuse until a new ball is
// set. The laser prop has no flight and is settled inside this call; other balls travel first.
void BoardManager::DoShotAni(const std::vector<Vec3>& hitPosList) {
    if (!ballNow_)
        return;
    ResetAllBallStorageColor();
    host_.SetSessionState(GameState::ballmove);
    Chess* ball = ballNow_;
    ballNow_ = nullptr;
    SetGlow(0);
    // Read now, because the laser branch returns the ball to the pool before the value is used.
    const bool redPacket = ball->isRedPacket();
    if (host_.UsePropType() == E_PropType::Laser) {
        if (view_)
            view_->ShowLauncherLaser();
        ResetBallPos(ball, true);
    } else {
        host_.PlaySound(E_AudioType::Shootball);
        std::vector<Vec3> path;
        path.reserve(hitPosList.size() + 1);
        path.push_back(ball->position);
        path.insert(path.end(), hitPosList.begin(), hitPosList.end());
        flying_ = ball;
        ball->MoveBall(path);
    }
    if (!redPacket)
        host_.UseBall();
    host_.Raise(GlobalEvents::Refresh_BallNum);
    // The type is cleared after SpendProp has read it. A flying prop therefore lands with its type
    // already cleared, and ResetBallPos goes by the ball's colour.
    if (IsUseProp()) {
        host_.SpendProp(host_.UsePropType());
        host_.SetUsePropType(E_PropType::Other);
        host_.Raise(GlobalEvents::Use_PropEnd_Evt);
    }
}

void BoardManager::ResetBallPos(Chess* ball, bool laserProp) {
    if (flying_ == ball)
        flying_ = nullptr;
    // Per-shot state starts over here, before any removal: the two flags limit the score counts to
    // one each, and ScheduleRemoval raises the wait from zero.
    IsAddBallScore = false;
    IsCleanBallScore = false;
    ThisScore = 0;
    CheckFallBallAwaitTime = 0;
    ThisScorePos = {};
    // Kept as a copy, since the ball may be back in the pool when ShowBallThisScore runs.
    ThisBallColor = ball->color();
    ball->SetCollider(true);

    if (ball->isRedPacket()) {
        engine::Log::Info("BoardManager: a red-packet ball ({}) arrived", BallColorName(ball->color()));
        ReturnToPool(ball);
        host_.ShowGameRedPacketUI();
    } else if (!laserProp) {
        const BoardGrid::CellPos p = ToXYFromBallPos(ball->position);
        const int key = p.cell;
        ball->Status = BallStatus::map;
        ball->SetCell(key);
        if (ball->view)
            ball->view->PlaceAt(CellCentre(key), ChessParent::Board);
        ThisScorePos = CellCentre(key) + Vec3{0, -1.0f, 0};
        bool isNew = false;
        bool placed = true;
        if (Chess* occupant = chessDic_.Get(key)) {
            if (ball->color() == BallColor::flashprop) {
                if (FiresWhenHit(occupant->color())) {
                    // Fire the occupant while it is still on the board, then free the cell for the
                    // flash ball.
                    CheckSpecialBall(key, occupant, false);
                    chessDic_.Remove(key);
                } else {
                    chessDic_.Remove(key);
                    ReturnToPool(occupant);
                }
                chessDic_.Add(key, ball);
            } else {
                // Only an aim whose end cell had no free neighbour gets here: the shot ball is lost, and
                // the occupant is not matched on its behalf.
                engine::Log::Warn("BoardManager: cell {} is taken already", BoardGrid::CellKey(key));
                ReturnToPool(ball);
                placed = false;
            }
        } else {
            chessDic_.Add(key, ball);
            isNew = true;
        }
        if (placed) {
            // Props open nearby clouds here; a plain ball does so inside CheckRemoveBall, and just
            // when it makes no match.
            if (ball->IsPropBall()) {
                CheckPropBall(key, ball);
                CheckNearCloudBall(key, ball);
            } else {
                CheckRemoveBall(key, ball);
            }
            // Comes after the ball's own match, so neighbours already removed by it are not fired
            // twice.
            if (isNew)
                CheckSpecialBall_6(key, ball);
            if (ThisScore > 0)
                host_.Timers().Invoke(this, "ShowBallThisScore", 0.1f, [this] { ShowBallThisScore(); });
        }
    } else {
        host_.PlaySound(E_AudioType::Laser);
        // The laser ball never enters chessDic_. It goes back to the pool after the removal, which
        // still reads its colour and wait time.
        CheckRemoveBall(kLaserPropKey, ball);
        ReturnToPool(ball);
    }
    // Scheduled once the removals have settled CheckFallBallAwaitTime; with nothing removed the
    // delay is 0.
    host_.Timers().Invoke(this, "CheckFallBallInChessDic", CheckFallBallAwaitTime,
                          [this] { CheckFallBallInChessDic(); });
}

// A lost shot skips ResetBallPos and goes straight to CheckRemoveEnd, with no cell, match or
// score.
void BoardManager::LostShot(Chess* ball) {
    ReturnToPool(ball);
    CheckRemoveEnd();
}
