/*
 * Checks sweeps of a moving circle against a fixed circle or an axis-aligned box, plus the static
 * overlap tests, by comparing results with geometry worked out by hand. A sweep takes origin,
 * radius, direction and maximum distance, then the target's centre and its radius or half extents.
 * It yields an optional contact: empty for a miss, otherwise the distance travelled by the centre,
 * the touching point, a normal facing the mover and a flag for starting in penetration. The cases
 * run from plain hits through exact boundaries and starts in contact to unusable input, and the
 * tests share no mutable state.
 */
#include "engine/physics2d/Sweep2D.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/Expect.h"

using namespace engine;
using testsupport::ExpectNear;

namespace {

// Near 5 a float step is about 4.8e-7, so this allows roughly twenty steps of rounding.
constexpr float kEps = 1e-5f;
// As a maximum distance, infinity leaves the sweep unlimited.
const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

Vec2 Unit(float x, float y) {
    return Vec2{x, y}.Normalized();
}

} // namespace

TEST(SweepCircleVsCircle, HeadOnContactLiesOnTheTargetSurface) {
    // The circles touch when their centres are 0.265 + 0.44 = 0.705 apart, so the centre travels
    // 4.295. The point is on the target, at 5 - 0.44 = 4.56.
    auto c = SweepCircleVsCircle({0, 0}, 0.265f, {0, 1}, kInf, {0, 5}, 0.44f);
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->distance, 5 - 0.705f, kEps);
    ExpectNear(c->point, {0, 4.56f}, kEps);
    ExpectNear(c->normal, {0, -1}, kEps);
    EXPECT_FALSE(c->initialOverlap);
}

TEST(SweepCircleVsCircle, OffCentreContactHasRadialNormal) {
    const Vec2 target{0.5f, 5};
    auto c = SweepCircleVsCircle({0, 0}, 0.265f, {0, 1}, kInf, target, 0.44f);
    ASSERT_TRUE(c);
    const Vec2 centre{0, c->distance};
    // The path passes 0.5 to the side of the target. By Pythagoras the centre stops sqrt(0.497025
    // - 0.25), about 0.497, short of y = 5, so the distance is about 4.503.
    EXPECT_NEAR(c->distance, 5 - std::sqrt(0.705f * 0.705f - 0.25f), kEps);
    EXPECT_NEAR(Vec2::Distance(centre, target), 0.705f, kEps);
    // The two radii add up to the distance between the centres, so only one point satisfies both
    // checks: the one on the line joining them.
    EXPECT_NEAR(Vec2::Distance(c->point, target), 0.44f, kEps);
    EXPECT_NEAR(Vec2::Distance(c->point, centre), 0.265f, kEps);
    ExpectNear(c->normal, (centre - target).Normalized(), kEps);
}

TEST(SweepCircleVsCircle, GrazingTouchCountsAndJustBeyondMisses) {
    // 0.25 + 0.5 = 0.75 exactly, so the sweep touches the target's side without any rounding.
    auto graze = SweepCircleVsCircle({0, 0}, 0.25f, {0, 1}, kInf, {0.75f, 5}, 0.5f);
    ASSERT_TRUE(graze);
    EXPECT_FLOAT_EQ(graze->distance, 5);
    ExpectNear(graze->point, {0.25f, 5}, kEps);
    ExpectNear(graze->normal, {-1, 0}, kEps);
    EXPECT_FALSE(SweepCircleVsCircle({0, 0}, 0.25f, {0, 1}, kInf, {0.7500001f, 5}, 0.5f));
}

TEST(SweepCircleVsCircle, TargetBehindOrBeyondMaxDistanceIsMissed) {
    // Contact would come after 5 - 0.75 = 4.25 units. The limit is inclusive, so 4.25 hits while
    // 4.2 stops short.
    EXPECT_FALSE(SweepCircleVsCircle({0, 0}, 0.25f, {0, -1}, kInf, {0, 5}, 0.5f));
    EXPECT_FALSE(SweepCircleVsCircle({0, 0}, 0.25f, {0, 1}, 4.2f, {0, 5}, 0.5f));
    EXPECT_TRUE(SweepCircleVsCircle({0, 0}, 0.25f, {0, 1}, 4.25f, {0, 5}, 0.5f));
}

