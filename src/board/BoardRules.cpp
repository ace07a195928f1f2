// Matching, the common removal step, scoring, special balls, props' areas, obstacles and clouds.
#include <cmath>

#include "board/BoardManager.h"
#include "board/NodeRecordCtrl.h"
#include "foundation/time/GameTimers.h"
#include "foundation/utils/MyRandom.h"

using engine::Vec3;
using QevUtils::MyRandom;

namespace {
// Relies on the enum order: a value inserted between bomb and arrows becomes a firing ball.
bool Fires(BallColor c) {
    return ToInt(c) >= ToInt(BallColor::bomb) && ToInt(c) <= ToInt(BallColor::arrows);
}
bool HasColour(const Chess* b, BallColor c) {
    return b->doubleColor_1 == c || b->doubleColor_2 == c;
}
int Pitches(Vec3 from, Vec3 to) {
    return static_cast<int>(
        BoardGrid::RoundHalfEven(static_cast<double>(Vec3::Distance(from, to) / BoardGrid::D)));
}
} // namespace

// ---------------------------------------------------------------------------------------- matching

void BoardManager::CheckRemoveBall(int cellKey, Chess* ball) {
    // A plain ball needs a group of three, itself included; with less it opens nearby clouds and
    // wobbles its neighbours instead. Other balls skip the count and take the area of their kind.
    // Ballresult can fire special balls that come back here, so one shot may run this many times.
    if (ball->IsColorBall()) {
        std::vector<int> group =
            CheckNearIdenticalBallInChessDic(ball->DicKey_hang, ball->DicKey_lie, cellKey, ball);
        if (group.size() < 3) {
            CheckNearCloudBall(cellKey, ball);
            CheckHitJoggleBallInChessDic(cellKey, false);
            // A miss reports CleanBallScoreCount at most once per shot, as ResetBallPos clears the
            // flag. A special neighbour holds it back, since CheckSpecialBall_6 may still fire it.
            if (!IsCleanBallScore && !CheckHaveSpecialBall_6(cellKey, ball)) {
                IsCleanBallScore = true;
                host_.CleanBallScoreCount();
            }
            return;
        }
        Ballresult(cellKey, ball, group);
        return;
    }
    Ballresult(cellKey, ball, AreaOf(cellKey, ball));
}

// Gives the cells a non-plain ball takes away. The two colouring cases also repaint neighbours
// while answering, so this must run once per firing and not be used for a preview.
std::vector<int> BoardManager::AreaOf(int cellKey, Chess* ball) {
    // kLaserPropKey is no board cell, so no row and column are derived from it; the laserprop case
    // uses keyList_laser instead.
    const auto [hang, lie] = cellKey == kLaserPropKey
                                 ? std::pair{0, 0}
                                 : std::pair{BoardGrid::Hang(cellKey), BoardGrid::Lie(cellKey)};
    switch (ball->color()) {
    case BallColor::bomb:
        return CheckNearBoomBallInChessDic(cellKey, ball);
    case BallColor::laser:
        return CheckNearLaserBallInChessDic(cellKey, ball);
    case BallColor::colouring:
        return CheckNearColouringBallInChessDic(hang, lie, cellKey);
    case BallColor::flash:
        return CheckNearFlashBallInChessDic(hang, cellKey);
    case BallColor::colourful:
        return CheckNearColourfulBallInChessDic(cellKey, ball);
    case BallColor::arrows:
        return CheckNearArrowsBallInChessDic(cellKey, ball);
    case BallColor::bombprop:
        return CheckNearBoomBallInChessDic_Prop(hang, lie, cellKey);
    case BallColor::laserprop:
        return GetViewBallInList(keyList_laser);
    case BallColor::colouringprop:
        return CheckNearColouringBallInChessDic_Prop(hang, lie, cellKey);
    case BallColor::flashprop:
        return CheckNearFlashBallInChessDic(hang, cellKey);
    default:
        return {}; // figure, stone, ice, double: nothing of their own
    }
}

// Serves both the landed ball and the aim preview, where the ball is not on the board yet: the
// search starts from the cell at hang and lie, and the passed ball gives the colour. The cell
// itself goes in first, so a lone ball starts with a list of one.
std::vector<int> BoardManager::CheckNearIdenticalBallInChessDic(int hang, int lie, int cellKey, Chess* ball) {
    std::vector<int> list{cellKey};
    std::vector<int> found;
    NextStamp();
    const int start = BoardGrid::CellIndex(hang, lie);
    if (start != BoardGrid::NoCell)
        SearchIdentical(ball, start, found);
    for (int c : found) {
        if (chessDic_.Contains(c))
            ListAddItem(list, c);
    }
    return GetViewBallInList(list);
}

