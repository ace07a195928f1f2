/*
 * Exercises CsvHelper, a registry of tables by name that also turns rows into records and records
 * into text, together with the cell conversions ParseCell and CellText. The field list in LevelRow
 * ties column names to members and serves reading, writing and the validity check alike. The
 * fixture registers "CSVLevel" before each of its tests and empties the registry afterwards, so a
 * test may replace or add tables freely. Row 0 holds the column names and row 1 the type names,
 * which is why records are read from row 2 on.
 */
#include "csv/CsvHelper.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QevUtils::EasyCSV::CsvField;
using QevUtils::EasyCSV::CsvHelper;

namespace {

// The number defaults are not zero, so a field left alone can be told from one filled with 0. The
// struct must stay an aggregate with its members in this order, because a later test assigns brace
// lists such as {3, 20, "a,b", 1.25f}.
struct LevelRow {
    int level = 1;
    int ballNum = 1;
    std::string map;
    float speed = 0.5f;
    // The order of this list is also the order of the columns in ConvertToCsvString.
    static constexpr auto CsvFields() {
        return std::tuple{CsvField{"level", &LevelRow::level}, CsvField{"ballNum", &LevelRow::ballNum},
                          CsvField{"map", &LevelRow::map}, CsvField{"speed", &LevelRow::speed}};
    }
};

// Row 2 converts completely and has a separator inside quotes. Row 3 has text in an integer
// column, and row 4 has an empty ballNum and a speed that is no number. The tests below rely on
// these indices, which count the two heading rows.
const char* kText = "level,ballNum,map,speed\r\n"
                    "int,int,string,float\r\n"
                    "0,30,\"1,2\",1.5\r\n"
                    "1,abc,33,2\r\n"
                    "2,,44,x\r\n";

class CsvHelperTest : public ::testing::Test {
protected:
    void SetUp() override { CsvHelper::Create("CSVLevel", kText, true, true); }
    // The registry is static and outlives the fixture object, so tables left in it would be
    // visible to the next test.
    void TearDown() override { CsvHelper::Clear(); }
};

TEST_F(CsvHelperTest, RegistryReplacesTablesOfTheSameName) {
    EXPECT_TRUE(CsvHelper::Contains("CSVLevel"));
    auto held = CsvHelper::Get("CSVLevel");
    CsvHelper::Create("CSVLevel", "level\r\nint\r\n", true, true);
    EXPECT_EQ(CsvHelper::Get("CSVLevel")->RowCount(), 2);
    EXPECT_EQ(held->RowCount(), 5); // a holder of the old table keeps a valid table
    // Names are matched with their case, and an unknown name gives a null pointer, so callers have
    // to check before using the result.
    EXPECT_EQ(CsvHelper::Get("csvlevel"), nullptr);
    CsvHelper::Clear();
    EXPECT_FALSE(CsvHelper::Contains("CSVLevel"));
}

TEST_F(CsvHelperTest, PaddingDataFillsFieldsByColumnName) {
    const LevelRow r = CsvHelper::PaddingData<LevelRow>("CSVLevel", 2);
    EXPECT_EQ(r.level, 0);
    EXPECT_EQ(r.ballNum, 30);
    EXPECT_EQ(r.map, "1,2");
    EXPECT_FLOAT_EQ(r.speed, 1.5f);
    // A string selects the row by its id in the first column, not by index: "2" is the id of row
    // 4, whose map is "44", whereas the integer 2 above means the first data row.
    EXPECT_EQ(CsvHelper::PaddingData<LevelRow>("CSVLevel", std::string_view("2")).map, "44");
}

TEST_F(CsvHelperTest, BadCellsAreLoggedAndKeepTheirDefaultWhileOtherFieldsFill) {
    testsupport::LogCapture log;
    const LevelRow bad = CsvHelper::PaddingData<LevelRow>("CSVLevel", 3);
    EXPECT_EQ(bad.level, 1);
    EXPECT_EQ(bad.ballNum, 1); // "abc" is no integer
    EXPECT_EQ(bad.map, "33");
    EXPECT_FLOAT_EQ(bad.speed, 2.0f);
    EXPECT_EQ(log.Count("Csv padding data error! table \"CSVLevel\" row 3 column \"ballNum\""), 1);

    const LevelRow empty = CsvHelper::PaddingData<LevelRow>("CSVLevel", 4);
    EXPECT_EQ(empty.ballNum, 1); // an empty cell keeps the default silently
    EXPECT_FLOAT_EQ(empty.speed, 0.5f);
    // One message comes from "abc" in row 3 and one from the speed "x" in row 4; the empty ballNum
    // adds none.
    EXPECT_EQ(log.Count("Csv padding data error!"), 2);
}

TEST_F(CsvHelperTest, RowsOutsideTheTableAndMissingTablesGiveDefaults) {
    // The table has five rows, so 5 is the first index past the end.
    for (int row : {-1, 5, 6}) {
        const LevelRow r = CsvHelper::PaddingData<LevelRow>("CSVLevel", row);
        EXPECT_EQ(r.level, 1) << row;
        EXPECT_EQ(r.map, "") << row;
    }
    EXPECT_EQ(CsvHelper::PaddingData<LevelRow>("Nope", 2).ballNum, 1);
    // An id that no row carries is treated like a row outside the table.
    EXPECT_EQ(CsvHelper::PaddingData<LevelRow>("CSVLevel", std::string_view("77")).ballNum, 1);
    EXPECT_TRUE(CsvHelper::ConvertToList<LevelRow>("Nope", 2).empty());
}

TEST(CsvCellConversionTest, NumberFormats) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Blanks around a number are accepted, but the rest must be a plain decimal integer, so
    // fractions, hexadecimal and exponents are refused. 99999999999 is refused because it does not
    // fit into an int.
    const Case cases[] = {{"42", true, 42},          {"-7", true, -7},   {"+3", true, 3},   {" 5 ", true, 5},
                          {"1.5", false, 0},         {"0x10", false, 0}, {"1e3", false, 0}, {"abc", false, 0},
                          {"99999999999", false, 0}, {"-", false, 0},    {" ", false, 0}};
    for (const auto& c : cases) {
        int v = 0;
        std::string error;
        EXPECT_EQ(QevUtils::EasyCSV::ParseCell(c.text, v, error), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(v, c.value) << c.text;
        else
            EXPECT_FALSE(error.empty()) << c.text;
    }
    float f = 0;
    std::string error;
    EXPECT_TRUE(QevUtils::EasyCSV::ParseCell("2.25", f, error));
    EXPECT_FLOAT_EQ(f, 2.25f);
    EXPECT_TRUE(QevUtils::EasyCSV::ParseCell("-1e-2", f, error));
    EXPECT_FLOAT_EQ(f, -0.01f);
    // A decimal comma is refused rather than read as 1, and "nan" is not accepted as a number,
    // although exponents are fine for floats.
    EXPECT_FALSE(QevUtils::EasyCSV::ParseCell("1,5", f, error));
    EXPECT_FALSE(QevUtils::EasyCSV::ParseCell("nan", f, error));
}

TEST(CsvCellConversionTest, WideCellsReadAndWriteBack) {
    std::string error;
    // The value that was too large for an int in the test above fits here.
    int64_t wide = 0;
    EXPECT_TRUE(QevUtils::EasyCSV::ParseCell("99999999999", wide, error));
    EXPECT_EQ(wide, 99'999'999'999);
    EXPECT_FALSE(QevUtils::EasyCSV::ParseCell("1.5", wide, error));
    EXPECT_EQ(QevUtils::EasyCSV::CellText(wide), "99999999999");
    double precise = 0;
    EXPECT_TRUE(QevUtils::EasyCSV::ParseCell("0.125", precise, error));
    // An exact comparison is possible because 0.125 is 1/8, which binary floating point represents
    // exactly.
    EXPECT_EQ(precise, 0.125);
    EXPECT_FALSE(QevUtils::EasyCSV::ParseCell("x", precise, error));
    // Receives the error text of the next call. What matters is that CellText writes enough digits
    // for ParseCell to return the identical double.
    std::string back;
    double again = 0;
    EXPECT_TRUE(QevUtils::EasyCSV::ParseCell(QevUtils::EasyCSV::CellText(precise), again, back));
    EXPECT_EQ(again, precise);
}

TEST_F(CsvHelperTest, InitSetsTheSeparatorForTablesReadAfterIt) {
    // Must come before Create, since a table is split with the separator in force when it is read.
    CsvHelper::Init(';');
    const auto table = CsvHelper::Create("semi", "a;b,c\n", false, false);
    // Reset before the assertions: a failing ASSERT_NE leaves the test at once and would keep ';'
    // in force for the following tests.
    CsvHelper::Init(QevUtils::EasyCSV::CsvTable::DEFAULT_SEPARATOR);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->RawDataList().at(0), (std::vector<std::string>{"a", "b,c"}));
    const auto commas = CsvHelper::Create("commas", "a;b,c\n", false, false);
    EXPECT_EQ(commas->RawDataList().at(0), (std::vector<std::string>{"a;b", "c"}));
}

TEST_F(CsvHelperTest, ConvertToListAndDictionaryFromTheStartRow) {
    // Five rows less the two heading rows leave three records; starting at row 4 leaves one.
    const auto list = CsvHelper::ConvertToList<LevelRow>("CSVLevel", 2);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].map, "1,2");
    EXPECT_EQ(list[2].map, "44");
    EXPECT_EQ(CsvHelper::ConvertToList<LevelRow>("CSVLevel", 4).size(), 1u);

    // Rows 2 and 4 share the key "5". The dictionary keeps the first record, map "a", and logs the
    // later row, whereas GetRowByID on a table finds the last one.
    CsvHelper::Create("Dup", "level,map\r\nint,string\r\n5,a\r\n6,b\r\n5,c\r\n", true, true);
    testsupport::LogCapture log;
    const auto dict = CsvHelper::ConvertToDictionary<LevelRow>("Dup", 2);
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at("5").map, "a");
    EXPECT_EQ(log.Count("\"Dup\": row 4 repeats the key \"5\""), 1);
}

