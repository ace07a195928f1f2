/*
 * Checks that `Prefabs::Instantiate` builds independent node trees, either by copying a live
 * template node or by running a builder registered under a name. A copy takes over structure,
 * transforms, flags and component fields. `RemapRefs` then turns references into the template into
 * references into the copy, and only after that does `Awake` run. `Holder` records what it sees in
 * `Awake`, so the tests can prove this order.
 */
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneTestProbe.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace scenetest;

namespace {
// Holds references the way scene-authored fields do.
struct Holder : ComponentT<Holder> {
    int value = 0;
    Node* target = nullptr; // usually inside the template
    NodeId targetId;
    Holder* peer = nullptr;  // a component reference
    Node* outside = nullptr; // outside the copied subtree: stays
    int awokeWithValue = -1;
    Node* awokeWithTarget = nullptr;
    void Awake() override {
        awokeWithValue = value;
        awokeWithTarget = target;
    }
    // A field that skips the map would still point into the template after a copy. The map gives
    // back the same pointer for a node that was not copied, which is why `outside` can go through
    // it as well.
    void RemapRefs(const NodeMap& map) override {
        target = map.Map(target);
        targetId = map.Map(targetId);
        peer = map.MapComponent(peer);
        outside = map.Map(outside);
    }
};

// Derives from `Component` directly, so it gets nothing that `ComponentT` adds for copying.
struct NoClone : Component {};
// The `unique_ptr` member deletes the copy constructor, so this type cannot be duplicated even
// though it derives from `ComponentT`.
struct OwnsResource : ComponentT<OwnsResource> {
    std::unique_ptr<int> resource = std::make_unique<int>(1);
};
} // namespace

TEST(Prefabs, DeepCopyKeepsStructureValuesAndRemapsInnerReferences) {
    World world;
    Node* elsewhere = world.CreateNode("elsewhere");
    Node* original = world.CreateNode("template");
    original->SetLocalPosition({1, 2, 3});
    original->SetLocalEulerAngles({0, 0, 45});
    original->SetLocalScale({2, 2, 2});
    original->SetLayer(5);
    Node* icon = original->AddChild("icon");
    Node* hidden = original->AddChild("hidden");
    hidden->SetActive(false);
    Holder& h = original->AddComponent<Holder>();
    Holder& hp = icon->AddComponent<Holder>();
    // Values are set after `AddComponent`, so 42 and `icon` are what the copy must carry over, not
    // defaults of the type.
    h.value = 42;
    h.target = icon;
    h.targetId = icon->id();
    h.peer = &hp;
    h.outside = elsewhere;
    hp.SetEnabled(false);

    Node* parent = world.CreateNode("parent");
    Node* copy = Prefabs::Instantiate(*original, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->name(), "template");
    EXPECT_EQ(copy->localPosition(), original->localPosition());
    EXPECT_EQ(copy->localEulerAngles(), original->localEulerAngles());
    EXPECT_EQ(copy->localScale(), original->localScale());
    EXPECT_EQ(copy->layer(), 5);
    ASSERT_EQ(copy->childCount(), 2);
    EXPECT_FALSE(copy->Find("hidden")->activeSelf());

    Holder* ch = copy->GetComponent<Holder>();
    Holder* chp = copy->Find("icon")->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    ASSERT_NE(chp, nullptr);
    // A different address shows that the component was duplicated, not shared between the two
    // nodes.
    EXPECT_NE(ch, &h);
    EXPECT_EQ(ch->value, 42);
    EXPECT_EQ(ch->target, copy->Find("icon"));
    EXPECT_EQ(ch->targetId, copy->Find("icon")->id());
    EXPECT_EQ(ch->peer, chp);
    EXPECT_EQ(ch->outside, elsewhere);
    EXPECT_FALSE(chp->enabled());
    // Awake of the copy ran once the whole copy existed, with remapped references.
    EXPECT_EQ(ch->awokeWithValue, 42);
    EXPECT_EQ(ch->awokeWithTarget, copy->Find("icon"));
    // The original is untouched.
    EXPECT_EQ(h.target, icon);
    EXPECT_EQ(original->childCount(), 2);
}

TEST(Prefabs, CopyOfAnInactiveTemplateWaitsForActivation) {
    Log log; // outlives the world: its destructor still logs hooks
    World world;
    Node* tpl = world.CreateNode("tpl");
    tpl->AddComponent<Probe>(&log, "p");
    tpl->SetActive(false);
    // Drops whatever the template itself logged, so an empty log below speaks for the copy alone.
    log.clear();
    Node* copy = Prefabs::Instantiate(*tpl);
    EXPECT_TRUE(log.empty());
    copy->SetActive(true);
    EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable"}));
}

TEST(Prefabs, CopyUnderTheOriginalItselfCopiesOnlyTheOldChildren) {
    World world;
    Node* tpl = world.CreateNode("tpl");
    tpl->AddChild("a");
    // The copy becomes a child of the node being copied. `tpl` ends with "a" and the copy, which
    // makes 2, while the copy has only "a", which makes 1. Picking up the new child during the
    // copy would make the tree contain itself.
    Node* copy = Prefabs::Instantiate(*tpl, tpl);
    EXPECT_EQ(tpl->childCount(), 2);
    EXPECT_EQ(copy->childCount(), 1);
}

TEST(Prefabs, ComponentsWithoutCloneAreLeftOut) {
    World world;
    Node* tpl = world.CreateNode("tpl");
    tpl->AddComponent<NoClone>();
    tpl->AddComponent<OwnsResource>();
    tpl->AddComponent<Holder>();
    Node* copy = Prefabs::Instantiate(*tpl);
    // Of the three components only `Holder` can be cloned. The other two are skipped and the copy
    // still succeeds.
    EXPECT_EQ(copy->componentCount(), 1);
    EXPECT_NE(copy->GetComponent<Holder>(), nullptr);
}

TEST(Prefabs, RegisteredTemplatesBuildByName) {
    World world;
    Prefabs::Register("Ball", [](Node& n) {
        // The value is assigned after `AddComponent` returns, yet `Awake` must see 3, so hooks
        // have to wait until the builder is done.
        n.AddComponent<Holder>().value = 3;
        n.AddChild("shine");
    });
    EXPECT_TRUE(Prefabs::Has("Ball"));
    Node* parent = world.CreateNode("pool");
    Node* ball = Prefabs::Instantiate("Ball", parent);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->name(), "Ball");
    EXPECT_EQ(ball->parent(), parent);
    EXPECT_EQ(ball->GetComponent<Holder>()->awokeWithValue, 3); // Awake after the build
    EXPECT_NE(ball->Find("shine"), nullptr);
    // An unknown name gives null and must not leave a half-built node behind: `parent` still has
    // just the ball.
    EXPECT_EQ(Prefabs::Instantiate("Missing", parent), nullptr);
    EXPECT_EQ(parent->childCount(), 1);
}
