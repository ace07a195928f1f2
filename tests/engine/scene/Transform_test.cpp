/*
 * Checks how nodes combine local position, rotation and scale through their parents, and how world
 * values are converted back to local ones. A point is scaled first, then rotated, then moved.
 * Euler angles are applied in the order Z, X, Y and read back between 0 and 360. Most checks allow
 * a small tolerance, and exact comparison is kept for results that must not pick up rounding.
 */
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include "support/Expect.h"

using namespace engine;
using testsupport::ExpectNear;

namespace {
// Leaves room for the rounding of float sines, cosines and matrix products.
constexpr float kTransformTol = 1e-4f;
} // namespace

TEST(Transform, WorldPositionThroughRotatedScaledParents) {
    World world;
    Node* parent = world.CreateNode("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    Node* child = parent->AddChild("child");
    child->SetLocalPosition({1, 0, 0});
    // (1,0,0) is scaled by 2 to (2,0,0), turned by 90 degrees to (0,2,0) and moved by (10,0,0) to
    // (10,2,0). The parent's scale must not change the length of the direction vectors below.
    ExpectNear(child->position(), {10, 2, 0}, kTransformTol);
    ExpectNear(child->up(), {-1, 0, 0}, kTransformTol);
    ExpectNear(child->right(), {0, 1, 0}, kTransformTol);
    ExpectNear(child->lossyScale(), {2, 2, 1}, kTransformTol);

    // The reverse path: (10,4,0) minus the parent's (10,0,0) is (0,4,0), turned back it is
    // (4,0,0), and divided by 2 it is (2,0,0).
    child->SetPosition({10, 4, 0});
    ExpectNear(child->localPosition(), {2, 0, 0}, kTransformTol);
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({3, -4, 5})), {3, -4, 5}, kTransformTol);

    parent->SetLocalPosition({0, 0, 0}); // moving the parent moves the cached child
    ExpectNear(child->position(), {0, 4, 0}, kTransformTol);
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 set;
        Vec3 read;
    };
    // Angles are wrapped by full turns: -90 + 360 = 270 and 450 - 360 = 90. A full turn must read
    // as 0, since 359.9999 or 360 would fail the comparison.
    const Case cases[] = {{{0, 0, -90}, {0, 0, 270}},
                          {{0, 0, 450}, {0, 0, 90}},
                          {{0, 0, 360}, {0, 0, 0}},
                          {{-45, 10, 0}, {315, 10, 0}}};
    World world;
    Node* n = world.CreateNode("n");
    for (const Case& c : cases) {
        n->SetLocalEulerAngles(c.set);
        ExpectNear(n->localEulerAngles(), c.read, kTransformTol);
        // The node has no rotated parent, so world and local angles must agree.
        ExpectNear(n->eulerAngles(), c.read, kTransformTol);
    }
}

