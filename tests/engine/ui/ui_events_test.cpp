// Pointer routing to buttons and toggles, and windows receiving "OnBtnClick" / "OnToggle".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Receivers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestScene.h"
#include "support/LogCapture.h"

using namespace uitest;

namespace {

// Covers x from 100 to 500 and y from 100 to 300, which makes kInside its centre and leaves
// kOutside well clear of it.
const Rect kArea{100, 100, 400, 200};
const Vec2 kInside{300, 200};
const Vec2 kOutside{900, 1500};

// The listener keeps a pointer to this counter, so the counter must stay in place while the button
// can still be clicked.
struct Counter {
    int clicks = 0;
    void Watch(Button& b) {
        b.onClick.AddListener([this] { ++clicks; });
    }
};

// Writes each message as "tag:node" into a shared list, which shows both which receivers were
// reached and in what order.
struct Window : ComponentT<Window>, IButtonClickReceiver, IToggleReceiver {
    // Must be set before the first message arrives, as both handlers write through it.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnBtnClick(Node& target) override { log->push_back(tag + ":" + target.name()); }
    void OnToggle(Toggle& t) override {
        log->push_back(tag + ":" + t.node()->name() + (t.isOn() ? "=on" : "=off"));
    }
};

} // namespace

TEST(UiEvents, AClickIsAPressAndReleaseOverTheSameButton) {
    UiScene ui;
    Button& b = ui.ButtonBox("play", kArea);
    Counter c;
    c.Watch(b);
    ui.Tap(kInside);
    EXPECT_EQ(c.clicks, 1);

    Input::OnPointer(PointerEvent::Down, kInside); // both edges in one frame still click
    Input::OnPointer(PointerEvent::Up, kInside);
    ui.Step();
    EXPECT_EQ(c.clicks, 2);

    Input::ScriptPointer(0, PointerEvent::Down, kInside);
    Input::ScriptPointer(1, PointerEvent::Up, kOutside); // released away: no click
    ui.Step(2);
    Input::ScriptPointer(0, PointerEvent::Down, kOutside);
    Input::ScriptPointer(1, PointerEvent::Up, kInside); // pressed away: no click either
    ui.Step(2);
    // Neither of the two mixed gestures may add to the count.
    EXPECT_EQ(c.clicks, 2);
}

TEST(UiEvents, PressedTintWhileHeldAndDisabledTintWhenNotInteractable) {
    UiScene ui;
    Button& b = ui.ButtonBox("play", kArea);
    Graphic* g = b.TargetGraphic();
    // ButtonBox adds an Image next to the button, so there is a graphic to tint.
    ASSERT_NE(g, nullptr);
    Input::ScriptPointer(0, PointerEvent::Down, kInside);
    ui.Step();
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(g->tint(), b.colors.pressed);
    EXPECT_EQ(g->color, Color::White()); // the colour itself is left for fades
    Input::ScriptPointer(0, PointerEvent::Up, kInside);
    ui.Step();
    EXPECT_EQ(g->tint(), b.colors.normal);
    b.SetInteractable(false);
    // The tint changes within SetInteractable, with no frame stepped in between.
    EXPECT_EQ(g->tint(), b.colors.disabled);
}

TEST(UiEvents, NonInteractableSwallowsTheClickAndADisabledButtonPassesItUp) {
    UiScene ui;
    // Covers the whole screen and is the parent of inner, so it would catch any click that inner
    // lets through.
    Button& outer = ui.ButtonBox("outer", {0, 0, 1080, 1920});
    Button& inner = ui.ButtonBox("inner", kArea, outer.node());
    Counter co, ci;
    co.Watch(outer);
    ci.Watch(inner);
    inner.SetInteractable(false);
    ui.Tap(kInside);
    // A button that is not interactable still takes the click, so the outer one hears nothing.
    EXPECT_EQ(ci.clicks + co.clicks, 0);
    inner.SetInteractable(true);
    // Disabling the component is different: the node no longer handles clicks and the press goes
    // up to the parent.
    inner.SetEnabled(false);
    ui.Tap(kInside);
    EXPECT_EQ(ci.clicks, 0);
    EXPECT_EQ(co.clicks, 1);
    inner.SetEnabled(true);
    auto& group = inner.node()->AddComponent<CanvasGroup>();
    // A group that is not interactable swallows the click just like the button's own flag; the
    // outer count is still 1 at the end.
    group.interactable = false;
    ui.Tap(kInside);
    EXPECT_EQ(ci.clicks, 0);
    group.interactable = true;
    ui.Tap(kInside);
    EXPECT_EQ(ci.clicks, 1);
    EXPECT_EQ(co.clicks, 1);
}

