/*
 * Builds a level's board, tears it down and keeps the launcher supplied, with the queries on
 * visible balls that this needs. StartGame resets everything, places the container low and fills
 * chessDic_ from the map text before the scroll check. SupplementBall moves the waiting ball to
 * the launcher and makes the next one, with colours drawn from the balls in view. Balls come from
 * the pool and are held by a dictionary, the stray list or a launcher or flight slot; ResetGame
 * empties all of these through ReturnToPool.
 */
#include "board/BoardManager.h"

#include <algorithm>
#include <cmath>

#include "board/NodeRecordCtrl.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "foundation/events/GlobalEvents.h"
#include "foundation/time/GameTimers.h"
#include "foundation/utils/MyRandom.h"

using engine::Vec3;
using QevEvents::GlobalEvents;
using QevUtils::MyRandom;

namespace {
BoardManager*& Slot() {
    static BoardManager* slot = nullptr;
    // The static initialiser runs once, on the first call, so the reset that nulls the slot is
    // registered a single time however often Slot() is used.
    static const bool kept = engine::ProcessState::Register(
        "BoardManager", [] { Slot() = nullptr; }, engine::ResetOrder::kScene);
    (void)kept;
    return slot;
}
} // namespace

BoardManager::BoardManager(IBoardHost& host, IChessPool& pool, const BoardLayout& layout)
    : host_(host), pool_(pool), layout_(layout), gridSweeper_(*this), sweeper_(&gridSweeper_) {
    Slot() = this;
    host_.SetBoard(this);
    const NodeRecordCtrl& anchors = host_.Anchors();
    // The container's rest position follows the screen's top-bar mark (StartGame); until then it
    // rests where the scene put it.
    meshesPos_ = anchors.MeshesInitPos;
    MeshesInitPos = anchors.MeshesInitPos;
}

// The reset comes first because it still needs the host's timers, the view and the pool. Both
// registrations are cleared only while they still name this board, so a newer board keeps its own.
BoardManager::~BoardManager() {
    ResetGame();
    host_.Timers().CancelInvoke(this);
    if (host_.Board() == this)
        host_.SetBoard(nullptr);
    if (Slot() == this)
        Slot() = nullptr;
}

BoardManager* BoardManager::Instance() {
    return Slot();
}

uint32_t BoardManager::NextStamp() {
    if (++stamp_ == 0) {
        // Zero is the arrays' initial value and so cannot be a stamp. When the counter wraps, old
        // marks are wiped and counting restarts at 1; otherwise marks left by earlier searches
        // could look current.
        inList_.fill(0);
        expanded_.fill(0);
        stamp_ = 1;
    }
    return stamp_;
}

// ---------------------------------------------------------------------------------------- dictionaries

std::pair<int, int> BoardManager::GetChessHangLie(int cell) const {
    // The answer comes from the ball's own key fields, not from the cell number. A ball on the
    // board wins over one awaiting destruction under the same cell.
    const Chess* b = chessDic_.Get(cell);
    if (!b)
        b = awaitDestroy_.Get(cell);
    if (!b)
        return {0, 0};
    return {b->DicKey_hang, b->DicKey_lie};
}

int BoardManager::GetViewTopChsessLineNum() const {
    const float markY = host_.Anchors().ViewTopPosGamePos.y;
    const Vec3 o = GridOrigin();
    // Lines sink as their number grows: start a little above the estimated first line at or below the
    // mark and let the exact test decide.
    const double estimate = (static_cast<double>(o.y) - BoardGrid::HalfD - markY) / BoardGrid::LinePitch + 1;
    int h = std::clamp(static_cast<int>(std::floor(estimate)) - 1, 1, BoardGrid::lineNum);
    while (h > 1 && BoardGrid::ToGetLocalPosFromXY(h - 1, 1, o).y <= markY)
        --h;
    while (h <= BoardGrid::lineNum && BoardGrid::ToGetLocalPosFromXY(h, 1, o).y > markY)
        ++h;
    for (; h <= BoardGrid::lineNum; ++h) {
        if (chessDic_.LineCount(h) > 0)
            return h;
    }
    return BoardGrid::lineNum;
}

std::vector<int> BoardManager::GetInViewBallKeyList() const {
    std::vector<int> keys;
    chessDic_.ForEachFromLine(GetViewTopChsessLineNum(), [&](int c, Chess*) { keys.push_back(c); });
    return keys;
}

std::vector<int> BoardManager::GetViewBallInList(const std::vector<int>& list) const {
    const int top = GetViewTopChsessLineNum();
    std::vector<int> keys;
    keys.reserve(list.size());
    for (int c : list) {
        // Cells whose ball has left the board are dropped along with those above the view; the
        // rest keep the caller's order.
        if (chessDic_.Contains(c) && BoardGrid::Hang(c) >= top)
            keys.push_back(c);
    }
    return keys;
}

