/*
 * Checks tweens that move, rotate, scale and shake scene nodes, driven through a real World.
 * InstallTweens connects the shared main tween manager to the world, so each world Step also
 * advances the tweens. Tests create a tween, step a set number of quarter-second frames, and
 * compare the node's local or world values midway and at the end. Several tests destroy the node
 * or the whole world first, to check that its tweens stop without running their callbacks or
 * touching freed memory. The manager outlives each world, so the fixture clears it before and
 * after.
 */
#include "engine/tween/NodeTweens.h"

#include "engine/core/ProcessState.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include "support/Expect.h"

#include <memory>

using engine::EaseType;
using engine::LoopMode;
using engine::Node;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vec3;
using testsupport::ExpectNear;

namespace {

// A quarter is exact in binary, so two frames make exactly 0.5 s and four make 1 s; tweens end on
// the expected frame with no drift.
constexpr float kDt = 0.25f;

// For values read partway through a tween; most end values are compared exactly.
constexpr float kTweenTol = 1e-4f;

class NodeTweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        // Zero seconds lets the manager do a pass without moving any tween forward.
        Tweens::Main().Update(0);
        world = std::make_unique<engine::World>();
        engine::InstallTweens(*world);
        node = world->CreateNode("ball");
    }
    void TearDown() override {
        // The world goes while the manager still exists, and before the shared state is reset.
        world.reset();
        engine::ProcessState::ResetAll();
        Tweens::Main().Update(0);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            world->Step(kDt);
    }

    std::unique_ptr<engine::World> world;
    Node* node = nullptr;
};

