/*
 * Carries out what the board orders for one ball: its kind, flight, fall and removal, up to its
 * return to the pool. Timed steps run on the host's timers, so the game side works without a view,
 * whose tweens are given the same durations. A scheduled removal waits in awaitani, turns to ani
 * when its timer fires and ends in DestroyBall, unless a double ball only loses a colour. Status
 * decides whether WorldPos answers with the cell centre or with position, so the order of status
 * changes and position reads matters.
 */
#include "board/Chess.h"

#include <algorithm>
#include <cmath>

#include "audio/E_AudioType.h"
#include "board/BoardManager.h"
#include "board/NodeRecordCtrl.h"
#include "engine/core/Log.h"
#include "foundation/time/GameTimers.h"
#include "foundation/utils/MyRandom.h"

using engine::Vec3;
using QevUtils::MyRandom;

IBoardHost* Chess::Host() const {
    return board ? &board->host() : nullptr;
}

// Without a board there are no timers: fn is dropped with a warning, and whatever was to follow it
// does not happen.
void Chess::Invoke(std::string_view name, float delay, std::function<void()> fn) {
    if (IBoardHost* host = Host()) {
        host->Timers().Invoke(this, name, delay, std::move(fn));
        return;
    }
    engine::Log::Warn("Chess: {} is not scheduled for a ball on no board", name);
}

void Chess::Play(std::string_view clip) {
    if (IBoardHost* host = Host())
        host->PlaySound(clip);
}

float Chess::CalculateTotalLength(std::span<const Vec3> path) {
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i)
        total += Vec3::Distance(path[i - 1], path[i]);
    return total;
}

void Chess::InitBall() {
    m_cloud = false;
    SetCell(BoardGrid::NoCell);
    doubleColor_1 = doubleColor_2 = BallColor::other;
    Status = BallStatus::idle;
    firstDir = false;
    // Written directly rather than through SetColor, so the view is refreshed once, at the end.
    // Starting from other also makes the next SetColor to a real kind count as a change and roll
    // its details.
    ballcolor = BallColor::other;
    ballScore = 0;
    mRemoveAwaitTime = 0;
    specialRemovePending = false;
    isRemoveBall = false;
    doubleRemoveColor = almightyColor = colourfulColor = iceColor = BallColor::other;
    colliderOn = false;
    if (view) {
        view->SetIconScale(m_from);
        view->SetHighlight(false);
        view->SetCloudShown(false, false);
        view->SetTrail(false);
        view->SetCollider(false);
        view->Refresh(*this);
    }
}

void Chess::SetColor(BallColor v) {
    // The random details are drawn only when the kind changes, so setting the same kind again
    // keeps the badge number, arrow or colour pair the ball already shows.
    if (v != ballcolor) {
        switch (v) {
        case BallColor::figure:
            addBallNum = MyRandom::Range(3, 9);
            break;
        case BallColor::arrows:
            arrowsDirIndex = MyRandom::Range(0, 4);
            break;
        case BallColor::doubleball: {
            auto [c1, c2] = board ? board->RandomMapBall() : std::pair{BallColor::red, BallColor::red};
            doubleColor_1 = c1;
            doubleColor_2 = c2;
            break;
        }
        case BallColor::redPacket:
            RemoveCloud(false);
            break;
        default:
            break;
        }
    }
    ballcolor = v;
    if (view)
        view->Refresh(*this);
}

// Clearing the flag here leaves the picture alone; RemoveCloud is the way to take a shown cloud
// off.
void Chess::SetIsCloud(bool v) {
    m_cloud = v;
    if (v && view)
        view->SetCloudShown(true, false);
}

void Chess::SetCell(int cell) {
    cell_ = cell;
    // Line and column count from 1, so 0 stands for no cell.
    DicKey_hang = cell == BoardGrid::NoCell ? 0 : BoardGrid::Hang(cell);
    DicKey_lie = cell == BoardGrid::NoCell ? 0 : BoardGrid::Lie(cell);
}

Vec3 Chess::WorldPos() const {
    // In the other states, or without a cell or board, the ball is wherever position was last set.
    const bool onGrid =
        Status == BallStatus::map || Status == BallStatus::awaitani || Status == BallStatus::ani;
    if (onGrid && cell_ != BoardGrid::NoCell && board)
        return board->CellCentre(cell_);
    return position;
}