TEST_F(CsvHelperTest, RecordsToTextAndBack) {
    std::vector<LevelRow> rows(2);
    rows[0] = {3, 20, "a,b", 1.25f};
    rows[1] = {4, 21, "say \"x\"", 2.0f};
    // An empty third argument leaves no field out. The type row is made from the member types, and
    // no line break follows the last row.
    const std::string text = CsvHelper::ConvertToCsvString(rows, ",", "");
    EXPECT_EQ(
        text,
        "level,ballNum,map,speed\r\nint,int,string,float\r\n3,20,\"a,b\",1.25\r\n4,21,\"say \"\"x\"\"\",2");

    CsvHelper::Create("Back", text + "\r\n", true, true);
    const auto back = CsvHelper::ConvertToList<LevelRow>("Back", 2);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].map, "a,b");
    EXPECT_EQ(back[1].map, "say \"x\"");
    EXPECT_EQ(back[1].ballNum, 21);

    // The third argument names the fields to leave out, separated by commas even when the output
    // uses ';'.
    EXPECT_EQ(CsvHelper::ConvertToCsvString(rows, ";", "ballNum,speed"),
              "level;map\r\nint;string\r\n3;a,b\r\n4;\"say \"\"x\"\"\"");
    // Without records there is no heading either, just empty text.
    EXPECT_EQ(CsvHelper::ConvertToCsvString(std::vector<LevelRow>{}, ","), "");
}

TEST(CsvValidityTest, QuickCheckOfTextAgainstARecordType) {
    struct Case {
        std::string text;
        bool valid;
        std::string reason;
    };
    // At least three pieces are needed: names, types and one data row. The third text has three
    // lines but no CR, so it counts as one piece. In the last one the count is sufficient and the
    // reason names the absent field.
    const Case cases[] = {
        {"level,ballNum,map,speed\r\nint,int,string,float\r\n1,2,3,4", true, ""},
        {"level,ballNum,map,speed\r\nint", false, "数据数量不够"},
        {"level,ballNum,map,speed\nint\n1,2,3,4\n", false, "数据数量不够"}, // pieces are split at CR only
        {"level,map,speed\r\nx\r\ny", false, "缺少字段ballNum"},
    };
    for (const auto& c : cases) {
        // Starts filled to show that a successful check clears the text.
        std::string reason = "stale";
        EXPECT_EQ(CsvHelper::IsCsvStringValid<LevelRow>(c.text, reason), c.valid) << c.text;
        EXPECT_EQ(reason, c.reason) << c.text;
    }
}

} // namespace