// Asks whether neighbour n may join through group member b, and writes the colour to carry on into
// n, so the outcome depends on the path taken. Red to figure sets almightyColor to red; from that
// figure a blue ball is refused and a red one joins. Red to a red and blue double sets
// doubleRemoveColor to red, and from there a plain ball must be red.
bool BoardManager::JoinsGroup(Chess* b, Chess* n) const {
    const BallColor bk = b->color(), nk = n->color();
    const bool bFig = bk == BallColor::figure, nFig = nk == BallColor::figure;
    if (bk == nk || nFig || bFig) {
        if (bk == BallColor::doubleball && nk == BallColor::doubleball) {
            if (!HasColour(n, b->doubleRemoveColor))
                return false;
            n->doubleRemoveColor = b->doubleRemoveColor;
            return true;
        }
        if (nFig) {
            n->almightyColor = bk;
            return true;
        }
        if (!bFig || b->almightyColor == BallColor::other)
            return true;
        return nk == b->almightyColor;
    }
    if (bk == BallColor::doubleball)
        return nk == b->doubleRemoveColor;
    if (nk == BallColor::doubleball) {
        if (!HasColour(n, bk))
            return false;
        n->doubleRemoveColor = bk;
        return true;
    }
    return false;
}

// Depth-first flood in two passes: mark and add the matching neighbours first, then expand those
// added. inList_ keeps a cell from being added twice, expanded_ from being searched twice.
void BoardManager::SearchIdentical(Chess* b, int cellB, std::vector<int>& result) {
    expanded_[cellB] = stamp_;
    const size_t start = result.size();
    for (int n : BoardGrid::Near6(cellB)) {
        Chess* nb = chessDic_.Get(n);
        if (!nb || inList_[n] == stamp_)
            continue;
        if (JoinsGroup(b, nb)) {
            inList_[n] = stamp_;
            result.push_back(n);
        }
    }
    // The recursion appends to the same vector, so the loop goes by index and rereads the size;
    // iterators would dangle when it grows. Cells already expanded deeper down are skipped.
    for (size_t i = start; i < result.size(); ++i) {
        const int c = result[i];
        if (expanded_[c] != stamp_)
            SearchIdentical(chessDic_.Get(c), c, result);
    }
}

// ---------------------------------------------------------------------------------------- removal

void BoardManager::Ballresult(int cellKey, Chess* ball, const std::vector<int>& removeList) {
    const bool plainTrigger = ball->IsColorBall();
    float t0 = plainTrigger ? 0.15f : 0.01f;
    if (plainTrigger)
        CheckHitJoggleBallInChessDic(cellKey, false);
    const Vec3 o = cellKey == kLaserPropKey ? host_.Anchors().paokouGamePos : CellCentre(cellKey);
    // At most one AddBallScoreCount per shot, however many special balls fire; an empty list still
    // counts.
    if (!IsAddBallScore) {
        IsAddBallScore = true;
        host_.AddBallScoreCount();
    }
    if (removeList.empty())
        return;
    t0 += ball->RemoveAwaitTime();
    for (int key : removeList) {
        Chess* n = chessDic_.Get(key);
        if (!n)
            continue;
        // Matched by colour, a double ball keeps its cell and just sheds that colour.
        if (!(plainTrigger && n->color() == BallColor::doubleball)) {
            // Off the board at once, before its effect plays, so areas worked out by chained
            // special balls can't list it again.
            chessDic_.Remove(key);
            AddChessToAwaitDestroyDic(key, n);
            n->SetCollider(false);
        }
        ScheduleRemoval(ball, n, t0, Pitches(o, CellCentre(key)));
        ThisScore += host_.BallScore();
    }
    // A second pass, after the listed balls have left chessDic_: two neighbouring bombs would
    // otherwise keep listing and firing each other. The trigger's own key is skipped, and a double
    // that stayed on the board is not in awaitDestroy_.
    for (int key : removeList) {
        if (key != cellKey && awaitDestroy_.Contains(key))
            CheckSpecialBall(key, ball, true);
    }
}

