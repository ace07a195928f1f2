/*
 * Checks BhvSine, which swings a property of its node around a base value, and the wave functions
 * of SineBase beneath it. Make() places a node, adds the component inside a build scope and lets
 * the test set its fields before creation reads the base and draws the random parts. Tests then
 * either step the world and compare positions at known points of the wave, or call setPase to jump
 * to a fraction of the cycle without a frame. Random parts come from ComponentRandom, whose source
 * a test must set before the draw it wants to control.
 */
#include "ComponentsTestWorld.h"
#include "components/BhvSine.h"
#include "engine/scene/Prefabs.h"
#include "support/Expect.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cmath>

using comptest::ComponentsTest;
using engine::Node;
using engine::Vec3;
using testsupport::ExpectNear;
using Wave = SineBase::Wave;
using Movement = BhvSine::Movement;

namespace {

constexpr float kPi = engine::kPi;
constexpr float kTol = 2e-3f;

// node is the one made last. A test that builds two of them has to keep the first pointer itself.
class SineTest : public ComponentsTest {
protected:
    // A bobbing node; `setup` runs before the component is created, as a scene builder does.
    template <class F> BhvSine& Make(Vec3 position, F setup) {
        node = world->CreateNode("Bob");
        // The position has to be set before the component is created, because it becomes the base
        // of the swing.
        node->SetLocalPosition(position);
        engine::World::BuildScope scope(*world);
        BhvSine& s = node->AddComponent<BhvSine>();
        setup(s);
        return s;
    }
    BhvSine& Make(Vec3 position = {}) {
        return Make(position, [](BhvSine&) {});
    }
    float X() const { return node->localPosition().x; }

