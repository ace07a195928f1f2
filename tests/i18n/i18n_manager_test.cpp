// The manager: lookups with fallbacks, parameters and line breaks, the language at start-up and the
// switch, and missing or broken tables.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/TextLocale.h"
#include "i18n/I18N.h"
#include "i18n/I18nTestSupport.h"
#include "support/LogCapture.h"

namespace {

using namespace QevUtils::I18n;
using engine::PlayerPrefs;

// Runs the manager over an in-memory word table and checks what it answers, which language it
// starts in and what a switch changes. Most tests build their own manager through Make(), while
// those about the configuration file go through I18N::I() or I18nConfig::Load(). The starting
// language is chosen during construction, so device locales, saved preference and forced language
// must be set before that. Those settings and the text locale are global, and CleanI18n resets
// them around each test. In the table the KO column is empty and JP has no column, which gives the
// fallbacks something to work on.
constexpr const char* kWords = ",EN,FR,ZH,AR,KO\n"
                               "desc,,,,,\n"
                               "hello,Hello,Bonjour,你好,مرحبا,\n"
                               "level_key,Level {0},Niveau {0},第{0}关,,\n"
                               "two,{1} then {0},,,,\n"
                               "lines,one\\ntwo,,,,\n"
                               "en_only,English only,,,,\n"
                               "Shop.3.name,Third,Troisième,,,\n";

// CleanI18n clears the fixtures when it is constructed, which happens before SetUp, so the table
// added there survives into the test.
class I18nManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::AddFixture("i18n/TestWords.csv", kWords); }
    // Gives a manager separate from I18N::I(), though both use the same saved preference.
    I18N Make() { return I18N(i18ntest::WordsOnly()); }
    i18ntest::CleanI18n clean;
};

// The French cell of "en_only" is empty, so the English text is used. "nowhere" is looked up twice
// but logged once, and an empty key quietly gives the default.
TEST_F(I18nManagerTest, LookupFallsBackToEnglishThenToTheDefaultLoggingTheKeyOnce) {
    I18N i18n = Make();
    i18n.setLanguage(LanguageCode::FR);
    testsupport::LogCapture log;
    EXPECT_EQ(i18n.GetValue("hello"), "Bonjour");
    EXPECT_EQ(i18n.GetValue("en_only"), "English only");
    EXPECT_EQ(i18n.GetValue("nowhere", "fallback"), "fallback");
    EXPECT_EQ(i18n.GetValue("nowhere"), "");
    EXPECT_EQ(i18n.GetValue(""), "");
    EXPECT_EQ(log.Count("nowhere is not find"), 1);
    EXPECT_TRUE(i18n.HasKey("hello"));
    // HasKey asks about the current language only: "en_only" still has a value through English,
    // yet it is not a French key.
    EXPECT_FALSE(i18n.HasKey("en_only"));
}

TEST_F(I18nManagerTest, ParametersFillNumberedPlaceholdersAndBackslashNBreaksTheLine) {
    I18N i18n = Make();
    EXPECT_EQ(i18n.GetValue("level_key", {"12"}, ""), "Level 12");
    // The number in the braces picks the parameter, not its place in the text: {1} is "b" and {0}
    // is "a".
    EXPECT_EQ(i18n.GetValue("two", {"a", "b"}, ""), "b then a");
    EXPECT_EQ(i18n.GetValue("lines"), "one\ntwo");
    i18n.setLanguage(LanguageCode::ZH);
    EXPECT_EQ(i18n.GetValue("level_key", {"3"}, ""), "第3关");
}

// Table, number and property are joined with dots, so this finds the row "Shop.3.name". The number
// may be an int or a string, and a row that does not exist gives the default.
TEST_F(I18nManagerTest, TableFormLooksUpTableNumberAndProperty) {
    I18N i18n = Make();
    i18n.setLanguage(LanguageCode::FR);
    EXPECT_EQ(i18n.GetValue("Shop", 3, "name", "dflt"), "Troisième");
    EXPECT_EQ(i18n.GetValue("Shop", "3", "name", "dflt"), "Troisième");
    EXPECT_EQ(i18n.GetValue("Shop", 4, "name", "dflt"), "dflt");
}

