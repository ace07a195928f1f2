#include <gtest/gtest.h>

#include <algorithm>

#include "board/BallKinds.h"
#include "board/BoardGrid.h"
#include "board/Chess.h"
#include "board/MapText.h"

using namespace BoardGrid;
using engine::Vec3;

namespace {
// Turns a neighbour list into readable keys in the same order, so a failed comparison prints cells
// and not bare indices.
std::vector<std::string> Keys(std::span<const int16_t> cells) {
    std::vector<std::string> keys;
    for (int c : cells)
        keys.push_back(CellKey(c));
    return keys;
}
} // namespace

// Centres are 0.88 apart along a line. Odd lines start at 0.44 and even lines at 0.88, so 1_11
// lies at 0.44 + 10 * 0.88 = 9.24 and 2_10 at 10 * 0.88 = 8.80. Lines go down the negative y axis.
TEST(Grid, CellCentresFromTheOrigin) {
    struct Case {
        int hang, lie;
        float x, y;
    } cases[] = {
        {1, 1, 0.44f, -0.44f}, {2, 1, 0.88f, -1.2021f}, {2, 10, 8.80f, -1.2021f}, {1, 11, 9.24f, -0.44f}};
    for (const Case& c : cases) {
        const Vec3 p = ToGetLocalPosFromXY(c.hang, c.lie, {0, 0, 0});
        EXPECT_NEAR(p.x, c.x, 1e-4) << c.hang << "_" << c.lie;
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.hang << "_" << c.lie;
    }
}

