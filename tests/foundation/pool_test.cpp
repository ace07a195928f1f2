/*
 * Exercises a pool that reuses copies of a template node. A copy is either parked, which means
 * inactive under the pool node, or handed out, which means active and free to move to another
 * parent. Get takes a parked copy or makes a new one, while Put, PutAll and FillChild can park
 * copies again. The fixture creates the template as child 0 before MakePool adds the pool, because
 * the pool looks for its template among the node's children.
 */
#include "engine/scene/World.h"
#include "foundation/pool/BhvEasyPool.h"
#include "support/Frame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Node;
using QevUtils::BhvEasyPool;
using testsupport::kFrame;

namespace {

// Shared by all Ball copies, because the pool makes them itself and they hold no pointer to the
// fixture. SetUp empties it for each test.
std::vector<std::string> gRecycle;

struct Ball : engine::ComponentT<Ball>, BhvEasyPool::IPoolRecycle {
    int serial = 0;
    void OnRecycleGet() override { gRecycle.push_back("get"); }
    void OnRecyclePut() override { gRecycle.push_back("put"); }
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        gRecycle.clear();
        world = std::make_unique<engine::World>();
        poolNode = world->CreateNode("BallPool");
        Node* tmpl = world->CreateNode("Ball", poolNode);
        tmpl->AddComponent<Ball>();
        // Scale and position are unusual values on purpose, so a copy that failed to take them
        // over from the template would show.
        tmpl->SetLocalScale({0.5f, 0.5f, 1});
        tmpl->SetPosition({1, 2, 0});
    }
    BhvEasyPool& MakePool(int cache = 5) {
        // The scope holds Awake back until this function returns, so Awake reads the initCacheSize
        // set below. Without it, Awake would run before the field is assigned.
        engine::World::BuildScope scope(*world); // fields first, then Awake, as a scene builder does
        auto& pool = poolNode->AddComponent<BhvEasyPool>();
        pool.initCacheSize = cache;
        return pool;
    }
    std::unique_ptr<engine::World> world;
    Node* poolNode = nullptr;
};

TEST_F(PoolTest, CreatedWithOnlyItsTemplateItMakesTheCacheInAdvance) {
    BhvEasyPool& pool = MakePool(5);
    ASSERT_NE(pool.Template(), nullptr);
    EXPECT_EQ(pool.Template()->name(), "Ball");
    EXPECT_FALSE(pool.Template()->activeSelf());
    EXPECT_EQ(poolNode->childCount(), 6);
    EXPECT_EQ(pool.ParkedCount(), 5u);
    // Counts the template too: 1 + 5 copies = 6, whereas ParkedCount covers just the 5 waiting
    // copies.
    EXPECT_EQ(pool.cacheCount, 6);
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(poolNode->child(i)->name(), "Ball");
        EXPECT_FALSE(poolNode->child(i)->activeSelf());
    }
}

TEST_F(PoolTest, NoCacheWhenTheNodeAlreadyHoldsMoreChildren) {
    for (int i = 0; i < 3; ++i)
        world->CreateNode("extra", poolNode);
    // The cache is made in advance only if the template is the sole child. Here 1 template + 3
    // extras stay 4 children, and the extras are not parked either.
    BhvEasyPool& pool = MakePool(2);
    EXPECT_EQ(pool.ParkedCount(), 0u);
    EXPECT_EQ(poolNode->childCount(), 4);
}

TEST_F(PoolTest, GetHandsOutTheLastParkedFirstThenNewCopiesPlacedLikeTheTemplate) {
    BhvEasyPool& pool = MakePool(0);
    pool.Init(nullptr, 2);
    ASSERT_EQ(pool.ParkedCount(), 2u);
    // Copies are appended behind the template, so child 1 was parked first and child 2 last. Get
    // works from the end of the parked list and returns child 2 first.
    Node* second = poolNode->child(2);
    Node* first = poolNode->child(1);

    gRecycle.clear();
    Node* a = pool.Get();
    Node* b = pool.Get();
    // Nothing is parked by now, so this call makes a copy: 1 template + 2 cached + 1 new = 4
    // children.
    Node* c = pool.Get();
    EXPECT_EQ(a, second);
    EXPECT_EQ(b, first);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(poolNode->childCount(), 4);
    for (Node* n : {a, b, c}) {
        EXPECT_TRUE(n->activeSelf());
        EXPECT_EQ(n->parent(), poolNode);
        EXPECT_EQ(n->localScale(), engine::Vec3(0.5f, 0.5f, 1));
        EXPECT_EQ(n->position(), engine::Vec3(1, 2, 0));
    }
    EXPECT_EQ(gRecycle, (std::vector<std::string>{"get", "get", "get"}));
}

TEST_F(PoolTest, PutParksOnceAndMovesTheObjectBackUnderThePool) {
    BhvEasyPool& pool = MakePool(0);
    pool.Init(nullptr, 0);
    Node* board = world->CreateNode("board");
    Node* ball = pool.Get();
    ball->SetParent(board);
    gRecycle.clear();
    pool.Put(ball);
    pool.Put(ball);
    EXPECT_EQ(pool.ParkedCount(), 1u);
    EXPECT_EQ(ball->parent(), poolNode);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(pool.cacheCount, 2);
    // The repeated Put does not park the ball twice but still calls OnRecyclePut, so that callback
    // must tolerate being run on an object already parked.
    EXPECT_EQ(gRecycle, (std::vector<std::string>{"put", "put"}));
    pool.Put(nullptr);
    EXPECT_EQ(pool.ParkedCount(), 1u);
}