TEST(SweepCircleVsCircle, TouchingAtStartHitsOnlyWhenMovingIn) {
    // The centres start exactly 0.75 apart, the sum of the radii: a contact at distance zero that
    // is not an overlap. Moving away or along the tangent must give no contact, or a body resting
    // on a surface could not leave it or slide.
    auto in = SweepCircleVsCircle({0, 0}, 0.25f, {0, 1}, kInf, {0, 0.75f}, 0.5f);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->distance, 0);
    ExpectNear(in->point, {0, 0.25f}, kEps);
    ExpectNear(in->normal, {0, -1}, kEps);
    EXPECT_FALSE(in->initialOverlap);
    EXPECT_FALSE(SweepCircleVsCircle({0, 0}, 0.25f, {0, -1}, kInf, {0, 0.75f}, 0.5f));
    EXPECT_FALSE(SweepCircleVsCircle({0, 0}, 0.25f, {1, 0}, kInf, {0, 0.75f}, 0.5f));
}

TEST(SweepCircleVsCircle, InitialOverlapReportsDistanceZeroAgainstDirection) {
    struct Case {
        Vec2 origin;
        float radius;
        Vec2 expectedPoint;
    };
    // In all three cases the centres are closer than the sum of the radii. The last has no radial
    // direction at all, so a normal taken from the centres would be undefined there.
    const Case cases[] = {
        {{0, 0}, 0.5f, {0, 0.25f}},    // origin outside the target: its surface point facing the origin
        {{0, 0.5f}, 0.25f, {0, 0.5f}}, // origin inside the target: the origin itself
        {{0, 0.75f}, 0.1f, {0, 0.75f}} // origin on the target's centre
    };
    // A diagonal direction tells the two possible normals apart: in the first case the radial one
    // would be (0, -1), while the expected one is the reversed direction.
    const Vec2 dir = Unit(1, 1);
    for (const Case& k : cases) {
        auto c = SweepCircleVsCircle(k.origin, k.radius, dir, kInf, {0, 0.75f}, 0.5f);
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->initialOverlap);
        EXPECT_EQ(c->distance, 0);
        ExpectNear(c->point, k.expectedPoint, kEps);
        ExpectNear(c->normal, -dir, kEps);
    }
}

TEST(SweepCircleVsBox, FaceContactIsOnTheWallSurface) {
    // Wall whose right face is the plane x = -4.84.
    const Vec2 wall{-5.34f, 0}, half{0.5f, 50};
    auto straight = SweepCircleVsBox({0, 0}, 0.265f, {-1, 0}, kInf, wall, half);
    ASSERT_TRUE(straight);
    EXPECT_NEAR(straight->distance, 4.84f - 0.265f, kEps);
    ExpectNear(straight->point, {-4.84f, 0}, kEps);
    ExpectNear(straight->normal, {1, 0}, kEps);

    auto slanted = SweepCircleVsBox({0, 0}, 0.265f, Unit(-1, 1), kInf, wall, half);
    ASSERT_TRUE(slanted);
    // At 45 degrees each unit travelled closes only 1/sqrt(2) of the gap in x. Covering 4.575
    // therefore takes about 6.47 units, and y rises by the same 4.575.
    EXPECT_NEAR(slanted->distance, (4.84f - 0.265f) * std::sqrt(2.0f), kEps);
    ExpectNear(slanted->point, {-4.84f, 4.575f}, kEps);
    EXPECT_EQ(slanted->point.x, -4.84f); // exactly on the face, so a sweep can restart from it
    ExpectNear(slanted->normal, {1, 0}, kEps);
}

TEST(SweepCircleVsBox, CornerContactUsesTheRoundedCorner) {
    // Box spans x -1..1, y 4..6; the circle's path passes the lower-right corner (1, 4).
    auto c = SweepCircleVsBox({1.3f, 0}, 0.5f, {0, 1}, kInf, {0, 5}, {1, 1});
    ASSERT_TRUE(c);
    // The path runs 0.3 to the right of the corner. With radius 0.5 the centre stops 0.4 below it,
    // at y = 3.6, and the normal is (0.3, -0.4) / 0.5.
    EXPECT_NEAR(c->distance, 3.6f, kEps);
    ExpectNear(c->point, {1, 4}, kEps);
    ExpectNear(c->normal, {0.6f, -0.8f}, kEps);
    // A path that crosses the grown box's corner square but clears the rounded corner misses.
    EXPECT_FALSE(SweepCircleVsBox({0.3f, 2.5f}, 0.5f, Unit(1, 1), kInf, {0, 5}, {1, 1}));
}