TEST(Transform, ThreeAxisRotationRoundTripsThroughTheMatrix) {
    const Vec3 angles[] = {{30, 45, 60}, {10, 200, 300}, {80, 0, 15}, {0, 90, 0}};
    for (Vec3 e : angles) {
        Mat3 r = Mat3::FromEulerDegrees(e);
        // Matrices are compared, not angles, because different angle triples can describe the same
        // rotation.
        Mat3 back = Mat3::FromEulerDegrees(r.ToEulerDegrees());
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(back.m[i], r.m[i], 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // The order is Z, then X, then Y: rotating (1,0,0) by z=90 then y=90 gives (0,1,0) unchanged by y.
    ExpectNear(Mat3::FromEulerDegrees({0, 90, 90}) * Vec3{1, 0, 0}, {0, 1, 0}, kTransformTol);
    ExpectNear(Mat3::FromEulerDegrees({90, 0, 0}) * Vec3{0, 1, 0}, {0, 0, 1}, kTransformTol);
    // Quarter turns are exact.
    EXPECT_EQ(Mat3::FromEulerDegrees(Vec3(0, 0, 90)) * Vec3(1, 0, 0), Vec3(0, 1, 0));
}

TEST(Transform, WorldEulerUnderARotatedParent) {
    World world;
    Node* parent = world.CreateNode("parent");
    parent->SetLocalEulerAngles({0, 0, 30});
    Node* child = parent->AddChild("child");
    child->SetEulerAngles({0, 0, 90});
    // The parent already gives 30 of the 90 degrees, so 60 remain. Going the other way, 345 + 30 =
    // 375 wraps to 15.
    ExpectNear(child->localEulerAngles(), {0, 0, 60}, kTransformTol);
    ExpectNear(child->eulerAngles(), {0, 0, 90}, kTransformTol);
    child->SetLocalEulerAngles({0, 0, 345});
    ExpectNear(child->eulerAngles(), {0, 0, 15}, kTransformTol);
}

TEST(Transform, SetParentKeepsWorldOrLocalValues) {
    World world;
    Node* target = world.CreateNode("target");
    target->SetLocalPosition({5, 5, 0});
    target->SetLocalEulerAngles({0, 0, 90});
    target->SetLocalScale({2, 2, 2});

    Node* kept = world.CreateNode("kept");
    kept->SetLocalPosition({1, 2, 0});
    kept->SetLocalEulerAngles({0, 0, 45});
    // With `true` the world values stay and the local ones are recomputed: 45 - 90 = -45 reads as
    // 315, and scale 1 under a parent of scale 2 becomes 0.5.
    kept->SetParent(target, true);
    ExpectNear(kept->position(), {1, 2, 0}, kTransformTol);
    ExpectNear(kept->eulerAngles(), {0, 0, 45}, kTransformTol);
    ExpectNear(kept->lossyScale(), {1, 1, 1}, kTransformTol);
    ExpectNear(kept->localEulerAngles(), {0, 0, 315}, kTransformTol);
    ExpectNear(kept->localScale(), {0.5f, 0.5f, 0.5f}, kTransformTol);

    Node* local = world.CreateNode("local");
    local->SetLocalPosition({1, 0, 0});
    // With `false` the local values stay and the node moves in the world: (1,0,0) becomes (2,0,0)
    // by scale, (0,2,0) by rotation and (5,7,0) by the target's position.
    local->SetParent(target, false);
    ExpectNear(local->localPosition(), {1, 0, 0}, kTransformTol);
    ExpectNear(local->position(), {5, 7, 0}, kTransformTol);
}

TEST(Transform, KeepWorldUnderAnUnrotatedParentKeepsTheAuthoredAngles) {
    World world;
    Node* a = world.CreateNode("a");
    a->SetLocalPosition({3, 0, 0});
    Node* n = world.CreateNode("n");
    n->SetLocalEulerAngles({0, 0, 33.3f});
    n->SetParent(a, true);
    // Compared exactly. Sending 33.3 through a matrix and back could change its last digits, which
    // must not happen when the parent adds no rotation.
    EXPECT_EQ(n->localEulerAngles(), Vec3(0, 0, 33.3f));
    ExpectNear(n->localPosition(), {-3, 0, 0}, kTransformTol);
}

TEST(Transform, MatrixInverseAndZeroScale) {
    // The scale differs per axis, so a plain transpose of the upper 3x3 part would not be an
    // inverse.
    Mat4 m = Mat4::TRS({1, 2, 3}, Mat3::FromEulerDegrees({10, 20, 30}), {2, 3, 4});
    Mat4 id = m * m.InverseAffine();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(id.at(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    World world;
    Node* flat = world.CreateNode("flat");
    // Scale 0 on x flattens the node, so no true inverse exists. Only finite numbers are required,
    // not particular ones.
    flat->SetLocalScale({0, 1, 1});
    Vec3 p = flat->InverseTransformPoint({1, 1, 1}); // singular: no crash, finite result
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}
