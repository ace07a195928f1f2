/*
 * Finds what a moving circle meets on the board and hands the hits to a visitor, nearest first,
 * until the visitor returns false. Walls and borders are tested up front. For an upward sweep,
 * balls are then added line by line from the lowest line, and waiting hits go out once no later
 * line can yield a nearer one. The list of waiting hits is shared by a sweeper's calls, so a
 * visitor must not start another Cast on the same sweeper.
 */
#include "board/BoardSweep.h"

#include <algorithm>
#include <cmath>

#include "board/BoardManager.h"
#include "engine/physics2d/Sweep2D.h"

using engine::Vec2;

namespace {
constexpr float kRb = BoardColliders::kBallRadius;

bool Closer(const SweepHit& a, const SweepHit& b) {
    return a.distance < b.distance;
}
} // namespace

void BoardGridSweeper::AddFixedHits(Vec2 o, float r, Vec2 d, float maxDistance) {
    const BoardLayout& layout = board_.layout();
    const engine::Vec3 origin = board_.GridOrigin();
    const float width = BoardGrid::D * BoardGrid::vertiNum;
    auto box = [&](SweepLayer layer, Vec2 centre, Vec2 half) {
        if (auto c = engine::SweepCircleVsBox(o, r, d, maxDistance, centre, half)) {
            pending_.push_back({layer, c->point, c->normal, c->distance, nullptr});
        }
    };
    const float wt = BoardColliders::kWallThickness, wh = BoardColliders::kWallHeight;
    // The box centres sit half a thickness outside the playfield, which puts the inner faces on
    // wallLeftX and wallRightX.
    box(SweepLayer::Border, {layout.wallLeftX - wt / 2, 0}, {wt / 2, wh / 2});
    box(SweepLayer::Border, {layout.wallRightX + wt / 2, 0}, {wt / 2, wh / 2});
    const float bh = BoardColliders::kBorderHeight;
    box(SweepLayer::TopBorder, {origin.x + width / 2, board_.TopBorderFaceY() + bh / 2}, {width / 2, bh / 2});
    box(SweepLayer::PropTopBorder, {origin.x + width / 2, board_.PropTopBorderY() + bh / 2},
        {width / 2, bh / 2});
}

void BoardGridSweeper::AddBallHit(Chess* ball, int cell, Vec2 o, float r, Vec2 d, float maxDistance) {
    if (!ball || !ball->colliderOn)
        return;
    const engine::Vec3 c = board_.CellCentre(cell);
    if (auto hit = engine::SweepCircleVsCircle(o, r, d, maxDistance, c.xy(), kRb)) {
        pending_.push_back({SweepLayer::Ball, hit->point, hit->normal, hit->distance, ball});
    }
}

void BoardGridSweeper::Cast(Vec2 o, float r, Vec2 dirIn, float maxDistance,
                            const std::function<bool(const SweepHit&)>& visit) {
    const float len = dirIn.Length();
    // The negated test also refuses a NaN length; a zero direction reports no hits.
    if (!(len > 1e-12f))
        return;
    const Vec2 d = dirIn / len;
    pending_.clear();
    AddFixedHits(o, r, d, maxDistance);
    std::sort(pending_.begin(), pending_.end(), Closer);

    const CellDic& dic = board_.chessDic();
    size_t next = 0; // first undelivered entry of pending_ (kept sorted from `next` on)
    auto deliverBelow = [&](float limit) {
        while (next < pending_.size() && pending_[next].distance < limit) {
            if (!visit(pending_[next++]))
                return false;
        }
        return true;
    };
    auto addSorted = [&](size_t from) {
        // Entries before next were already delivered, so sorting must leave them where they are.
        std::sort(pending_.begin() + static_cast<std::ptrdiff_t>(next), pending_.end(), Closer);
        (void)from;
    };

    if (d.y <= 1e-6f) {
        // Sideways or downward sweeps (beams) are short: test every ball.
        dic.ForEach([&](int c, Chess* b) { AddBallHit(b, c, o, r, d, maxDistance); });
        addSorted(0);
        deliverBelow(INFINITY);
        return;
    }

    const float reach = r + kRb;
    const engine::Vec3 origin = board_.GridOrigin();
    const int maxLine = dic.MaxLine();
    for (int h = maxLine; h >= 1; --h) {
        if (dic.LineCount(h) == 0)
            continue;
        const float y = BoardGrid::ToGetLocalPosFromXY(h, 1, origin).y;
        // sLo and sHi are the path lengths at which the circle's centre enters and leaves the band
        // of height reach around the line. With y = 5, reach = 0.8, o.y = 1 and d.y = 0.8 they are
        // 4 and 6.
        const float sHi = (y + reach - o.y) / d.y;
        if (sHi < 0)
            continue; // the line lies below the start
        const float sLo = (y - reach - o.y) / d.y;
        if (sLo > maxDistance)
            break;
        // Nothing in this or a higher line can be met before sLo.
        if (!deliverBelow(sLo))
            return;
        const float s0 = std::max(0.0f, sLo), s1 = std::min(sHi, maxDistance);
        const float xa = o.x + d.x * s0, xb = o.x + d.x * s1;
        const float xMin = std::min(xa, xb) - reach, xMax = std::max(xa, xb) + reach;
        const float first = (h & 1) ? origin.x + BoardGrid::HalfD : origin.x + BoardGrid::D;
        // Column l is centred at first + (l - 1) * D, hence the + 1. A span of 2.3 to 3.6 pitches
        // from first gives columns 3 to 5; the rounding outwards costs a few extra tests but
        // misses no ball.
        const int lo = std::max(1, static_cast<int>(std::floor((xMin - first) / BoardGrid::D)) + 1);
        const int hi = std::min(BoardGrid::LineLength(h),
                                static_cast<int>(std::ceil((xMax - first) / BoardGrid::D)) + 1);
        const size_t before = pending_.size();
        for (int l = lo; l <= hi; ++l) {
            const int c = BoardGrid::CellIndex(h, l);
            AddBallHit(dic.Get(c), c, o, r, d, maxDistance);
        }
        if (pending_.size() != before)
            addSorted(before);
    }
    // Hits farther than the last band reached, such as a border above the balls, are still waiting
    // here.
    deliverBelow(INFINITY);
}
