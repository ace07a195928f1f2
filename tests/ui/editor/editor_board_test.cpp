// The editor's grid as data: cell keys under a point, brush keys, the map text out and back in.
#include <gtest/gtest.h>

#include <string>

#include "ui/editor/EditorBoard.h"

namespace editor_board_test {

using namespace ui::editor;
using engine::Key;

// The centre of a cell moved by a fraction of the row spacing and of the cell width.
engine::Vec2 Near(CellPos p, float rows, float cols) {
    // Row numbers grow downwards while y shrinks, hence the minus. Near({3, 5}, 0.6f, 0) lies 0.6
    // of a row spacing below row 3, so it is closer to row 4.
    const engine::Vec2 c = CellLocalPosition(p);
    return {c.x + cols * D, c.y - rows * D * Offsetverti};
}

// A point outside the grid is pulled to the nearest edge cell. Where the right edge lies depends
// on the row: column 11 in odd rows, column 10 in even ones.
TEST(EditorBoard, APointPicksTheNearestCellInsideTheGrid) {
    struct Case {
        const char* what;
        engine::Vec2 at;
        CellPos cell;
    } cases[] = {
        {"a cell centre", CellLocalPosition({7, 4}), {7, 4}},
        {"a little below row 3 is still row 3", Near({3, 5}, 0.4f, 0), {3, 5}},
        {"a little more is row 4", Near({3, 5}, 0.6f, 0.1f), {4, 5}},
        {"past the right end of an even row", Near({2, 10}, 0, 2.0f), {2, 10}},
        {"past the right end of an odd row", Near({1, 11}, 0, 3.0f), {1, 11}},
        {"left of the grid", Near({5, 1}, 0, -3.0f), {5, 1}},
        {"above the grid", Near({1, 6}, -4.0f, 0), {1, 6}},
        {"below the grid", Near({50, 6}, 6.0f, 0), {50, 6}},
        // Exactly between columns 1 and 2 of row 1: (x - startX - D/2) / D = 0.5 rounds to the even 0.
        {"a half rounds to the even neighbour", {startPos.x + D, CellLocalPosition({1, 1}).y}, {1, 1}},
    };
    for (const Case& c : cases) {
        const CellPos got = CellAt(c.at);
        EXPECT_EQ(got, c.cell) << c.what << ": got " << CellKey(got);
    }
}

// The result depends on the brush in use: A gives 3, pressed again 4, and then 3 once more. Keys
// with a single brush, such as Q and Space, stay where they are. No value means the key chooses
// nothing, which differs from 0, the empty brush.
TEST(EditorBoard, KeysChooseBrushesAndASecondPressTheCloud) {
    struct Case {
        Key key;
        int current;
        std::optional<int> brush;
    } cases[] = {
        {Key::A, 0, 3},
        {Key::A, 3, 4},
        {Key::A, 4, 3},
        {Key::E, 3, 11},
        {Key::W, 13, 14},
        {Key::V, 31, 32},
        {Key::Q, 5, 33},
        {Key::Q, 33, 33},
        {Key::Space, 9, 0},
        {Key::Space, 0, 0},
        {Key::X, 30, 29},
        {Key::B, 3, std::nullopt},
        {Key::F15, 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrushAfterKey(c.key, c.current), c.brush) << KeyName(c.key) << " after " << c.current;
    // Pins the length of the key list, so a key added or dropped has to be noticed here.
    EXPECT_EQ(codeList().size(), 18u);
}

TEST(EditorBoard, BrushesWriteTheTablesCharacters) {
    EXPECT_EQ(BrushChar(0), '0');
    EXPECT_EQ(BrushChar(33), '0') << "the cloud placeholder exports as empty";
    EXPECT_EQ(BrushChar(3), 'a');
    EXPECT_EQ(BrushChar(4), 'A');
    EXPECT_EQ(BrushChar(14), 'Z');
    EXPECT_EQ(BrushChar(32), 'N');
    // Brushes 0 and 33 both write '0', and '0' reads back as 0, so 33 cannot make the round trip.
    // The loop therefore leaves out both ends.
    for (int b = 1; b < kBrushCount - 1; ++b)
        EXPECT_EQ(BrushOfChar(BrushChar(b)), b) << b;
    EXPECT_EQ(BrushOfChar('0'), 0);
    EXPECT_EQ(BrushOfChar('q'), 0) << "a character no brush writes shows as empty";
}

std::string Cells(std::initializer_list<std::pair<CellPos, char>> painted) {
    // Even rows also take vertiNum places, though their last place has no cell. With 11 to a row,
    // {2, 10} is written at index 11 + 9 = 20.
    std::string cells(kCellCount, '0');
    for (const auto& [p, c] : painted)
        cells[static_cast<size_t>((p.row - 1) * vertiNum + (p.col - 1))] = c;
    return cells;
}

// The text ends at the last painted cell and earlier gaps are filled with '0'. An even row that is
// filled to its 10th cell gets an extra '0', so rows start at multiples of 11: {3, 2} is character
// 23, counted from 0.
TEST(EditorBoard, TheExportIsTheLevelTablesMapText) {
    EXPECT_EQ(ExportMap(Cells({})), "");
    EXPECT_EQ(ExportMap(Cells({{{1, 1}, 'a'}})), "a") << "only the first cell";
    EXPECT_EQ(ExportMap(Cells({{{1, 3}, 'b'}})), "00b");
    const std::string twoRows = ExportMap(Cells({{{1, 1}, 'a'}, {{2, 10}, 'c'}}));
    EXPECT_EQ(twoRows, "a0000000000"
                       "000000000c"
                       "0");
    EXPECT_EQ(twoRows.size(), 22u);
    EXPECT_EQ(twoRows.back(), '0') << "the even row's missing 11th cell";
    EXPECT_EQ(ExportMap(Cells({{{3, 2}, 'd'}})), "00000000000"
                                                 "0000000000"
                                                 "0"
                                                 "0d");
}

// The painted cells cover both kinds of row, an 11th column and the last row. The ball at {50, 10}
// makes the export run through all 50 lines, so nothing may be cut.
TEST(EditorBoard, AnExportedMapReadsBackToTheSameCells) {
    const std::string cells =
        Cells({{{1, 1}, 'a'}, {{1, 11}, 'Y'}, {{2, 5}, 'z'}, {{17, 3}, 'M'}, {{50, 10}, 'n'}});
    const std::string map = ExportMap(cells);
    const ReadResult read = ReadMap(map);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.cells, cells);
    EXPECT_EQ(read.lines, 50);
    EXPECT_EQ(read.linesCut, 0);
    EXPECT_EQ(ExportMap(read.cells), map);
}

// Positions in the messages count from 0: in "aab?c" the '?' is at 3. Text of nothing but white
// space counts as empty.
TEST(EditorBoard, TextThatIsNoMapSaysWhy) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "empty"},
        {" \n\t", "empty"},
        {"aab?c", "'?' at position 3"},
        {"aa/bb/cc#", "'#'"},
    };
    for (const Case& c : cases) {
        const ReadResult read = ReadMap(c.text);
        EXPECT_FALSE(read.ok) << c.text;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.text << ": " << read.error;
    }
    // 81 lines of 11 characters, one line more than the 80 that the next test still reads.
    const ReadResult tooLong = ReadMap(std::string(81 * 11, 'a'));
    EXPECT_FALSE(tooLong.ok);
    EXPECT_NE(tooLong.error.find("line 81"), std::string::npos) << tooLong.error;
}