TEST(SweepCircleVsBox, StartingOnTheSurface) {
    const Vec2 wall{-5.5f, 0}, half{0.5f, 50}; // right face x = -5
    // Each row starts on or inside the wall. Rows that expect a miss leave point and normal empty,
    // since the loop leaves before comparing them. A circle centred on the face penetrates, but a
    // ray there, with radius zero, merely touches, so it hits with the face normal and no overlap.
    struct Case {
        const char* name;
        Vec2 origin;
        float radius;
        Vec2 dir;
        bool hit;
        bool overlap;
        Vec2 point;
        Vec2 normal;
    };
    // clang-format off
    const Case cases[] = {
        {"circle centred on the face penetrates", {-5, 0}, 0.25f, Unit(1, 1), true, true, {-5, 0}, -Unit(1, 1)},
        {"circle touching, moving in", {-4.75f, 0}, 0.25f, {-1, 0}, true, false, {-5, 0}, {1, 0}},
        {"circle touching, moving away", {-4.75f, 0}, 0.25f, {1, 0}, false, false, {}, {}},
        {"circle touching, sliding along", {-4.75f, 0}, 0.25f, {0, 1}, false, false, {}, {}},
        {"ray on the face, moving in", {-5, 0}, 0, Unit(-1, 1), true, false, {-5, 0}, {1, 0}},
        {"ray on the face, moving away", {-5, 0}, 0, {1, 0}, false, false, {}, {}},
        {"ray on the face, sliding along", {-5, 0}, 0, {0, -1}, false, false, {}, {}},
        {"ray inside the box", {-5.5f, 0}, 0, {1, 0}, true, true, {-5.5f, 0}, {-1, 0}},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = SweepCircleVsBox(k.origin, k.radius, k.dir, kInf, wall, half);
        ASSERT_EQ(c.has_value(), k.hit);
        if (!c)
            continue;
        // Every hit in the table begins in contact, so no travel is expected.
        EXPECT_EQ(c->distance, 0);
        EXPECT_EQ(c->initialOverlap, k.overlap);
        ExpectNear(c->point, k.point, kEps);
        ExpectNear(c->normal, k.normal, kEps);
    }
}

TEST(Sweep2D, DegenerateInputsGiveNoContactAndNoNaN) {
    // Each bad value replaces one argument of a sweep that would otherwise hit, so the empty
    // result can be put down to that value.
    const Vec2 zero{0, 0}, nanDir{kNaN, 1};
    EXPECT_FALSE(SweepCircleVsCircle({0, 0}, 0.25f, zero, kInf, {0, 5}, 0.5f));
    EXPECT_FALSE(SweepCircleVsCircle({0, 0}, 0.25f, nanDir, kInf, {0, 5}, 0.5f));
    EXPECT_FALSE(SweepCircleVsCircle({0, 0}, kNaN, {0, 1}, kInf, {0, 5}, 0.5f));
    EXPECT_FALSE(SweepCircleVsCircle({0, 0}, 0.25f, {0, 1}, -1, {0, 5}, 0.5f));
    EXPECT_FALSE(SweepCircleVsBox({0, 0}, 0.25f, zero, kInf, {0, 5}, {1, 1}));
    EXPECT_FALSE(SweepCircleVsBox({0, 0}, 0.25f, {0, 1}, kNaN, {0, 5}, {1, 1}));
    EXPECT_FALSE(SweepCircleVsBox({0, 0}, -0.25f, {0, 1}, kInf, {0, 5}, {1, 1}));
    // Non-unit directions are normalised.
    auto c = SweepCircleVsCircle({0, 0}, 0.25f, {0, 1e-20f}, kInf, {0, 5}, 0.5f);
    // The square of 1e-20 is 1e-40, below the smallest normal float. Such a short direction must
    // still count as a direction and not as zero.
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->distance, 4.25f);
}

TEST(Overlap2D, TouchingCountsAsOverlapping) {
    EXPECT_TRUE(CircleOverlapsCircle({0, 0}, 0.25f, {0.75f, 0}, 0.5f));
    // The limit has no tolerance: a centre a couple of float steps beyond 0.75 is already
    // separate.
    EXPECT_FALSE(CircleOverlapsCircle({0, 0}, 0.25f, {0.7500001f, 0}, 0.5f));
    EXPECT_TRUE(CircleOverlapsBox({-4.75f, 0}, 0.25f, {-5.5f, 0}, {0.5f, 50}));
    // The wall's right face is x = -5, so the gap is 0.26 against a radius of 0.25.
    EXPECT_FALSE(CircleOverlapsBox({-4.74f, 0}, 0.25f, {-5.5f, 0}, {0.5f, 50}));
    EXPECT_TRUE(CircleOverlapsBox({-5.5f, 3}, 0, {-5.5f, 0}, {0.5f, 50})); // centre inside
    // The nearest corner is (1, 4). From (1.3, 3.55) it is sqrt(0.09 + 0.2025), about 0.541, away
    // and out of reach; from y = 3.65 it is about 0.461, within the radius of 0.5.
    EXPECT_FALSE(CircleOverlapsBox({1.3f, 3.55f}, 0.5f, {0, 5}, {1, 1}));  // near the rounded corner
    EXPECT_TRUE(CircleOverlapsBox({1.3f, 3.65f}, 0.5f, {0, 5}, {1, 1}));
}