void Chess::SetCollider(bool on) {
    colliderOn = on;
    if (view)
        view->SetCollider(on);
}

void Chess::MoveBall(const std::vector<Vec3>& posList) {
    Status = BallStatus::move;
    if (view)
        view->SetTrail(true);
    const float total = CalculateTotalLength(posList);
    const float duration = total / movespeed;
    if (view)
        view->PlayPath(posList, duration, ChessPath::Flight);
    if (posList.empty()) {
        // An empty path still ends through the timer, with a zero direction that makes FlightEnd
        // skip the nudge.
        Invoke("MoveBall", 0, [this] { FlightEnd({}); });
        return;
    }
    // Set to the end of the path at once; the view alone shows the places in between.
    position = posList.back();
    Vec3 lastDir{};
    if (posList.size() >= 2)
        lastDir = (posList.back() - posList[posList.size() - 2]).Normalized();

    // A ball that rises above the view-top mark before it arrives is lost; with the flight's easing
    // linear in path length, the moment it crosses the mark follows from the path.
    const float markY = board ? board->host().Anchors().ViewTopPosGamePos.y : 0.0f;
    float along = 0;
    for (size_t i = 1; i < posList.size(); ++i) {
        const Vec3 a = posList[i - 1], b = posList[i];
        const float len = Vec3::Distance(a, b);
        if (b.y > markY && len > 0) {
            // f is the share of the segment below the mark. With a.y = 8, b.y = 12, the mark at
            // 10, a segment length of 4 and 6 units already flown, f is 0.5 and the crossing comes
            // at 8 units. A segment starting above the mark gives 0, and one starting at or below
            // it has b.y > a.y, so the division is never by zero.
            const float f = a.y > markY ? 0.0f : (markY - a.y) / (b.y - a.y);
            const float crossAt = along + f * len;
            // A crossing within 0.0001 of the end counts as an arrival, which absorbs rounding
            // when the path stops at the mark.
            if (crossAt < total - 1e-4f) {
                Invoke("LostFlight", crossAt / movespeed, [this] { LostFlight(); });
                return;
            }
            break;
        }
        along += len;
    }
    Invoke("MoveBall", duration, [this, lastDir] { FlightEnd(lastDir); });
}

void Chess::FlightEnd(Vec3 lastDir) {
    if (view && lastDir != Vec3{})
        view->PlayNudge(lastDir);
    // The flight is over before the board is told, so ResetBallPos already sees the ball in the
    // map state.
    Status = BallStatus::map;
    if (view)
        view->SetTrail(false);
    Play(E_AudioType::Strikeball);
    if (board)
        board->ResetBallPos(this, false);
}

void Chess::LostFlight() {
    if (view) {
        // The view was given the whole path, so its tween must be stopped part way.
        view->StopAll();
        view->SetTrail(false);
    }
    Status = BallStatus::map;
    if (board)
        board->LostShot(this);
}

void Chess::FallBall() {
    if (view)
        view->SetFallDrawOrder();
    // Read before Status becomes fall; after that WorldPos would return the old position instead
    // of the cell centre.
    const Vec3 p = WorldPos();
    Status = BallStatus::fall;
    position = p;
    if (view)
        view->PlaceAt(p, ChessParent::Fall);
    // Scored at the start of the fall; the tip appears in FallEnd, at the landing point.
    if (IsColorBall() || ballcolor == BallColor::doubleball)
        AddScore();
    RemoveCloud(false);
    // Drift towards the board's wider side, never far past the walls.
    const float lie = static_cast<float>(DicKey_lie);
    // r is half of the full drift, since the path moves by r and then by r again. In column 2 the
    // full drift ranges from 2 pitches left to 5 pitches right.
    const float r =
        MyRandom::Range(-BoardGrid::D * std::min(lie, 5.0f), BoardGrid::D * std::min(11.0f - lie, 5.0f)) / 2;
    IBoardHost* host = Host();
    const float endY = host ? host->Anchors().removeBallGamePos.y + host->LookRange(-0.5f, 0.5f) : p.y;
    const std::vector<Vec3> path = {p, {p.x + r, p.y, p.z}, {p.x + 2 * r, endY, 0}};
    const float duration = CalculateTotalLength(path) / fallspeed;
    if (view)
        view->PlayPath(path, duration, ChessPath::Fall);
    position = path.back();
    Invoke("FallBall", duration, [this] { FallEnd(); });
}

