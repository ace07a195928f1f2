/*
 * Chooses a shot by working out what each reachable landing cell would bring, on bitsets of cells
 * rather than on the board itself. Landings sweeps the aim range and boils it down to one angle
 * per cell, Evaluate scores a cell for a given ball, and Choose runs the current and then the next
 * ball over the same landings. PlayTurn carries the choice out through the HeadlessGame, which
 * accepts a swap or a shot only while it is idle.
 */
#include "sim/BoardBot.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "board/NodeRecordCtrl.h"
#include "game/App.h"
#include "sim/HeadlessGame.h"

using engine::Vec3;

namespace {
// Far below any ordinary score. When every landing is lost, Choose still returns the first one as
// valid, so the bot shoots instead of giving up.
constexpr double kLost = -1e6;
using CellSet = std::bitset<BoardGrid::CellCount>;

// Balls connected to line 1 among `occupied`.
CellSet Hanging(const CellSet& occupied) {
    CellSet seen;
    std::vector<int> stack;
    for (int l = 1; l <= BoardGrid::vertiNum; ++l) {
        const int c = BoardGrid::CellIndex(1, l);
        if (occupied.test(static_cast<size_t>(c))) {
            seen.set(static_cast<size_t>(c));
            stack.push_back(c);
        }
    }
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        for (int n : BoardGrid::Near6(c)) {
            if (occupied.test(static_cast<size_t>(n)) && !seen.test(static_cast<size_t>(n))) {
                seen.set(static_cast<size_t>(n));
                stack.push_back(n);
            }
        }
    }
    return seen;
}
} // namespace

std::vector<BoardBot::Landing> BoardBot::Landings() {
    BoardManager& board = game_.board();
    const NodeRecordCtrl& anchors = App::NodeRecordCtrl();
    const float markY = anchors.ViewTopPosGamePos.y;
    std::vector<Landing> all;
    // The small slack keeps the last angle in the sweep when the float sum ends a hair above the
    // maximum.
    for (float a = BoardLayout::kMinAimAngle; a <= BoardLayout::kMaxAimAngle + 1e-3f; a += kAngleStep) {
        std::vector<Vec3> path = game_.aim().GetRenderPoints(anchors.LineGamePos, HeadlessGame::Direction(a));
        const int cell = board.LandingCellFromLineEnd(path.back());
        // Moved to the cell's centre before the height check, so the check covers where the ball
        // settles and not only where the line stopped.
        path.back() = board.CellCentre(cell);
        bool lost = board.chessDic().Contains(cell);
        for (const Vec3& p : path)
            lost = lost || p.y > markY;
        all.push_back({cell, a, lost});
    }
    // One candidate per landing cell: the middle of the run of angles that reach it, the surest aim.
    std::vector<Landing> unique;
    // Angles 60, 60.5 and 61 at indexes 4 to 6 give index 5, so 60.5; a run of even length takes
    // the lower of its two middles.
    for (size_t i = 0; i < all.size();) {
        size_t j = i;
        while (j + 1 < all.size() && all[j + 1].cell == all[i].cell && all[j + 1].lost == all[i].lost)
            ++j;
        Landing mid = all[(i + j) / 2];
        auto same =
            std::find_if(unique.begin(), unique.end(), [&](const Landing& l) { return l.cell == mid.cell; });
        // The first run to reach a cell is kept. A later one replaces it only if it spans several
        // angles and is not lost while the kept one is.
        if (same == unique.end())
            unique.push_back(mid);
        else if (j - i > 0 && same->lost && !mid.lost)
            *same = mid;
        i = j + 1;
    }
    return unique;
}

