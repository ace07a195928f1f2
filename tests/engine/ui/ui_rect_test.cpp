// Rect layout: anchors, pivots and offsets to world rectangles; following the parent; canvas scaling.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiTestScene.h"

using namespace uitest;

namespace {

// Checks how anchors, pivots and offsets turn into world rectangles, and how those rectangles
// react to resizing, moving, reparenting and scaling. A table of layouts is applied to children of
// one centred 1000 x 800 parent, and later tests pick rows of that table by index as their
// starting point. The last test leaves the fixture aside and checks the canvas scale for several
// screen sizes. World coordinates here are screen pixels with y growing upward, and the helper
// compares each side with a small tolerance.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

// One row of the layout table. The two vectors a and b change meaning with byOffsets, so the flag
// has to match the numbers given.
struct LayoutCase {
    std::string name;
    Vec2 anchorMin, anchorMax, pivot;
    bool byOffsets; // set offsetMin/offsetMax instead of sizeDelta/anchoredPosition
    Vec2 a, b;      // sizeDelta, anchoredPosition   or   offsetMin, offsetMax
    Rect world;     // expected, with the parent at (40, 560, 1000, 800)
};

class UiRect : public ::testing::Test {
protected:
    void SetUp() override {
        parent = CreateUiNode(ui.world, "parent", ui.canvasNode);
        parentRect = parent->GetComponent<RectTransform>();
        // The canvas has 80 and 1120 to spare, and half of each gives the lower-left corner (40,
        // 560).
        parentRect->SetSizeDelta({1000, 800}); // centred on the 1080 x 1920 canvas
    }
    // Anchors and pivot go in first, because sizes, positions and offsets are all measured against
    // them. Each call adds a new child under the same parent and leaves the earlier ones in place.
    RectTransform& Child(const LayoutCase& c) {
        RectTransform& rt = *CreateUiNode(ui.world, c.name, parent)->GetComponent<RectTransform>();
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        if (c.byOffsets) {
            rt.SetOffsetMin(c.a);
            rt.SetOffsetMax(c.b);
        } else {
            rt.SetSizeDelta(c.a);
            rt.SetAnchoredPosition(c.b);
        }
        return rt;
    }
    UiScene ui;
    Node* parent = nullptr;
    RectTransform* parentRect = nullptr;
};

// For "top bar" the anchors span the full 1000, and a size delta of -100 leaves 900, centred from
// x = 90. The parent's top is 1360, so the bar hangs from 1340 down to 1260. For "offset pivot"
// the pivot is the lower-right corner at 540 + 50 = 590, so the left side is at 490. Tests below
// use rows 0 to 3 by index, so new rows belong at the end.
const LayoutCase kCases[] = {
    {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, false, {100, 50}, {0, 0}, {490, 935, 100, 50}},
    {"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, true, {10, 20}, {-30, -40}, {50, 580, 960, 740}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, false, {200, 100}, {15, -5}, {55, 1255, 200, 100}},
    {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, false, {300, 60}, {-10, 10}, {730, 570, 300, 60}},
    {"top bar", {0, 1}, {1, 1}, {.5f, 1}, false, {-100, 80}, {0, -20}, {90, 1260, 900, 80}},
    {"middle half", {.25f, .25f}, {.75f, .75f}, {.5f, .5f}, false, {0, 0}, {0, 0}, {290, 760, 500, 400}},
    {"offset pivot", {.5f, .5f}, {.5f, .5f}, {1, 0}, false, {100, 100}, {50, 0}, {490, 960, 100, 100}},
};

TEST_F(UiRect, AnchorsPivotsAndOffsetsGiveTheWorldRectangle) {
    ExpectRect(parentRect->WorldRect(), {40, 560, 1000, 800}, "parent");
    for (const LayoutCase& c : kCases) {
        RectTransform& rt = Child(c);
        ExpectRect(rt.WorldRect(), c.world, c.name);
        // The same rectangle read back the other way.
        const Vec2 size = rt.size();
        EXPECT_NEAR(size.x, c.world.w, 1e-3) << c.name;
        const Vec2 min = rt.offsetMin(), max = rt.offsetMax();
        // The anchors cancel out in this difference, so it holds for every row: the insets give
        // -30 - 10 = -40, which is the 1000 wide parent shrunk to 960.
        EXPECT_NEAR(max.x - min.x, rt.sizeDelta().x, 1e-3) << c.name;
        // Only in these rows are a and b offsets that can be compared directly.
        if (c.byOffsets) {
            EXPECT_NEAR(min.x, c.a.x, 1e-3) << c.name;
            EXPECT_NEAR(max.y, c.b.y, 1e-3) << c.name;
        }
    }
}

TEST_F(UiRect, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
    RectTransform& corner = Child(kCases[3]);
    RectTransform& stretched = Child(kCases[1]);
    parentRect->SetSizeDelta({1200, 800}); // 100 more on each side
    // The parent grows about its centre, so its right edge moves from 1040 to 1140 and the corner
    // child starts at 1140 - 10 - 300 = 830. The stretched child keeps its insets and takes up the
    // whole extra 200 in width.
    ExpectRect(corner.WorldRect(), {830, 570, 300, 60}, "bottom-right corner");
    ExpectRect(stretched.WorldRect(), {-50, 580, 1160, 740}, "stretched");
    EXPECT_NEAR(corner.anchoredPosition().x, -10, 1e-3);
}

TEST_F(UiRect, MovingTheNodeMovesTheAnchoredPositionAndBack) {
    RectTransform& rt = Child(kCases[0]);
    Node* n = rt.node();
    n->SetLocalPosition(n->localPosition() + Vec3{0, 200, 0}); // what a move tween does
    EXPECT_NEAR(rt.anchoredPosition().y, 200, 1e-3);
    ExpectRect(rt.WorldRect(), {490, 1135, 100, 50}, "moved");
    rt.SetAnchoredPosition({-40, 0});
    // The pivot is the child's centre, so the node sits at the parent's centre less 40: 540 - 40.
    EXPECT_NEAR(n->position().x, 500, 1e-3);
}

TEST_F(UiRect, ReparentingKeepsTheWorldPlaceOrTheLayoutAsAsked) {
    Node* other = ui.Box("other", {0, 0, 400, 400});
    RectTransform& kept = Child(kCases[2]);
    RectTransform& relaid = Child(kCases[2]);
    // Keeping the world place means the anchored position has to change to suit the new parent.
    kept.node()->SetParent(other, true);
    ExpectRect(kept.WorldRect(), {55, 1255, 200, 100}, "world kept");
    relaid.node()->SetParent(other, false);
    EXPECT_NEAR(relaid.anchoredPosition().x, 15, 1e-3);
    EXPECT_NEAR(relaid.anchoredPosition().y, -5, 1e-3);
    // The top-left corner of the new parent is (0, 400), so the child's top is at 395 and its
    // bottom at 295.
    ExpectRect(relaid.WorldRect(), {15, 295, 200, 100}, "layout kept in the new parent");
}

TEST_F(UiRect, ScreenPointsMapIntoTheRectanglesLocalPlane) {
    RectTransform& rt = Child(kCases[3]); // (730, 570) .. (1030, 630), pivot bottom-right
    rt.node()->SetLocalScale({2, 2, 1});  // scaled about the pivot: (430, 570) .. (1030, 690)
    // The point lies (-100, 20) from the pivot on screen, and the scale of 2 halves that in local
    // units.
    const Vec2 local = rt.ScreenToLocalPoint({1030 - 100, 570 + 20});
    EXPECT_NEAR(local.x, -50, 1e-3);
    EXPECT_NEAR(local.y, 10, 1e-3);
    // Inside only because of the scaling, as the unscaled child starts at x = 730. The next point
    // is just left of the scaled edge at 430.
    EXPECT_TRUE(rt.ContainsScreenPoint({440, 680}));
    EXPECT_FALSE(rt.ContainsScreenPoint({420, 600}));
}

TEST(UiCanvas, RootCanvasCoversTheScreenScaledByTheReferenceResolution) {
    UiScene ui;
    auto& scaler = ui.canvasNode->AddComponent<CanvasScaler>();
    Node* full = CreateUiNode(ui.world, "full", ui.canvasNode);
    // Stretched over the canvas, this node shows in world pixels what the canvas really covers.
    full->GetComponent<RectTransform>()->StretchToParent();
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    // Match 0 follows the width, 1080 / 1080 = 1, and match 1 the height, 2400 / 1920 = 1.25.
    // Halfway is their geometric mean, the square root of 1 * 1.25, and not the average 1.125.
    const Case cases[] = {{1080, 1920, 0, 1.0f},
                          {1080, 2400, 0, 1.0f},
                          {1080, 2400, 1, 1.25f},
                          {1080, 2400, 0.5f, std::sqrt(1.25f)},
                          {1536, 2048, 1, 2048.0f / 1920.0f}};
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        scaler.SetMatchWidthOrHeight(c.match);
        // The step comes after both changes, so the canvas is read with the new screen size and
        // match applied.
        ui.Step();
        EXPECT_NEAR(ui.canvas->effectiveScale(), c.scale, 1e-4) << c.w << "x" << c.h << " " << c.match;
        const Vec2 size = ui.canvasNode->GetComponent<RectTransform>()->size();
        // The canvas's own size is in scaled units, such as 2400 / 1.25 = 1920, while the world
        // rectangle below is back in pixels.
        EXPECT_NEAR(size.y, static_cast<float>(c.h) / c.scale, 1e-2);
        const Rect r = full->GetComponent<RectTransform>()->WorldRect();
        EXPECT_NEAR(r.w, static_cast<float>(c.w), 1e-2);
        EXPECT_NEAR(r.h, static_cast<float>(c.h), 1e-2);
        EXPECT_NEAR(r.x, 0, 1e-2);
    }
    // Values outside 0 to 1 are clamped, so 3 is stored as 1.
    scaler.SetMatchWidthOrHeight(3);
    EXPECT_EQ(scaler.matchWidthOrHeight(), 1.0f);
}

} // namespace