void BoardManager::AddChessToAwaitDestroyDic(int cell, Chess* ball) {
    if (cell == BoardGrid::NoCell || !ball)
        return;
    // The passed cell is only a guard: the entry is filed under the ball's own cell. A refused
    // ball goes to the stray list, so ResetGame can still find it.
    if (!awaitDestroy_.Add(ball->cell(), ball))
        strays_.push_back(ball);
}

void BoardManager::RemoveChessByAwaitDestroyDic(int cell, const Chess* ball) {
    if (awaitDestroy_.Get(cell) == ball)
        awaitDestroy_.Remove(cell);
    std::erase(strays_, ball);
}

void BoardManager::ListAddItem(std::vector<int>& list, int cell) {
    if (std::find(list.begin(), list.end(), cell) == list.end())
        list.push_back(cell);
}

// ---------------------------------------------------------------------------------------- pool and looks

Chess* BoardManager::TakeBall() {
    Chess* ball = pool_.Get();
    ball->board = this;
    return ball;
}

// Only flying_ is cleared here. The dictionaries, the stray list and the launcher slots keep their
// pointers, so the caller has to drop those itself.
void BoardManager::ReturnToPool(Chess* ball) {
    if (!ball)
        return;
    // Every return cancels the ball's delayed calls, so a pending removal never runs on a reused ball.
    host_.Timers().CancelInvoke(ball);
    if (ball->view)
        ball->view->StopAll();
    // This also keeps ResetGame from returning a ball twice when it was in flight and in a
    // dictionary at once.
    if (flying_ == ball)
        flying_ = nullptr;
    ball->SetCollider(false);
    pool_.Put(ball);
}

void BoardManager::ShowEffect(std::string_view type, Vec3 pos, std::string_view material) {
    if (view_)
        view_->ShowEffect(type, pos, material);
}

void BoardManager::SetGlow(int index) {
    // The index is kept even without a view, so glowIndex() answers in headless play too.
    glowIndex_ = index;
    if (view_)
        view_->SetGlow(index);
}

void BoardManager::SetExchangeRing(bool shown) {
    exchangeShown_ = shown;
    if (view_)
        view_->SetExchangeRing(shown);
}

// Index 1 stands for every ball that is not one of the four props; 0 is not produced here but set
// by ResetGame.
int BoardManager::BallPosEffectIndex(BallColor color) {
    switch (color) {
    case BallColor::bombprop:
        return 2;
    case BallColor::laserprop:
        return 3;
    case BallColor::colouringprop:
        return 4;
    case BallColor::flashprop:
        return 5;
    default:
        return 1;
    }
}

// ---------------------------------------------------------------------------------------- level start

std::string BoardManager::GetMap() const {
    return host_.LevelMap();
}

void BoardManager::StartGame() {
    const NodeRecordCtrl& anchors = host_.Anchors();
    const Vec3 start = anchors.MeshesInitPos;
    // Shifts the rest height by the distance from the border's start to its screen mark. With the
    // default layout that is 8 - 0 + 0 = 8, which brings the border onto the mark.
    MeshesInitPos = {start.x, anchors.TopBorderGamePos.y - anchors.TopBorderGameTransInitPos.y + start.y,
                     start.z};
    host_.SetSessionState(GameState::start);
    ResetGame();
    if (view_)
        view_->StartExchangeRingTween();
    // The container must be in place before createBall, because ball views are placed at cell
    // centres computed from meshesPos_.
    meshesPos_ = {meshesPos_.x, kMeshesStartY, meshesPos_.z};
    if (view_)
        view_->PlaceMeshes(meshesPos_);
    createBall();
    CheckMeshesMove();
}

void BoardManager::ResetGame() {
    // Delayed calls and tweens stop before any ball is returned, so none of them can act on a
    // board that is half emptied.
    host_.Timers().CancelInvoke(this);
    if (view_)
        view_->KillBoardTweens();
    for (int c : chessDic_.Keys())
        ReturnToPool(chessDic_.Get(c));
    for (int c : awaitDestroy_.Keys())
        ReturnToPool(awaitDestroy_.Get(c));
    // Iterates over a copy, so the loop does not depend on strays_ staying unchanged while balls
    // are returned.
    for (Chess* b : std::vector<Chess*>(strays_))
        ReturnToPool(b);
    chessDic_.Clear();
    awaitDestroy_.Clear();
    strays_.clear();
    // A ball still in flight belongs to the level being left as well.
    if (flying_)
        ReturnToPool(flying_);
    if (ballNow_)
        ReturnToPool(ballNow_);
    if (ballNext_)
        ReturnToPool(ballNext_);
    ballNow_ = ballNext_ = flying_ = nullptr;
    ballNextColor = BallColor::other;
    propEnd_BallNextColor = BallColor::other;
    SetExchangeRing(false);
    SetGlow(0);
    if (view_)
        view_->StraightenLauncher();
    waitingForRefill_ = false;
    previewList_.clear();
    keyList_laser.clear();
    if (view_)
        view_->ReturnBoardEffects();
}

