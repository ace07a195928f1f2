#pragma once
// Circle sweeps against what the aim line and the beams meet: the balls resting on the board (circles of
// radius 0.44 at their cell centres, collider on), the side walls ("Border"), the top border above
// line 1 ("TopBorder") and the edge of the visible part ("PropTopBorder"). Hits come in order of
// increasing distance. The contact of each hit is computed by the engine's narrow-phase tests, so a
// sweep here and the same sweep in the engine's physics world agree; the grid only picks the few balls
// a sweep can meet instead of testing all of them.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

class BoardManager;
class Chess;

enum class SweepLayer : uint8_t { Ball, Border, TopBorder, PropTopBorder };

struct SweepHit {
    SweepLayer layer = SweepLayer::Ball;
    engine::Vec2 point{};
    engine::Vec2 normal{};
    float distance = 0;
    Chess* ball = nullptr;
};

class IBoardSweeper {
public:
    virtual ~IBoardSweeper() = default;
    // Calls `visit` with each hit in order of distance until it returns false.
    virtual void Cast(engine::Vec2 origin, float radius, engine::Vec2 dir, float maxDistance,
                      const std::function<bool(const SweepHit&)>& visit) = 0;
};

// The sweeper over the board's own grid.
class BoardGridSweeper final : public IBoardSweeper {
public:
    explicit BoardGridSweeper(const BoardManager& board) : board_(board) {}
    void Cast(engine::Vec2 origin, float radius, engine::Vec2 dir, float maxDistance,
              const std::function<bool(const SweepHit&)>& visit) override;

private:
    void AddFixedHits(engine::Vec2 origin, float radius, engine::Vec2 dir, float maxDistance);
    void AddBallHit(Chess* ball, int cell, engine::Vec2 origin, float radius, engine::Vec2 dir,
                    float maxDistance);

    const BoardManager& board_;
    std::vector<SweepHit> pending_;
};

// Sizes of the fixed colliders (boxes), shared with the scene so both sweeps meet the same shapes.
namespace BoardColliders {
// A ball's collider is a little smaller than its cell, as its picture is. That size makes the landing
// rules hold: an aim ending below a ball (contact 0.05 lower) rounds into the line below, a Flash prop
// ending 0.05 above the contact stays inside the hit ball's cell, and a beam of ball width (0.44) takes
// the balls it covers but never the neighbours beside it, whose centres are a full pitch from its line.
constexpr float kBallRadius = 0.4f;
constexpr float kBeamRadius = 0.44f;
constexpr float kWallThickness = 2.0f;
constexpr float kWallHeight = 400.0f;
constexpr float kBorderHeight = 2.0f;
} // namespace BoardColliders
