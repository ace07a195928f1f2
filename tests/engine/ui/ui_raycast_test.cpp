// Pointer raycasts over the UI: canvas order, hierarchy order, blockers, groups, masks, raycasters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

using namespace uitest;

namespace {

const Rect kStackArea{100, 100, 400, 400};
const Vec2 kInStack{300, 300};

std::vector<std::string> Hits(UiScene& ui, Vec2 p) {
    std::vector<std::string> names;
    for (Graphic* g : ui.events->RaycastAll(p))
        names.push_back(g->node()->name());
    return names;
}

using Names = std::vector<std::string>;

} // namespace

TEST(UiRaycast, TopMostFirstByCanvasOrderThenHierarchy) {
    UiScene ui;
    ui.ImageBox("a", kStackArea);
    Node* high = ui.Layer("high", 10);
    ui.ImageBox("c", kStackArea, high);
    ui.ImageBox("b", kStackArea); // later sibling of a in the root canvas
    Node* low = ui.Layer("low", -5);
    ui.ImageBox("d", kStackArea, low);
    Node* nested = ui.Box("nested", kStackArea); // a canvas that does not override: draws with its parent
    nested->AddComponent<Canvas>().sortingOrder = 99;
    ui.ImageBox("e", {0, 0, 400, 400}, nested);
    EXPECT_EQ(Hits(ui, kInStack), (Names{"c", "e", "b", "a", "d"}));
    EXPECT_TRUE(Hits(ui, {600, 600}).empty());
}

TEST(UiRaycast, BlockerOnTopSwallowsEverythingWhileActive) {
    UiScene ui;
    ui.ButtonBox("play", kStackArea);
    Node* blocker = ui.Layer("[Blocker]", 29999);
    Image& shade = blocker->AddComponent<Image>();
    shade.color = Color{1, 1, 1, 0}; // invisible, still hit
    blocker->AddComponent<Button>();
    EXPECT_EQ(Hits(ui, kInStack), (Names{"[Blocker]", "play"}));
    EXPECT_EQ(Hits(ui, {1000, 1800}), (Names{"[Blocker]"}));
    blocker->SetActive(false);
    EXPECT_EQ(Hits(ui, kInStack), (Names{"play"}));
}

TEST(UiRaycast, CanvasGroupsBlockOrLetThroughTheirSubtree) {
    UiScene ui;
    ui.ImageBox("under", kStackArea);
    Node* panel = ui.Box("panel", kStackArea);
    ui.ImageBox("item", {0, 0, 400, 400}, panel);
    auto& group = panel->AddComponent<CanvasGroup>();
    group.alpha = 0; // transparent groups are still hit
    EXPECT_EQ(Hits(ui, kInStack), (Names{"item", "under"}));
    group.blocksRaycasts = false;
    EXPECT_EQ(Hits(ui, kInStack), (Names{"under"}));
    // A group below that ignores its parents blocks again.
    Node* inner = ui.Box("inner", {0, 0, 400, 400}, panel);
    ui.ImageBox("deep", {0, 0, 400, 400}, inner);
    inner->AddComponent<CanvasGroup>().ignoreParentGroups = true;
    EXPECT_EQ(Hits(ui, kInStack), (Names{"deep", "under"}));
    group.SetEnabled(false); // a disabled group has no effect
    EXPECT_EQ(Hits(ui, kInStack), (Names{"deep", "item", "under"}));
}

TEST(UiRaycast, OnlyEnabledRaycastTargetsOfCanvasesWithARaycaster) {
    UiScene ui;
    ui.ImageBox("off", kStackArea).raycastTarget = false;
    ui.ImageBox("disabled", kStackArea).SetEnabled(false);
    Text& label = ui.Box("label", kStackArea)->AddComponent<Text>();
    label.text = "Play"; // texts do not catch the pointer unless asked to
    Node* quiet = ui.Layer("quiet", 5, false);
    ui.ImageBox("inherits", kStackArea, quiet); // nested canvas without its own raycaster: the root's
    Node* muted = ui.Layer("muted", 6);
    muted->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    ui.ImageBox("muted image", kStackArea, muted);
    EXPECT_EQ(Hits(ui, kInStack), (Names{"inherits"}));
    label.raycastTarget = true;
    EXPECT_EQ(Hits(ui, kInStack), (Names{"inherits", "label"}));
    ui.canvasNode->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_TRUE(Hits(ui, kInStack).empty());
}

TEST(UiRaycast, MasksClipHitsAndReversedGraphicsAreSkipped) {
    UiScene ui;
    Node* view = ui.Box("view", kStackArea);
    view->AddComponent<RectMask>();
    ui.ImageBox("inside", {0, 0, 400, 400}, view);
    ui.ImageBox("sticking out", {300, 0, 400, 400}, view); // covers x 400..800 on screen
    EXPECT_EQ(Hits(ui, {450, 300}), (Names{"sticking out", "inside"}));
    EXPECT_TRUE(Hits(ui, {600, 300}).empty());
    Image& flipped = ui.ImageBox("flipped", kStackArea);
    RectTransform& frt = *flipped.rectTransform();
    frt.SetPivot({0.5f, 0.5f}); // turned about its centre, it covers the same area
    frt.SetAnchoredPosition({300, 300});
    flipped.node()->SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(Hits(ui, {300, 300}).front(), "inside");
    ui.canvasNode->GetComponent<GraphicRaycaster>()->ignoreReversedGraphics = false;
    EXPECT_EQ(Hits(ui, {300, 300}).front(), "flipped");
}

TEST(UiRaycast, InputAsksTheEventSystemWhetherThePointerIsOverTheUi) {
    UiScene ui;
    ui.ImageBox("panel", kStackArea);
    EXPECT_TRUE(Input::IsOverUI(kInStack));
    EXPECT_FALSE(Input::IsOverUI({700, 700}));
    Input::OnPointer(PointerEvent::Down, kInStack);
    ui.Step();
    EXPECT_TRUE(Input::IsPointerOverUI());
    ui.events->SetEnabled(false); // without an event system nothing counts as UI
    EXPECT_FALSE(Input::IsPointerOverUI());
}
