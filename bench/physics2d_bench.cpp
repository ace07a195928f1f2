// Circle sweeps over a full board: 80 lines of 11 and 10 balls (840 circle colliders of radius 0.44 at
// pitch 0.88, lines 0.88 * 0.8660254 apart), two side walls and the top edge. Goal: <= 20 us per sweep.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics2d/PhysicsWorld2D.h"

using namespace engine;

namespace {

constexpr int kLines = 80;
constexpr float kPitch = 0.88f;
constexpr float kLinePitch = 0.88f * 0.8660254f;
constexpr float kHalf = 0.44f;
constexpr float kProbe = (0.88f - 0.35f) / 2;

struct FakeNode {
    Vec2 position;
};

// Colliders keep pointers into nodes, so a copied Board would still refer to the original's nodes.
struct Board {
    PhysicsWorld2D world;
    std::vector<FakeNode> nodes; // stands in for the cell nodes the colliders follow
    Vec2 launcher;
};

// Grid origin at the board's top-left corner, centred on x = 0.
void Build(Board& board, bool followNodes) {
    const Vec2 origin{-kPitch * 11 / 2, 0};
    int ball = board.world.layers().Add("ball");
    int border = board.world.layers().Add("Border");
    int top = board.world.layers().Add("TopBorder");
    // 40 lines of 11 and 40 of 10 make 840. The reserve keeps push_back from reallocating, which
    // would leave the node pointers already given to colliders dangling; raise it along with
    // kLines.
    board.nodes.reserve(840);
    for (int hang = 1; hang <= kLines; ++hang) {
        bool odd = hang % 2 == 1;
        int cells = odd ? 11 : 10;
        for (int lie = 1; lie <= cells; ++lie) {
            // With origin.x at -4.84, odd lines run from -4.40 to 4.40 and even lines from -3.96
            // to 3.96.
            Vec2 centre{origin.x + (odd ? kHalf : kPitch) + (lie - 1) * kPitch,
                        origin.y - kHalf - (hang - 1) * kLinePitch};
            board.nodes.push_back({centre});
            Collider2D c = Collider2D::Circle(kHalf, ball, &board.nodes.back());
            if (followNodes) {
                const FakeNode* node = &board.nodes.back();
                // The lambda captures the node's address, so the position is read through the node
                // whenever it is called.
                c.positionSource = [node] { return node->position; };
            } else {
                c.position = centre;
            }
            board.world.Add(c);
        }
    }
    const float depth = kLines * kLinePitch + 10;
    Collider2D left = Collider2D::Box({1, depth}, border);
    // The wall is one unit wide, so shifting its centre by half a unit puts its inner face on the
    // board's edge, x = -4.84.
    left.position = {origin.x - 0.5f, -depth / 2 + 2};
    Collider2D right = Collider2D::Box({1, depth}, border);
    right.position = {-origin.x + 0.5f, -depth / 2 + 2};
    Collider2D edge = Collider2D::Box({kPitch * 11, 1}, top);
    edge.position = {0, 0.5f};
    board.world.Add(left);
    board.world.Add(right);
    board.world.Add(edge);
    board.launcher = {0, origin.y - kLines * kLinePitch - 2};
}

std::vector<Vec2> Directions() {
    std::vector<Vec2> dirs;
    for (int i = 0; i < 64; ++i) {
        // Dividing by 63 makes both ends included: i = 0 gives 20 degrees, i = 63 gives 160, in
        // steps of about 2.2.
        float angle = (20 + 140.0f * i / 63) * kDeg2Rad; // 20..160 degrees from the x axis
        dirs.push_back({std::cos(angle), std::sin(angle)});
    }
    return dirs;
}

void RunSweeps(benchmark::State& state, bool followNodes) {
    Board board;
    Build(board, followNodes);
    const auto dirs = Directions();
    std::vector<CastHit> hits;
    size_t i = 0, totalHits = 0;
    for (auto _ : state) {
        // Directions are taken in turn, so the reported time averages steep and shallow sweeps.
        board.world.CircleCastAll(board.launcher, kProbe, dirs[i++ % dirs.size()], kUnlimited, kAllLayers,
                                  hits);
        totalHits += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/sweep"] = static_cast<double>(totalHits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_BoardSweepFixedPositions(benchmark::State& state) {
    RunSweeps(state, false);
}
void BM_BoardSweepFollowingNodes(benchmark::State& state) {
    RunSweeps(state, true);
}

BENCHMARK(BM_BoardSweepFixedPositions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardSweepFollowingNodes)->Unit(benchmark::kMicrosecond);

} // namespace
