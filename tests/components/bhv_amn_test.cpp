/*
 * Checks UIBhvAmn, which plays a list of move, scale, rotate and alpha steps on its node. Act
 * sorts the list by priority, applies the start values at once, chains or joins the tweens and
 * returns the longest single step time. The callback runs when the whole sequence ends, which can
 * be later than that returned time. The tests fill bhvItemArr, call Act, advance the world in
 * fixed frames and read the node between them. The fixture's doneAt and doneCount record when and
 * how often the callback ran.
 */
#include "ComponentsTestWorld.h"
#include "components/UIBhvAmn.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/Expect.h"

#include <vector>

using comptest::ComponentsTest;
using engine::Node;
using engine::Vec3;
using testsupport::ExpectNear;

namespace {

// Builds one step; by default it is appended, has priority 1 and works in local space. Alpha steps
// carry their value in the z of from and to.
UIBhvAmnItem Step(E_ActionType type, Vec3 from, Vec3 to, float runTime, E_UIBhvAmn join = E_UIBhvAmn::Append,
                  int priority = 1, bool world = false) {
    UIBhvAmnItem item;
    item.actionType = type;
    item.from = from;
    item.to = to;
    item.runTime = runTime;
    item.joinType = join;
    item.priority = priority;
    item.isWorld = world;
    return item;
}

constexpr float kAmnTol = 1e-3f;

// The base SetUp has to run first, because it creates the world that the node is made in. The
// world owns the node and the component, so the pointers here are plain ones.
class BhvAmnTest : public ComponentsTest {
protected:
    void SetUp() override {
        ComponentsTest::SetUp();
        node = world->CreateNode("Banner");
        amn = &node->AddComponent<UIBhvAmn>();
    }
    // Game time when the callback ran; negative while it has not.
    std::function<void()> Recorder() {
        // The callback writes to the fixture, so it must not run after the test object is gone.
        return [this] {
            doneAt = Now();
            ++doneCount;
        };
    }