TEST_F(PoolTest, TimedPutParksAfterTheDelay) {
    BhvEasyPool& pool = MakePool(0);
    pool.Init(nullptr, 0);
    Node* ball = pool.Get();
    pool.Put(ball, 0.25f);
    // The 0.25 s delay has to end between the 10th and the 20th step, which holds for a kFrame of
    // roughly 0.0125 to 0.025 s.
    for (int i = 0; i < 10; ++i)
        world->Step(kFrame);
    EXPECT_TRUE(ball->activeSelf());
    for (int i = 0; i < 10; ++i)
        world->Step(kFrame);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(pool.ParkedCount(), 1u);
}

TEST_F(PoolTest, CopiesDestroyedElsewhereAreNotHandedOut) {
    BhvEasyPool& pool = MakePool(0);
    pool.Init(nullptr, 1);
    Node* parked = poolNode->child(1);
    engine::Destroy(parked);
    // The destruction is carried out in this step, behind the pool's back. Get must then pass over
    // the dead entry and make a new copy.
    world->Step(kFrame);
    Node* got = pool.Get();
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->activeSelf());
    EXPECT_EQ(pool.ParkedCount(), 0u);
}

TEST_F(PoolTest, FillChildParksExtraChildrenOrTakesMissingOnes) {
    BhvEasyPool& pool = MakePool(0);
    pool.Init(nullptr, 0);
    Node* five = world->CreateNode("list5");
    for (int i = 0; i < 5; ++i)
        pool.Get()->SetParent(five, false);
    // FillChild keeps the first children and parks those from index 3 on, so the fourth and fifth
    // go back: 5 - 3 = 2 parked.
    Node* fourth = five->child(3);
    pool.FillChild(five, 3);
    EXPECT_EQ(five->childCount(), 3);
    EXPECT_EQ(pool.ParkedCount(), 2u);
    EXPECT_EQ(fourth->parent(), poolNode);
    EXPECT_FALSE(fourth->activeSelf());

    Node* one = world->CreateNode("list1");
    pool.Get()->SetParent(one, false);
    // Two copies were parked and the Get above took one. Filling from 1 to 3 children uses the
    // remaining one and makes one more, which leaves none parked.
    pool.FillChild(one, 3);
    EXPECT_EQ(one->childCount(), 3);
    EXPECT_EQ(pool.ParkedCount(), 0u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(one->child(i)->activeSelf());

    testsupport::LogCapture log;
    pool.FillChild(nullptr, 3);
    EXPECT_EQ(log.Count("FillChild without a layout"), 1);
}

TEST_F(PoolTest, PutAllParksEveryActiveChild) {
    BhvEasyPool& pool = MakePool(0);
    pool.Init(nullptr, 0);
    pool.Get();
    pool.Get();
    pool.PutAll();
    // Both copies are still under the pool node, where PutAll looks. The template is there as well
    // but is not counted.
    EXPECT_EQ(pool.ParkedCount(), 2u);
    for (int i = 0; i < poolNode->childCount(); ++i)
        EXPECT_FALSE(poolNode->child(i)->activeSelf());
}

TEST_F(PoolTest, ClearAllKeepsTheTemplateAndDestroysEveryCopyUnderThePool) {
    BhvEasyPool& pool = MakePool(3);
    Node* away = pool.Get();
    Node* board = world->CreateNode("board");
    away->SetParent(board);
    pool.Get(); // handed out but still under the pool node
    // Goes by parent, not by parked state: the active copy under the pool node is destroyed along
    // with the parked ones.
    pool.ClearAll();
    world->Step(kFrame);
    EXPECT_EQ(poolNode->childCount(), 1);
    EXPECT_EQ(poolNode->child(0), pool.Template());
    EXPECT_EQ(pool.ParkedCount(), 0u);
    EXPECT_EQ(away->parent(), board); // copies living elsewhere stay
    EXPECT_NE(pool.Get(), nullptr);
}

TEST_F(PoolTest, WithoutATemplateNothingIsMadeAndGetFailsWithALogLine) {
    Node* empty = world->CreateNode("EmptyPool");
    testsupport::LogCapture log;
    auto& pool = empty->AddComponent<BhvEasyPool>();
    EXPECT_EQ(empty->childCount(), 0);
    EXPECT_EQ(pool.Get(), nullptr);
    // One line covers both calls: adding the pool to an empty node and the Get that fails.
    EXPECT_EQ(log.Count("no template"), 1);
}

TEST_F(PoolTest, TheTemplateIsNeverParked) {
    BhvEasyPool& pool = MakePool(0);
    pool.Init(nullptr, 0);
    testsupport::LogCapture log;
    // Parking the template would let a later Get hand it out, and the pool would then lose its
    // pattern for new copies.
    pool.Put(pool.Template());
    EXPECT_EQ(pool.ParkedCount(), 0u);
    Node* got = pool.Get();
    EXPECT_NE(got, pool.Template());
}

} // namespace