double BoardBot::Evaluate(const Landing& landing, Chess* ball) {
    if (landing.lost || !ball)
        return kLost;
    BoardManager& board = game_.board();
    const CellDic& dic = board.chessDic();
    const int cell = landing.cell;
    const int hang = BoardGrid::Hang(cell), lie = BoardGrid::Lie(cell);
    if (hang >= BoardGrid::lineNum - 1)
        return kLost;

    CellSet occupied;
    dic.ForEach([&](int c, Chess*) { occupied.set(static_cast<size_t>(c)); });
    CellSet removed;
    double score = 0;
    if (ball->IsColorBall()) {
        const std::vector<int> group = board.CheckNearIdenticalBallInChessDic(hang, lie, cell, ball);
        // The group is counted without the shot ball, hence the + 1 below: two matches score 3.0 *
        // 3 = 9, plus 2.0 for each removed cell at the end.
        if (group.size() >= 2) {
            for (int c : group) {
                const Chess* b = dic.Get(c);
                // A double ball matched by colour stays.
                if (b && b->color() != BallColor::doubleball)
                    removed.set(static_cast<size_t>(c));
            }
            score += 3.0 * static_cast<double>(group.size() + 1);
        } else {
            // A colour ball without a match stays on the board, so its own cell can hold others
            // up; the other branches leave it out.
            occupied.set(static_cast<size_t>(cell));
            int alike = 0;
            for (int n : BoardGrid::Near6(cell)) {
                const Chess* b = dic.Get(n);
                if (b && b->color() == ball->color())
                    ++alike;
            }
            score += -2.5 + 1.2 * alike - 0.08 * hang;
        }
    } else {
        score += 1.0; // a red-packet ball is a free shot: anywhere safe will do
    }
    // Special balls next to the landing cell fire whatever the shot matched.
    const int top = board.GetViewTopChsessLineNum();
    for (int n : BoardGrid::Near6(cell)) {
        const Chess* b = dic.Get(n);
        if (!b || BoardGrid::Hang(n) < top || !b->IsSpecialBall() || b->color() == BallColor::figure)
            continue;
        removed.set(static_cast<size_t>(n));
        score += 4.0;
        if (b->color() == BallColor::bomb) {
            // The blast is centred on the bomb, not on the landing cell. Special balls caught in
            // it are removed but not set off.
            for (int m : BoardGrid::Near6(n)) {
                if (dic.Contains(m))
                    removed.set(static_cast<size_t>(m));
            }
        } else if (b->color() == BallColor::colourful && ball->IsColorBall()) {
            dic.ForEach([&](int c, Chess* o) {
                if (o->color() == ball->color())
                    removed.set(static_cast<size_t>(c));
            });
        } else if (b->color() == BallColor::flash) {
            dic.ForEach([&](int c, Chess*) {
                if (BoardGrid::Hang(c) == BoardGrid::Hang(n))
                    removed.set(static_cast<size_t>(c));
            });
        }
    }
    const CellSet left = occupied & ~removed;
    const CellSet hanging = Hanging(left);
    const size_t dropped = (left & ~hanging).count();
    score += 2.0 * static_cast<double>(removed.count()) + 3.5 * static_cast<double>(dropped);
    // Holds when nothing stays connected, including 0 == 0 when no ball is left at all.
    if (left.count() == dropped)
        score += 1000; // clears the board
    return score;
}

BoardBot::Choice BoardBot::Choose() {
    Choice best;
    BoardManager& board = game_.board();
    Chess* now = board.ballNow();
    Chess* next = board.ballNext();
    if (!now)
        return best;
    const std::vector<Landing> landings = Landings();
    for (const Landing& l : landings) {
        const double s = Evaluate(l, now);
        if (!best.valid || s > best.score)
            best = {true, l.angle, false, s};
    }
    // Swapping costs nothing; take the next ball when it clearly does better.
    if (next && next->IsColorBall() && next->color() != now->color()) {
        for (const Landing& l : landings) {
            const double s = Evaluate(l, next);
            // The next ball must gain more than a full point: against 9.0, a 10.0 is not enough
            // and a 10.5 is.
            if (s > best.score + 1.0)
                best = {true, l.angle, true, s};
        }
    }
    return best;
}

bool BoardBot::PlayTurn() {
    const Choice choice = Choose();
    if (!choice.valid)
        return false;
    if (choice.swap) {
        if (!game_.Swap())
            return false;
        if (game_.RunUntilIdle() != HeadlessGame::Stop::Idle)
            return false;
    }
    return game_.Shoot(choice.angle);
}