TEST_F(I18nManagerTest, SwitchSavesTheLanguageTellsSubscribersInOrderAndSetsTheTextLocale) {
    I18N i18n = Make();
    std::vector<std::string> heard;
    i18n.Subscribe([&](LanguageCode c) { heard.push_back("a" + std::string(NameOf(c))); });
    // The returned id is what Unsubscribe takes. After it, the JP switch reaches only the first
    // subscriber, so "bJP" is not in the list.
    const int b = i18n.Subscribe([&](LanguageCode c) { heard.push_back("b" + std::string(NameOf(c))); });
    EXPECT_TRUE(i18n.setLanguage("AR"));
    EXPECT_EQ(PlayerPrefs::GetString(I18N::kPrefKey), "AR");
    EXPECT_TRUE(engine::ui::TextLocales::Current().rightToLeft);
    i18n.Unsubscribe(b);
    EXPECT_TRUE(i18n.setLanguage(LanguageCode::JP));
    EXPECT_EQ(engine::ui::TextLocales::Current().cjk, engine::CjkVariant::JP);
    EXPECT_FALSE(engine::ui::TextLocales::Current().rightToLeft);
    EXPECT_EQ(heard, (std::vector<std::string>{"aAR", "bAR", "aJP"}));
    // A language without texts is still chosen; every key comes in English.
    EXPECT_EQ(i18n.gameLang(), LanguageCode::JP);
    EXPECT_EQ(i18n.GetValue("hello"), "Hello");
    // An unknown name returns false but still changes the language, here from JP to English; false
    // does not mean that the old language was kept.
    EXPECT_FALSE(i18n.setLanguage("Klingon"));
    EXPECT_EQ(i18n.gameLang(), LanguageCode::EN);
}

struct StartCase {
    const char* name;
    std::vector<std::string> deviceLocales;
    const char* saved; // null: nothing saved
    const char* forced;
    LanguageCode expected;
    const char* savedAfter;
};

class StartLanguage : public I18nManagerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLanguage, ComesFromCommandLineElseSavedElseSystemElseEnglish) {
    const StartCase& c = GetParam();
    clean.device->locales = c.deviceLocales;
    if (c.saved)
        PlayerPrefs::SetString(I18N::kPrefKey, c.saved);
    I18N::ForceLanguage(c.forced);
    I18N i18n = Make();
    EXPECT_EQ(i18n.gameLang(), c.expected);
    // A language detected from the device is written to the preferences, while one forced by the
    // command line leaves them as they were.
    EXPECT_EQ(PlayerPrefs::GetString(I18N::kPrefKey, "<none>"), c.savedAfter);
}

