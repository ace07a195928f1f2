// A node knows the families of its components, so per-frame walks can pass by nodes without touching
// their components; copies keep both the families and the exact types.
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct DrawsSomething : ComponentT<DrawsSomething> {
    DrawsSomething() : ComponentT(ComponentFamily::Renderer) {}
};
struct Plain : ComponentT<Plain> {};
struct LaysOut final : ComponentT<LaysOut> {
    LaysOut() : ComponentT(ComponentFamily::UiRect) {}
};
} // namespace

TEST(Families, ANodeCarriesTheFamiliesOfItsComponentsAndCopiesKeepThem) {
    World world;
    Node* plain = world.CreateNode("plain");
    plain->AddComponent<Plain>();
    EXPECT_EQ(plain->families(), 0);

    Node* mixed = world.CreateNode("mixed");
    mixed->AddComponent<Plain>();
    mixed->AddComponent<DrawsSomething>();
    mixed->AddComponent<LaysOut>();
    EXPECT_TRUE(mixed->HasFamily(ComponentFamily::Renderer));
    EXPECT_TRUE(mixed->HasFamily(ComponentFamily::UiRect));
    EXPECT_FALSE(mixed->HasFamily(ComponentFamily::Canvas));

    Node* copy = Prefabs::Instantiate(*mixed);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->families(), mixed->families());
    EXPECT_EQ(copy->GetComponent<DrawsSomething>()->family(), ComponentFamily::Renderer);
    EXPECT_NE(copy->GetComponent<LaysOut>(), nullptr);
}

// The families of a branch reach every ancestor, also when the branch is built first and moved in later,
// so a walk that skips branches without a family never skips one with it.
TEST(Families, ABranchsFamiliesReachEveryAncestorWhenAddedOrMovedIn) {
    World world;
    Node* root = world.CreateNode("root");
    Node* middle = root->AddChild("middle");
    Node* leaf = middle->AddChild("leaf");
    EXPECT_EQ(root->subtreeFamilies(), 0);
    leaf->AddComponent<DrawsSomething>();
    for (Node* n : {leaf, middle, root})
        EXPECT_TRUE(n->subtreeFamilies() & FamilyBit(ComponentFamily::Renderer)) << n->name();
    EXPECT_EQ(middle->families(), 0);

    Node* other = world.CreateNode("other");
    Node* branch = world.CreateNode("branch");
    branch->AddChild("deep")->AddComponent<LaysOut>();
    EXPECT_EQ(other->subtreeFamilies(), 0);
    branch->SetParent(other->AddChild("holder"));
    EXPECT_TRUE(other->subtreeFamilies() & FamilyBit(ComponentFamily::UiRect));
    EXPECT_FALSE(other->subtreeFamilies() & FamilyBit(ComponentFamily::Renderer));

    Node* copy = Prefabs::Instantiate(*root);
    EXPECT_EQ(copy->subtreeFamilies(), root->subtreeFamilies());
}