void BoardManager::ScheduleRemoval(Chess* trigger, Chess* n, float t0, int d) {
    float counted;
    switch (trigger->color()) {
    case BallColor::bomb:
    case BallColor::bombprop:
        counted = t0 + 0.11f * static_cast<float>(d);
        n->RemoveBoomBall(counted);
        break;
    case BallColor::laser:
    case BallColor::laserprop:
        // The laser, flash and arrows effects receive the bare t0, and a fixed length is added to
        // the wait, so distance plays no part: 0.01 + 0.75 = 0.76 s.
        n->RemoveLaserBall(t0);
        counted = t0 + 0.75f;
        break;
    case BallColor::colouring:
    case BallColor::colouringprop:
        counted = t0;
        n->RemoveOtherBall();
        break;
    case BallColor::flash:
    case BallColor::flashprop:
        n->RemoveFlashBall(t0);
        counted = t0 + 0.583f;
        break;
    case BallColor::colourful:
        counted = t0 + 0.09f * static_cast<float>(d);
        n->RemoveColourfulBall(counted);
        break;
    case BallColor::arrows:
        n->RemoveArrowsBall(t0);
        counted = t0 + 0.917f;
        break;
    default:
        counted = t0 + 0.09f * static_cast<float>(d);
        n->RemoveBall(counted);
        break;
    }
    if (counted > CheckFallBallAwaitTime)
        CheckFallBallAwaitTime = counted;
}

void BoardManager::ShowBallThisScore() {
    if (!IsColorBall(ThisBallColor))
        return;
    const float ox = GridOrigin().x;
    Vec3 pos = ThisScorePos;
    pos.x = std::clamp(pos.x, ox + BoardGrid::D, ox + 8.8f);
    host_.ShowBallTip(std::to_string(ThisScore), pos);
    const int ballScore = host_.BallScore();
    // Each listed ball added BallScore, so dividing gives back their number: 120 at 10 each is 12,
    // which takes praise key 3. A BallScore of 0 counts as no balls instead of dividing by zero.
    const int n = ballScore > 0 ? ThisScore / ballScore : 0;
    const char* key =
        n >= 10 ? kShotPraiseKeys[3] : kShotPraiseKeys[static_cast<size_t>(MyRandom::Range(0, 3))];
    host_.ShowBallTip(host_.Localize(key), pos + Vec3{0, -1.0f, 0});
}

// Wobbles the balls connected to the hit cell, out to 2.7 pitches, or 1.2 for the small form. A
// ball within reach but cut off by a gap stays still. It renews the stamp that SearchIdentical
// uses, so it must not be called in the middle of a search.
void BoardManager::CheckHitJoggleBallInChessDic(int cellKey, bool smallrate) {
    if (cellKey < 0 || cellKey >= BoardGrid::CellCount)
        return;
    const float amplitude = smallrate ? 0.15f : 0.25f;
    const float reach = smallrate ? 1.2f : 2.7f;
    if (!chessDic_.Contains(cellKey))
        return;
    const Vec3 c = CellCentre(cellKey);
    // Walk outward through adjacent balls; only balls within reach are collected and walked on.
    std::vector<int> collected;
    std::vector<int> frontier{cellKey};
    const uint32_t stamp = NextStamp();
    inList_[cellKey] = stamp;
    while (!frontier.empty()) {
        const int from = frontier.back();
        frontier.pop_back();
        for (int n : BoardGrid::Near6(from)) {
            if (inList_[n] == stamp || !chessDic_.Contains(n))
                continue;
            inList_[n] = stamp;
            const float d = Vec3::Distance(CellCentre(n), c) / BoardGrid::D;
            if (d > 0.5f && d <= reach) {
                collected.push_back(n);
                frontier.push_back(n);
            }
        }
    }
    for (int n : collected) {
        Chess* b = chessDic_.Get(n);
        if (!b || !b->view)
            continue;
        const Vec3 to = CellCentre(n);
        // At least 1, as it divides below. Two pitches out, the 0.25 push shrinks to 0.125.
        const int k = std::max(1, Pitches(c, to));
        const Vec3 u = (to - c).Normalized();
        const float kf = static_cast<float>(k);
        b->view->PlayWobble(u * (amplitude / kf), kf * 0.025f, 0.15f / kf, 0.15f * kf);
    }
}

// ---------------------------------------------------------------------------------------- special balls