void BoardManager::createBall() {
    map_ = GetMap();
    // The distinct plain colours of the map, in order of first appearance, for new double balls.
    mapColours_.clear();
    for (char ch : map_) {
        if (ch == '0')
            continue;
        const BallColor c = StrToBallColor(ch);
        if (IsColorBall(c) && std::find(mapColours_.begin(), mapColours_.end(), c) == mapColours_.end())
            mapColours_.push_back(c);
    }
    bool warned = false;
    for (size_t i = 0; i < map_.size(); ++i) {
        const char ch = map_[i];
        if (ch == '0')
            continue;
        const int hang = static_cast<int>(i / 11) + 1, lie = static_cast<int>(i % 11) + 1;
        if (hang > BoardGrid::lineNum) {
            if (!warned)
                engine::Log::Warn("BoardManager: map text beyond line {} is ignored", BoardGrid::lineNum);
            warned = true;
            break;
        }
        if (!BoardGrid::Exists(hang, lie))
            continue; // the 11th character of an even line
        const int cell = BoardGrid::CellIndex(hang, lie);
        Chess* ball = TakeBall();
        ball->InitBall();
        BallColor kind = StrToBallColor(ch);
        // A random cell is settled once, here, from the five fixed letters, whether or not the map
        // uses that colour.
        if (kind == BallColor::random)
            kind = RandomBall();
        ball->SetColor(kind);
        ball->Status = BallStatus::map;
        ball->SetIsCloud(StrToBallIsCloud(ch));
        ball->SetCollider(true);
        ball->SetCell(cell);
        if (ball->view)
            ball->view->PlaceAt(CellCentre(cell), ChessParent::Board);
        chessDic_.Add(cell, ball);
    }
}

BallColor BoardManager::RandomBall() {
    static constexpr char letters[] = {'a', 'b', 'c', 'd', 'e'};
    return StrToBallColor(letters[MyRandom::Range(0, 5)]);
}

// Removing the first pick makes the two colours differ when the map has at least two. With one map
// colour the second comes from RandomBall and may repeat it; with none, both do.
std::pair<BallColor, BallColor> BoardManager::RandomMapBall() {
    std::vector<BallColor> left = mapColours_;
    BallColor first, second;
    if (left.empty()) {
        first = RandomBall();
    } else {
        const int i = MyRandom::Range(0, static_cast<int>(left.size()));
        first = left[static_cast<size_t>(i)];
        left.erase(left.begin() + i);
    }
    second = left.empty() ? RandomBall()
                          : left[static_cast<size_t>(MyRandom::Range(0, static_cast<int>(left.size())))];
    return {first, second};
}

std::vector<int> BoardManager::ViewBallColorBall(bool adddoubleball) const {
    std::vector<int> keys;
    chessDic_.ForEachFromLine(GetViewTopChsessLineNum(), [&](int c, Chess* b) {
        if (b->IsColorBall() || (adddoubleball && b->color() == BallColor::doubleball))
            keys.push_back(c);
    });
    return keys;
}

bool BoardManager::BallColorInViewBall(BallColor color, bool adddoubleball) const {
    bool found = false;
    chessDic_.ForEachFromLine(GetViewTopChsessLineNum(), [&](int, Chess* b) {
        // The walk has no early exit, so once a match is found the remaining balls are passed over
        // to keep the result.
        if (found)
            return;
        if (b->color() == BallColor::doubleball) {
            found = adddoubleball && (b->doubleColor_1 == color || b->doubleColor_2 == color);
        } else {
            found = b->IsColorBall() && b->color() == color;
        }
    });
    return found;
}

BallColor BoardManager::RandomViewBall(bool adddoubleball) {
    const std::vector<int> keys = ViewBallColorBall(adddoubleball);
    if (keys.empty())
        return RandomBall();
    // The draw is over balls, not colours: with six balls of one colour and two of another, the
    // first comes up three times in four. A double ball then gives either of its colours by an
    // even draw.
    const Chess* b =
        chessDic_.Get(keys[static_cast<size_t>(MyRandom::Range(0, static_cast<int>(keys.size())))]);
    if (b->color() != BallColor::doubleball)
        return b->color();
    return MyRandom::Range(0, 2) == 0 ? b->doubleColor_2 : b->doubleColor_1;
}

