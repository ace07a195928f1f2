/*
 * Tests a 2D collision world that answers circle sweeps and overlap queries against boxes and
 * circles. The fixture builds a small walled board, and the tests add balls to it and check which
 * colliders a query reports, in what order and with what contact numbers. Further tests cover
 * layer masks, disabled colliders, positions read at query time, ids that go stale and bad input.
 * The last two follow a shot that bounces off a wall and compare the world's results with the
 * plain circle sweep on random near misses.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <cmath>
#include <random>

#include "engine/physics2d/Sweep2D.h"
#include "support/Expect.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::ExpectNear;

namespace {

constexpr float kWorldTol = 1e-5f;

// Mirrors a direction about a unit normal by turning its normal part around. With d = (-0.71,
// 0.71) and n = (1, 0) the dot product is -0.71, so d - n * -1.42 gives (0.71, 0.71).
Vec2 Reflect(Vec2 d, Vec2 n) {
    return d - n * (2 * Vec2::Dot(d, n));
}

// A tiny board: the game's four layers, side walls whose inner faces are x = -4.84 and x = 4.84, and a top
// edge whose lower face is y = 10.
class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ball = world.layers().Add("ball");
        border = world.layers().Add("Border");
        topBorder = world.layers().Add("TopBorder");
        propTop = world.layers().Add("PropTopBorder");
        // Boxes are placed by their centre: -5.34 plus half the width of 1 puts the inner face at
        // -4.84. The top edge has its lower face at 10.5 - 0.5 = 10 and spans 2 * 4.84 = 9.68.
        leftWall = AddBox({-5.34f, 0}, {1, 40}, border);
        rightWall = AddBox({5.34f, 0}, {1, 40}, border);
        top = AddBox({0, 10.5f}, {9.68f, 1}, topBorder);
    }
    ColliderId AddBox(Vec2 at, Vec2 size, int layer) {
        Collider2D c = Collider2D::Box(size, layer);
        c.position = at;
        return world.Add(c);
    }
    // Balls have radius 0.44, so a probe of radius 0.265 touches one when the centres are 0.705
    // apart; many expected numbers below come from that sum.
    ColliderId AddBall(Vec2 at, const void* owner = nullptr) {
        Collider2D c = Collider2D::Circle(0.44f, ball, owner);
        c.position = at;
        return world.Add(c);
    }

    PhysicsWorld2D world;
    int ball = -1, border = -1, topBorder = -1, propTop = -1;
    ColliderId leftWall, rightWall, top;
};

TEST_F(PhysicsWorldTest, ReturnsEveryHitInAscendingDistance) {
    // Added out of distance order on purpose.
    ColliderId far = AddBall({0, 8});
    ColliderId nearBall = AddBall({0.3f, 2});
    ColliderId middle = AddBall({-0.5f, 5});
    AddBall({3, 4}); // off the path

    auto hits = world.CircleCastAll({0, 0}, 0.265f, {0, 1});
    // Three balls and the top edge. The ball at x = 3 is further from the path than 0.705, and the
    // side walls are out of the probe's reach.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider, nearBall);
    EXPECT_EQ(hits[1].collider, middle);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_EQ(hits[3].collider, top);
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    EXPECT_EQ(hits[0].layer, ball);
    EXPECT_EQ(world.layers().NameOf(hits[3].layer), "TopBorder");
    ExpectNear(hits[3].point, {0, 10}, kWorldTol);
    ExpectNear(hits[3].normal, {0, -1}, kWorldTol);
    // The distance is how far the probe's centre travels, so it stops one radius short of the edge
    // at 9.735. The point is on the edge itself, at y = 10.
    EXPECT_NEAR(hits[3].distance, 10 - 0.265f, kWorldTol);
    ExpectNear(hits[3].center, {0, 10 - 0.265f}, kWorldTol);
}

TEST_F(PhysicsWorldTest, EqualDistancesKeepSlotOrder) {
    // Both balls sit 0.705 to the side, just grazing the path at the same distance, so only the
    // tie rule decides the order. The limit of 6 and the mask keep the top edge out.
    ColliderId left = AddBall({-0.705f, 4});
    ColliderId right = AddBall({0.705f, 4});
    auto hits = world.CircleCastAll({0, 0}, 0.265f, {0, 1}, 6, LayerTable::Bit(ball));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, left);
    EXPECT_EQ(hits[1].collider, right);
    EXPECT_FLOAT_EQ(hits[0].distance, hits[1].distance);
}

TEST_F(PhysicsWorldTest, LayerMaskAndEnableFlagFilterColliders) {
    int someOwner = 0;
    ColliderId b = AddBall({0, 5}, &someOwner);

    // The side walls are the only colliders on this layer and the sweep runs between them, so
    // neither the ball nor the top edge may show up.
    auto walls = world.CircleCastAll({0, 0}, 0.265f, {0, 1}, kUnlimited, world.layers().Mask({"Border"}));
    EXPECT_TRUE(walls.empty());
    auto balls = world.CircleCastAll({0, 0}, 0.265f, {0, 1}, kUnlimited, world.layers().Mask({"ball"}));
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0].owner, &someOwner);

    ASSERT_TRUE(world.SetEnabled(b, false));
    EXPECT_TRUE(world.CircleCastAll({0, 0}, 0.265f, {0, 1}, kUnlimited, LayerTable::Bit(ball)).empty());
    EXPECT_FALSE(world.AnyOverlap({0, 5}, 0.1f, LayerTable::Bit(ball)));
    EXPECT_TRUE(world.FindOverlaps({0, 5}, 0.1f, LayerTable::Bit(ball)).empty());
    // Get returns a pointer to the stored collider, so writing to it takes effect in the next
    // query just as SetEnabled does.
    world.Get(b)->enabled = true;
    EXPECT_EQ(world.CircleCastAll({0, 0}, 0.265f, {0, 1}, kUnlimited, LayerTable::Bit(ball)).size(), 1u);
}

TEST_F(PhysicsWorldTest, MaxDistanceCutsHitsOff) {
    AddBall({0, 2});
    AddBall({0, 6});
    EXPECT_EQ(world.CircleCastAll({0, 0}, 0.44f, {0, 1}, 1.0f).size(), 0u);
    // Contact with the nearer ball comes at 2 - 0.44 - 0.44 = 1.12, so a limit of 1 misses it and
    // a limit of 1.12 just includes it.
    EXPECT_EQ(world.CircleCastAll({0, 0}, 0.44f, {0, 1}, 1.12f).size(), 1u);
    EXPECT_EQ(world.CircleCastAll({0, 0}, 0.44f, {0, 1}, 25).size(), 3u); // two balls and the top edge
}

TEST_F(PhysicsWorldTest, PositionIsReadAtQueryTime) {
    Vec2 scrolled{0, 20};
    Collider2D c = Collider2D::Circle(0.44f, ball);
    // The lambda holds a reference to the local variable, which must stay alive for as long as
    // queries run on this world.
    c.positionSource = [&scrolled] { return scrolled; };
    c.offset = {0, 0.5f};
    ColliderId id = world.Add(c);
    LayerMask mask = LayerTable::Bit(ball);
    // The ball is at y = 20.5 now, so contact would come at about 19.8, beyond the limit of 10.
    EXPECT_TRUE(world.CircleCastAll({0, 0}, 0.265f, {0, 1}, 10, mask).empty());

    scrolled = {0, 4}; // moved this frame, after the collider was made
    auto hits = world.CircleCastAll({0, 0}, 0.265f, {0, 1}, 10, mask);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, id);
    // The offset is added to the position source: 4 + 0.5 = 4.5 for the centre, less the two
    // radii.
    EXPECT_NEAR(hits[0].distance, 4.5f - 0.705f, kWorldTol);
    // A radius of 0 is accepted and asks whether a single point is covered.
    EXPECT_TRUE(world.AnyOverlap({0, 4.5f}, 0, mask));
}

TEST_F(PhysicsWorldTest, StaleIdsAreDetectedAfterRemoval) {
    int owner = 0;
    ColliderId a = AddBall({0, 3}, &owner);
    ColliderId b = AddBall({1, 3}, &owner);
    ASSERT_TRUE(world.Remove(a));
    EXPECT_EQ(world.Get(a), nullptr);
    EXPECT_FALSE(world.Remove(a));
    EXPECT_FALSE(world.SetPosition(a, {5, 5}));
    EXPECT_FALSE(world.SetEnabled(a, true));
    ColliderId reused = AddBall({2, 3});
    EXPECT_EQ(reused.index, a.index);
    // The index is the same, so the rest of the id has to differ; otherwise the old id would now
    // reach the new ball.
    EXPECT_NE(reused, a);
    EXPECT_EQ(world.Get(a), nullptr);
    ASSERT_TRUE(world.SetPosition(reused, {4, 4}));
    EXPECT_EQ(world.Get(reused)->position, (Vec2{4, 4}));
    // Only b is counted: a is already gone, and the ball that took its slot has no owner.
    EXPECT_EQ(world.RemoveOwnedBy(&owner), 1);
    EXPECT_EQ(world.Get(b), nullptr);
    EXPECT_EQ(world.Get(ColliderId{}), nullptr);
    world.Clear();
    EXPECT_EQ(world.count(), 0u);
    EXPECT_EQ(world.Get(reused), nullptr);
}

TEST_F(PhysicsWorldTest, FindOverlapsHonoursMaskAndTouch) {
    ColliderId touching = AddBall({0, 0.69f}); // 0.25 + 0.44 = 0.69: just touching
    ColliderId inside = AddBall({0.2f, 0});
    // At y = 1.39 this ball is well beyond the touching distance of 0.69.
    AddBall({0, 0.7f + 0.69f});
    auto found = world.FindOverlaps({0, 0}, 0.25f, LayerTable::Bit(ball));
    ASSERT_EQ(found.size(), 2u);
    // Overlaps come in slot order, not by distance: the touching ball was added first, so it leads
    // although the other is nearer.
    EXPECT_EQ(found[0], touching);
    EXPECT_EQ(found[1], inside);
    EXPECT_TRUE(world.FindOverlaps({0, 0}, 0.25f, LayerTable::Bit(border)).empty());
    // With no mask given, all layers are searched. The circle reaches to x = -4.965, past the wall
    // face at -4.84.
    auto atWall = world.FindOverlaps({-4.7f, 0}, 0.265f);
    ASSERT_EQ(atWall.size(), 1u);
    EXPECT_EQ(atWall[0], leftWall);
}

TEST_F(PhysicsWorldTest, BadQueriesReturnNoHits) {
    AddBall({0, 3});
    const float nan = std::nanf("");
    // A zero or NaN direction, a NaN origin, a negative radius and a negative distance limit each
    // give an empty result instead of NaN hits.
    EXPECT_TRUE(world.CircleCastAll({0, 0}, 0.265f, {0, 0}).empty());
    EXPECT_TRUE(world.CircleCastAll({0, 0}, 0.265f, {nan, 1}).empty());
    EXPECT_TRUE(world.CircleCastAll({nan, 0}, 0.265f, {0, 1}).empty());
    EXPECT_TRUE(world.CircleCastAll({0, 0}, -1, {0, 1}).empty());
    EXPECT_TRUE(world.CircleCastAll({0, 0}, 0.265f, {0, 1}, -1).empty());
    EXPECT_FALSE(world.AnyOverlap({0, 3}, nan));
    // A collider whose position source gives garbage is skipped, not reported with NaN numbers.
    Collider2D broken = Collider2D::Circle(0.44f, ball);
    broken.positionSource = [nan] { return Vec2{nan, 2}; };
    world.Add(broken);
    auto hits = world.CircleCastAll({0, 0}, 0.265f, {0, 1}, 5);
    // Just the good ball at y = 3 is reported; the limit of 5 stops short of the top edge.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FALSE(std::isnan(hits[0].distance));
}

TEST_F(PhysicsWorldTest, SweepReflectSweepAgainAlongABankShot) {
    // Launcher at (0, -8) aimed up-left; the first hit is the left wall, then the shot bounces to a ball.
    const float probe = 0.265f;
    const Vec2 launcher{0, -8};
    Vec2 dir = Vec2{-1, 1}.Normalized();
    ColliderId target = AddBall({-0.4f, 1.1f});

    // Moving at 45 degrees, the probe's centre goes 4.84 - 0.265 = 4.575 to the left and as far
    // up, so it meets the wall at y = -8 + 4.575 = -3.425.
    auto first = world.CircleCastAll(launcher, probe, dir);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0].collider, leftWall);
    const Vec2 bounce = first[0].point;
    // Compared exactly, unlike the values around it: the contact x has to be the wall face itself,
    // free of rounding from the sweep.
    EXPECT_EQ(bounce.x, -4.84f);
    ExpectNear(bounce, {-4.84f, -8 + (4.84f - probe)}, kWorldTol);
    ExpectNear(first[0].normal, {1, 0}, kWorldTol);

    dir = Reflect(dir, first[0].normal);
    ExpectNear(dir, Vec2{1, 1}.Normalized(), kWorldTol);

    // Restarting on the wall surface: the wall just left is reported first as an overlap at distance 0,
    // at the start point, so a "skip walls within 0.53 of the start" rule drops it.
    auto second = world.CircleCastAll(bounce, probe, dir);
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0].collider, leftWall);
    EXPECT_TRUE(second[0].initialOverlap);
    EXPECT_EQ(second[0].distance, 0);
    ExpectNear(second[0].point, bounce, kWorldTol);
    // An overlap at the start has no travel to derive a surface normal from, so the normal is the
    // reversed sweep direction.
    ExpectNear(second[0].normal, -dir, kWorldTol);

    EXPECT_EQ(second[1].collider, target);
    EXPECT_FALSE(second[1].initialOverlap);
    // At impact the probe's centre is the sum of both radii away from the ball's centre, while the
    // contact point lies on the ball's edge.
    EXPECT_NEAR(Vec2::Distance(second[1].center, {-0.4f, 1.1f}), probe + 0.44f, kWorldTol);
    EXPECT_NEAR(Vec2::Distance(second[1].point, {-0.4f, 1.1f}), 0.44f, kWorldTol);
    ExpectNear(second[1].center, bounce + dir * second[1].distance, kWorldTol);
}

TEST(PhysicsWorld2D, BroadRejectionNeverDropsAContactTheExactTestFinds) {
    // Near-grazing circles at board-like distances: the world's quick rejection must agree with the exact
    // narrow-phase test on every one of them.
    std::mt19937 rng(12345);
    // The generator has a fixed seed, so a failing case number can be reproduced. The jitter of at
    // most 0.0002 either way decides between a graze and a near miss.
    std::uniform_real_distribution<float> coord(-60, 60), unit(-1, 1), jitter(-2e-4f, 2e-4f);
    PhysicsWorld2D world;
    int agreeingHits = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec2 origin{coord(rng), coord(rng)};
        const Vec2 dir = Vec2{unit(rng), unit(rng)}.Normalized();
        // A pair of zeros cannot be made into a direction, so that case is skipped.
        if (dir.SqrLength() == 0)
            continue;
        // The absolute value keeps the ball in front of the origin, where the sweep can meet it.
        const float along = std::abs(coord(rng));
        const Vec2 side{-dir.y, dir.x};
        const float sum = 0.265f + 0.44f;
        // Places the centre ahead along the path and then sideways by the touching distance of
        // 0.705 plus the jitter. A negative jitter makes the circles overlap slightly in passing,
        // a positive one leaves a gap.
        const Vec2 centre = origin + dir * along + side * (sum + jitter(rng));
        // Each case has a world with a single collider, so the number of hits can only be 0 or 1.
        world.Clear();
        Collider2D c = Collider2D::Circle(0.44f, 0);
        c.position = centre;
        world.Add(c);
        auto hits = world.CircleCastAll(origin, 0.265f, dir);
        auto exact = SweepCircleVsCircle(origin, 0.265f, dir, kUnlimited, centre, 0.44f);
        ASSERT_EQ(hits.size(), exact ? 1u : 0u) << "case " << i;
        if (exact) {
            // Exact equality is intended: the quick rejection may only decide whether the narrow
            // test runs, not change its result.
            EXPECT_EQ(hits[0].distance, exact->distance);
            ++agreeingHits;
        }
    }
    EXPECT_GT(agreeingHits, 100); // the cases really straddle the grazing line
}

} // namespace