void BoardManager::CheckSpecialBall(int cellKey, Chess* ball, bool isNear) {
    // A ball being removed has already left chessDic_, so awaitDestroy_ is asked first; balls
    // merely touched by the shot are still on the board.
    Chess* s = awaitDestroy_.Get(cellKey);
    if (!s)
        s = chessDic_.Get(cellKey);
    if (!s)
        return;
    const BallColor k = s->color();
    if (!Fires(k))
        return;
    if (k == BallColor::figure && !isNear)
        return;
    // Must be set before CheckRemoveBall, which collects the balls of this colour. A plain trigger
    // passes its own colour; a bomb has none to give, so one is drawn.
    if (k == BallColor::colourful)
        s->colourfulColor = ball->IsColorBall() ? ball->color() : RandomViewBall(false);
    CheckRemoveBall(cellKey, s);
}

// Fires the special balls touching the landing cell. Occupancy is tested on each step because
// firing one can remove the next.
void BoardManager::CheckSpecialBall_6(int cellKey, Chess* ball) {
    const int top = GetViewTopChsessLineNum();
    for (int n : BoardGrid::Near6(cellKey)) {
        if (chessDic_.Contains(n) && BoardGrid::Hang(n) >= top)
            CheckSpecialBall(n, ball, true);
    }
}

bool BoardManager::CheckHaveSpecialBall_6(int cellKey, Chess* ball) const {
    (void)ball;
    if (cellKey < 0)
        return false;
    const int top = GetViewTopChsessLineNum();
    for (int n : BoardGrid::Near6(cellKey)) {
        const Chess* b = chessDic_.Get(n);
        if (b && BoardGrid::Hang(n) >= top && b->IsSpecialBall())
            return true;
    }
    return false;
}

std::vector<int> BoardManager::CheckNearBoomBallInChessDic(int cellKey, Chess* ball) const {
    (void)ball;
    if (GetChessHangLie(cellKey).first == 0)
        return {};
    std::vector<int> list{cellKey};
    for (int n : BoardGrid::Near6(cellKey)) {
        if (chessDic_.Contains(n))
            ListAddItem(list, n);
    }
    return GetViewBallInList(list);
}

std::vector<int> BoardManager::CheckNearLaserBallInChessDic(int cellKey, Chess* ball) {
    std::vector<int> list{cellKey};
    GetLineCollisionBall(list, ball->WorldPos(), {0, 1, 0});
    return list;
}

std::vector<int> BoardManager::CheckNearColouringBallFromXY(int hang, int lie, int cellKey) const {
    (void)cellKey;
    std::vector<int> list;
    const int centre = BoardGrid::CellIndex(hang, lie);
    if (centre == BoardGrid::NoCell)
        return list;
    for (int n : BoardGrid::Near6(centre)) {
        const Chess* b = chessDic_.Get(n);
        if (b && (b->IsColorBall() || b->color() == BallColor::doubleball))
            list.push_back(n);
    }
    return list;
}

namespace {
// The colour the colouring effects paint with: the next ball's, or a visible one when that is not a
// plain colour (a red packet, or no next ball).
BallColor PaintColour(BoardManager& board) {
    const BallColor c = board.ballNextColor;
    return IsColorBall(c) ? c : board.RandomViewBall(true);
}
} // namespace

// Paints the neighbours while working out the area and returns just the colouring ball's own cell,
// so the painted balls stay and are not matched here.
std::vector<int> BoardManager::CheckNearColouringBallInChessDic(int hang, int lie, int cellKey) {
    for (int n : GetViewBallInList(CheckNearColouringBallFromXY(hang, lie, cellKey))) {
        Chess* b = chessDic_.Get(n);
        b->RemoveCloud(false);
        b->ShowColouringEffect();
        // Asked per ball: when ballNextColor is not plain, each neighbour gets its own draw and
        // the colours may differ.
        b->SetColor(PaintColour(*this));
    }
    return {cellKey};
}

// Goes by row number alone, so the preview can ask about a row before the ball lands in it.
std::vector<int> BoardManager::CheckNearFlashBallInChessDic(int hang, int cellKey) const {
    (void)cellKey;
    std::vector<int> list;
    chessDic_.ForEach([&](int c, Chess*) {
        if (BoardGrid::Hang(c) == hang)
            list.push_back(c);
    });
    return list;
}

std::vector<int> BoardManager::CheckNearColourfulBallInChessDic(int cellKey, Chess* ball) const {
    std::vector<int> list{cellKey};
    for (int c : GetInViewBallKeyList()) {
        if (chessDic_.Get(c)->color() == ball->colourfulColor)
            ListAddItem(list, c);
    }
    return list;
}

