// Every screen in every language: each key the code and the screens use has a text in every language, no
// label overflows its box at 360x640 with the real fonts, and a language switch redraws every label.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiScene.h"
#include "i18n/ScreensInLanguages.h"

namespace {

using namespace QevUtils::I18n;
using i18ntest::ScreensInLanguages;

std::filesystem::path SourceRoot() {
    return std::filesystem::path(BB_TEST_DATA_DIR).parent_path().parent_path();
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void AddMatches(const std::string& text, const std::regex& re, std::set<std::string>& keys) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        keys.insert((*it)[1].str());
}

// Keys named in the code: the built-in English texts, every literal key given to UiText, the red-packet
// keys given to Localize, and the praise keys the board builds from a number.
std::set<std::string> KeysInTheCode() {
    std::set<std::string> keys;
    const std::string uiText = ReadFile(SourceRoot() / "src/ui/UiText.cpp");
    AddMatches(uiText.substr(0, uiText.find("std::string_view English")), std::regex(R"re(\{"([^"]+)", ")re"), keys);
    const std::regex literal(R"re(UiText::(?:Get|Format)\(\s*"([^"]+)")re");
    std::set<std::string> localized;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceRoot() / "src")) {
        if (entry.path().extension() != ".cpp")
            continue;
        const std::string code = ReadFile(entry.path());
        AddMatches(code, literal, keys);
        AddMatches(code, std::regex(R"(Localize\(rpkeys::(\w+)\))"), localized);
    }
    const std::string rpKeys = ReadFile(SourceRoot() / "src/redpacket/RedPacketKeys.h");
    for (const std::string& name : localized) {
        std::smatch m;
        EXPECT_TRUE(std::regex_search(rpKeys, m, std::regex(name + R"re( = "([^"]+)")re"))) << name;
        if (!m.empty())
            keys.insert(m[1].str());
    }
    for (int i = 1; i <= 4; ++i)
        keys.insert("balltip_" + std::to_string(i));
    return keys;
}

// Keys of the home map, sign-in, tasks, settings, reward, withdrawal and other dialogs, which their
// screens look up.
const std::vector<std::string> kScreenKeys = {
    "locked", "day_1", "day_insufficient", "signin_end_tip", "task_1", "task_3", "task_4", "task_5",
    "task_title_1", "task_title_2", "task_title_3", "task_title_4", "task_title_5", "acquire_1", "acquire_2",
    "surplus", "level_key", "return gift", "Surprise Gift", "ad_load_failed", "adErr", "btn_play", "btn_tasks",
    "btn_signin", "btn_profile", "map_title", "loading_key", "signin_title", "signin_reward_title", "signed_key",
    "day_7_key", "tasks_title", "btn_collect", "btn_collected", "btn_go", "user_setting_title", "language_key",
    "btn_service", "btn_privacy", "version_key", "btn_home", "btn_close", "reward_got", "btn_double", "btn_watch",
    "max_reward", "btn_withdraw", "withdraw_title", "withdraw_tip", "first_withdraw_title", "first_withdraw_tip",
    "balance_key", "btn_back", "btn_sure", "relogin_tip", "login_fail_tip", "device_risk_tip", "btn_install",
    "btn_open_game", "recommend_title", "btn_share", "share_title", "saving_pot_title", "saving_pot_tip",
    "btn_next_day", "calendar_tip", "btn_allow", "offer_wall", "btn_gift"};

std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> out;
    const std::regex re(R"(\{\d+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

TEST(ScreensInEveryLanguage, EveryKeyOfTheCodeAndTheScreensHasATextInEveryLanguage) {
    ScreensInLanguages s;
    std::set<std::string> keys = KeysInTheCode();
    keys.insert(kScreenKeys.begin(), kScreenKeys.end());
    // The labels the window templates keep in the current language.
    for (const auto& window : i18ntest::GameWindows()) {
        engine::Node* root = window.open();
        ASSERT_NE(root, nullptr) << window.name;
        std::vector<engine::ui::Text*> texts;
        i18ntest::CollectTexts(*root, texts);
        for (engine::ui::Text* t : texts) {
            if (auto* keyed = t->GetComponent<UiKit::KeyText>(); keyed && !keyed->key.empty())
                keys.insert(keyed->key);
        }
        root->SetActive(false);
    }
    ASSERT_GT(keys.size(), 80u);
    I18N& i18n = I18N::I();
    ASSERT_TRUE(i18n.loaded());
    for (const std::string& key : keys)
        ASSERT_TRUE(i18n.HasKey(key)) << "no English text for " << key; // the game starts in English here
    for (LanguageCode lang : kAllLanguages) {
        for (const std::string& key : keys) {
            i18n.setLanguage(LanguageCode::EN);
            const std::string english = i18n.GetValue(key);
            i18n.setLanguage(lang);
            EXPECT_TRUE(i18n.HasKey(key)) << NameOf(lang) << " has no text for " << key;
            EXPECT_EQ(Placeholders(i18n.GetValue(key)), Placeholders(english)) << NameOf(lang) << " " << key;
        }
    }
}

struct Overflow {
    std::string where;
    std::string text;
    float ratio;      // needed width (or height) over the box's
    float shrink = 1; // best fit: the size drawn over the largest size
};

// How much a label needs beyond its box: 1 or less fits.
float NeedOf(engine::ui::Text& t, const std::string& text) {
    auto* rt = t.GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 box = rt->size();
    if (box.x <= 0 || box.y <= 0)
        return 0;
    engine::ui::ITextMeasurer& m = engine::ui::TextMeasurer::Get();
    const std::string shown = t.text;
    t.text = text;
    const int size = t.EffectiveFontSize(); // best fit: the size it shrinks to
    t.text = shown;
    const engine::TextStyle style = t.StyleAt(static_cast<float>(size));
    float need = 0;
    if (t.wrap) {
        // A word wider than the box would be cut.
        std::istringstream words(text);
        for (std::string w; words >> w;)
            need = std::max(need, m.PreferredWidth(w, style) / box.x);
        need = std::max(need, m.MeasureText(text, style, box.x).y / box.y);
    } else {
        need = std::max(need, m.PreferredWidth(text, style) / box.x);
        // One line may use the font's whole line height; more lines must stay inside the box.
        const float lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
        if (lines > 1)
            need = std::max(need, m.MeasureText(text, style, 0).y / box.y);
    }
    return need;
}

TEST(ScreensInEveryLanguage, NoLabelOverflowsItsBoxAt360x640) {
    ScreensInLanguages s;
    std::vector<Overflow> worst;
    int measured = 0;
    for (LanguageCode lang : kAllLanguages) {
        App::Services().SetLanguage(NameOf(lang));
        for (const auto& window : i18ntest::GameWindows()) {
            engine::Node* root = window.open();
            s.Settle();
            engine::ui::LayoutUi(*s.harness.world);
            std::vector<engine::ui::Text*> texts;
            i18ntest::CollectTexts(*root, texts);
            for (engine::ui::Text* t : texts) {
                const std::string text = i18ntest::CurrentText(*t);
                if (text.empty())
                    continue;
                ++measured;
                const float need = NeedOf(*t, text);
                const std::string shown = t->text;
                t->text = text;
                const float shrink = t->bestFit ? static_cast<float>(t->EffectiveFontSize()) / t->maxSize : 1.0f;
                t->text = shown;
                worst.push_back({std::string(NameOf(lang)) + " " + i18ntest::PathOf(*t->node()), text, need, shrink});
            }
            if (window.name != "UIGameMain")
                root->SetActive(false);
        }
    }
    // Best-fit labels fill their box by design: the tightest of the others, then the most shrunk ones.
    std::sort(worst.begin(), worst.end(), [](const Overflow& a, const Overflow& b) {
        return (a.shrink == 1 ? a.ratio : 0) > (b.shrink == 1 ? b.ratio : 0);
    });
    std::cout << measured << " labels measured; the tightest of fixed size:\n";
    for (std::size_t i = 0; i < std::min<std::size_t>(8, worst.size()); ++i)
        std::cout << "  " << static_cast<int>(worst[i].ratio * 100 + 0.5f) << "% " << worst[i].where << " \""
                  << worst[i].text << "\"\n";
    std::sort(worst.begin(), worst.end(), [](const Overflow& a, const Overflow& b) { return a.shrink < b.shrink; });
    std::cout << "the most shrunk by best fit:\n";
    for (std::size_t i = 0; i < std::min<std::size_t>(8, worst.size()); ++i)
        std::cout << "  " << static_cast<int>(worst[i].shrink * 100 + 0.5f) << "% " << worst[i].where << " \""
                  << worst[i].text << "\"\n";
    EXPECT_GT(measured, 15 * 30);
    for (const Overflow& o : worst) {
        EXPECT_LE(o.ratio, 1.0f) << o.where << " \"" << o.text << "\"";
        EXPECT_GE(o.shrink, 0.7f) << "shrunk too small to read: " << o.where << " \"" << o.text << "\"";
    }
}

// The words of the language's table that a label's English text came from, so the check knows what the
// label must read after the switch.
struct Shown {
    engine::ui::Text* label;
    std::string key;
    std::vector<std::string> params;
    std::string english;
};

std::vector<Shown> LocalizedLabels(ScreensInLanguages& s, const std::vector<engine::Node*>& roots) {
    (void)s;
    I18N& i18n = I18N::I();
    std::vector<Shown> out;
    for (engine::Node* root : roots) {
        std::vector<engine::ui::Text*> texts;
        i18ntest::CollectTexts(*root, texts);
        for (engine::ui::Text* t : texts) {
            if (!t->node()->activeInHierarchy() || t->text.empty())
                continue;
            for (const std::string& key : i18n.KeysOf(LanguageCode::EN)) {
                const std::string format = i18n.GetValue(key);
                // "Level {0}" matches "Level 3" with the parameter "3".
                std::string pattern = std::regex_replace(format, std::regex(R"([.^$|()\[\]*+?\\{}])"), R"(\$&)");
                pattern = std::regex_replace(pattern, std::regex(R"(\\\{\d\\\})"), "(.+)");
                std::smatch m;
                if (std::regex_match(t->text, m, std::regex(pattern))) {
                    out.push_back({t, key, {m.begin() + 1, m.end()}, t->text});
                    break;
                }
            }
        }
    }
    return out;
}

TEST(ScreensInEveryLanguage, SwitchRedrawsEveryVisibleLabelOfTheScreenAndTheDialog) {
    ScreensInLanguages s;
    UIManager* manager = UIManager::Instance();
    engine::Node* main = manager->GetWindow<UIGameMain>(true)->node();
    UIGameSetting* setting = manager->OpenWindow<UIGameSetting>();
    setting->Init();
    s.Settle();
    const std::vector<Shown> labels = LocalizedLabels(s, {main, setting->node()});
    ASSERT_GE(labels.size(), 6u); // level, score, title, three switches, the buttons
    std::set<std::string> keys;
    for (const Shown& l : labels)
        keys.insert(l.key);
    EXPECT_TRUE(keys.count("level_key") && keys.count("setting_title") && keys.count("music_key"));
    for (LanguageCode lang : kAllLanguages) {
        if (lang == LanguageCode::EN)
            continue;
        App::Services().SetLanguage(NameOf(lang));
        s.harness.Step(1);
        EXPECT_EQ(engine::PlayerPrefs::GetString(I18N::kPrefKey), NameOf(lang));
        int changed = 0;
        for (const Shown& l : labels) {
            const std::string expected = I18N::I().GetValue(l.key, l.params, "");
            EXPECT_EQ(l.label->text, expected) << NameOf(lang) << " " << i18ntest::PathOf(*l.label->node());
            changed += l.label->text != l.english ? 1 : 0;
        }
        // A few words read the same as in English ("OK", "Level" in Indonesian); most do not.
        EXPECT_GT(changed, static_cast<int>(labels.size()) / 2) << NameOf(lang);
        s.harness.Shot(std::string("language-") + std::string(NameOf(lang)) + "-settings"); // with BB_SCREENSHOT_DIR
    }
}

} // namespace
