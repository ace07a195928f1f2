// The three table formats, their loading order and duplicate rules, and bad header or section lines.
#include <gtest/gtest.h>

#include "i18n/LangTables.h"
#include "i18n/I18nTestSupport.h"
#include "support/LogCapture.h"

namespace {

using namespace QevUtils::I18n;

std::string TextOf(const LangTables& t, LanguageCode lang, const std::string& key) {
    auto it = t.Of(lang).find(key);
    return it == t.Of(lang).end() ? "<none>" : it->second;
}

class LangTablesTest : public ::testing::Test {
protected:
    i18ntest::CleanI18n clean;
    // Each test gets its own fixture object, so the tables start out empty every time. Being
    // declared after clean, they are built after it and destroyed before it.
    LangTables tables;
};

TEST_F(LangTablesTest, WordTableReadsCodesFromRowZeroAndSkipsTheDescriptionRow) {
    // Cells belong to a language by column position. The header ",EN,,FR" gives column 1 to EN and
    // column 3 to FR, while column 2 has no code, so "ignored" reaches no language.
    ParseWordTable(tables, "Words",
                   ",EN,,FR\n"
                   "desc,English,,Français\n"
                   "hello,Hello,ignored,Bonjour\n"
                   "only_en,Just English,,\n");
    EXPECT_EQ(tables.available, (std::vector<LanguageCode>{LanguageCode::EN, LanguageCode::FR}));
    EXPECT_EQ(TextOf(tables, LanguageCode::EN, "hello"), "Hello");
    EXPECT_EQ(TextOf(tables, LanguageCode::FR, "hello"), "Bonjour");
    EXPECT_EQ(TextOf(tables, LanguageCode::EN, "desc"), "<none>");
    EXPECT_EQ(TextOf(tables, LanguageCode::FR, "only_en"), "<none>"); // empty cells add nothing
    EXPECT_EQ(tables.Of(LanguageCode::KO).size(), 0u);                 // every language has a map
}

TEST_F(LangTablesTest, UnknownCodeInAHeaderSkipsItsColumnWithALogLine) {
    testsupport::LogCapture log;
    // DE must still read column 3 after the unknown code in column 2. If the skipped column were
    // dropped from the count, "k" in German would read "Nope".
    ParseWordTable(tables, "Words", ",EN,XX,DE\nd,,,\nk,Key,Nope,Schlüssel\n");
    EXPECT_EQ(tables.available, (std::vector<LanguageCode>{LanguageCode::EN, LanguageCode::DE}));
    EXPECT_EQ(TextOf(tables, LanguageCode::DE, "k"), "Schlüssel");
    EXPECT_TRUE(log.Contains("\"XX\""));
    // Searches the maps of all languages, since a text filed under the wrong one would not show in
    // the German lookup above.
    for (const auto& map : tables.langs)
        for (const auto& [key, text] : map)
            EXPECT_NE(text, "Nope");
}

TEST_F(LangTablesTest, SectionTableKeysIncludeTheCaretAndLastTextWins) {
    testsupport::LogCapture log;
    // The lines end in "\r\n", "\n" and a lone "\r" on purpose. If the lone "\r" after "Il était"
    // did not end its line, the "EN\tTwice" that follows would become part of the French text.
    ParseSectionTable(tables, "EN\tbefore any key\r\n"
                              "^story\r\n"
                              "EN\tOnce\n"
                              "\n"
                              "FR\tIl était\r"
                              "EN\tTwice\n"
                              "QQ\tunknown code\n"
                              "no tab here\n"
                              "^other\n"
                              "ZH\t\n");
    // A text line ahead of the first caret line is filed under the empty key.
    EXPECT_EQ(TextOf(tables, LanguageCode::EN, ""), "before any key");
    EXPECT_EQ(TextOf(tables, LanguageCode::EN, "^story"), "Twice");
    EXPECT_EQ(TextOf(tables, LanguageCode::FR, "^story"), "Il était");
    EXPECT_EQ(TextOf(tables, LanguageCode::ZH, "^other"), "<none>"); // empty text: nothing stored
    EXPECT_TRUE(log.Contains("\"QQ\""));
    EXPECT_TRUE(log.Contains("no tab here"));
}

TEST_F(LangTablesTest, ListTableMakesKeysFromFileIdKeyAndColumn) {
    // Row 0 names the columns and row 1 gives each column its language or none. A data row is then
    // filed twice, by id and by key: "7,sword,Sword" yields both Shop.7.name and Shop.sword.name.
    ParseListTable(tables, "Shop",
                   "id,key,name,desc,note\n"
                   ",,EN,EN,\n"
                   "7,sword,Sword,Sharp,x\n"
                   "8,,Shield,,y\n");
    EXPECT_EQ(TextOf(tables, LanguageCode::EN, "Shop.7.name"), "Sword");
    EXPECT_EQ(TextOf(tables, LanguageCode::EN, "Shop.sword.name"), "Sword");
    EXPECT_EQ(TextOf(tables, LanguageCode::EN, "Shop.sword.desc"), "Sharp");
    EXPECT_EQ(TextOf(tables, LanguageCode::EN, "Shop.8.name"), "Shield");
    EXPECT_EQ(TextOf(tables, LanguageCode::EN, "Shop..name"), "<none>"); // empty key cell
    EXPECT_EQ(TextOf(tables, LanguageCode::EN, "Shop.7.note"), "<none>"); // column without a code
    EXPECT_EQ(TextOf(tables, LanguageCode::EN, "Shop.7.id"), "<none>");
}

TEST_F(LangTablesTest, LoadingOrderWordThenSectionThenListsWithTheirDuplicateRules) {
    testsupport::LogCapture log;
    // List.1.t is planted here, in the form a list table builds, so that the list table below
    // meets a key it did not add itself.
    ParseWordTable(tables, "Words", ",EN\nd\nk,word\nk,second word\nList.1.t,from words\n");
    ParseSectionTable(tables, "^s\nEN\tsection\n");
    ParseWordTable(tables, "Words2", ",EN\nd\n^s,word after section\n");
    ParseSectionTable(tables, "^s\nEN\tsection again\n");
    // Both rows build the key List.1.t, which the word table already holds, so neither "from list"
    // nor "again" is kept.
    ParseListTable(tables, "List", "id,t\n,EN\n1,from list\n1,again\n");
    EXPECT_EQ(TextOf(tables, LanguageCode::EN, "k"), "word");              // word table: first wins
    EXPECT_EQ(TextOf(tables, LanguageCode::EN, "^s"), "section again");    // section table: last wins
    EXPECT_EQ(TextOf(tables, LanguageCode::EN, "List.1.t"), "from words"); // list table: first wins
    EXPECT_TRUE(log.Contains("List.1.t is given twice"));
}

} // namespace
