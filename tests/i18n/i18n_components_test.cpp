// I18NText and I18NFrameIndex on scene nodes: the label's key, its texts and look per language, and the
// pictures per language.
#include <gtest/gtest.h>

#include <memory>

#include "components/UIFrameIndex.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "i18n/I18N.h"
#include "i18n/I18NText.h"
#include "i18n/I18nTestSupport.h"
#include "support/LogCapture.h"

namespace {

using namespace QevUtils::I18n;
using engine::Node;

// Puts I18NText and I18NFrameIndex on nodes of a bare world, switches the language of the shared
// manager and reads back the text, look or picture that results. SetUp registers the word table
// and the configuration naming it before a test first calls I18N::I(), which CleanI18n has reset,
// so the manager loads just these words. The label or image goes on the node before the component
// that localizes it, because that component looks for it when it is activated.
class I18nComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::AddFixture("i18n/TestWords.csv", ",EN,FR,AR\nd\nplay,Play,Jouer,العب\n"
                                                             "lv,Level {0},Niveau {0},\n");
        engine::Resources::AddFixture("i18n/I18nConfig.json", R"({"langWordFile":"i18n/TestWords"})");
        world = std::make_unique<engine::World>();
    }
    // The world goes first, while the manager its components listen to is still there; CleanI18n
    // resets that manager only when the fixture is destroyed.
    void TearDown() override { world.reset(); }
    // The text must be set before the caller adds I18NText, which takes it as the key. Size 40 and
    // left alignment are the label's own look that the font test expects back.
    engine::ui::Text& Label(const std::string& text) {
        Node* n = engine::ui::CreateUiNode(*world, "Label", nullptr);
        auto& t = n->AddComponent<engine::ui::Text>();
        t.text = text;
        t.fontSize = 40;
        t.align = engine::TextAlign::Left;
        return t;
    }
    i18ntest::CleanI18n clean;
    std::unique_ptr<engine::World> world;
};

// Every dollar sign is dropped from a label's text, not just a leading one: "$pl$ay" gives the key
// "play".
TEST_F(I18nComponentsTest, LabelTextIsTheKeyWithOrWithoutDollarOrTheCustomKey) {
    engine::ui::Text& dollar = Label("$pl$ay");
    dollar.node()->AddComponent<I18NText>();
    engine::ui::Text& plain = Label("play");
    plain.node()->AddComponent<I18NText>();
    engine::ui::Text& custom = Label("anything");
    custom.node()->AddComponent<I18NText>();
    EXPECT_EQ(dollar.text, "Play");
    EXPECT_EQ(plain.text, "Play");
    // A custom key set before the first activation replaces the label's text as the key.
    engine::ui::Text& late = Label("ignored");
    // On an active node I18NText looks up its text as soon as it is added. Switching the node off
    // first leaves time to set customKey and params.
    late.node()->SetActive(false);
    auto& keyed = late.node()->AddComponent<I18NText>();
    // Spaces around a custom key are trimmed, so this finds "lv", and "Level {0}" with the
    // parameter 7 becomes "Level 7".
    keyed.customKey = "  lv ";
    keyed.params = {"7"};
    late.node()->SetActive(true);
    EXPECT_EQ(late.text, "Level 7");
    I18N::I().setLanguage(LanguageCode::FR);
    EXPECT_EQ(dollar.text, "Jouer");
    EXPECT_EQ(late.text, "Niveau 7");
    EXPECT_EQ(custom.text, ""); // "anything" is no key: the default text
}

TEST_F(I18nComponentsTest, FontEntryOfTheLanguageChangesTheLookAndTheLabelsOwnComesBack) {
    engine::ui::Text& t = Label("play");
    auto& i18n = t.node()->AddComponent<I18NText>();
    I18NFonts arabic;
    arabic.lang = LanguageCode::AR;
    arabic.customFontSizeOffset = true;
    arabic.fontSizeOffsetPercent = 25;
    arabic.customAlignment = true;
    arabic.alignment = engine::TextAlign::Right;
    // The label is already active here; the entries take effect at the next language change.
    i18n.fonts = {arabic};
    I18N::I().setLanguage(LanguageCode::AR);
    EXPECT_EQ(t.text, "العب");
    // 25 percent of the label's own 40 is 10, giving 50. The offset must not build up over
    // switches, so French, which has no entry, brings back 40.
    EXPECT_EQ(t.fontSize, 50);
    EXPECT_EQ(t.align, engine::TextAlign::Right);
    I18N::I().setLanguage(LanguageCode::FR);
    EXPECT_EQ(t.fontSize, 40);
    EXPECT_EQ(t.align, engine::TextAlign::Left);
    I18N::I().setLanguage(LanguageCode::AR);
    engine::Destroy(t.node());
    // A frame passes so the node is gone before the switch to English, which would reach a
    // listener left behind.
    world->Step(1.0f / 60);
    I18N::I().setLanguage(LanguageCode::EN); // no listener left on the destroyed label
}

TEST_F(I18nComponentsTest, WithoutALabelItLogsAndTriesAgainAtTheNextActivation) {
    testsupport::LogCapture log;
    Node* n = engine::ui::CreateUiNode(*world, "NoLabel", nullptr);
    auto& i18n = n->AddComponent<I18NText>();
    EXPECT_TRUE(log.Contains("NoLabel: Text component was not found!"));
    // Going inactive and active again is what makes the component look for its label a second
    // time; the key is read only then.
    n->SetActive(false);
    auto& t = n->AddComponent<engine::ui::Text>();
    t.text = "play";
    n->SetActive(true);
    EXPECT_EQ(i18n.key(), "play");
    EXPECT_EQ(t.text, "Play");
}

TEST_F(I18nComponentsTest, FrameIndexShowsThePicturesOfTheLanguageElseItsOwn) {
    const auto sprite = [](uint32_t id) { return engine::Sprite::Whole(engine::TextureId{id, 1}, {10, 10}); };
    Node* n = engine::ui::CreateUiNode(*world, "Title", nullptr);
    // Kept inactive while it is built, so the index and the lists per language are in place at the
    // first activation.
    n->SetActive(false);
    auto& image = n->AddComponent<engine::ui::Image>();
    auto& frames = n->AddComponent<UIFrameIndex>();
    frames.sprites = {sprite(1), sprite(2)};
    frames.SetIndex(1);
    auto& localized = n->AddComponent<I18NFrameIndex>();
    localized.spritesList = {{LanguageCode::FR, {sprite(11), sprite(12)}}, {LanguageCode::AR, {sprite(21), sprite(22)}}};
    n->SetActive(true);
    EXPECT_EQ(image.sprite, sprite(2));
    I18N::I().setLanguage(LanguageCode::AR);
    EXPECT_EQ(image.sprite, sprite(22));
    I18N::I().setLanguage(LanguageCode::FR);
    EXPECT_EQ(image.sprite, sprite(12));
    I18N::I().setLanguage(LanguageCode::JP);
    // Index 1 is kept through each switch: sprite 22 for AR, 12 for FR. JP has no list, so the
    // node's own second sprite returns.
    EXPECT_EQ(image.sprite, sprite(2));
}

} // namespace