void Chess::FallEnd() {
    Status = BallStatus::die;
    Play(E_AudioType::Ballfall);
    if (IsColorBall() || ballcolor == BallColor::doubleball)
        if (IBoardHost* host = Host())
            host->AddGatherBallProgress();
    // The false flag means that a falling figure ball grants no extra balls.
    DestroyBall(false, true);
}

void Chess::RemoveBall(float awaittime) {
    Status = BallStatus::awaitani;
    // The stored delay doubles as the mark of a pending removal, with zero read as not scheduled.
    // Status is set to awaitani even when the call stops here.
    if (mRemoveAwaitTime != 0)
        return; // a ball already scheduled keeps its first schedule
    isRemoveBall = true;
    mRemoveAwaitTime = awaittime;
    Invoke("StartRemove", awaittime, [this] { StartRemove(); });
}

// Schedules the effect a prop or special ball has on this ball, and returns false when refused.
// Status turns to awaitani in either case.
bool Chess::ScheduleSpecial(float awaittime, void (Chess::*effect)()) {
    Status = BallStatus::awaitani;
    // On top of a pending ordinary removal, never on top of another special one.
    if (specialRemovePending || !(mRemoveAwaitTime == 0 || isRemoveBall))
        return false;
    specialRemovePending = true;
    // Replaces the delay of an ordinary removal, so RemoveAwaitTime reports the special one from
    // here on.
    mRemoveAwaitTime = awaittime;
    Invoke("SpecialRemove", awaittime, [this, effect] { (this->*effect)(); });
    return true;
}

void Chess::RemoveBoomBall(float t) {
    ScheduleSpecial(t, &Chess::ShowBoomEffect);
}
void Chess::RemoveLaserBall(float t) {
    ScheduleSpecial(t, &Chess::ShowLaserEffect);
}
void Chess::RemoveArrowsBall(float t) {
    ScheduleSpecial(t, &Chess::ShowArrowsEffect);
}
void Chess::RemoveFlashBall(float t) {
    ScheduleSpecial(t, &Chess::ShowFlashEffect);
}
void Chess::RemoveColourfulBall(float t) {
    ScheduleSpecial(t, &Chess::ShowColourfulEffect);
}

// Acts at once, without a timer and without AddScore, so a ball that has not been scored before
// shows no tip even if its own effect asks for one.
void Chess::RemoveOtherBall() {
    Status = BallStatus::ani;
    if (!ShowBallEffc())
        DestroyBall(false, false);
}

void Chess::StartRemove() {
    Status = BallStatus::ani;
    // Neighbouring clouds are handled before the double ball branches off, so peeling a colour
    // clears them too.
    if (board)
        board->CheckNearRemoveCloudBall(cell_, this);
    if (ballcolor == BallColor::doubleball) {
        RemoveDoubleBallColor();
        return;
    }
    AddScore();
    Play(E_AudioType::Ballremove);
    // A figure ball stands in for another colour, and both the effect's material and the ice check
    // need that colour rather than its own kind.
    const BallColor shown = ballcolor == BallColor::figure ? almightyColor : ballcolor;
    if (board) {
        board->ShowEffect(E_EasyPollType::EffectBallRemove, WorldPos(), GetBallMaterialName(shown));
        board->CheckNearIceBall(cell_, shown);
    }
    DestroyBall(true, true);
}

// Takes one colour off a double ball, which stays in its cell. A red and blue ball with
// doubleRemoveColor red becomes a plain blue ball; if the colour matches neither half, it stays a
// double ball.
void Chess::RemoveDoubleBallColor() {
    AddScore();
    if (IBoardHost* host = Host())
        host->HapticLight();
    BallColor peeled;
    if (doubleRemoveColor == doubleColor_1) {
        peeled = doubleColor_1;
        SetColor(doubleColor_2);
    } else if (doubleRemoveColor == doubleColor_2) {
        peeled = doubleColor_2;
        SetColor(doubleColor_1);
    } else {
        peeled = BallColor::doubleball;
    }
    if (board)
        board->CheckNearIceBall(cell_, peeled);
    Status = BallStatus::map;
    doubleRemoveColor = BallColor::other;
    // Back to zero so that RemoveBall can schedule the remaining ball again later.
    mRemoveAwaitTime = 0;
    if (view)
        view->Refresh(*this);
    Play(E_AudioType::Ballremove);
    if (board)
        board->ShowEffect(E_EasyPollType::EffectBallRemove, WorldPos(), GetBallMaterialName(peeled));
    // Shown here because this route does not pass through DestroyBall.
    ShowScoreTip(WorldPos());
}