// Device locales are tried in order: "xx" and "sw" are unknown, so "de-AT" decides. A saved code
// ends the search even when it is unknown: "XX" gives English and is overwritten with EN, although
// the device asks for French. Arabic is not taken from the device but can be forced with "ar". The
// names become part of the test names, so they must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartLanguage,
    ::testing::Values(StartCase{"SavedWinsOverDevice", {"fr-FR"}, "ES", "", LanguageCode::ES, "ES"},
                      StartCase{"DeviceWhenNothingSaved", {"ru_RU.UTF-8"}, nullptr, "", LanguageCode::RU, "RU"},
                      StartCase{"FirstKnownPreferredLanguage", {"xx", "sw", "de-AT"}, nullptr, "", LanguageCode::DE,
                                "DE"},
                      StartCase{"ArabicDeviceStartsInEnglish", {"ar-EG"}, nullptr, "", LanguageCode::EN, "EN"},
                      StartCase{"ChineseByScriptOrRegion", {"zh-Hant-HK"}, nullptr, "", LanguageCode::TW, "TW"},
                      StartCase{"ChineseWithoutScriptIsEnglish", {"zh"}, nullptr, "", LanguageCode::EN, "EN"},
                      StartCase{"NoLocalesIsEnglish", {}, nullptr, "", LanguageCode::EN, "EN"},
                      StartCase{"UnknownSavedCodeIsEnglish", {"fr"}, "XX", "", LanguageCode::EN, "EN"},
                      StartCase{"CommandLineWinsAndIsNotSaved", {"fr"}, "ES", "ar", LanguageCode::AR, "ES"},
                      StartCase{"CommandLineGameCode", {}, nullptr, "MA", LanguageCode::MA, "<none>"},
                      StartCase{"CommandLineDeviceTag", {}, nullptr, "zh-TW", LanguageCode::TW, "<none>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without words each lookup gives the caller's default, so callers pass the English text as that
// default.
TEST_F(I18nManagerTest, MissingConfigurationOrWordTableLeavesEnglishWithAClearLogLine) {
    {
        // The inner scope ends this capture before the next one starts.
        testsupport::LogCapture log;
        I18N none(std::nullopt);
        EXPECT_FALSE(none.loaded());
        EXPECT_EQ(none.GetValue("hello", "built-in"), "built-in");
        EXPECT_EQ(none.gameLang(), LanguageCode::EN);
    }
    testsupport::LogCapture log;
    I18N missing(i18ntest::WordsOnly("i18n/NoSuchTable"));
    EXPECT_FALSE(missing.loaded());
    EXPECT_TRUE(log.Contains("i18n/NoSuchTable"));
    EXPECT_TRUE(log.Contains("stays in English"));
    // The switch succeeds even with no table loaded; only the texts stay as they were.
    EXPECT_TRUE(missing.setLanguage(LanguageCode::FR));
    EXPECT_EQ(missing.GetValue("hello", "Hello"), "Hello");
}

TEST_F(I18nManagerTest, UnreadableConfigurationIsLoggedAndTheGameStaysInEnglish) {
    engine::Resources::AddFixture("i18n/I18nConfig.json", "{ not json");
    testsupport::LogCapture log;
    EXPECT_FALSE(I18nConfig::Load().has_value());
    EXPECT_TRUE(log.Contains("cannot be read"));
    // The shared manager is built at this first call, after the broken fixture was added, and
    // behaves like one given no configuration.
    EXPECT_FALSE(I18N::I().loaded());
    EXPECT_EQ(I18N::I().GetValue("btn_ok", "OK"), "OK");
}

// Each kind of table makes its keys differently: the word file uses the first column, the section
// file keeps the whole "^hello" line, and a text file joins file name, row id and column into
// "TestList.1.t".
TEST_F(I18nManagerTest, ConfigurationNamesTheTablesParsedInOrder) {
    engine::Resources::AddFixture("i18n/TestSections.txt", "^hello\nFR\tSalut\n");
    engine::Resources::AddFixture("i18n/TestList.csv", "id,t\n,FR\n1,Liste\n");
    engine::Resources::AddFixture("i18n/I18nConfig.json",
                                  R"({"defaultLang":"FR","langWordFile":"i18n/TestWords",)"
                                  R"("langSectionFile":"i18n/TestSections","textFiles":["i18n/TestList"],"langSave":false})");
    // With langSave on, the saved ZH would win over the device, so starting in FR shows that it
    // was passed over.
    PlayerPrefs::SetString(I18N::kPrefKey, "ZH"); // not restored: langSave is off
    clean.device->locales = {"fr"};
    I18N& i18n = I18N::I();
    EXPECT_TRUE(i18n.loaded());
    EXPECT_EQ(i18n.gameLang(), LanguageCode::FR);
    EXPECT_EQ(i18n.GetValue("hello"), "Bonjour"); // the section's "^hello" is another key
    EXPECT_EQ(i18n.GetValue("^hello"), "Salut");
    EXPECT_EQ(i18n.GetValue("TestList.1.t"), "Liste");
}

// ParseLanguageCode takes only the game's own upper-case codes. FromDeviceLocale reads system tags
// and leaves out languages that are not detected, such as Korean and Malay. FromRequestedLanguage
// is the widest and takes both forms, so "ko" gives nothing as a device locale but KO when asked
// for.
TEST(LanguageCodeTest, NamesRoundTripAndDeviceLocalesMapAsTheGameDetectsThem) {
    for (LanguageCode c : kAllLanguages)
        EXPECT_EQ(ParseLanguageCode(NameOf(c)), c);
    EXPECT_EQ(ParseLanguageCode("en"), std::nullopt);
    const std::pair<const char*, std::optional<LanguageCode>> device[] = {
        {"fr-CA", LanguageCode::FR}, {"de", LanguageCode::DE},   {"in-ID", LanguageCode::ID},
        {"ja-JP", LanguageCode::JP}, {"pt-BR", LanguageCode::PT}, {"es-419", LanguageCode::ES},
        {"th", LanguageCode::TH},    {"zh-CN", LanguageCode::ZH}, {"zh-Hans", LanguageCode::ZH},
        {"zh_TW", LanguageCode::TW}, {"ko-KR", std::nullopt},     {"ms-MY", std::nullopt}};
    for (const auto& [locale, code] : device)
        EXPECT_EQ(FromDeviceLocale(locale), code) << locale;
    EXPECT_EQ(FromRequestedLanguage("ko"), LanguageCode::KO);
    EXPECT_EQ(FromRequestedLanguage("fil"), LanguageCode::PH);
    EXPECT_EQ(FromRequestedLanguage("ph"), LanguageCode::PH);
    EXPECT_EQ(FromRequestedLanguage("zh"), LanguageCode::ZH);
    EXPECT_EQ(FromRequestedLanguage("xx"), std::nullopt);
}

} // namespace
