/*
 * Treats CsvTable as an editable grid and checks reads, writes, insertions, removals and searches.
 * Cells are reached by row and column index, by a column name from row 0 or by an id from column
 * 0. Names and ids live in lookups beside the cells, and inserting or removing does not renumber
 * the remaining entries, so several tests fix where a name points after an edit. Rows may differ
 * in width, and reading where there is no cell gives an empty string.
 */
#include "csv/CsvTable.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QevUtils::EasyCSV::CsvTable;
using QevUtils::EasyCSV::CsvTableCoords;
using Rows = std::vector<std::vector<std::string>>;

namespace {
// Indices count the heading rows, so id "0" is row 2 and id "2" is row 4, whose ballNum is empty.
const std::string kLevels = "level,ballNum,map\r\n"
                            "int,int,string\r\n"
                            "0,30,1122\r\n"
                            "1,25,3344\r\n"
                            "2,,55\r\n";
}

TEST(CsvTableTest, ReadsByRowColumnNameAndId) {
    CsvTable t("CSVLevel", kLevels, true, true);
    EXPECT_EQ(t.RowCount(), 5);
    EXPECT_EQ(t.Read(3, 1), "25");
    EXPECT_EQ(t.Read(3, "map"), "3344");
    EXPECT_EQ(t.Read("1", "ballNum"), "25");
    EXPECT_EQ(t.Read("2", 2), "55");
    EXPECT_EQ(t.GetRowByID("0"), 2);
    // The heading row is registered like the others: its first cell, "level", is an id for row 0.
    EXPECT_EQ(t.GetRowByID("level"), 0);
}

