/*
 * Exercises PoolFactory on a world with a single registered template, and then the pool that the
 * shell makes for itself. A pool is a node under the given root that keeps inactive copies; a take
 * activates one, a put parks it again. The cases follow that cycle from creation through limited
 * takes to clearing and rebuilding, counting the parked copies at each stage.
 */
#include "ShellTestSupport.h"
#include "redpacket/PoolFactory.h"

#include "engine/scene/Prefabs.h"

#include <gtest/gtest.h>

namespace {

class PoolFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::ResetProcess();
        // The factories below are given "Pool" as folder, so a request for "uiRBFlyItem" resolves
        // to this registered path.
        world.prefabs().Register("Pool/uiRBFlyItem", [](engine::Node& n) { n.AddChild("item"); });
        root = world.CreateNode("OSGameManager");
    }
    void TearDown() override { shelltest::ResetProcess(); }
    engine::World world;
    engine::Node* root = nullptr;
};

TEST_F(PoolFactoryTest, APoolIsMadeOnceFromItsTemplateUnderTheRoot) {
    PoolFactory factory(root, "Pool");
    auto* pool = factory.CreatePool("uiRBFlyItem", 1);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->node()->parent(), root);
    EXPECT_EQ(pool->node()->name(), "uiRBFlyItem");
    EXPECT_EQ(pool->ParkedCount(), 1u);
    // The second request returns the existing pool and ignores its count of 5: one copy stays
    // parked.
    EXPECT_EQ(factory.CreatePool("uiRBFlyItem", 5), pool);
    EXPECT_EQ(factory.GetPool("uiRBFlyItem"), pool);
    EXPECT_EQ(pool->ParkedCount(), 1u);
}

TEST_F(PoolFactoryTest, AMissingTemplateGivesNoPoolAndNoObject) {
    PoolFactory factory(root, "Pool");
    EXPECT_EQ(factory.CreatePool("nothing", 1), nullptr);
    // Asking for an object of an unknown name must not leave an empty pool node behind, which the
    // child count below confirms.
    EXPECT_EQ(factory.GetObjectFromPool("nothing", 0), nullptr);
    EXPECT_EQ(root->childCount(), 0);
}

TEST_F(PoolFactoryTest, ALimitedTakeGivesNothingWhenNoneIsParkedAndThePoolIsFull) {
    PoolFactory factory(root, "Pool");
    factory.CreatePool("uiRBFlyItem", 1);
    engine::Node* first = factory.GetObjectFromPool("uiRBFlyItem", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(factory.GetObjectFromPool("uiRBFlyItem", 1), nullptr);
    EXPECT_NE(factory.GetObjectFromPool("uiRBFlyItem", 0), nullptr); // no limit
    factory.PutObject(first, "uiRBFlyItem");
    EXPECT_FALSE(first->activeSelf());
    // Two copies exist by now, more than the limit of 1, yet the parked one is handed out. The
    // limit only holds back making new copies.
    EXPECT_EQ(factory.GetObjectFromPool("uiRBFlyItem", 1), first);
}

TEST_F(PoolFactoryTest, ClearAllDestroysTheCopiesAndAPoolGoneWithItsSceneIsMadeAgain) {
    PoolFactory factory(root, "Pool");
    auto* pool = factory.CreatePool("uiRBFlyItem", 2);
    factory.ClearAll();
    // Clearing empties the pool but keeps it, so the pointer is still usable here. It is not used
    // again once its node is destroyed.
    EXPECT_EQ(pool->ParkedCount(), 0u);
    world.Destroy(pool->node());
    world.Step(1.0f / 60);
    auto* again = factory.GetPool("uiRBFlyItem");
    ASSERT_NE(again, nullptr);
    // The rebuilt pool starts with three copies: GetPool fills it with its own count, not with the
    // 2 given to CreatePool earlier.
    EXPECT_EQ(again->ParkedCount(), 3u);
}

TEST_F(PoolFactoryTest, TheShellMakesItsFlyingRewardPoolWhenItStarts) {
    auto& shell = root->AddComponent<OSGameManager>();
    // The pool is made by Start, so one frame has to run before the factory can be asked for it.
    world.Step(1.0f / 60);
    ASSERT_NE(shell.poolFactory, nullptr);
    auto* pool = shell.poolFactory->GetPool("uiRBFlyItem");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->node()->parent(), root);
    engine::Node* emitter = shell.poolFactory->GetObjectFromPool("uiRBFlyItem", 1);
    ASSERT_NE(emitter, nullptr);
    shell.PutTarget("uiRBFlyItem", emitter);
    EXPECT_EQ(pool->ParkedCount(), 1u);
}

} // namespace
