/*
 * Checks paths measured by arc length, and the manager's path, jump and shake motions that write a
 * Vec3. The first tests query a TweenPath directly, by distance or by a fraction of its length,
 * and compare with hand-worked points or dense samples. The motion tests use their own
 * TweenManager and feed it seconds through Update, so no world or game clock is involved. Getter
 * and setter callbacks link the manager to a plain position that the assertions read.
 */
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPath.h"

#include <gtest/gtest.h>

#include "support/Expect.h"

#include <cmath>
#include <vector>

using engine::EaseType;
using engine::PathKind;
using engine::TweenManager;
using engine::TweenPath;
using engine::Vec3;
using testsupport::ExpectNear;

namespace {

constexpr float kPathTol = 1e-4f;

TEST(TweenPathTest, PolylineLengthAndConstantSpeed) {
    // An L: 3 units right, then 1 unit up.
    const TweenPath path({{0, 0, 0}, {3, 0, 0}, {3, 1, 0}});
    EXPECT_FLOAT_EQ(path.Length(), 4.0f);
    ExpectNear(path.PointAtDistance(1.5f), {1.5f, 0, 0}, kPathTol);
    // Fractions are of the total length 4: 0.5 is 2 units along, on the first leg, and 0.875 is
    // 3.5 units, which is half a unit up the second.
    ExpectNear(path.PointAt(0.5f), {2, 0, 0}, kPathTol);
    ExpectNear(path.PointAt(0.875f), {3, 0.5f, 0}, kPathTol);
    EXPECT_EQ(path.PointAt(1.0f), (Vec3{3, 1, 0}));
    // Distances outside the path are held at its ends.
    EXPECT_EQ(path.PointAtDistance(99), (Vec3{3, 1, 0}));
    EXPECT_EQ(path.PointAtDistance(-1), (Vec3{0, 0, 0}));
}

TEST(TweenPathTest, DegeneratePaths) {
    EXPECT_EQ(TweenPath().Length(), 0.0f);
    // A path with no points gives the zero vector.
    EXPECT_EQ(TweenPath().PointAt(0.5f), (Vec3{}));
    const TweenPath single({{1, 2, 3}});
    EXPECT_EQ(single.PointAt(0.5f), (Vec3{1, 2, 3}));
    // Repeated points (a start equal to the first waypoint) add nothing and break nothing.
    const TweenPath repeated({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, PathKind::CatmullRom);
    EXPECT_NEAR(repeated.Length(), 2.0f, 1e-3f);
    // The tolerance is wider than for straight lines because a curve's distances are measured
    // numerically.
    ExpectNear(repeated.PointAt(0.5f), {1, 0, 0}, 1e-2f);
    EXPECT_EQ(repeated.PointAt(1), (Vec3{2, 0, 0}));
}

TEST(TweenPathTest, CatmullRomPassesThroughEveryPointAndEndsExactly) {
    const std::vector<Vec3> points = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {4, 0.5f, 0}};
    const TweenPath curve(points, PathKind::CatmullRom, 10);
    const TweenPath line(points, PathKind::Linear);
    EXPECT_GT(curve.Length(), line.Length()); // a curve through the points is longer than the chords
    EXPECT_EQ(curve.PointAt(1), points.back());
    EXPECT_EQ(curve.PointAt(0), points.front());
    // Every interior point lies on the curve: some sampled position comes very close to it.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        float best = 1e9f;
        // The straight legs add up to about 5.4, so 4000 steps put samples roughly 0.0014 apart,
        // close enough for the 2e-3 limit below.
        for (int k = 0; k <= 4000; ++k)
            best = std::min(best, Vec3::Distance(curve.PointAt(k / 4000.0f), points[i]));
        EXPECT_LT(best, 2e-3f) << i;
    }
}

TEST(TweenPathTest, CatmullRomIsWalkedAtNearlyConstantSpeed) {
    const TweenPath curve({{0, 0, 0}, {1, 2, 0}, {3, -1, 0}, {5, 0, 0}}, PathKind::CatmullRom, 10);
    const int n = 200;
    // Equal steps in the fraction should cover equal distances, whatever the spacing of the
    // points; 1 percent is allowed for measuring error and for chords cutting the bends.
    const float expected = curve.Length() / n;
    Vec3 prev = curve.PointAt(0);
    for (int i = 1; i <= n; ++i) {
        const Vec3 p = curve.PointAt(static_cast<float>(i) / n);
        EXPECT_NEAR(Vec3::Distance(prev, p), expected, expected * 0.01f) << i;
        prev = p;
    }
}