TEST_F(NodeTweensTest, WorldAndLocalMovesUnderAParent) {
    Node* parent = world->CreateNode("board");
    parent->SetPosition({10, 0, 0});
    // With false the node keeps its local position of zero, so it jumps to the parent at x = 10.
    // The move then runs from (10, 0, 0) to (12, 4, 0) and is at (11, 2, 0) halfway.
    node->SetParent(parent, false);
    TweenMove(*node, Vec3{12, 4, 0}, 1.0f).Ease(EaseType::Linear);
    Run(2);
    ExpectNear(node->position(), {11, 2, 0}, kTweenTol);
    Run(2);
    EXPECT_EQ(node->position(), (Vec3{12, 4, 0}));
    // Local zero is the parent's own position, hence (10, 0, 0) in world space afterwards.
    TweenLocalMove(*node, Vec3{0, 0, 0}, 0.5f);
    Run(2);
    EXPECT_EQ(node->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(node->position(), (Vec3{10, 0, 0}));
}

TEST_F(NodeTweensTest, SingleAxisAndOffsetMoves) {
    node->SetLocalPosition({1, 2, 3});
    TweenLocalMoveY(*node, 6, 0.5f).Ease(EaseType::Linear);
    TweenLocalMoveX(*node, -1, 0.5f).Ease(EaseType::Linear); // both run: each writes only its axis
    // One frame is half of 0.5 s: x goes from 1 towards -1 and is at 0, y goes from 2 towards 6
    // and is at 4, and z keeps its 3.
    Run(1);
    ExpectNear(node->localPosition(), {0, 4, 3}, kTweenTol);
    Run(1);
    EXPECT_EQ(node->localPosition(), (Vec3{-1, 6, 3}));
    TweenMoveBy(*node, Vec3{0, 100, 0}, 0.5f);
    Run(2);
    ExpectNear(node->position(), {-1, 106, 3}, kTweenTol);
}

TEST_F(NodeTweensTest, ScalePathAndJump) {
    node->SetLocalScale({0, 0, 0});
    TweenScale(*node, 1.0f, 0.5f);
    const std::vector<Vec3> points = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    TweenPathMove(*node, points, engine::PathKind::CatmullRom, 0.5f).Ease(EaseType::Linear);
    Run(2);
    EXPECT_EQ(node->localScale(), Vec3::One());
    EXPECT_EQ(node->position(), (Vec3{2, 0, 0}));
    // A single jump of height 3 from x = 2 to x = 4: halfway it is at x = 3 and at the top of the
    // arc.
    TweenJump(*node, Vec3{4, 0, 0}, 3, 1, 1.0f).Ease(EaseType::Linear);
    Run(2);
    ExpectNear(node->position(), {3, 3, 0}, kTweenTol);
    Run(2);
    EXPECT_EQ(node->position(), (Vec3{4, 0, 0}));
}

TEST_F(NodeTweensTest, RotateShortestFullAndBy) {
    // From -7 (read back as 353) to -16: the short way, never through 180.
    node->SetLocalEulerAngles({0, 0, -7});
    // The short way from 353 to 344 is 9 degrees down, so the middle is 348.5.
    TweenLocalRotate(*node, Vec3{0, 0, -16}, 0.5f).Ease(EaseType::Linear);
    Run(1);
    EXPECT_NEAR(node->localEulerAngles().z, 348.5f, 1e-3f);
    Run(1);
    EXPECT_NEAR(node->localEulerAngles().z, 344.0f, 1e-3f);

    // A full turn the long way when asked for.
    node->SetLocalEulerAngles({0, 0, 0});
    // The shortest way from 0 to -360 would be no turn at all; Full keeps the whole range, and
    // halfway -180 reads back as 180.
    TweenLocalRotate(*node, Vec3{0, 0, -360}, 1.0f, engine::RotateMode::Full).Ease(EaseType::Linear);
    Run(2);
    EXPECT_NEAR(node->localEulerAngles().z, 180.0f, 1e-3f);
    Run(2);

    // Relative turns keep adding with incremental loops.
    node->SetLocalEulerAngles({0, 0, 0});
    TweenLocalRotateBy(*node, Vec3{0, 0, 90}, 0.5f)
        .Ease(EaseType::Linear)
        .Loops(engine::kLoopForever, LoopMode::Incremental);
    // Each cycle takes two frames and starts where the last one ended: two cycles give 180 and
    // half of the third adds 45.
    Run(5); // 2.5 cycles: 225 degrees
    EXPECT_NEAR(node->localEulerAngles().z, 225.0f, 1e-3f);
}

TEST_F(NodeTweensTest, RotateByAddsToTheWorldAnglesUnderATurnedParent) {
    Node* parent = world->CreateNode("wheel");
    parent->SetLocalEulerAngles({0, 0, 30});
    node->SetParent(parent, false);
    // The node starts at 30 in world space, taken from its parent. Halfway it has turned 30 more,
    // so the world angle is 60 and the local angle 30.
    TweenRotateBy(*node, Vec3{0, 0, 60}, 0.5f).Ease(EaseType::Linear);
    Run(1);
    EXPECT_NEAR(node->eulerAngles().z, 60.0f, 1e-3f);
    EXPECT_NEAR(node->localEulerAngles().z, 30.0f, 1e-3f);
    Run(1);
    EXPECT_NEAR(node->eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(node->localEulerAngles().z, 60.0f, 1e-3f);
}

TEST_F(NodeTweensTest, DestroyingANodeKillsItsTweensWithoutCompleting) {
    Node* child = world->CreateNode("picture", node);
    int done = 0;
    TweenMove(*node, Vec3{5, 0, 0}, 1.0f).OnDone([&] { ++done; });
    // A child tween tagged with the ball: it dies with either of them.
    TweenScale(*child, 2.0f, 1.0f).Id(node).OnDone([&] { ++done; });
    auto seq = Tweens::NewSequence();
    // The callback is due after 1 s, so it would count if the sequence survived the four frames
    // that follow the destroy.
    seq.AppendInterval(1.0f).AppendCallback([&] { ++done; }).Id(node);
    Run(1);
    EXPECT_TRUE(Tweens::IsTweening(node));
    world->Destroy(node);
    Run(4);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(Tweens::IsTweening(node));
    EXPECT_EQ(Tweens::Main().ActiveCount(), 0u);
}

TEST_F(NodeTweensTest, ATweenOfADestroyedTargetStopsWhateverItsId) {
    int key = 0, done = 0;
    Node* child = world->CreateNode("picture", node);
    // The tag is a plain address unrelated to the node, so a kill by node id cannot find this
    // tween; it has to stop because its target is gone.
    TweenScale(*child, 2.0f, 1.0f).Id(&key).OnDone([&] { ++done; });
    Run(1);
    world->Destroy(child);
    Run(4);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(Tweens::IsTweening(&key));
}

TEST_F(NodeTweensTest, KillByNodeStopsAllItsTweens) {
    int done = 0;
    TweenMove(*node, Vec3{5, 0, 0}, 1.0f).OnDone([&] { ++done; });
    TweenScale(*node, 2.0f, 1.0f).OnDone([&] { ++done; });
    Run(1);
    // Returns how many tweens were stopped: the move and the scale.
    EXPECT_EQ(Tweens::Kill(node), 2);
    const Vec3 stoppedAt = node->position();
    Run(4);
    EXPECT_EQ(node->position(), stoppedAt);
    EXPECT_EQ(done, 0);
}

TEST_F(NodeTweensTest, UnscaledTweensRunWhileTheGameIsPaused) {
    Node* other = world->CreateNode("other");
    engine::Time::SetTimeScale(0);
    Run(1); // the time scale applies from this frame on
    // Two frames give this tween 0.5 s of unscaled time, enough to finish, while the scaled one
    // receives zero seconds and stays at its start.
    TweenLocalMoveX(*node, 1, 0.5f).Ease(EaseType::Linear).Unscaled();
    TweenLocalMoveX(*other, 1, 0.5f).Ease(EaseType::Linear);
    Run(2);
    EXPECT_EQ(node->localPosition().x, 1.0f);
    EXPECT_EQ(other->localPosition().x, 0.0f);
}

TEST_F(NodeTweensTest, ValueTweensStepInTheWorldsSystemsPhase) {
    // A music fade: a plain value on the main manager, stepped by the frame loop.
    float volume = 1;
    int done = 0;
    Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f)
        .Ease(EaseType::Linear)
        .OnDone([&] { ++done; });
    // Creating the tween writes nothing; the first change comes with the next step.
    EXPECT_EQ(volume, 1.0f);
    Run(1);
    EXPECT_FLOAT_EQ(volume, 0.5f);
    Run(1);
    EXPECT_EQ(volume, 0.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(NodeTweensTest, ShakeReturnsTheNodeToWhereItWas) {
    node->SetLocalPosition({0, 0, -10});
    engine::ShakeSettings s;
    s.strength = {0.3f, 0.3f, 0};
    TweenShake(*node, 1.0f, s);
    world->Step(0.1f);
    EXPECT_NE(node->localPosition(), (Vec3{0, 0, -10}));
    for (int i = 0; i < 9; ++i)
        world->Step(0.1f);
    // Exact equality matters here: any remainder would add up to a visible drift when a node is
    // shaken repeatedly.
    EXPECT_EQ(node->localPosition(), (Vec3{0, 0, -10}));
}

TEST_F(NodeTweensTest, TweensOutlivingTheirWorldNeverTouchIt) {
    int key = 0;
    Node* n = node;
    // Held by a sequence, so the destroy listener cannot reach the move itself.
    auto seq = Tweens::NewSequence();
    // Five seconds is longer than the time this test runs, so the move is still active when the
    // world is gone and the next update really reaches it.
    seq.Append(TweenMove(*n, Vec3{1, 1, 1}, 5.0f)).Id(&key);
    Run(1);
    world.reset();
    Tweens::Main().Update(0.5f); // would write to a freed node without the id check
    // The sequence is tagged with the key and not with the node, so it lives on; just the write to
    // the missing node is dropped.
    EXPECT_TRUE(Tweens::IsTweening(&key));
}

} // namespace
