/*
 * Pins down how CsvTable splits text into cells and how it writes cells back as text. Most tests
 * loop over small tables of cases, build a fresh CsvTable for each and compare its raw rows with
 * nested vectors. Where a message is expected, a LogCapture is created before the table, because
 * the text is read during construction. The separator is shared by all tables, so the test that
 * changes it also restores it. The later tests go the other way, through Write and GetData, and
 * one of them feeds the result to Parse again.
 */
#include "csv/CsvTable.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QevUtils::EasyCSV::CsvTable;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// The field what only labels a failure. Empty cells mean no rows at all, which differs from
// {{""}}, one row holding one empty cell.
struct DialectCase {
    const char* what;
    std::string text;
    Rows cells;
};

// Returning by value keeps the cells after the temporary table is destroyed at the end of the
// statement.
Rows Parse(const std::string& text) {
    return CsvTable("t", text, false, false).RawDataList();
}

} // namespace

TEST(CsvDialectTest, TextToCells) {
    // A quote switches quoting on or off anywhere in a cell: ab"c,d"e becomes abc,de. A doubled
    // quote yields a quote character only inside quotes, so """" gives one quote, while a""b opens
    // and closes at once and gives ab.
    const DialectCase cases[] = {
        {"quoted separator", "a,\"b,c\",d\n", {{"a", "b,c", "d"}}},
        {"doubled quote inside quotes", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}},
        {"only a doubled quote", "\"\"\"\"\n", {{"\""}}},
        {"quoted empty cell", "\"\",b\n", {{"", "b"}}},
        {"line break inside quotes", "\"l1\nl2\",b\nc,d\n", {{"l1\nl2", "b"}, {"c", "d"}}},
        {"CR LF inside quotes", "\"l1\r\nl2\"\r\n", {{"l1\r\nl2"}}},
        {"CR LF lines", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"LF lines", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"CR lines", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
        {"no final line break", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"mixed line breaks", "a\r\nb\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"empty cell between separators", "a,,b\n", {{"a", "", "b"}}},
        {"separator before line break", "a,\nb,c\n", {{"a", ""}, {"b", "c"}}},
        {"empty line inside", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"blanks are kept", " a , b \n", {{" a ", " b "}}},
        {"quote in the middle of an unquoted cell", "ab\"c,d\"e\nf\n", {{"abc,de"}, {"f"}}},
        {"quote pair in an unquoted cell", "a\"\"b\n", {{"ab"}}},
        {"text after a closing quote", "\"ab\"cd,e\n", {{"abcd", "e"}}},
        {"only separators", ",,\n", {{"", "", ""}}},
        {"empty text", "", {}},
        {"only a line break", "\n", {{""}}},
        {"non-ASCII text", "键,值\n中文,\"引号\"\"\"\n", {{"键", "值"}, {"中文", "引号\""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.text), c.cells) << c.what;
}

TEST(CsvDialectTest, LastLineEndingInAnEmptyCellWithoutLineBreakIsDroppedAndLogged) {
    // In each case one complete row comes first, so the dropped row has the zero-based index 1.
    // The whole row goes, including the filled cell "c".
    const DialectCase cases[] = {
        {"trailing separator", "a,b\nc,", {{"a", "b"}}},
        {"trailing quoted empty cell", "a,b\nc,\"\"", {{"a", "b"}}},
        {"only a quoted empty cell", "a\n\"\"", {{"a"}}},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the expected count at one.
        testsupport::LogCapture log;
        CsvTable table("Levels", c.text, false, false);
        EXPECT_EQ(table.RawDataList(), c.cells) << c.what;
        // One line that names the table and the row that was not read.
        EXPECT_EQ(log.Count("\"Levels\": the last line (row 1)"), 1) << c.what;
    }
    // The same last line with a line break after it is complete: "c," then gives "c" and an empty
    // cell, and nothing is logged.
    testsupport::LogCapture quiet;
    CsvTable ok("Levels", "a,b\nc,\n", false, false);
    EXPECT_EQ(ok.RawDataList(), (Rows{{"a", "b"}, {"c", ""}}));
    EXPECT_EQ(quiet.Size(), 0u);
}

TEST(CsvDialectTest, UnclosedQuoteKeepsTheRestInOneCellAndIsLogged) {
    testsupport::LogCapture log;
    CsvTable table("Broken", "a,b\n\"c,d\ne,f\n", false, false);
    // Once the quote is open, the separators and line breaks, even the final one, are content of
    // the cell. That is why row 1 has a single cell.
    EXPECT_EQ(table.RawDataList(), (Rows{{"a", "b"}, {"c,d\ne,f\n"}}));
    EXPECT_EQ(log.Count("\"Broken\": row 1 opens a quote that is never closed"), 1);
}

TEST(CsvDialectTest, LineBreakKindIsDetectedFromTheFirstText) {
    struct Case {
        std::string text;
        CsvTable::LineBreak kind;
    };
    // The first break found decides, whatever follows: "a\r\nb\nc" counts as CRLF although a lone
    // LF comes later.
    const Case cases[] = {
        {"a\r\nb\nc", CsvTable::LineBreak::CRLF},
        {"a\rb\nc", CsvTable::LineBreak::CR},
        {"a\nb", CsvTable::LineBreak::LF},
        {"a,b", CsvTable::LineBreak::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvTable("t", c.text, false, false).DetectedLineBreak(), c.kind);

    // The kind stays as found in the constructor's text; appending CR LF text does not change it.
    CsvTable later("t", "a\n", false, false);
    later.Append("b\r\n");
    EXPECT_EQ(later.DetectedLineBreak(), CsvTable::LineBreak::LF);
}

TEST(CsvDialectTest, TheSharedSeparatorAppliesToParsing) {
    CsvTable::Init(';');
    const Rows rows = Parse("a;\"b;c\";d,e\n");
    // Restored before the assertion and after the parse, as the separator would otherwise carry
    // over into tests that run later in this process.
    CsvTable::Init(CsvTable::DEFAULT_SEPARATOR);
    EXPECT_EQ(rows, (Rows{{"a", "b;c", "d,e"}}));
}

TEST(CsvDialectTest, WritingBackQuotesWhatNeedsItAndPadsShortRows) {
    CsvTable table("t", "", false, false);
    table.Write(0, 0, "plain");
    table.Write(0, 1, "say \"hi\"");
    table.Write(0, 2, "a,b");
    table.Write(1, 0, "x");
    table.Write(2, 1, "line\nbreak");
    // The widest row has three cells, so "x" is followed by two separators. The table started from
    // empty text and has no detected break, hence CR LF after each row, while the LF inside the
    // quoted cell is left alone.
    EXPECT_EQ(table.GetData(), "plain,\"say \"\"hi\"\"\",\"a,b\"\r\nx,,\r\n,\"line\nbreak\",\r\n");
    // Quoting depends on the separator passed in: with ';' the cell a,b needs no quotes.
    EXPECT_EQ(table.GetData(CsvTable::LineBreak::LF, ';'),
              "plain;\"say \"\"hi\"\"\";a,b\nx;;\n;\"line\nbreak\";\n");
}

TEST(CsvDialectTest, WrittenTextReadsBackToTheSameCells) {
    const Rows original = {{"id", "text", "note"}, {"1", "a,\"b\"\r\nc", ""}, {"2", " ", "\"\""}};
    CsvTable table("t", "", false, false);
    for (size_t r = 0; r < original.size(); ++r)
        for (size_t c = 0; c < original[r].size(); ++c)
            table.Write(static_cast<int>(r), static_cast<int>(c), original[r][c]);
    // The CR LF inside a cell of row 1 must survive unchanged whichever break ends the rows.
    for (auto kind : {CsvTable::LineBreak::CRLF, CsvTable::LineBreak::LF, CsvTable::LineBreak::CR}) {
        const std::string text = table.GetData(kind);
        Rows expected = original;
        expected[1].resize(3); // the empty cell written at the end of row 1 is padded back in
        EXPECT_EQ(Parse(text), expected) << static_cast<int>(kind);
    }
}

TEST(CsvDialectTest, GetDataUsesTheDetectedLineBreakThenCrLf) {
    // The break found on reading is used again for writing.
    EXPECT_EQ(CsvTable("t", "a\rb\r", false, false).GetData(), "a\rb\r");
    CsvTable none("t", "", false, false);
    none.Write(0, 0, "a");
    EXPECT_EQ(none.GetData(), "a\r\n");
    EXPECT_EQ(CsvTable::GetLinkBreak(CsvTable::LineBreak::LF), "\n");
    EXPECT_EQ(CsvTable::GetLinkBreak(CsvTable::LineBreak::CR), "\r");
    EXPECT_EQ(CsvTable::GetLinkBreak(CsvTable::LineBreak::CRLF), "\r\n");
}