TEST(TweenPathTest, CurveLengthIsMeasuredAlongTheCurve) {
    // Two points: the curve is the straight line between them.
    EXPECT_NEAR(TweenPath({{0, 0, 0}, {3, 4, 0}}, PathKind::CatmullRom).Length(), 5.0f, 1e-4f);
    const std::vector<Vec3> points = {{0, 0, 0}, {1, 3, 0}, {2, 0, 0}};
    const float fine = TweenPath(points, PathKind::CatmullRom, 10).Length();
    const float finer = TweenPath(points, PathKind::CatmullRom, 200).Length();
    // Raising the third argument from 10 to 200 may change the length by at most 0.1 percent, so
    // the coarse setting is already accurate.
    EXPECT_NEAR(fine, finer, finer * 1e-3f);
    // Against a dense chord sum of the same curve.
    const TweenPath curve(points, PathKind::CatmullRom, 10);
    float chords = 0;
    // Adds up 20000 short chords; their sum comes close to the true length from below,
    // independently of how the path measures itself.
    for (int k = 1; k <= 20000; ++k)
        chords += Vec3::Distance(curve.PointAt((k - 1) / 20000.0f), curve.PointAt(k / 20000.0f));
    EXPECT_NEAR(chords, fine, fine * 1e-3f);
}

class MotionTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture itself, so they stay valid as long as the manager beside
    // them.
    std::function<Vec3()> Get() {
        return [this] { return pos; };
    }
    std::function<void(Vec3)> Set() {
        return [this](Vec3 v) { pos = v; };
    }
    TweenManager mgr;
    Vec3 pos{};
};

TEST_F(MotionTest, PathTweenEasesOverTheTotalLengthAndEndsOnTheLastPoint) {
    const TweenPath path({{0, 0, 0}, {3, 0, 0}, {3, 1, 0}});
    int done = 0;
    // No getter is needed, since an absolute path does not depend on where the target starts. The
    // check inside OnDone shows that the last point is written before the callback runs.
    mgr.Path(nullptr, Set(), path, 1.0f).Ease(EaseType::Linear).OnDone([&] {
        EXPECT_EQ(pos, (Vec3{3, 1, 0}));
        ++done;
    });
    mgr.Update(0.5f);
    ExpectNear(pos, {2, 0, 0}, kPathTol);
    // Three quarters of length 4 is 3 units, exactly the corner.
    mgr.Update(0.25f);
    ExpectNear(pos, {3, 0, 0}, kPathTol);
    mgr.Update(0.25f);
    EXPECT_EQ(pos, (Vec3{3, 1, 0}));
    EXPECT_EQ(done, 1);

    // An easing that overshoots stays on the path's ends.
    mgr.Path(nullptr, Set(), path, 1.0f).Ease(EaseType::OutBack);
    for (int i = 0; i < 8; ++i) {
        mgr.Update(0.125f);
        EXPECT_LE(pos.x, 3.0f);
        EXPECT_LE(pos.y, 1.0f);
    }
}

TEST_F(MotionTest, RelativePathStartsWhereTheTargetIs) {
    pos = {10, 10, 0};
    // The path's points are added to the position read through the getter: halfway along 2 units
    // from x = 10 gives x = 11.
    mgr.Path(Get(), Set(), TweenPath({{0, 0, 0}, {2, 0, 0}}), 0.5f).Ease(EaseType::Linear).Relative();
    mgr.Update(0.25f);
    ExpectNear(pos, {11, 10, 0}, kPathTol);
    mgr.Update(0.25f);
    EXPECT_EQ(pos, (Vec3{12, 10, 0}));
}