// On an odd line the column comes from (x - 0.44) / 0.88, rounded, plus one. For x = 2.64 that is
// 2.5, which rounds to the even 2 and gives cell 3; rounding halves up would give cell 4. The line
// must be settled first, because it decides both the shift and the last cell allowed.
TEST(Grid, PointToCellRoundsHalvesToEvenAndClamps) {
    struct Case {
        Vec3 p;
        const char* key;
    } cases[] = {
        {{0.88f, -0.44f, 0}, "1_1"},    // R(0.5) = 0
        {{2.64f, -0.44f, 0}, "1_3"},    // R(2.5) = 2
        {{-3.0f, -0.44f, 0}, "1_1"},    // left of the board
        {{20.0f, -0.44f, 0}, "1_11"},   // right of an odd line
        {{20.0f, -1.2021f, 0}, "2_10"}, // right of an even line
        {{4.0f, 5.0f, 0}, "1_5"},       // above line 1
        {{9.24f, -200.0f, 0}, "80_10"}, // below line 80, even line 80 has no 11th cell
        {{0.44f, -0.44f - 2 * LinePitch, 0}, "3_1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToXYFromBallPos(c.p, {0, 0, 0}).cell, ParseKey(c.key)) << c.key;
}

TEST(Grid, KeysAndCellsRoundTrip) {
    int count = 0;
    for (int h = 1; h <= 80; ++h) {
        for (int l = 1; l <= LineLength(h); ++l) {
            const int c = CellIndex(h, l);
            EXPECT_EQ(ParseKey(CellKey(c)), c);
            EXPECT_EQ(Hang(c), h);
            EXPECT_EQ(Lie(c), l);
            ++count;
        }
    }
    // 40 odd lines of 11 cells and 40 even lines of 10: 440 + 400.
    EXPECT_EQ(count, 840);
    // 2_11 fails because an even line ends at 10. 01_1 fails although its numbers are in range, so
    // a cell has one spelling and keys can be compared as text.
    for (const char* bad : {"2_11", "0_1", "81_1", "1_0", "01_1", "1_", "_1", "1-1", ""})
        EXPECT_EQ(ParseKey(bad), NoCell) << bad;
}

// The order depends on the line's parity. On an odd line the two left diagonals come first (2_4
// and 4_4 for 3_5), on an even line the two right ones (1_11 and 3_11 for 2_10); then left, right
// and the other two diagonals. Cells off the board are left out and the rest close up.
TEST(Grid, AdjacentCellsInTheirFixedOrder) {
    EXPECT_EQ(Keys(Near6(ParseKey("1_1"))), (std::vector<std::string>{"1_2", "2_1"}));
    EXPECT_EQ(Keys(Near6(ParseKey("2_10"))),
              (std::vector<std::string>{"1_11", "3_11", "2_9", "1_10", "3_10"}));
    EXPECT_EQ(Keys(Near6(ParseKey("3_5"))),
              (std::vector<std::string>{"2_4", "4_4", "3_4", "3_6", "2_5", "4_5"}));
}

TEST(Grid, RingsAreExactlyTheCellsAtEachDistance) {
    for (const char* key : {"10_5", "11_6", "1_1", "2_10", "80_1"}) {
        const int c = ParseKey(key);
        // The std::equal at the end of the loop takes begin and end from two separate Near6 calls,
        // so both calls must view the same stored list.
        const auto n18 = Near18(c), n36 = Near36(c);
        for (size_t i = 0; i < n36.size(); ++i) {
            const int d = GridDistance(c, n36[i]);
            EXPECT_GE(d, 1) << key;
            EXPECT_LE(d, 3) << key;
            if (i < n18.size()) {
                EXPECT_LE(d, 2) << key;
            }
        }
        // A scan of the whole board supplies the expected size, so corners and edges, where the
        // ring is cut off, need no totals worked out by hand. In the middle the rings add 6, 12
        // and 18 cells, hence 18 and 36 below.
        int within3 = 0;
        for (int o = 0; o < CellCount; ++o)
            within3 += (o != c && GridDistance(c, o) <= 3) ? 1 : 0;
        EXPECT_EQ(static_cast<int>(n36.size()), within3) << key;
        // The first six are the adjacent cells in order.
        EXPECT_TRUE(std::equal(Near6(c).begin(), Near6(c).end(), n36.begin())) << key;
    }
    EXPECT_EQ(Near18(ParseKey("10_5")).size(), 18u);
    EXPECT_EQ(Near36(ParseKey("10_5")).size(), 36u);
}

TEST(Grid, UpwardConeHoldsSeventeenCellsInTheMiddle) {
    const int c = ParseKey("9_6");
    const auto cone = Near17(c);
    EXPECT_EQ(cone.size(), 17u);
    int perLine[4] = {};
    for (int n : cone)
        perLine[9 - Hang(n)]++;
    EXPECT_EQ(perLine[0], 2);
    EXPECT_EQ(perLine[1], 4);
    EXPECT_EQ(perLine[2], 5);
    EXPECT_EQ(perLine[3], 6);
    EXPECT_LT(Near17(ParseKey("1_1")).size(), 3u); // nothing above line 1
}

// Case marks a cloud only for letters that stand for a kind: 'O' is a capital but gives a plain
// red ball, as any unknown character in the table does.
TEST(BallKinds, MapCharacters) {
    struct Case {
        char ch;
        BallColor kind;
        bool cloud;
    } cases[] = {{'a', BallColor::red, false},       {'A', BallColor::red, true},
                 {'e', BallColor::yellow, false},    {'f', BallColor::bomb, false},
                 {'L', BallColor::arrows, true},     {'m', BallColor::stone, false},
                 {'N', BallColor::ice, true},        {'y', BallColor::random, false},
                 {'Y', BallColor::random, true},     {'z', BallColor::doubleball, false},
                 {'Z', BallColor::doubleball, true}, {'x', BallColor::red, false},
                 {'?', BallColor::red, false},       {'O', BallColor::red, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(StrToBallColor(c.ch), c.kind) << c.ch;
        EXPECT_EQ(StrToBallIsCloud(c.ch), c.cloud) << c.ch;
        // The length is passed explicitly because a lone char has no terminator.
        EXPECT_EQ(StrToBallIsCloud(std::string_view(&c.ch, 1)), c.cloud) << c.ch;
    }
    // Only a single character can be a cloud.
    EXPECT_FALSE(StrToBallIsCloud(std::string_view("")));
    EXPECT_FALSE(StrToBallIsCloud(std::string_view("AB")));
    EXPECT_EQ(StrToBallColor(std::string_view("")), BallColor::red);
    EXPECT_EQ(PropTypeToBallColor(E_PropType::Flash), BallColor::flashprop);
    EXPECT_EQ(PropTypeToBallColor(7), BallColor::other);
    EXPECT_EQ(GetBallSpriteIndex(BallColor::bombprop), GetBallSpriteIndex(BallColor::bomb));
    EXPECT_EQ(GetBallMaterialName(BallColor::violet), "violet_1");
    EXPECT_EQ(GetBallMaterialName(BallColor::bomb), "red");
}

// A flat map comes back as it was given, while separated lines are padded with 0 to 11 characters
// each. Both '/' and a newline end a line, so "dd" becomes dd and nine zeros, and Y lands at index
// 22.
TEST(MapText, AcceptsTheTableFormatAndLines) {
    auto flat = MapText::Parse("abc00000000dd");
    ASSERT_TRUE(flat.ok);
    EXPECT_EQ(flat.map, "abc00000000dd");
    auto lined = MapText::Parse("abc/dd\nY");
    ASSERT_TRUE(lined.ok);
    EXPECT_EQ(lined.map, "abc00000000dd000000000Y0000000000");
}

// Found by fuzzing: empty lines past the board's last were padded into the map, which then had more lines
// than the board (and did not read back in the table format).
TEST(MapText, EmptyLinesPastTheBoardAddNothing) {
    // This makes 91 lines, of which 80 fit the board. The result is 80 * 11 = 880 characters, the
    // longest flat map Parse accepts, so it can be read back.
    const auto lined = MapText::Parse("ab" + std::string(BoardGrid::lineNum + 10, '/'));
    ASSERT_TRUE(lined.ok) << lined.error;
    EXPECT_EQ(lined.map.size(), static_cast<size_t>(BoardGrid::lineNum) * 11);
    const auto again = MapText::Parse(lined.map);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.map, lined.map);
}

TEST(MapText, ErrorsNameThePositionAndTheCharacter) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"aab0x", "bad map character 'x' at position 4 (line 1, column 5)"},
        {"00000000000aa?", "bad map character '?' at position 13 (line 2, column 3)"},
        {"ab/c d", "bad map character 0x20 at position 4 (line 2, column 2)"},
        {"abcdefghijklm/a", "map line 1 is longer than 11 characters (position 11)"},
    };
    for (const Case& c : cases) {
        auto r = MapText::Parse(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    EXPECT_FALSE(MapText::Parse(std::string(881, 'a')).ok);
    EXPECT_TRUE(MapText::Parse(std::string(880, 'a')).ok);
}

TEST(Grid, TheGridConstants) {
    EXPECT_EQ(GetLineNum(), 80);
    EXPECT_EQ(GetVertiNum(), 11);
    EXPECT_EQ(GetMaxShowLineNum(), 10);
    EXPECT_FLOAT_EQ(GetD(), 0.88f);
    EXPECT_FLOAT_EQ(GetOffsetD(), 0.35f);
}

// Of these four kinds only figure counts as almighty; colourful does not. ISOtherColor is static
// and judges its argument, not the ball's own colour.
TEST(Grid, ABallsKindQuestionsAndKeyText) {
    Chess ball;
    for (BallColor c : {BallColor::figure, BallColor::red, BallColor::colourful, BallColor::other}) {
        ball.SetColor(c);
        EXPECT_EQ(ball.ISAlmightyColor(), c == BallColor::figure) << BallColorName(c);
        EXPECT_EQ(Chess::ISOtherColor(c), c == BallColor::other) << BallColorName(c);
    }
    ball.SetCell(CellIndex(2, 3));
    EXPECT_EQ(ball.DicKey(), "2_3");
}
