// Scene renderers and the render system: what each renderer adds to the draw list, and in which order.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "support/Frame.h"

using namespace engine;
using testsupport::kFrame;

namespace {

// The default size is 1 x 0.5 world units, 100 x 50 texels at 100 per unit. Tests tell sprites
// apart by the texture index.
Sprite MakeSprite(uint32_t tex, int w = 100, int h = 50, float ppu = 100) {
    return Sprite::Whole(TextureId{tex, 1}, {w, h}, ppu);
}

SpriteRenderer& AddSprite(World& world, const char* name, uint32_t tex, int layer, int order,
                          Node* parent = nullptr) {
    Node* n = world.CreateNode(name, parent);
    auto& sr = n->AddComponent<SpriteRenderer>();
    sr.sprite = MakeSprite(tex);
    sr.sortingLayer = layer;
    sr.sortingOrder = order;
    return sr;
}

// Reads the texture indices in the order of the list, so the result shows the draw order. Items of
// other kinds are skipped, because list.quad() is meant for quads.
std::vector<uint32_t> QuadTextures(const DrawList& list) {
    std::vector<uint32_t> out;
    for (const DrawItem& item : list.items()) {
        if (item.kind == DrawKind::Quad)
            out.push_back(list.quad(item).texture.index);
    }
    return out;
}

Camera UnitCamera() {
    // 100 canvas pixels per world unit, centred on the origin: world (0,0) is canvas (540, 960).
    Camera cam;
    cam.SetPosition({0, 0, -10});
    // The size is half the visible height: 1920 / (2 * 9.6) = 100 pixels per unit. This holds only
    // for the screen size that the fixture sets.
    cam.SetOrthographicSize(9.6f);
    return cam;
}

// The screen size is shared static state, so it is set before each test; UnitCamera and the
// expected canvas positions depend on it. World, system and list are new for each test.
class SceneRenderers : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1080, 1920); }
    World world;
    RenderSystem system;
    DrawList list;
};

TEST_F(SceneRenderers, DrawOrderIsLayerThenOrderThenHierarchy) {
    AddSprite(world, "a", 1, 0, 2);
    SpriteRenderer& parent = AddSprite(world, "b", 2, 0, 1);
    AddSprite(world, "c", 3, 0, 1, parent.node()); // same key as its parent, drawn after it
    AddSprite(world, "d", 4, -1, 50);              // lower layer beats any order
    AddSprite(world, "e", 5, 1, -50);
    AddSprite(world, "f", 6, 0, 1); // same key as b and c, later in the hierarchy
    system.Render(world, UnitCamera(), list);
    // Layer -1 puts 4 first. In layer 0, order 1 gives 2, 3, 6 by hierarchy and order 2 then gives
    // 1, though it was created first. Layer 1 puts 5 last in spite of its order of -50.
    EXPECT_EQ(QuadTextures(list), (std::vector<uint32_t>{4, 2, 3, 6, 1, 5}));
    EXPECT_EQ(system.lastRendererCount(), 6);
}

TEST_F(SceneRenderers, InactiveNodesDisabledRenderersAndEmptySpritesDrawNothing) {
    SpriteRenderer& hidden = AddSprite(world, "hidden", 1, 0, 0);
    // This node is active itself; it must vanish because its parent is not.
    AddSprite(world, "child of hidden", 2, 0, 0, hidden.node());
    hidden.node()->SetActive(false);
    AddSprite(world, "disabled", 3, 0, 0).SetEnabled(false);
    AddSprite(world, "empty", 4, 0, 0).sprite = {};
    // Full transparency adds no quad at all, rather than an invisible one.
    AddSprite(world, "transparent", 5, 0, 0).SetAlpha(0);
    AddSprite(world, "shown", 6, 0, 0);
    system.Render(world, UnitCamera(), list);
    EXPECT_EQ(QuadTextures(list), (std::vector<uint32_t>{6}));
}