std::vector<int> BoardManager::CheckNearArrowsBallInChessDic(int cellKey, Chess* ball) {
    std::vector<int> list{cellKey};
    GetLineCollisionBall(list, ball->WorldPos(), ball->ArrowDirection());
    return list;
}

// Sweeps a beam 25 units long and turns each ball hit into a cell. The cell must be occupied in
// chessDic_ and not lie before the top row in view, so a cell already emptied is left out.
void BoardManager::GetLineCollisionBall(std::vector<int>& List_line, Vec3 start, Vec3 dir) {
    const int top = GetViewTopChsessLineNum();
    sweeper_->Cast(start.xy(), BoardColliders::kBeamRadius, dir.xy(), 25.0f, [&](const SweepHit& hit) {
        if (hit.layer != SweepLayer::Ball || !hit.ball)
            return true;
        const int cell = ToXYFromBallPos(hit.ball->WorldPos()).cell;
        if (chessDic_.Contains(cell) && BoardGrid::Hang(cell) >= top)
            ListAddItem(List_line, cell);
        return true;
    });
}

void BoardManager::CheckNearIceBall(int colorkey, BallColor color) {
    if (!IsColorBall(color) || colorkey < 0 || GetChessHangLie(colorkey).first == 0)
        return;
    for (int n : BoardGrid::Near6(colorkey)) {
        Chess* b = chessDic_.Get(n);
        if (!b || b->color() != BallColor::ice)
            continue;
        b->iceColor = color;
        b->ChangeIceBallColor();
    }
}

void BoardManager::CheckNearCloudBall(int cellKey, Chess* ball) {
    (void)ball;
    if (cellKey < 0 || GetChessHangLie(cellKey).first == 0)
        return;
    for (int n : BoardGrid::Near6(cellKey)) {
        if (Chess* b = chessDic_.Get(n))
            b->RemoveCloud(true);
    }
}

// If the ball itself is clouded, its own cloud goes and the neighbours are left alone.
void BoardManager::CheckNearRemoveCloudBall(int cellKey, Chess* ball) {
    if (ball->IsCloud()) {
        ball->RemoveCloud(false);
        return;
    }
    CheckNearCloudBall(cellKey, ball);
}

void BoardManager::RefreshNextArrowsBllDir() {
    chessDic_.ForEach([](int, Chess* b) {
        if (b->color() == BallColor::arrows)
            b->NextArrowsDir();
    });
}

// ---------------------------------------------------------------------------------------- prop areas

std::vector<int> BoardManager::CheckNearBoomBallInChessDic_Prop(int hang, int lie, int cellKey) const {
    std::vector<int> list{cellKey};
    const int centre = BoardGrid::CellIndex(hang, lie);
    if (centre == BoardGrid::NoCell)
        return list;
    for (int n : BoardGrid::Near36(centre)) {
        if (chessDic_.Contains(n))
            ListAddItem(list, n);
    }
    return GetViewBallInList(list);
}

// Selects without painting, so checkPropResultBall can preview the area;
// CheckNearColouringBallInChessDic_Prop does the painting on landing.
std::vector<int> BoardManager::CheckNearColouringBallFromXY_Prop(int hang, int lie, int cellKey) const {
    (void)cellKey;
    std::vector<int> list;
    const int centre = BoardGrid::CellIndex(hang, lie);
    if (centre == BoardGrid::NoCell)
        return list;
    for (int n : BoardGrid::Near17(centre)) {
        const Chess* b = chessDic_.Get(n);
        if (b && (b->IsColorBall() || b->color() == BallColor::doubleball))
            list.push_back(n);
    }
    return list;
}

std::vector<int> BoardManager::CheckNearColouringBallInChessDic_Prop(int hang, int lie, int cellKey) {
    for (int n : GetViewBallInList(CheckNearColouringBallFromXY_Prop(hang, lie, cellKey))) {
        Chess* b = chessDic_.Get(n);
        b->RemoveCloud(false);
        b->ShowColouringEffect();
        b->SetColor(PaintColour(*this));
    }
    return {cellKey};
}

// Acts on what the cell holds, not on the ball passed in: if no prop ball is stored there, nothing
// fires.
void BoardManager::CheckPropBall(int cellKey, Chess* ball) {
    const Chess* b = chessDic_.Get(cellKey);
    if (!b || !b->IsPropBall())
        return;
    CheckRemoveBall(cellKey, ball);
}