TEST(UiEvents, DraggingAScrollAreaCancelsTheButtonUnderTheFinger) {
    UiScene ui;
    Node* view = ui.Box("view", {0, 0, 1080, 1000});
    auto& scroll = view->AddComponent<ScrollRect>();
    view->AddComponent<Image>();
    Node* content = ui.Box("content", {0, -1000, 1080, 2000}, view); // hangs below the view's top
    scroll.content = content->id();
    // Clamping and no inertia leave the content exactly where the finger put it, so its position
    // can be checked as a number.
    scroll.movementType = ScrollMovement::Clamped;
    scroll.inertia = false;
    Button& item = ui.ButtonBox("item", {100, 1500, 400, 200}, content); // on screen at y 500..700
    Counter c;
    c.Watch(item);
    // The press starts on the item. Moving 300 up turns it into a drag and takes the content from
    // -1000 to -700, within its range, so clamping does not cut it short.
    Input::ScriptDrag({300, 600}, {300, 900}, 3);
    ui.Step(5);
    EXPECT_EQ(c.clicks, 0);
    EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, -700, 1e-3);
    // The item now spans y from 800 to 1000, and this tap hits its centre. The cancelled press
    // must not block later clicks.
    ui.Tap({300, 900}); // the item moved up with the content
    EXPECT_EQ(c.clicks, 1);
}

TEST(UiEvents, WindowButtonsSendOnBtnClickToEveryReceiverOfTheRoot) {
    UiScene ui;
    std::vector<std::string> log;
    Node* root = ui.Box("UIGameFail", {0, 0, 1080, 1920});
    auto& w1 = root->AddComponent<Window>();
    w1.log = &log;
    w1.tag = "w1";
    auto& w2 = root->AddComponent<Window>();
    w2.log = &log;
    w2.tag = "w2";
    ui.ButtonBox("againBtn", {0, 0, 200, 100}, root);
    Button& hidden = ui.ButtonBox("closeBtn", {300, 0, 200, 100}, root);
    hidden.node()->SetActive(false);
    // The result counts buttons, not button and receiver pairs, which would be four.
    EXPECT_EQ(ConnectClickReceivers(*root), 2); // inactive buttons are wired too
    ui.ButtonBox("lateBtn", {600, 0, 200, 100}, root);

    ui.Tap({100, 50});
    hidden.node()->SetActive(true);
    ui.Tap({400, 50});
    ui.Tap({700, 50}); // added after the wiring: nothing
    // Each tap reaches both windows in the order they were added to the root.
    EXPECT_EQ(log, (std::vector<std::string>{"w1:againBtn", "w2:againBtn", "w1:closeBtn", "w2:closeBtn"}));
}

TEST(UiEvents, AClickMessageToAnObjectWithoutReceiverIsLogged) {
    UiScene ui;
    Node* root = ui.Box("mute", {0, 0, 1080, 1920});
    ui.ButtonBox("btn", kArea, root);
    ConnectClickReceivers(*root);
    // Created after the wiring, so only messages logged from here on are counted.
    testsupport::LogCapture capture;
    ui.Tap(kInside);
    EXPECT_EQ(capture.Count("'OnBtnClick' has no receiver on 'mute'"), 1);
}

TEST(UiEvents, ToggleFlipsReportsAndShowsItsCheck) {
    UiScene ui;
    std::vector<std::string> log;
    Node* root = ui.Box("settings", {0, 0, 1080, 1920});
    auto& w = root->AddComponent<Window>();
    w.log = &log;
    w.tag = "w";
    Node* tn = ui.Box("scMusic", kArea, root);
    tn->AddComponent<Image>();
    Toggle& t = tn->AddComponent<Toggle>();
    Image& check = ui.ImageBox("check", {0, 0, 50, 50}, tn);
    t.checkGraphic = check.node()->id();
    std::vector<bool> values;
    t.onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    // One toggle is wired. This path is separate from onValueChanged, so each flip should show up
    // in both lists.
    EXPECT_EQ(ConnectToggleReceivers(*root), 1);

    ui.Tap(kInside);
    // The toggle starts on, so the first tap turns it off and hides the check.
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(check.enabled());
    ui.Tap(kInside);
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(check.enabled());
    t.SetIsOn(true); // no change: no report
    // Changes the state silently, so the two taps remain the only entries in both lists.
    t.SetIsOnWithoutNotify(false);
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    EXPECT_EQ(log, (std::vector<std::string>{"w:scMusic=off", "w:scMusic=on"}));
}