Chess* BoardManager::CreateSetOutBall() {
    Chess* ball = TakeBall();
    ball->position = host_.Anchors().nextBallGamePos;
    if (ball->view)
        ball->view->PlaceAt(ball->position, ChessParent::Launcher);
    ball->InitBall();
    ball->SetColor(RandomViewBall(true));
    ball->SetCollider(false);
    // The ball starts invisible at the waiting place; SupplementBall grows the icon to full size.
    if (ball->view)
        ball->view->SetIconScale({0, 0, 0});
    ball->Status = BallStatus::idle;
    // One red-packet ball per multiple of the interval: a free red-packet shot does not count, so the
    // same count must not make another one.
    if (host_.RedPacketBallsOn() && host_.BallNum() >= 6 && host_.CheckRedPacketBall() &&
        host_.UseBallNum() != lastRedPacketShot_) {
        lastRedPacketShot_ = host_.UseBallNum();
        // Replaces the colour drawn above. SupplementBall exempts this kind from its redraw when
        // the ball moves up.
        ball->SetColor(BallColor::redPacket);
    }
    return ball;
}

std::vector<Vec3> BoardManager::TravelPath(Vec3 from, Vec3 via, Vec3 to) const {
    return {from, via, to};
}

void BoardManager::SupplementBall() {
    host_.SetSessionState(GameState::ballsupplement);
    // The shot is over: a laser's turn of the launcher ends with it.
    if (view_)
        view_->StraightenLauncher();
    // On an empty launcher this ball is promoted at once and a second one is made below, so a
    // single call fills both places.
    if (!ballNext_)
        ballNext_ = CreateSetOutBall();
    if (ballNow_)
        return;
    // The stored colour applies to one ball only and is cleared on use. It is set before the
    // promotion, so the view check below can still replace it.
    if (propEnd_BallNextColor != BallColor::other) {
        ballNext_->SetColor(propEnd_BallNextColor);
        propEnd_BallNextColor = BallColor::other;
    }
    ballNow_ = ballNext_;
    ballNext_ = nullptr;
    // A colour that has left the view since the ball was made is drawn again, so the shot can find
    // its colour among the visible balls. With no coloured ball in view, RandomViewBall falls back
    // to RandomBall.
    if (!BallColorInViewBall(ballNow_->color(), true) && !ballNow_->isRedPacket())
        ballNow_->SetColor(RandomViewBall(true));
    ballNext_ = CreateSetOutBall();
    ballNextColor = ballNext_->color();

    const NodeRecordCtrl& anchors = host_.Anchors();
    if (ballNext_->view)
        ballNext_->view->ScaleIcon({1, 1, 1}, kTravelTime, ChessEase::Default);
    if (ballNow_->view) {
        ballNow_->view->ScaleIcon({1, 1, 1}, kTravelTime, ChessEase::Linear);
        ballNow_->view->PlayPath(
            TravelPath(anchors.nextBallGamePos, anchors.ExchangeBallPosGamePos_1, anchors.paokouGamePos),
            kTravelTime, ChessPath::Travel);
    }
    // The logical position jumps to the launcher at once; only the view takes the 0.2 seconds to
    // travel.
    ballNow_->position = anchors.paokouGamePos;
    // The call belongs to the ball, so returning that ball to the pool cancels it. The session
    // turns idle only when it fires, which keeps Idle() false during the travel.
    host_.Timers().Invoke(ballNow_, "SupplementBall", kTravelTime, [this] { SupplementBallEnd(); });
}

void BoardManager::SupplementBallEnd() {
    if (!ballNow_)
        return;
    SetGlow(BallPosEffectIndex(ballNow_->color()));
    host_.SetSessionState(GameState::idle);
}

// Leaves the balls on the board untouched: only the swap ring, the prop event and the launcher
// supply are started again.
void BoardManager::ContinueGame() {
    SetExchangeRing(true);
    host_.Raise(GlobalEvents::ShowPropRootMoveTween);
    SupplementBall();
}

std::vector<std::string> BoardManager::MapLines() const {
    std::vector<std::string> lines;
    const int maxLine = chessDic_.MaxLine();
    for (int h = 1; h <= maxLine; ++h) {
        // Even lines are padded to 11 characters too, their last one staying '0', so the joined
        // lines keep the index arithmetic of createBall.
        std::string line(11, '0');
        for (int l = 1; l <= BoardGrid::LineLength(h); ++l) {
            const Chess* b = chessDic_.Get(BoardGrid::CellIndex(h, l));
            if (b)
                line[static_cast<size_t>(l - 1)] = BallColorToMapChar(b->color(), b->IsCloud());
        }
        lines.push_back(std::move(line));
    }
    return lines;
}
