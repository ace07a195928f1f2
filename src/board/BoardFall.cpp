// Falls after a shot, scrolling, and the decision at the end of every shot.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "board/BoardManager.h"
#include "foundation/events/GlobalEvents.h"
#include "foundation/time/GameTimers.h"

using engine::Vec3;
using QevEvents::GlobalEvents;

bool BoardManager::IsWaitingForRefill() const {
    // The wait ends with the level: a declined offer sets gameover, leaving the map sets other.
    return waitingForRefill_ && host_.SessionState() == GameState::ballmove;
}

bool BoardManager::IsFallAll() const {
    if (chessDic_.Count() == 1)
        return true;
    return !chessDic_.Any(
        [](int, Chess* b) { return b->IsColorBall() || b->color() == BallColor::doubleball; });
}

int BoardManager::ComboIndex(int fallCount) {
    static constexpr int thresholds[] = {5, 10, 15, 20};
    int index = -1;
    for (int i = 0; i < 4; ++i) {
        if (thresholds[i] < fallCount)
            index = i;
    }
    return index;
}

void BoardManager::FallList(std::vector<int>& list) {
    if (!list.empty() && !IsAddBallScore) {
        IsAddBallScore = true;
        host_.AddBallScoreCount();
    }
    for (int c : list) {
        Chess* b = chessDic_.Get(c);
        if (!b)
            continue;
        b->SetCollider(false);
        b->FallBall();
        chessDic_.Remove(c);
        AddChessToAwaitDestroyDic(c, b);
    }
}

namespace {

// Line masks hold bit l - 1 for column l (11 bits in odd lines, 10 in even ones).
uint16_t Reachable(int fromLine, uint16_t fromMask) {
    // An odd cell l touches the even cells l - 1 and l; an even cell l touches the odd cells l and l + 1.
    return (fromLine & 1) ? static_cast<uint16_t>((fromMask | (fromMask >> 1)) & 0x3FF)
                          : static_cast<uint16_t>((fromMask | (fromMask << 1)) & 0x7FF);
}

uint16_t FillLine(uint16_t reached, uint16_t occupied) {
    for (;;) {
        const auto wider = static_cast<uint16_t>((reached | (reached << 1) | (reached >> 1)) & occupied);
        if (wider == reached)
            return reached;
        reached = wider;
    }
}

} // namespace

// Balls hanging from line 1: every ball connected to a ball of line 1, through balls of every kind; a
// line-1 ball with no neighbour at all is not among them (it is reached by no neighbour's search).
std::array<uint16_t, BoardGrid::lineNum + 2> HangingMasks(const CellDic& dic) {
    std::array<uint16_t, BoardGrid::lineNum + 2> reach{};
    const int last = dic.MaxLine();
    if (last == 0)
        return reach;
    reach[1] = dic.LineMask(1);
    for (bool changed = true; changed;) {
        changed = false;
        auto visit = [&](int h, int from) {
            const uint16_t occupied = dic.LineMask(h);
            const auto r = FillLine(
                static_cast<uint16_t>(reach[h] | (occupied & Reachable(from, reach[from]))), occupied);
            if (r != reach[h]) {
                reach[h] = r;
                changed = true;
            }
        };
        for (int h = 2; h <= last; ++h)
            visit(h, h - 1);
        for (int h = last - 1; h >= 1; --h)
            visit(h, h + 1);
    }
    const uint16_t top = dic.LineMask(1);
    const auto touched = static_cast<uint16_t>((top << 1) | (top >> 1) | Reachable(2, dic.LineMask(2)));
    reach[1] &= touched;
    return reach;
}

void BoardManager::CheckFallBallInChessDic() {
    std::vector<int> list;
    const bool fallAll = IsFallAll();
    if (fallAll) {
        list = chessDic_.Keys();
    } else {
        const auto hanging = HangingMasks(chessDic_);
        int held = 0;
        for (int h = 1; h <= BoardGrid::lineNum; ++h)
            held += std::popcount(static_cast<unsigned>(hanging[h]));
        if (held != chessDic_.Count()) {
            chessDic_.ForEach([&](int c, Chess* b) {
                const int h = BoardGrid::Hang(c);
                if (hanging[h] & (1u << (BoardGrid::Lie(c) - 1)))
                    return;
                // A lone line-1 ball stays unless it is an obstacle or a special ball.
                if (h == 1 && !b->IsObstacleBall() && !b->IsSpecialBall())
                    return;
                list.push_back(c);
            });
        }
    }
    FallList(list);
    if (!fallAll && IsFallAll()) {
        std::vector<int> rest = chessDic_.Keys();
        FallList(rest);
        list.insert(list.end(), rest.begin(), rest.end());
    }
    mComboIndex = ComboIndex(static_cast<int>(list.size()));
    if (mComboIndex >= 0)
        host_.Raise(GlobalEvents::UIComboTip);
    CheckRemoveEnd();
}

void BoardManager::CheckRemoveEnd() {
    host_.StarProgressDirty(RemanentBallNum());
    CheckMeshesMove();
}

Vec3 BoardManager::GetMeshesEndPos() const {
    const Vec3 r = MeshesInitPos;
    const int m = GetChsessMaxLineNum();
    if (m <= BoardGrid::maxShowLineNum)
        return {r.x, r.y - 0.14666666f, r.z};
    return {r.x,
            r.y + static_cast<float>(m - BoardGrid::maxShowLineNum) * BoardGrid::D * BoardGrid::Offsetverti -
                0.14666666f,
            r.z};
}

void BoardManager::CheckMeshesMove() {
    const Vec3 end = GetMeshesEndPos();
    if (!NeedMeshesMove()) {
        MeshesMoveEnd();
        return;
    }
    const double n =
        BoardGrid::RoundHalfEven(std::fabs(meshesPos_.y - end.y) / (BoardGrid::Offsetverti * BoardGrid::D));
    const float duration = std::min(0.2f * static_cast<float>(n), 1.0f);
    if (view_)
        view_->MoveMeshes(end, duration);
    host_.Timers().Invoke(this, "MeshesMove", duration, [this, end] {
        meshesPos_ = end;
        MeshesMoveEnd();
    });
}

float BoardManager::GetViewTopChsessPosY() const {
    int line = GetViewTopChsessLineNum();
    if (GetChsessMaxLineNum() > BoardGrid::maxShowLineNum)
        ++line;
    if (!BoardGrid::Exists(line, 1))
        return 0;
    return ToGetLocalPosFromXY(line, 1).y;
}

void BoardManager::MeshesMoveEnd() {
    propTopBorderY_ = GetViewTopChsessPosY() + 0.7333333f;
    if (view_)
        view_->SetPropTopBorderY(propTopBorderY_);
    const int level = host_.Level();
    if (!host_.FirstShowGuide() && level >= 0 && level <= 2) {
        host_.SetFirstShowGuide();
        host_.Raise(GlobalEvents::ShowGuidePanel, true);
    }
    RefreshNextArrowsBllDir();
    // A test play from the editor ends as a level does, so a designer sees the board won or lost.
    if (GameWin()) {
        host_.SetSessionState(GameState::win);
        return;
    }
    const int balls = host_.BallNum();
    if (GetChsessMaxLineNum() >= BoardGrid::lineNum || (balls <= 0 && host_.AddBallOffersLeft() <= 0)) {
        host_.SetSessionState(GameState::gameover);
        return;
    }
    if (balls > 0) {
        ContinueGame();
        return;
    }
    if (host_.SessionState() != GameState::other) {
        waitingForRefill_ = true;
        host_.OpenAddBallOffer();
    }
}
