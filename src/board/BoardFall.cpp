// Falls after a shot, scrolling, and the decision at the end of every shot.
#include <algorithm>
#include <cmath>

#include "board/BoardManager.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "game/GameServices.h"
#include "game/GameTimers.h"

using engine::Vec3;
using QevEvents::GlobalEvents;

namespace {
void SetState(GameState s) {
    if (GameManager* gm = GameManager::Instance()) gm->SetGameStatus(s);
}
} // namespace

bool BoardManager::IsWaitingForRefill() const {
    // The wait ends with the level: a declined offer sets gameover, leaving the map sets other.
    const GameManager* gm = GameManager::Instance();
    return waitingForRefill_ && gm && gm->GameStatus() == GameState::ballmove;
}

bool BoardManager::IsFallAll() const {
    if (chessDic_.Count() == 1) return true;
    bool anyPlain = false;
    chessDic_.ForEach([&](int, Chess* b) {
        if (b->IsColorBall() || b->color() == BallColor::doubleball) anyPlain = true;
    });
    return !anyPlain;
}

int BoardManager::ComboIndex(int fallCount) {
    static constexpr int thresholds[] = {5, 10, 15, 20};
    int index = -1;
    for (int i = 0; i < 4; ++i) {
        if (thresholds[i] < fallCount) index = i;
    }
    return index;
}

void BoardManager::FallList(std::vector<int>& list) {
    GameData& data = App::GameData();
    if (!list.empty() && !IsAddBallScore) {
        IsAddBallScore = true;
        data.AddBallScoreCount();
    }
    for (int c : list) {
        Chess* b = chessDic_.Get(c);
        if (!b) continue;
        b->SetCollider(false);
        b->FallBall();
        chessDic_.Remove(c);
        AddChessToAwaitDestroyDic(c, b);
    }
}

void BoardManager::CheckFallBallInChessDic() {
    std::vector<int> list;
    const bool fallAll = IsFallAll();
    if (fallAll) {
        list = chessDic_.Keys();
    } else {
        // Hanging balls: everything connected to a ball of line 1, through balls of every kind.
        const uint32_t stamp = NextStamp();
        std::vector<int> stack;
        for (int l = 1; l <= BoardGrid::vertiNum; ++l) {
            const int start = BoardGrid::CellIndex(1, l);
            if (!chessDic_.Contains(start)) continue;
            // The start cell joins only when a neighbour's search reaches it back.
            expanded_[start] = stamp;
            for (int n : BoardGrid::Near6(start)) {
                if (chessDic_.Contains(n) && inList_[n] != stamp) {
                    inList_[n] = stamp;
                    stack.push_back(n);
                }
            }
            while (!stack.empty()) {
                const int c = stack.back();
                stack.pop_back();
                if (expanded_[c] == stamp) continue;
                expanded_[c] = stamp;
                for (int n : BoardGrid::Near6(c)) {
                    if (chessDic_.Contains(n) && inList_[n] != stamp) {
                        inList_[n] = stamp;
                        stack.push_back(n);
                    }
                }
            }
        }
        chessDic_.ForEach([&](int c, Chess* b) {
            if (inList_[c] == stamp) return;
            // A lone line-1 ball stays unless it is an obstacle or a special ball.
            if (BoardGrid::Hang(c) == 1 && !b->IsObstacleBall() && !b->IsSpecialBall()) return;
            list.push_back(c);
        });
    }
    FallList(list);
    if (!fallAll && IsFallAll()) {
        std::vector<int> rest = chessDic_.Keys();
        FallList(rest);
        list.insert(list.end(), rest.begin(), rest.end());
    }
    mComboIndex = ComboIndex(static_cast<int>(list.size()));
    if (mComboIndex >= 0) GameEvents::Raise(GlobalEvents::UIComboTip);
    CheckRemoveEnd();
}

void BoardManager::CheckRemoveEnd() {
    App::GameData().StarProgressDirty(RemanentBallNum());
    CheckMeshesMove();
}

Vec3 BoardManager::GetMeshesEndPos() const {
    const Vec3 r = MeshesInitPos;
    const int m = GetChsessMaxLineNum();
    if (m <= BoardGrid::maxShowLineNum) return {r.x, r.y - 0.14666666f, r.z};
    return {r.x, r.y + static_cast<float>(m - BoardGrid::maxShowLineNum) * BoardGrid::D * BoardGrid::Offsetverti - 0.14666666f,
            r.z};
}

void BoardManager::CheckMeshesMove() {
    const Vec3 end = GetMeshesEndPos();
    if (!NeedMeshesMove()) {
        MeshesMoveEnd();
        return;
    }
    const double n = BoardGrid::RoundHalfEven(std::fabs(meshesPos_.y - end.y) / (BoardGrid::Offsetverti * BoardGrid::D));
    const float duration = std::min(0.2f * static_cast<float>(n), 1.0f);
    if (view_) view_->MoveMeshes(end, duration);
    App::Timers().Invoke(this, "MeshesMove", duration, [this, end] {
        meshesPos_ = end;
        MeshesMoveEnd();
    });
}

float BoardManager::GetViewTopChsessPosY() const {
    int line = GetViewTopChsessLineNum();
    if (GetChsessMaxLineNum() > BoardGrid::maxShowLineNum) ++line;
    if (!BoardGrid::Exists(line, 1)) return 0;
    return ToGetLocalPosFromXY(line, 1).y;
}

void BoardManager::MeshesMoveEnd() {
    propTopBorderY_ = GetViewTopChsessPosY() + 0.7333333f;
    if (view_) view_->SetPropTopBorderY(propTopBorderY_);
    ScreenFlags& flags = App::ScreenFlags();
    GameData& data = App::GameData();
    if (!flags.FirstShowGuide && data.mLv >= 0 && data.mLv <= 2) {
        flags.FirstShowGuide = true;
        GameEvents::Raise(GlobalEvents::ShowGuidePanel, true);
    }
    RefreshNextArrowsBllDir();
    if (flags.TryPlayFlag) {
        ContinueGame();
        return;
    }
    if (GameWin()) {
        SetState(GameState::win);
        return;
    }
    if (GetChsessMaxLineNum() >= BoardGrid::lineNum || (data.mBallNum <= 0 && data.mBadv_addball_num <= 0)) {
        SetState(GameState::gameover);
        return;
    }
    if (data.mBallNum > 0) {
        ContinueGame();
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (gm && gm->InGameUI()) {
        waitingForRefill_ = true;
        App::Services().OpenAddBallOffer();
    }
}
