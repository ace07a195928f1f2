// Copies of UI subtrees (window templates, list items): layout kept, references inside the copy point
// at the copies, listeners added at run time stay with the original.
#include <gtest/gtest.h>

#include "engine/scene/Prefabs.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestScene.h"

using namespace uitest;

// Builds a template whose scroll area and toggle refer to their own children by id, copies it, and
// checks that the copy refers to its own children instead.
TEST(UiCopy, CopiesKeepLayoutRemapInnerReferencesAndDropListeners) {
    UiScene ui;
    Node* tmpl = ui.Box("UIGameSetting", {100, 200, 600, 800});
    Node* view = ui.Box("view", {0, 0, 600, 800}, tmpl);
    auto& scroll = view->AddComponent<ScrollRect>();
    Node* content = ui.Box("content", {0, 0, 600, 1600}, view);
    // The reference is stored as a node id. Copied unchanged, it would make the copy scroll the
    // template's content.
    scroll.content = content->id();
    Node* tn = ui.Box("scSound", {10, 10, 100, 50}, tmpl);
    tn->AddComponent<Image>();
    auto& toggle = tn->AddComponent<Toggle>();
    Image& check = ui.ImageBox("check", {0, 0, 20, 20}, tn);
    toggle.checkGraphic = check.node()->id();
    Button& close = ui.ButtonBox("closeBtn", {500, 700, 100, 100}, tmpl);
    int originalClicks = 0;
    close.onClick.AddListener([&] { ++originalClicks; });

    // Starts at the canvas corner and fills it, so the copy's unchanged anchored position puts it
    // exactly where the template is.
    Node* holder = ui.Box("holder", {0, 0, 1080, 1920});
    Node* copy = ui.world.prefabs().Instantiate(*tmpl, holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<RectTransform>()->anchoredPosition(), (Vec2{100, 200}));
    auto* copiedScroll = copy->Find("view")->GetComponent<ScrollRect>();
    // Resolving to the copy's own content node shows that the id was remapped.
    EXPECT_EQ(copiedScroll->contentNode(), copy->FindPath("view/content"));
    auto* copiedToggle = copy->Find("scSound")->GetComponent<Toggle>();
    EXPECT_EQ(copiedToggle->checkGraphic, copy->FindPath("scSound/check")->id());
    auto* copiedClose = copy->Find("closeBtn")->GetComponent<Button>();
    // The listener captures a local of this test and belongs to the original button, so the copy
    // starts with none.
    EXPECT_EQ(copiedClose->onClick.listenerCount(), 0);

    tmpl->SetActive(false);
    ui.Tap({650, 750}); // the copy's close button, where the template's was
    EXPECT_EQ(originalClicks, 0);
    // Flips the copy only: its own check mark goes out while the template's stays lit, so the two
    // toggles share no graphic.
    copiedToggle->Click();
    EXPECT_FALSE(copy->FindPath("scSound/check")->GetComponent<Image>()->enabled());
    EXPECT_TRUE(check.enabled());
}