void Chess::ShowBoomEffect() {
    Status = BallStatus::ani;
    AddScore();
    // A hit ball with an effect of its own plays that instead, which is how chains arise; the
    // other effect methods follow the same pattern.
    if (!ShowBallEffc())
        Explode();
}

void Chess::Explode() {
    Play(E_AudioType::Bomb);
    if (board)
        board->ShowEffect(E_EasyPollType::EffectBoom, WorldPos());
    if (IBoardHost* host = Host())
        host->ShakeScreen();
    DestroyBall(true, true);
}

void Chess::ShowLaserEffect() {
    Status = BallStatus::ani;
    AddScore();
    if (!ShowBallEffc())
        ShrinkThenDestroy(m_to);
}

void Chess::ShowArrowsEffect() {
    Status = BallStatus::ani;
    AddScore();
    if (!ShowBallEffc())
        ShrinkThenDestroy(m_to);
}

void Chess::ShowFlashEffect() {
    Status = BallStatus::ani;
    AddScore();
    // Stretches the icon to double width and a tenth of its height while it vanishes.
    if (!ShowBallEffc())
        ShrinkThenDestroy({2, 0.1f, 1});
}

void Chess::ShowColourfulEffect() {
    Status = BallStatus::ani;
    AddScore();
    if (ShowBallEffc())
        return;
    if (board)
        board->ShowEffect(E_EasyPollType::EffectColourful, WorldPos());
    Play(E_AudioType::Ballremove);
    DestroyBall(true, true);
}

void Chess::ShrinkThenDestroy(Vec3 to) {
    if (view)
        view->ScaleIcon(to, 0.15f, ChessEase::InOutExpo);
    // The timer, not the tween, ends the ball, so it is also destroyed when there is no view. The
    // icon scale is restored before the ball goes back for reuse.
    Invoke("Shrink", 0.15f, [this] {
        if (view)
            view->SetIconScale(m_from);
        DestroyBall(true, true);
    });
}

void Chess::EffectThenDestroy(std::string_view clip, std::string_view effect, engine::Vec3 localPos,
                              bool onArrow, float length) {
    Play(clip);
    if (view)
        view->PlayAttachedEffect(effect, localPos, onArrow);
    // The effect is attached to the ball, so the ball has to stay until length has passed.
    Invoke("ShowEffectEndDestroy", length, [this] { DestroyBall(true, true); });
}

// Plays the ball's own effect, if its kind has one. True means that its destruction is done or
// scheduled, so the caller must not destroy it again or go on using it.
bool Chess::ShowBallEffc() {
    switch (ballcolor) {
    case BallColor::bomb:
    case BallColor::bombprop:
        Explode();
        return true;
    case BallColor::laser:
        EffectThenDestroy(E_AudioType::Laser, E_EasyPollType::EffectLaser, {0.02f, 12.65f, 0}, false,
                          BoardManager::kEffectLaserLength);
        return true;
    case BallColor::colouring:
    case BallColor::colouringprop:
        Play(E_AudioType::Colouring);
        // Both flags are off, so no tip appears even when the caller has just added a score.
        DestroyBall(false, false);
        return true;
    case BallColor::flash:
    case BallColor::flashprop:
        // Centred on x = 0 at the ball's height, because the flash belongs to the whole line
        // rather than to the ball.
        if (board)
            board->ShowEffect(E_EasyPollType::EffectFlash, {0, WorldPos().y, 0});
        Play(E_AudioType::Flash);
        DestroyBall(true, true);
        return true;
    case BallColor::arrows:
        EffectThenDestroy(E_AudioType::Arrows, E_EasyPollType::EffectArrows, {0.12f, 5.92f, 0}, true,
                          BoardManager::kEffectArrowsLength);
        return true;
    default:
        return false;
    }
}