TEST_F(SceneRenderers, PassesRunAfterTheWorldInTheOrderSetAndReplaceByName) {
    // Large sorting values make sure that even a sprite far up in the world comes before the quad
    // of the pass.
    AddSprite(world, "world", 1, 1000, 1000);
    std::vector<std::string> ran;
    // The passes hold a reference to the local `ran`, so the system must not render again once
    // this test body has returned.
    system.SetPass("first", [&](World&, DrawList&) { ran.push_back("first"); });
    system.SetPass("second", [&](World&, DrawList& l) {
        ran.push_back("second");
        Quad q;
        q.texture = TextureId{9, 1};
        q.size = {1, 1};
        l.AddQuad(q, {kUiLayerBase, 0});
    });
    // Setting a known name swaps the function but keeps its place, so it still runs before
    // "second".
    system.SetPass("first", [&](World&, DrawList&) { ran.push_back("first again"); });
    system.Render(world, UnitCamera(), list);
    EXPECT_EQ(ran, (std::vector<std::string>{"first again", "second"}));
    EXPECT_EQ(QuadTextures(list), (std::vector<uint32_t>{1, 9}));
    system.RemovePass("second");
    EXPECT_FALSE(system.HasPass("second"));
}

TEST_F(SceneRenderers, SpriteQuadFollowsTheNodeAndTheCamera) {
    SpriteRenderer& sr = AddSprite(world, "s", 1, 0, 0);
    // With the pivot in the corner, the quad's position is still the node's own position; the
    // pivot is passed on in the quad.
    sr.sprite.pivot = {0, 0};
    sr.color = Color{1, 0, 0, 0.5f};
    sr.flipX = true;
    Node* n = sr.node();
    n->SetPosition({1, 2, 0});
    n->SetLocalEulerAngles({0, 0, 90});
    n->SetLocalScale({2, 3, 1});
    system.Render(world, UnitCamera(), list);
    ASSERT_EQ(list.size(), 1u);
    const Quad& q = list.quad(list.items()[0]);
    EXPECT_NEAR(q.position.x, 540 + 100, 1e-3);
    EXPECT_NEAR(q.position.y, 960 + 200, 1e-3);
    EXPECT_NEAR(q.size.x, 100, 1e-3); // 100 texels at 100 per unit = 1 unit = 100 canvas pixels
    // The node's scale is not multiplied into the size; it travels separately in q.scale.
    EXPECT_NEAR(q.size.y, 50, 1e-3);
    EXPECT_NEAR(q.rotation, 90, 1e-3);
    // flipX shows as a negative x scale: the node's 2 becomes -2, while the size stays positive.
    EXPECT_NEAR(q.scale.x, -2, 1e-4);
    EXPECT_NEAR(q.scale.y, 3, 1e-4);
    EXPECT_EQ(q.pivot, (Vec2{0, 0}));
    EXPECT_EQ(q.tint, (Color{1, 0, 0, 0.5f}));
}

TEST_F(SceneRenderers, SpriteBoundsCoverTheTurnedPicture) {
    SpriteRenderer& sr = AddSprite(world, "s", 1, 0, 0); // 1 x 0.5 units, centre pivot
    sr.node()->SetPosition({3, 4, 0});
    sr.node()->SetLocalEulerAngles({0, 0, 90});
    // A quarter turn swaps the sides to 0.5 x 1. Around the centre (3, 4) that spans 2.75 to 3.25
    // and 3.5 to 4.5, and the rect gives the lowest corner.
    const Rect b = sr.bounds();
    EXPECT_NEAR(b.x, 2.75f, 1e-4);
    EXPECT_NEAR(b.y, 3.5f, 1e-4);
    EXPECT_NEAR(b.w, 0.5f, 1e-4);
    EXPECT_NEAR(b.h, 1.0f, 1e-4);
}

TEST_F(SceneRenderers, LinePointsInLocalSpaceFollowTheNode) {
    Node* n = world.CreateNode("line");
    auto& line = n->AddComponent<LineRenderer>();
    const std::vector<Vec3> pts{{0, 0, 0}, {1, 0, 0}};
    line.SetPositions(pts);
    line.SetWidth(0.5f);
    n->SetPosition({0, 1, 0});
    DrawList worldSpace, localSpace;
    const Camera cam = UnitCamera();
    // World space is the default, so the node's move to y = 1 has no effect on this first picture.
    system.Render(world, cam, worldSpace);
    line.useWorldSpace = false;
    system.Render(world, cam, localSpace);
    ASSERT_EQ(worldSpace.size(), 1u);
    ASSERT_EQ(localSpace.size(), 1u);
    // A line is drawn as a mesh, not as a quad, so its position has to be read from the vertices.
    auto minY = [](const DrawList& l) {
        float y = 1e9f;
        for (const Vertex& v : l.vertices())
            y = std::min(y, v.position.y);
        return y;
    };
    // Half a unit wide: the strip's lower edge sits a quarter unit below the points.
    EXPECT_NEAR(minY(worldSpace), 960 - 25, 0.5f);
    EXPECT_NEAR(minY(localSpace), 960 + 100 - 25, 0.5f);
    // A single point has no segment to draw, so no item is added.
    line.SetPositionCount(1);
    DrawList single;
    system.Render(world, cam, single);
    EXPECT_EQ(single.size(), 0u);
}