    Node* node = nullptr;
    UIBhvAmn* amn = nullptr;
    double doneAt = -1;
    int doneCount = 0;
};

// With no steps there is nothing to wait for, so the callback runs before Act returns. A null
// callback is accepted too.
TEST_F(BhvAmnTest, EmptyListCallsBackAtOnceAndReturnsZero) {
    EXPECT_EQ(amn->Act(Recorder()), 0.0f);
    EXPECT_EQ(doneCount, 1) << "synchronously, inside Act";
    EXPECT_EQ(amn->Act(nullptr), 0.0f);
}

TEST_F(BhvAmnTest, ReturnsTheLongestStepWhileAppendedStepsRunOneAfterAnother) {
    amn->bhvItemArr = {Step(E_ActionType::Scale, {0, 0, 0}, {1, 1, 1}, 0.5f),
                       Step(E_ActionType::Move, {0, 0, 0}, {100, 0, 0}, 0.5f)};
    // The two steps take 0.5 + 0.5 = 1.0 s in sequence, but Act returns the larger one, 0.5. A
    // caller that waits for the returned time would be halfway through, which is why the callback
    // is still due at 0.75 s.
    EXPECT_EQ(amn->Act(Recorder()), 0.5f);
    Run(0.5f);
    ExpectNear(node->localScale(), {1, 1, 1}, kAmnTol);
    EXPECT_NEAR(node->localPosition().x, 0.0f, 1e-3f) << "the move waits for the scale";
    Run(0.25f);
    EXPECT_LT(doneCount, 1) << "the sequence lasts the sum, not the returned value";
    EXPECT_GT(node->localPosition().x, 0.0f);
    Run(0.3f);
    EXPECT_EQ(doneCount, 1);
    // Time advances in whole frames, so the end is allowed to be two and a half frames off.
    EXPECT_NEAR(doneAt, 1.0, 2.5 * comptest::kFrame);
    ExpectNear(node->localPosition(), {100, 0, 0}, kAmnTol);
}

TEST_F(BhvAmnTest, JoinedStepsRunTogether) {
    amn->bhvItemArr = {Step(E_ActionType::Move, {0, 0, 0}, {0, 50, 0}, 0.4f),
                       Step(E_ActionType::Scale, {2, 2, 2}, {1, 1, 1}, 0.8f, E_UIBhvAmn::Join)};
    // Joined steps start together, so here the longest step and the whole sequence are equal: 0.8
    // s. At 0.4 s the move is finished while the scale is still on its way down from 2 to 1.
    EXPECT_EQ(amn->Act(Recorder()), 0.8f);
    EXPECT_EQ(node->localScale(), (Vec3{2, 2, 2})) << "from is applied while building";
    Run(0.4f);
    ExpectNear(node->localPosition(), {0, 50, 0}, kAmnTol);
    EXPECT_GT(node->localScale().x, 1.0f);
    Run(0.45f);
    EXPECT_EQ(doneCount, 1);
    EXPECT_NEAR(doneAt, 0.8, 2.5 * comptest::kFrame);
    ExpectNear(node->localScale(), {1, 1, 1}, kAmnTol);
}

TEST_F(BhvAmnTest, StepsAreSortedByPriorityAndTheLastFromOfAKindWins) {
    amn->bhvItemArr = {Step(E_ActionType::Move, {5, 0, 0}, {6, 0, 0}, 0.2f, E_UIBhvAmn::Append, 3),
                       Step(E_ActionType::Move, {1, 0, 0}, {2, 0, 0}, 0.2f, E_UIBhvAmn::Append, 1),
                       Step(E_ActionType::Move, {3, 0, 0}, {4, 0, 0}, 0.2f, E_UIBhvAmn::Append, 2)};
    // Act sorts bhvItemArr itself, so the caller's order is lost. Start values are applied in
    // sorted order while the sequence is built: x becomes 1, then 3, then 5, and 5 is what shows
    // until the tweens run. They then end at 2, 4 and 6.
    amn->Act(nullptr);
    EXPECT_EQ(node->localPosition(), (Vec3{5, 0, 0}));
    ASSERT_EQ(amn->bhvItemArr.size(), 3u);
    EXPECT_EQ(amn->bhvItemArr[0].priority, 1);
    EXPECT_EQ(amn->bhvItemArr[2].priority, 3);
    Run(0.2f);
    EXPECT_NEAR(node->localPosition().x, 2.0f, 1e-3f) << "priority 1 plays first";
    Run(0.2f);
    EXPECT_NEAR(node->localPosition().x, 4.0f, 1e-3f);
    Run(0.25f);
    EXPECT_NEAR(node->localPosition().x, 6.0f, 1e-3f);
}

TEST_F(BhvAmnTest, AlphaFadesTheImageAndAnimatesNothingWithout) {
    // This node has no Image to fade. The step must leave scale and position alone but still hold
    // its 0.5 s, so that later steps and the callback keep their timing.
    amn->bhvItemArr = {Step(E_ActionType::Alpha, {0, 0, 0.2f}, {0, 0, 1}, 0.5f)};
    node->SetLocalScale({3, 3, 3});
    amn->Act(Recorder());
    Run(0.55f);
    EXPECT_EQ(doneCount, 1) << "the step still takes its time";
    EXPECT_EQ(node->localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(node->localPosition(), Vec3{});

    Node* pic = engine::ui::CreateUiNode(*world, "Pic", nullptr);
    auto& image = pic->AddComponent<engine::ui::Image>();
    auto& fade = pic->AddComponent<UIBhvAmn>();
    // The 9s in x and y would show if anything but z were used.
    fade.bhvItemArr = {Step(E_ActionType::Alpha, {9, 9, 0.2f}, {9, 9, 0.8f}, 0.5f)};
    fade.Act(nullptr);
    EXPECT_FLOAT_EQ(image.alpha(), 0.2f);
    Run(0.25f);
    EXPECT_GT(image.alpha(), 0.2f);
    EXPECT_LT(image.alpha(), 0.8f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(image.alpha(), 0.8f);
    EXPECT_EQ(image.color.r, 1.0f) << "only the alpha";
}

TEST_F(BhvAmnTest, RotationAddsAboutLocalOrWorldAxes) {
    Node* parent = world->CreateNode("Parent");
    parent->SetLocalEulerAngles({0, 0, 30});
    Node* child = world->CreateNode("Child", parent);
    auto& local = child->AddComponent<UIBhvAmn>();
    // For a rotation, from is set and to is the amount added: 10 + 90 = 100 in the node's own
    // space, whatever the parent's 30 degrees.
    local.bhvItemArr = {Step(E_ActionType::Rotate, {0, 0, 10}, {0, 0, 90}, 0.5f)};
    local.Act(nullptr);
    Run(0.55f);
    EXPECT_NEAR(child->localEulerAngles().z, 100.0f, 0.05f);

    // The start value replaces the parent's earlier 30 degrees. 450 is a full turn and 90 more, so
    // the angle reads 90 at the end; had the 30 been kept, it would read 120.
    auto& worldAxes = parent->AddComponent<UIBhvAmn>();
    worldAxes.bhvItemArr = {
        Step(E_ActionType::Rotate, {0, 0, 0}, {0, 0, 450}, 0.5f, E_UIBhvAmn::Append, 1, true)};
    worldAxes.Act(nullptr);
    Run(0.25f);
    EXPECT_GT(parent->eulerAngles().z, 10.0f) << "well on the way of the turn and a quarter";
    Run(0.3f);
    EXPECT_NEAR(parent->eulerAngles().z, 90.0f, 0.05f);
}

TEST_F(BhvAmnTest, WorldMoveUnderAnOffsetParent) {
    Node* parent = world->CreateNode("Parent");
    parent->SetPosition({100, 0, 0});
    Node* child = world->CreateNode("Child", parent);
    auto& a = child->AddComponent<UIBhvAmn>();
    a.bhvItemArr = {Step(E_ActionType::Move, {0, 0, 0}, {10, 10, 0}, 0.2f, E_UIBhvAmn::Append, 1, true)};
    a.Act(nullptr);
    // The start value is a world position too: world 0 under a parent at 100 is local -100.
    ExpectNear(child->localPosition(), {-100, 0, 0}, kAmnTol);
    Run(0.25f);
    ExpectNear(child->position(), {10, 10, 0}, kAmnTol);
}

// A join value outside the enum still sets the start value, and its 0.3 s still counts in the
// returned time. The sequence itself is empty, so the callback comes within one frame and the
// scale stays at 4.
TEST_F(BhvAmnTest, UnknownJoinAppliesFromButAddsNoTween) {
    amn->bhvItemArr = {Step(E_ActionType::Scale, {4, 4, 4}, {1, 1, 1}, 0.3f, static_cast<E_UIBhvAmn>(7))};
    EXPECT_EQ(amn->Act(Recorder()), 0.3f);
    EXPECT_EQ(node->localScale(), (Vec3{4, 4, 4}));
    world->Step(comptest::kFrame);
    EXPECT_EQ(doneCount, 1) << "nothing to wait for";
    Run(0.4f);
    EXPECT_EQ(node->localScale(), (Vec3{4, 4, 4}));
}

TEST_F(BhvAmnTest, TweensCarryTheNodeAndDieWithIt) {
    amn->bhvItemArr = {Step(E_ActionType::Move, {0, 0, 0}, {10, 0, 0}, 0.5f)};
    amn->Act(Recorder());
    EXPECT_TRUE(engine::Tweens::IsTweening(node));
    Run(0.2f);
    // Destroying the node partway must end its tweens without completing them: the callback does
    // not run and no tween stays active.
    engine::Destroy(node);
    Run(1.0f);
    EXPECT_EQ(doneCount, 0);
    EXPECT_FALSE(engine::Tweens::IsTweening(node));
    EXPECT_EQ(engine::Tweens::Main().ActiveCount(), 0u);
}

TEST_F(BhvAmnTest, KilledByIdRunsNoCallback) {
    amn->bhvItemArr = {Step(E_ActionType::Scale, {0, 0, 0}, {1, 1, 1}, 0.5f)};
    amn->Act(Recorder());
    Run(0.1f);
    // The node serves as the id of its tweens, so other code can stop the sequence without holding
    // a handle. A kill is not a completion, and a caller that relies on the callback gets none.
    EXPECT_GT(engine::Tweens::Kill(node), 0);
    Run(1.0f);
    EXPECT_EQ(doneCount, 0);
}

} // namespace
