// Input field, drop-down and the fade/fill tweens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Device.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/UiTweens.h"

using namespace uitest;

namespace {

// The rectangle is x, y, width and height, so the field spans x 100 to 700 and y 1000 to 1100.
// kInField lies inside it, while the later tap at {900, 200} lies outside; moving the field means
// checking both points.
const Rect kField{100, 1000, 600, 100};
const Vec2 kInField{300, 1050};

// An input field with its text and placeholder nodes as children. The field refers to them by node
// id, not by pointer. The two listeners capture this, so a FieldScene has to stay where it was
// constructed and must not be copied or moved.
struct FieldScene {
    FieldScene() {
        Node* n = ui.Box("entry", kField);
        n->AddComponent<Image>();
        field = &n->AddComponent<InputField>();
        Node* label = CreateUiNode(ui.world, "text", n);
        text = &label->AddComponent<Text>();
        Node* hint = CreateUiNode(ui.world, "placeholder", n);
        placeholder = &hint->AddComponent<Text>();
        placeholder->text = "type here";
        field->textComponent = label->id();
        field->placeholder = hint->id();
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    }
    // The text is scripted before the Step that consumes it. One frame is enough because the
    // script offset is 0; input scripted at offset 1, such as the key releases in the paste below,
    // needs Step(2).
    void Type(std::string s) {
        Input::ScriptText(0, std::move(s));
        ui.Step();
    }
    UiScene ui;
    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> ended, changes;
};

} // namespace

TEST(UiInputField, KeepsOnlyPrintableCharactersOfOneLine) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Tab, newline and carriage return are dropped rather than replaced by a space. The escape
    // byte goes but the printable "[31m" after it stays. Bytes that are not valid UTF-8 are
    // removed, and so is a sequence cut short: the last case holds two bytes of a three-byte
    // character.
    const Case cases[] = {{"abc", "abc"},
                          {"a\tb\nc\r", "abc"},
                          {"rm -rf; ls", "rm -rf; ls"},
                          {"\x1b[31mred", "[31mred"},
                          {"bad\xff\xfe byte", "bad byte"},
                          {"中文 ok", "中文 ok"},
                          {"cut \xe4\xb8", "cut "}};
    for (const Case& c : cases)
        EXPECT_EQ(InputField::Clean(c.in), c.out) << c.in;
}

// One edit from focus to Enter, run as a single sequence because each step starts from the text
// the previous one left: "Hé", then "H", then "H010203".
TEST(UiInputField, EditsWithTypingBackspaceAndPasteUntilEnter) {
    FieldScene s;
    s.Type("ignored"); // not focused yet
    EXPECT_EQ(s.field->text(), "");
    EXPECT_TRUE(s.placeholder->enabled());
    s.ui.Tap(kInField);
    ASSERT_TRUE(s.field->isEditing());
    EXPECT_EQ(s.ui.events->focused(), s.field->node());
    // The newline inside typed text is filtered out and does not end the edit; the Backspace that
    // follows still changes the text.
    s.Type("Hé\n");
    EXPECT_EQ(s.field->text(), "Hé");
    Input::ScriptKeyPress(Key::Backspace);
    s.ui.Step(2);
    EXPECT_EQ(s.field->text(), "H"); // the whole two-byte character went

    // The paste reads the device's clipboard, so the test needs Device::Get() to be a MemoryDevice
    // for this cast to be valid. Pasted text is filtered like typed text: "010\n203" arrives as
    // "010203" after the "H".
    static_cast<MemoryDevice&>(Device::Get()).clipboard = "010\n203";
    // Control goes down before V and comes up after it, so V is pressed while Control is held.
    Input::ScriptKey(0, Key::LeftControl, true);
    Input::ScriptKey(0, Key::V, true);
    Input::ScriptKey(1, Key::V, false);
    Input::ScriptKey(1, Key::LeftControl, false);
    s.ui.Step(2);
    EXPECT_EQ(s.field->text(), "H010203");
    EXPECT_FALSE(s.placeholder->enabled());

    Input::ScriptKeyPress(Key::Enter);
    s.ui.Step(2);
    EXPECT_FALSE(s.field->isEditing());
    EXPECT_EQ(s.ended, (std::vector<std::string>{"H010203"}));
    EXPECT_EQ(s.text->text, "H010203"); // no caret once the edit is over
    // One entry for each edit that altered the text. Typing without focus and pressing Enter add
    // none.
    EXPECT_EQ(s.changes, (std::vector<std::string>{"Hé", "H", "H010203"}));
}

// The limit counts characters, not bytes. "中文" already takes six bytes but only two of the four
// places, so two of the three typed characters fit and the third is dropped.
TEST(UiInputField, LimitAndPressElsewhereEndTheEdit) {
    FieldScene s;
    s.field->characterLimit = 4;
    s.field->SetText("abcdef");
    EXPECT_EQ(s.field->text(), "abcd");
    s.field->SetTextWithoutNotify("中文");
    s.ui.Tap(kInField);
    s.Type("字符串");
    EXPECT_EQ(s.field->text(), "中文字符");
    // A press outside the field ends the edit just as Enter does: the end listener gets the text
    // and the focus is cleared.
    s.ui.Tap({900, 200});
    EXPECT_FALSE(s.field->isEditing());
    EXPECT_EQ(s.ended, (std::vector<std::string>{"中文字符"}));
    EXPECT_EQ(s.ui.events->focused(), nullptr);
    // A field that is not interactable ignores the same tap that opened it before.
    s.field->SetInteractable(false);
    s.ui.Tap(kInField);
    EXPECT_FALSE(s.field->isEditing());
}