TEST_F(SceneRenderers, TrailRecordsMovementDropsOldPointsAndClearsWhenReEnabled) {
    Node* n = world.CreateNode("ball");
    auto& trail = n->AddComponent<TrailRenderer>();
    trail.time = 0.1f;
    trail.minVertexDistance = 0.05f;
    // Each move of 0.1 exceeds the minimum distance and adds a point. Four frames take about 0.067
    // s, less than the trail's 0.1 s, so the first point is still there.
    for (int i = 0; i < 4; ++i) {
        n->SetPosition({0.1f * static_cast<float>(i), 0, 0});
        world.Step(kFrame);
    }
    EXPECT_EQ(trail.positionCount(), 4);
    n->SetPosition({0.101f * 3, 0, 0}); // moved less than the minimum distance: no new point
    world.Step(kFrame);
    EXPECT_EQ(trail.positionCount(), 4);
    // Ten frames are about 0.17 s. Points expire by age even when the node stands still.
    for (int i = 0; i < 10; ++i)
        world.Step(kFrame); // standing still for longer than `time`
    EXPECT_EQ(trail.positionCount(), 0);
    n->SetPosition({5, 5, 0});
    world.Step(kFrame);
    // After the trail has run empty, the jump starts it anew with one point and doesn't join up
    // with the old place.
    EXPECT_EQ(trail.positionCount(), 1);
    n->SetActive(false);
    // No step runs in between, so the clearing comes from switching the node off and on, not from
    // age.
    n->SetActive(true);
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(SceneRenderers, AnimatorReportsStateLengthAndSpeedAndRestartsWhenEnabled) {
    Node* n = world.CreateNode("effect");
    auto& sr = n->AddComponent<SpriteRenderer>();
    auto& anim = n->AddComponent<Animator>();
    AnimationClip clip;
    for (uint32_t i = 1; i <= 6; ++i)
        clip.frames.push_back(MakeSprite(i));
    clip.frameRate = 12;
    clip.loop = false;
    // The last argument is the state's own speed. It multiplies with the animator's: 2 * 0.5 = 1.
    anim.AddState("burst", clip, 2.0f);
    AnimationClip idle;
    idle.frames = {MakeSprite(20)};
    anim.AddState("idle", idle);
    anim.speed = 0.5f;
    anim.SetEnabled(false);
    // Enabling enters the state that was added first and shows its first frame at once, before a
    // step.
    anim.SetEnabled(true);

    EXPECT_EQ(anim.currentStateName(), "burst");
    // Six frames at 12 per second last 0.5 s; the speed doesn't change the reported length.
    EXPECT_FLOAT_EQ(anim.currentStateLength(), 0.5f);
    EXPECT_FLOAT_EQ(anim.currentStateSpeed(), 1.0f);
    EXPECT_EQ(sr.sprite.texture.index, 1u);
    for (int i = 0; i < 15; ++i)
        world.Step(kFrame); // 0.25 s at speed 1: frame 3 of 6
    // 0.25 s * 12 = 3. Frames count from 0 and textures from 1, so frame 3 shows texture 4.
    EXPECT_EQ(anim.currentFrame(), 3);
    EXPECT_EQ(sr.sprite.texture.index, 4u);
    for (int i = 0; i < 60; ++i)
        world.Step(kFrame); // past the end: a one-shot clip holds its last frame
    EXPECT_EQ(sr.sprite.texture.index, 6u);

    anim.Play("idle");
    EXPECT_EQ(sr.sprite.texture.index, 20u);
    // An unknown name leaves the current state running.
    anim.Play("missing");
    EXPECT_EQ(anim.currentStateName(), "idle");
    n->SetActive(false);
    n->SetActive(true);
    // Reactivation goes back to the first state added, not to the one that was playing.
    EXPECT_EQ(anim.currentStateName(), "burst");
    EXPECT_EQ(sr.sprite.texture.index, 1u);
}

} // namespace