TEST(EditorBoard, AMapLongerThanTheGridCountsTheLinesLeftOut) {
    struct Case {
        int lines;    // lines of text
        int lastBall; // the line of the last ball (0: none)
        int cut;
    } cases[] = {{50, 50, 0}, {51, 51, 1}, {63, 63, 13}, {80, 80, 30}, {70, 40, 0}};
    for (const Case& c : cases) {
        std::string map(static_cast<size_t>(c.lines * 11), '0');
        if (c.lastBall > 0)
            map[static_cast<size_t>((c.lastBall - 1) * 11)] = 'e';
        map[0] = 'a';
        const ReadResult read = ReadMap(map + "\n");
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.linesCut, c.cut) << c.lines << " lines, last ball on " << c.lastBall;
        EXPECT_EQ(read.cells.size(), static_cast<size_t>(kCellCount));
        // The newline added for the call is not part of the map. Lines beyond the grid stay in
        // `map`, while `cells` holds the grid alone.
        EXPECT_EQ(read.map.size(), map.size()) << "a test play gets the whole map";
    }
}

// A line break and a slash both end a line, and a short line is filled with '0' to 11 characters.
TEST(EditorBoard, LinedTextReadsAsTheTableFormat) {
    const ReadResult read = ReadMap("aa\r\n0b/c");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.map, "aa000000000"
                        "0b000000000"
                        "c0000000000");
    // The export drops the zeros behind the last ball: two full lines and the 'c' make 23
    // characters.
    EXPECT_EQ(ExportMap(read.cells), "aa0000000000b000000000c");
}

} // namespace editor_board_test