    Node* node = nullptr;
};

TEST_F(SineTest, DefaultsSwingOneUnitEachSideAndReturnEveryTwoSeconds) {
    Make({2, 0, 0});
    float lo = 2, hi = 2;
    // 240 frames are 4 s, one full default period. The top therefore comes at frame 60, the base
    // at 120 and 240, and the bottom at 180.
    for (int f = 1; f <= 240; ++f) {
        world->Step(comptest::kFrame);
        lo = std::min(lo, X());
        hi = std::max(hi, X());
        if (f == 60) {
            EXPECT_NEAR(X(), 3.0f, kTol) << "a quarter cycle in, at the top";
        }
        if (f == 120 || f == 240) {
            EXPECT_NEAR(X(), 2.0f, kTol) << "back at the base at frame " << f;
        }
        if (f == 180) {
            EXPECT_NEAR(X(), 1.0f, kTol);
        }
    }
    EXPECT_NEAR(lo, 1.0f, kTol);
    EXPECT_NEAR(hi, 3.0f, kTol);
}

TEST_F(SineTest, PeriodZeroHoldsThePhaseAtZero) {
    // With the phase held at 0, the offset is the wave's value there times the magnitude: square
    // and sawtooth start at -1 and give -1.5, reverseSawtooth starts at 1 and gives 1.5.
    struct Case {
        Wave wave;
        float expected; // offset from the base
    };
    for (Case c : {Case{Wave::sine, 0.0f}, Case{Wave::square, -1.5f}, Case{Wave::sawtooth, -1.5f},
                   Case{Wave::reverseSawtooth, 1.5f}, Case{Wave::triangle, 0.0f}}) {
        BhvSine& s = Make({0, 4, 0}, [&](BhvSine& b) {
            b.wave = c.wave;
            b.period = 0;
            b.periodOffset = 1; // ignored without a period
            b.SetMagnitude(1.5f);
            b.movement = Movement::vertical;
        });
        Run(1.0f);
        EXPECT_EQ(s.phase(), 0.0f);
        EXPECT_FLOAT_EQ(node->localPosition().y, 4.0f + c.expected) << static_cast<int>(c.wave);
        engine::Destroy(node);
        world->Step(comptest::kFrame);
    }
}

TEST_F(SineTest, RidesOnMotionFromElsewhere) {
    Make({2, 0, 0});
    Run(0.5f);
    const float before = X();
    // Pushes the node by 5 in mid-swing. The wave keeps that shift as part of its base, so the top
    // is 2 + 5 + 1 = 8 and the bottom 2 + 5 - 1 = 6.
    node->SetLocalPosition({X() + 5, 0, 0}); // another animation moves it
    Run(0.5f);                               // t = 1: top of the wave
    EXPECT_NEAR(X(), 8.0f, kTol);
    Run(2.0f); // t = 3: bottom
    EXPECT_NEAR(X(), 6.0f, kTol);
    EXPECT_GT(before, 2.0f);
}

TEST_F(SineTest, RotationRidesTooButScaleDoesNot) {
    BhvSine& rot = Make({}, [](BhvSine& b) {
        b.movement = Movement::eulerZ;
        b.SetMagnitude(10);
    });
    Node* rotNode = node;
    rotNode->SetLocalEulerAngles({0, 0, 30});
    // Make() created the component while the angle was 0. Init() reads the base again, now 30.
    rot.Init();
    BhvSine& sc = Make({}, [](BhvSine& b) {
        b.movement = Movement::scaleY;
        b.SetMagnitude(0.5f);
    });
    Node* scaleNode = node;
    Run(0.5f);
    rotNode->SetLocalEulerAngles(rotNode->localEulerAngles() + Vec3{0, 0, 40});
    // This value is overwritten by the next update: scale is written as its own base 1 plus the
    // offset 0.5, not as 3 plus the offset.
    scaleNode->SetLocalScale({1, 3, 1});
    Run(0.5f); // t = 1: the top
    EXPECT_NEAR(rotNode->localEulerAngles().z, 30 + 40 + 10, 0.05f);
    EXPECT_NEAR(scaleNode->localScale().y, 1.5f, kTol) << "scale keeps its own base";
    EXPECT_NEAR(sc.GetValue(), scaleNode->localScale().y - 1.0f, 1e-5f);
}

TEST_F(SineTest, DisabledLeavesThePropertyWhereTheLastUpdatePutIt) {
    BhvSine& s = Make({2, 0, 0});
    Run(0.5f);
    const float there = X();
    s.SetEnabled(false);
    Run(1.0f);
    EXPECT_EQ(X(), there);
    s.SetEnabled(true);
    // The 1 s spent disabled does not count, so 0.5 s before and 0.5 s after add up to the quarter
    // cycle at the top.
    Run(0.5f); // the phase went on from where it stopped: t = 1 of the wave
    EXPECT_NEAR(X(), 3.0f, kTol);
}

TEST_F(SineTest, SetPaseAppliesTheFractionAtOnce) {
    BhvSine& s = Make({0, 1, 0}, [](BhvSine& b) {
        b.movement = Movement::vertical;
        b.SetMagnitude(2.5f);
    });
    // A quarter of the cycle is the top of the sine, so the offset equals the full magnitude. No
    // frame runs between this call and the check.
    s.setPase(0.25f);
    EXPECT_FLOAT_EQ(node->localPosition().y, 1.0f + 2.5f);
    EXPECT_FLOAT_EQ(s.GetValue(), 2.5f);
    s.setPase(1.75f); // wraps to three quarters
    EXPECT_NEAR(node->localPosition().y, 1.0f - 2.5f, 1e-5f);
}

TEST_F(SineTest, FrameWithoutTimeKeepsThePhase) {
    BhvSine& s = Make({2, 0, 0});
    Run(0.25f);
    const float phase = s.phase();
    const float x = X();
    world->Step(0.0f);
    EXPECT_EQ(s.phase(), phase);
    EXPECT_EQ(X(), x);
}

TEST_F(SineTest, WaveShapes) {
    // x is a phase in radians and expected is the wave at magnitude 1. The square wave flips at
    // pi, so 3.1 is still low. A sawtooth at -pi/2 wraps to 3 pi/2, where it has climbed to 0.5.
    struct Case {
        Wave wave;
        float x;
        float expected;
    };
    const Case cases[] = {
        {Wave::sine, kPi / 2, 1},
        {Wave::sine, 3 * kPi / 2, -1},
        {Wave::triangle, 0, 0},
        {Wave::triangle, kPi / 4, 0.5f},
        {Wave::triangle, kPi / 2, 1},
        {Wave::triangle, kPi, 0},
        {Wave::triangle, 3 * kPi / 2, -1},
        {Wave::triangle, 7 * kPi / 4, -0.5f},
        {Wave::sawtooth, 0, -1},
        {Wave::sawtooth, kPi, 0},
        {Wave::sawtooth, 1.5f * kPi, 0.5f},
        {Wave::reverseSawtooth, 0, 1},
        {Wave::reverseSawtooth, kPi, 0},
        {Wave::square, 0, -1},
        {Wave::square, 3.1f, -1},
        {Wave::square, kPi, 1},
        {Wave::square, 6.0f, 1},
        {Wave::sine, 2 * kPi + kPi / 2, 1},
        {Wave::sawtooth, -kPi / 2, 0.5f}, // negative phases wrap upwards
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SineBase::Evaluate(c.wave, c.x), c.expected, 1e-5f)
            << "wave " << static_cast<int>(c.wave) << " at " << c.x;
}

TEST_F(SineTest, PhaseOffsetAndJitterComeFromTheSeededSource) {
    ComponentRandom::SetSource([] { return 0.5f; });
    BhvSine& s = Make({}, [](BhvSine& b) {
        b.periodOffset = 1;       // a quarter of the period
        b.periodOffsetRandom = 2; // plus 0.5 * 2 s = another quarter
        b.SetMagnitude(2);
        b.magnitudeRandom = 1;
        b.movement = Movement::value;
    });
    // The offset is 1 + 0.5 * 2 = 2 s out of a period of 4 s, which is half a cycle, or pi. The
    // amplitude is 2 + 0.5 * 1 = 2.5.
    EXPECT_NEAR(s.phase(), kPi, 1e-5f);
    EXPECT_FLOAT_EQ(s.amplitude(), 2.5f);
    ComponentRandom::SetSource([] { return 0.25f; });
    s.SetMagnitude(4); // a fresh draw
    EXPECT_FLOAT_EQ(s.amplitude(), 4.25f);
    EXPECT_EQ(node->localPosition(), Vec3{}) << "value kind moves nothing";
    s.setPase(0.25f);
    EXPECT_FLOAT_EQ(s.GetValue(), 4.25f);
}

TEST_F(SineTest, SameSeedSameJitter) {
    auto draw = [&] {
        // Reseeding inside the lambda restarts the sequence for each component; without it the
        // second would continue where the first stopped.
        ComponentRandom::SetSeed(7);
        BhvSine& s = Make({}, [](BhvSine& b) {
            b.periodOffsetRandom = 4;
            b.magnitudeRandom = 1;
        });
        return std::pair{s.phase(), s.amplitude()};
    };
    const auto a = draw();
    const auto b = draw();
    EXPECT_EQ(a, b);
    // The magnitude alone is 1, so a larger amplitude shows that jitter was really added and that
    // the equal pairs are not just two defaults.
    EXPECT_GT(a.second, 1.0f);
}

TEST_F(SineTest, EulerXIsFoldedIntoAQuarterTurnEachWay) {
    BhvSine& x = Make({}, [](BhvSine& b) {
        b.movement = Movement::eulerX;
        b.SetMagnitude(100);
    });
    Node* xNode = node;
    // 100 is past a quarter turn, so 180 is taken off, and -80 reads back as 280. The same swing
    // about z below keeps its 100.
    x.setPase(0.25f); // 0 + 100 -> -80
    EXPECT_NEAR(xNode->localEulerAngles().x, 280.0f, 1e-3f);
    BhvSine& z = Make({}, [](BhvSine& b) {
        b.movement = Movement::eulerZ;
        b.SetMagnitude(100);
    });
    z.setPase(0.25f);
    EXPECT_NEAR(node->localEulerAngles().z, 100.0f, 1e-3f);
}

TEST_F(SineTest, ScaleKindsStartFromTheirAxis) {
    node = world->CreateNode("Pulse");
    node->SetLocalScale({2, 3, 4});
    auto& s = node->AddComponent<BhvSine>();
    // The component was created at once with its default movement, so SetMovement has to read a
    // new base. That is 2 from the x axis, and 2 + 1 = 3 goes to the three axes alike.
    s.SetMovement(Movement::scale); // base: scale x
    s.setPase(0.25f);
    ExpectNear(node->localScale(), {3, 3, 3}, 1e-5f);
    node->SetLocalScale({2, 3, 4});
    // The base is now the z scale, 4. Three quarters of the cycle is the bottom, so z becomes 4 -
    // 1 = 3 while x and y keep their values.
    s.SetMovement(Movement::scaleZ);
    s.setPase(0.75f);
    ExpectNear(node->localScale(), {2, 3, 3}, 1e-5f);
}

TEST_F(SineTest, UnknownMovementIsLoggedAndMovesNothing) {
    testsupport::LogCapture log;
    BhvSine& s = Make({1, 2, 3});
    s.SetMovement(static_cast<Movement>(42));
    EXPECT_TRUE(log.Contains("Invalid sin movement type"));
    Run(1.0f);
    EXPECT_EQ(node->localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(SineTest, CopyDrawsItsOwnPhaseAndBaseValue) {
    ComponentRandom::SetSource([] { return 0.0f; });
    BhvSine& s = Make({2, 0, 0}, [](BhvSine& b) { b.magnitudeRandom = 1; });
    Run(0.5f);
    // Changed after the original has drawn and before the copy does. The original keeps 1 + 0 and
    // the copy gets 1 + 0.5, which proves a separate draw.
    ComponentRandom::SetSource([] { return 0.5f; });
    Node* copy = engine::Prefabs::Instantiate(*node);
    ASSERT_NE(copy, nullptr);
    auto* c = copy->GetComponent<BhvSine>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(s.amplitude(), 1.0f);
    EXPECT_FLOAT_EQ(c->amplitude(), 1.5f);
    EXPECT_EQ(c->phase(), 0.0f);
    c->setPase(0.25f); // its base is where the original stood when copied
    EXPECT_NEAR(copy->localPosition().x, node->localPosition().x + 1.5f, 1e-5f);
}

} // namespace
