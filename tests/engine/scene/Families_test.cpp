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