// Common end of removals and falls. The ball leaves the board's waiting list first and goes to the
// pool last, since its colour, score and position are still read in between and it may be reused
// once returned.
void Chess::DestroyBall(bool addballnum, bool showtip) {
    if (board)
        board->RemoveChessByAwaitDestroyDic(cell_, this);
    if (showtip)
        ShowScoreTip(WorldPos());
    if (addballnum && ballcolor == BallColor::figure && Host())
        Host()->AddBall(addBallNum);
    if (IBoardHost* host = Host())
        host->HapticLight();
    if (board)
        board->ReturnToPool(this);
}

void Chess::AddScore() {
    IBoardHost* host = Host();
    if (!host)
        return;
    // Kept on the ball, so a tip shown later states the score that held at this moment.
    ballScore = host->BallScore();
    host->ScoreDirty();
}

void Chess::ShowScoreTip(Vec3 pos) {
    if (ballScore != 0 && Host())
        Host()->ShowBallStr("+" + std::to_string(ballScore), pos);
}

// Goes straight to the pool, without the tip, extra balls or haptics of DestroyBall.
void Chess::ResetTweenAndIncokeAndPutPool() {
    if (board)
        board->ReturnToPool(this);
}

// Leaves the pending delay alone: with isRemoveBall cleared, a ball whose delay is not zero is
// refused by ScheduleSpecial.
void Chess::ResetBallStorageColor() {
    doubleRemoveColor = almightyColor = colourfulColor = iceColor = BallColor::other;
    isRemoveBall = false;
}

void Chess::NextArrowsDir() {
    // The first call after InitBall only sets the flag, so the arrow keeps its starting direction
    // for one turn. Later calls step through the four angles, with index 3 wrapping to 0.
    if (!firstDir) {
        firstDir = true;
        return;
    }
    arrowsDirIndex = (arrowsDirIndex + 1) % static_cast<int>(tanAngleValueList.size());
    if (view)
        view->Refresh(*this);
}

Vec3 Chess::ArrowDirection() const {
    const float a = tanAngleValueList[static_cast<size_t>(arrowsDirIndex) % 4] * engine::kDeg2Rad;
    // Turns the up vector counter-clockwise by a: 90 degrees gives (-1, 0), pointing left, and -90
    // gives (1, 0), pointing right.
    return {-std::sin(a), std::cos(a), 0};
}

void Chess::ChangeIceBallColor() {
    if (iceColor == BallColor::other)
        return;
    RemoveCloud(false);
    SetColor(iceColor);
    // Cleared after use, so a second call does nothing until a new colour is stored.
    iceColor = BallColor::other;
    if (board)
        board->ShowEffect(E_EasyPollType::EffectIce, WorldPos());
}

void Chess::RemoveCloud(bool effect) {
    if (!m_cloud)
        return;
    // The flag drops even without a view, and a repeated call returns early, so the effect plays
    // once per cloud.
    m_cloud = false;
    if (!view)
        return;
    view->SetCloudShown(false, effect);
    if (effect)
        view->PlayAttachedEffect(E_EasyPollType::EffectBallCloud, {0, 0, 0}, false);
}

void Chess::ShowColouringEffect() {
    if (view)
        view->PlayAttachedEffect(E_EasyPollType::EffectColour, {0, 0, 0}, false);
}

// Reuses the ball parked last, or creates one when none is parked. The ball still carries the
// state of its last use until InitBall runs.
Chess* ChessPool::Get() {
    Chess* ball;
    if (!parked_.empty()) {
        ball = parked_.back();
        parked_.pop_back();
    } else {
        // balls_ owns each ball through its own pointer, so addresses already handed out stay
        // valid when the vector grows.
        balls_.push_back(std::make_unique<Chess>());
        ball = balls_.back().get();
    }
    ball->pooled = false;
    return ball;
}

void ChessPool::Put(Chess* ball) {
    // A second entry for the same ball would let Get hand it to two users at once.
    if (!ball || ball->pooled)
        return; // parking twice keeps one entry
    ball->pooled = true;
    parked_.push_back(ball);
}