TEST_F(MotionTest, JumpArcsOnYAndLandsOnTheEnd) {
    pos = {0, 0, 0};
    mgr.Jump(Get(), Set(), Vec3{4, 0, 0}, 2.0f, 1, 1.0f).Ease(EaseType::Linear);
    mgr.Update(0.25f);
    // The arc is a parabola with its peak at the middle: 4 * 2 * 0.25 * 0.75 = 1.5 at a quarter of
    // the way.
    ExpectNear(pos, {1, 1.5f, 0}, kPathTol);
    mgr.Update(0.25f);
    ExpectNear(pos, {2, 2, 0}, kPathTol);
    mgr.Update(0.5f);
    EXPECT_EQ(pos, (Vec3{4, 0, 0}));

    // Two jumps, downwards: the middle touches the line between, the quarters dip.
    pos = {0, 0, 0};
    mgr.Jump(Get(), Set(), Vec3{0, 4, 0}, -1.0f, 2, 1.0f).Ease(EaseType::Linear);
    mgr.Update(0.25f);
    // At a quarter of the time the straight line is at y = 1 and the first jump is at its lowest,
    // -1, so the two cancel to 0.
    ExpectNear(pos, {0, 0, 0}, kPathTol);
    mgr.Update(0.25f);
    ExpectNear(pos, {0, 2, 0}, kPathTol);
    mgr.Update(0.5f);
    EXPECT_EQ(pos, (Vec3{0, 4, 0}));
}

std::vector<Vec3> RecordShake(TweenManager& m, Vec3& pos, engine::ShakeSettings s) {
    std::vector<Vec3> trace;
    m.Shake([&] { return pos; }, [&](Vec3 v) { pos = v; }, 1.0f, s);
    // One update more than the 60 that make up the second, so rounding in 1/60 cannot leave the
    // shake unfinished.
    for (int i = 0; i < 61; ++i) {
        m.Update(1.0f / 60);
        trace.push_back(pos);
    }
    return trace;
}

TEST_F(MotionTest, ShakeStaysWithinStrengthAndReturnsExactlyToStart) {
    const Vec3 start{1, 2, 5};
    pos = start;
    engine::ShakeSettings s;
    s.strength = {0.3f, 0.3f, 0};
    s.vibrato = 10;
    s.randomness = 90;
    const std::vector<Vec3> trace = RecordShake(mgr, pos, s);
    EXPECT_EQ(pos, start);
    float largest = 0;
    for (const Vec3& p : trace) {
        EXPECT_LE(std::abs(p.x - start.x), 0.3f + 1e-5f);
        EXPECT_LE(std::abs(p.y - start.y), 0.3f + 1e-5f);
        EXPECT_EQ(p.z, start.z); // no strength on z
        largest = std::max(largest, Vec3::Distance(p, start));
    }
    EXPECT_GT(largest, 0.1f);
    // Fading out: the last tenth moves far less than the first.
    float early = 0, late = 0;
    // The first 12 samples cover 0.2 s; those from index 50 begin at 51/60 = 0.85 s and include
    // the final rest position.
    for (size_t i = 0; i < 12; ++i)
        early = std::max(early, Vec3::Distance(trace[i], start));
    for (size_t i = 50; i < trace.size(); ++i)
        late = std::max(late, Vec3::Distance(trace[i], start));
    EXPECT_LT(late, early * 0.5f);
}

TEST_F(MotionTest, ShakeRepeatsWithTheSameSeedAndUsesTheInjectedSource) {
    engine::ShakeSettings s;
    TweenManager a, b, c;
    a.SetRandomSeed(42);
    b.SetRandomSeed(42);
    c.SetRandomSeed(43);
    Vec3 pa{}, pb{}, pc{};
    // Each manager has its own random stream, so equal seeds must give traces that match value for
    // value.
    EXPECT_EQ(RecordShake(a, pa, s), RecordShake(b, pb, s));
    EXPECT_NE(RecordShake(c, pc, s), RecordShake(a, pa, s));

    int draws = 0;
    TweenManager d;
    d.SetRandomSource([&] {
        ++draws;
        return 0.0f; // always the same direction pattern
    });
    Vec3 pd{};
    RecordShake(d, pd, s);
    // More than ten calls show that the shake draws from the injected source repeatedly while it
    // is built or run, not from a built-in one.
    EXPECT_GT(draws, 10);
    // Even with a constant source the shake has to end exactly at its start.
    EXPECT_EQ(pd, (Vec3{}));
}

} // namespace