TEST(UiDropdown, ShowsTheChoiceAndPicksFromTheOpenedList) {
    UiScene ui;
    Node* n = ui.Box("language", {100, 1500, 400, 80});
    n->AddComponent<Image>();
    Dropdown& dd = n->AddComponent<Dropdown>();
    Node* caption = CreateUiNode(ui.world, "caption", n);
    Text& captionText = caption->AddComponent<Text>();
    dd.captionText = caption->id();
    std::vector<int> changes;
    dd.onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    // Filling the list puts the first option in the caption without raising onValueChanged, which
    // is why changes starts with 1 and not 0.
    dd.ClearOptions();
    dd.AddOptions({"English", "简体中文", "Indonesia", "عربي", "Français", "Español", "Português", "Thailand",
                   "Malaysia", "Philippines", "Русский язык"});
    EXPECT_EQ(captionText.text, "English");
    dd.SetValue(1);
    EXPECT_EQ(captionText.text, "简体中文");
    // A value past the end is clamped to the last index: with 11 options, 99 becomes 10, and the
    // listener receives 10.
    dd.SetValue(99);
    EXPECT_EQ(dd.value(), 10);
    // Puts the choice back to 0 silently, so the list below is opened from a known value and
    // changes stays {1, 10}.
    dd.SetValueWithoutNotify(0);
    EXPECT_EQ(changes, (std::vector<int>{1, 10}));

    ui.Tap({300, 1540});
    ASSERT_TRUE(dd.isExpanded());
    Node* options = dd.listNode()->Find("Options");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->childCount(), 11);
    EXPECT_EQ(options->child(3)->Find("Label")->GetComponent<Text>()->text, "عربي");
    // Rows are 80 high and hang below the bottom edge at y 1500. The third row runs from 1340 down
    // to 1260, so its centre is 1500 - 160 - 40 = 1300.
    ui.Tap({300, 1500 - 80 * 2 - 40}); // the third option, under the drop-down
    EXPECT_EQ(dd.value(), 2);
    EXPECT_EQ(captionText.text, "Indonesia");
    EXPECT_FALSE(dd.isExpanded());

    ui.Tap({300, 1540});
    ASSERT_TRUE(dd.isExpanded());
    ui.Tap({1000, 100}); // outside the options: closes, nothing chosen
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(changes, (std::vector<int>{1, 10, 2}));
}

TEST(UiTweens, FadesAndFillsCarryTheNodeAsIdAndStopTouchingADeadNode) {
    UiScene ui;
    TweenManager tweens;
    Node* panel = ui.Box("panel", {0, 0, 100, 100});
    auto& group = panel->AddComponent<CanvasGroup>();
    Image& bar = ui.ImageBox("bar", {0, 0, 100, 10}, panel);
    bar.type = ImageType::Filled;
    // The fill starts from 0, so half of the tween's time gives 0.5.
    bar.SetFillAmount(0);
    Text& label = ui.Box("label", {0, 0, 100, 10}, panel)->AddComponent<Text>();
    auto& sprite = ui.Box("sprite", {0, 0, 10, 10}, panel)->AddComponent<engine::SpriteRenderer>();

    TweenHandle fade = UiTween::FadeGroup(tweens, group, 0.0f, 0.5f).Ease(EaseType::Linear);
    UiTween::Fill(tweens, bar, 1.0f, 0.5f).Ease(EaseType::Linear);
    TweenHandle labelFade = UiTween::FadeGraphic(tweens, label, 0.4f, 1.0f).Ease(EaseType::Linear);
    TweenHandle spriteFade = UiTween::FadeSprite(tweens, sprite, 0.2f, 0.5f).Ease(EaseType::Linear);
    EXPECT_EQ(fade.id(), panel);
    EXPECT_EQ(spriteFade.id(), sprite.node());
    EXPECT_TRUE(tweens.IsTweening(bar.node()));
    // At 0.25 s the half-second tweens are halfway: the group goes from 1 to 0.5 and the sprite
    // from 1 towards 0.2, giving 0.6. The label's tween lasts 1 s, so it is a quarter done: 1 -
    // 0.6 * 0.25 = 0.85.
    tweens.Update(0.25f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5);
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 1e-5);
    EXPECT_NEAR(label.alpha(), 0.85f, 1e-5);
    EXPECT_NEAR(sprite.alpha(), 0.6f, 1e-5);
    tweens.Update(0.25f);
    EXPECT_NEAR(group.alpha, 0.0f, 1e-6);
    EXPECT_NEAR(sprite.alpha(), 0.2f, 1e-6);
    EXPECT_NEAR(bar.fillAmount(), 1.0f, 1e-6);

    // The id is read while the label still exists; after Destroy and Step the reference must not
    // be used, and only the id can be looked up.
    const NodeId labelId = label.node()->id();
    Destroy(panel);
    ui.Step(); // the panel and its children are gone now
    ASSERT_EQ(ui.world.Resolve(labelId), nullptr);
    tweens.Update(0.25f); // nothing kills the text fade here: it runs on, writing nowhere
    EXPECT_TRUE(labelFade.IsAlive());
    // The text fade had run for 0.75 s of its 1 s, so this update carries it past its end and it
    // is released even though its target is gone.
    tweens.Update(1.0f);
    EXPECT_FALSE(labelFade.IsAlive());
}