TEST(CsvTableTest, OutOfRangeAndUnknownReadsAreEmpty) {
    CsvTable t("CSVLevel", kLevels, true, true);
    struct Case {
        const char* what;
        std::string got;
    };
    // The last case names a cell that exists but is empty. Read gives the same result for it as
    // for an absent one, so callers cannot tell the two apart.
    const Case cases[] = {
        {"row past the end", t.Read(5, 0)},          {"negative row", t.Read(-1, 0)},
        {"negative column", t.Read(2, -1)},          {"column past the row", t.Read(2, 3)},
        {"unknown column name", t.Read(2, "stars")}, {"empty column name", t.Read(2, "")},
        {"unknown id", t.Read("99", "map")},         {"empty cell", t.Read(4, "ballNum")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, "") << c.what;
    EXPECT_EQ(t.GetRowByID("99"), -1);
}

TEST(CsvTableTest, IdLookupsNeedTheFlagButIdsAreAlwaysRegistered) {
    CsvTable t("t", kLevels, true, false);
    EXPECT_EQ(t.GetRowByID("1"), -1);
    EXPECT_EQ(t.Read("1", "map"), "");
    // With id lookups off, "1" finds no row and the write is ignored, so row 3 keeps "3344".
    t.Write("1", "map", "changed");
    EXPECT_EQ(t.Read(3, "map"), "3344");
}

TEST(CsvTableTest, LaterDuplicatesWinForColumnNamesAndIds) {
    CsvTable t("t", "id,v,v\r\nx,1,2\r\nx,3,4\r\n", true, true);
    // The name "v" stands over columns 1 and 2 and resolves to column 2.
    EXPECT_EQ(t.Read(1, "v"), "2");
    EXPECT_EQ(t.GetRowByID("x"), 2);
}

TEST(CsvTableTest, RowsOfAnotherWidthThanTheHeaderAreLoggedButKept) {
    testsupport::LogCapture log;
    CsvTable t("CSVLevel", "level,ballNum,map\n0,30\n1,25,map,extra\n2,20,ok\n", true, true);
    // The name resolves to column 2, but row 1 has just two cells.
    EXPECT_EQ(t.Read(1, "map"), "");
    // A surplus cell has no column name and is reached by its index.
    EXPECT_EQ(t.Read(2, 3), "extra");
    EXPECT_EQ(log.Count("\"CSVLevel\": row 1 has 2 cells, the header has 3"), 1);
    EXPECT_EQ(log.Count("\"CSVLevel\": row 2 has 4 cells, the header has 3"), 1);
    EXPECT_EQ(log.Count("row 3"), 0);
}

TEST(CsvTableTest, ManyWrongRowsAreSummarised) {
    std::string text = "a,b\n";
    // Each of the 25 rows has one cell instead of two. Ten get their own message and the other 15
    // share one closing line, which keeps the log short for a badly formed table.
    for (int i = 0; i < 25; ++i)
        text += "x\n";
    testsupport::LogCapture log;
    CsvTable t("Wide", text, true, false);
    EXPECT_EQ(log.Count("cells, the header has 2"), 10);
    EXPECT_EQ(log.Count("15 more rows"), 1);
    EXPECT_EQ(t.RowCount(), 26);
}

TEST(CsvTableTest, EmptyTable) {
    CsvTable t("Empty", "", true, true);
    EXPECT_EQ(t.RowCount(), 0);
    EXPECT_EQ(t.Read(0, 0), "");
    EXPECT_EQ(t.Read(0, "a"), "");
    EXPECT_EQ(t.FindValue("a"), CsvTableCoords(-1, -1));
    EXPECT_EQ(t.GetData(), "");
    // Removing from an empty table does nothing.
    t.RemoveRow(0);
    t.RemoveColumn(0);
    t.RemoveValue(0, 0);
    EXPECT_EQ(t.RowCount(), 0);
}

TEST(CsvTableTest, WriteCreatesRowsAndCellsOnlyForNonEmptyValues) {
    CsvTable t("t", "", false, true);
    // Rows 0 to 4 come into being, but only the written row gets cells, filled with empty ones up
    // to column 2.
    t.Write(4, 2, "v");
    ASSERT_EQ(t.RowCount(), 5);
    EXPECT_EQ(t.RawDataList()[4], (std::vector<std::string>{"", "", "v"}));
    EXPECT_TRUE(t.RawDataList()[3].empty());

    // An empty value does not enlarge the table, while in an existing cell, as below, it clears
    // the text and keeps the cell.
    t.Write(7, 0, "");
    EXPECT_EQ(t.RowCount(), 5);
    t.Write(4, 2, "");
    EXPECT_EQ(t.RawDataList()[4], (std::vector<std::string>{"", "", ""}));
    t.Write(-1, 0, "x");
    t.Write(0, -1, "x");
    EXPECT_EQ(t.RowCount(), 5);
}

TEST(CsvTableTest, WriteRegistersTheRowIdAgain) {
    CsvTable t("t", kLevels, true, true);
    // Column 0 holds the ids, so writing there registers the new text for this row as well.
    t.Write(4, 0, "boss");
    EXPECT_EQ(t.GetRowByID("boss"), 4);
    EXPECT_EQ(t.GetRowByID("2"), 4); // the old id is not forgotten
    t.Write("boss", "ballNum", "40");
    EXPECT_EQ(t.Read(4, "ballNum"), "40");
    // An unknown column name adds no column: row 1 still has its three cells.
    t.Write(1, "nosuch", "x");
    EXPECT_EQ(t.RawDataList()[1].size(), 3u);
    t.Write("boss", 2, "7788");
    EXPECT_EQ(t.Read(4, "map"), "7788");
    t.Write("nosuch", 2, "x");
    EXPECT_EQ(t.RowCount(), 5) << "an unknown id writes nothing";
}

TEST(CsvTableTest, InsertDataPlacesRowsAtTheClampedPosition) {
    CsvTable t("t", "a\nb\n", false, true);
    // The rows become a, x, y, b. Then -5 is taken as 0 and puts "first" on top, 99 is taken as
    // the row count, 5, and puts "last" at the end, and empty text inserts nothing.
    t.InsertData(1, "x\ny\n");
    t.InsertData(-5, "first\n");
    t.InsertData(99, "last\n");
    t.InsertData(0, "");
    EXPECT_EQ(t.RawDataList(), (Rows{{"first"}, {"a"}, {"x"}, {"y"}, {"b"}, {"last"}}));
    // Ids keep the index they had when registered.
    EXPECT_EQ(t.GetRowByID("a"), 0);
    // "x" went in at row 1 and has since moved to row 2, yet its id still says 1. Ids found after
    // an insertion further up must not be taken as current row numbers.
    EXPECT_EQ(t.GetRowByID("x"), 1);
    EXPECT_EQ(t.GetRowByID("last"), 5);
}

TEST(CsvTableTest, RemovalsShiftCellsButKeepRegisteredNames) {
    CsvTable t("t", "a,b,c\n1,2,3\n4,5\n", true, true);
    // The cells to the right move left, so 1,2,3 becomes 2,3.
    t.RemoveValue(1, 0);
    EXPECT_EQ(t.RawDataList()[1], (std::vector<std::string>{"2", "3"}));
    t.RemoveValue(1, 9);
    t.RemoveValue(1, "nosuch");
    // Only the heading still has a third cell; the shorter rows are left as they are.
    t.RemoveColumn(2);
    EXPECT_EQ(t.RawDataList(), (Rows{{"a", "b"}, {"2", "3"}, {"4", "5"}}));
    t.RemoveColumn("a");
    EXPECT_EQ(t.RawDataList(), (Rows{{"b"}, {"3"}, {"5"}}));
    EXPECT_EQ(t.Read(1, "a"), ""); // forgotten
    EXPECT_EQ(t.Read(1, "b"), ""); // still points at column 1, now past the row
    t.RemoveRow(0);
    // Two rows remain by now, so index 5 is ignored.
    t.RemoveRow(5);
    EXPECT_EQ(t.RawDataList(), (Rows{{"3"}, {"5"}}));
}

TEST(CsvTableTest, FindValueSearchesFromTheStartCell) {
    CsvTable t("t", "a,b,a\nc,a\n", false, false);
    struct Case {
        CsvTableCoords start;
        CsvTableCoords expected;
    };
    // The value is at (0,0), (0,2) and (1,1). The start column applies only to the start row: from
    // (0,3) the search goes on at the beginning of row 1. Negative starts count as 0, and row 9 is
    // taken as the last row, which gives (1,1).
    const Case cases[] = {
        {{0, 0}, {0, 0}},  {{0, 1}, {0, 2}}, {{0, 3}, {1, 1}},  {{1, 2}, {-1, -1}},
        {{-4, 1}, {0, 2}}, {{9, 0}, {1, 1}}, {{0, -3}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t.FindValue("a", c.start), c.expected) << c.start.row << "," << c.start.column;
    }
    EXPECT_EQ(t.FindValue("zz"), CsvTableCoords(-1, -1));
}
