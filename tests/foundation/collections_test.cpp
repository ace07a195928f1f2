/*
 * Checks a dictionary that keeps insertion order and a helper that rotates two-dimensional grids.
 * The dictionary is written to JSON as two parallel lists, keys and values, and rebuilt by pairing
 * them by position, so most cases feed it lists that are uneven, damaged or repeated. The grid
 * cases compare whole results, including the input coming back unchanged when it cannot be
 * rotated.
 */
#include "engine/json/Json.h"
#include "foundation/utils/ArrayTool.h"
#include "foundation/utils/SerializableDictionary.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QevUtils::ArrayTool;
using Dict = QevUtils::SerializableDictionary<std::string, int>;

namespace {
// A small record around the dictionary, so that reading and writing go through the field list
// below, as for a member of a larger object. The order in that list is the order in the JSON text,
// which the first test compares exactly.
struct Saved {
    Dict propData;
    int lv = 0;
};
BB_JSON_FIELDS(Saved, propData, lv)

std::vector<std::pair<std::string, int>> Entries(const Dict& d) {
    // Copies the pairs in iteration order, so comparing two results checks order as well as
    // content.
    return {d.begin(), d.end()};
}
} // namespace

TEST(SerializableDictionaryTest, WritesKeysAndValuesInInsertionOrderAndReadsThemBack) {
    Saved s;
    s.propData["prop_Laser"] = 2;
    s.propData["prop_Bomb"] = 1;
    s.propData["prop_Flash"] = 0;
    s.lv = 3;
    const std::string text = engine::Json::Serialize(s);
    EXPECT_EQ(text,
              R"({"propData":{"keys":["prop_Laser","prop_Bomb","prop_Flash"],"values":[2,1,0]},"lv":3})");

    auto back = engine::Json::Deserialize<Saved>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(Entries(back->propData), Entries(s.propData));
}

TEST(SerializableDictionaryTest, ReadingPairsStopsAtTheShorterList) {
    struct Case {
        const char* json;
        std::vector<std::pair<std::string, int>> expected;
    };
    // Pairs are formed up to the length of the shorter list, and a missing list counts as empty:
    // three keys with two values give two pairs.
    const Case cases[] = {
        {R"({"propData":{"keys":["a","b","c"],"values":[1,2]}})", {{"a", 1}, {"b", 2}}},
        {R"({"propData":{"keys":["a"],"values":[1,2,3]}})", {{"a", 1}}},
        {R"({"propData":{"keys":[],"values":[1]}})", {}},
        {R"({"propData":{"values":[1]}})", {}},
        // A damaged pair is skipped; the others are kept.
        {R"({"propData":{"keys":["a",5,"c"],"values":[1,2,3]}})", {{"a", 1}, {"c", 3}}},
        {R"({"propData":{"keys":["a","b"],"values":[1,"x"]}})", {{"a", 1}}},
    };
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        auto back = engine::Json::Deserialize<Saved>(c.json);
        ASSERT_TRUE(back) << c.json;
        EXPECT_EQ(Entries(back->propData), c.expected) << c.json;
    }
}

// The third pair repeats "a" with value 3. It is dropped, so "a" keeps 1 and its first position.
TEST(SerializableDictionaryTest, RepeatedKeyOnReadIsLoggedAndTheFirstKept) {
    testsupport::LogCapture log;
    auto back = engine::Json::Deserialize<Saved>(R"({"propData":{"keys":["a","b","a"],"values":[1,2,3]}})");
    ASSERT_TRUE(back);
    EXPECT_EQ(Entries(back->propData), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(log.Count("repeated key \"a\""), 1);
}

// A value of the wrong kind costs only that field: the map stays empty, the problem is logged, and
// lv is still read as 4.
TEST(SerializableDictionaryTest, NotAnObjectKeepsTheDefaultMap) {
    testsupport::LogCapture log;
    auto back = engine::Json::Deserialize<Saved>(R"({"propData":[1,2],"lv":4})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->propData.Count(), 0u);
    EXPECT_EQ(back->lv, 4);
    EXPECT_GE(log.Size(), 1u);
}

// ToDictionary builds from the stored lists, not from the live entries. OnBeforeSerialize
// refreshes those lists, so "y", added after it, is absent from the result.
TEST(SerializableDictionaryTest, ToDictionaryUsesTheListsAsOfTheLastWriteOrRead) {
    Dict d;
    d["x"] = 1;
    EXPECT_TRUE(d.ToDictionary().empty()); // never written: the lists are empty
    d.OnBeforeSerialize();
    d["y"] = 2;
    EXPECT_EQ(d.ToDictionary(), (std::map<std::string, int>{{"x", 1}}));
}

// Removing from the middle moves "c" forward, and lookup by key must still find it with value 3.
// Add refuses a key that exists and leaves its value alone.
TEST(SerializableDictionaryTest, RemoveKeepsTheOrderOfTheRest) {
    Dict d;
    d["a"] = 1;
    d["b"] = 2;
    d["c"] = 3;
    EXPECT_TRUE(d.Remove("b"));
    EXPECT_FALSE(d.Remove("b"));
    d["d"] = 4;
    EXPECT_EQ(Entries(d), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"c", 3}, {"d", 4}}));
    ASSERT_NE(d.Find("c"), nullptr);
    EXPECT_EQ(*d.Find("c"), 3);
    EXPECT_FALSE(d.Add("a", 9));
    EXPECT_EQ(*d.Find("a"), 1);
}

TEST(ArrayToolTest, RotatesByMultiplesOfNinety) {
    const ArrayTool::Grid<int> grid = {{1, 2, 3}, {4, 5, 6}};
    struct Case {
        int degrees;
        ArrayTool::Grid<int> expected;
    };
    // Angles are taken modulo a full turn and positive ones turn clockwise: 450 acts as 90 and -90
    // as 270. A quarter turn swaps the dimensions, so two rows of three become three rows of two.
    const Case cases[] = {
        {0, grid},
        {360, grid},
        {90, {{4, 1}, {5, 2}, {6, 3}}}, // first row = first column read bottom to top
        {180, {{6, 5, 4}, {3, 2, 1}}},
        {270, {{3, 6}, {2, 5}, {1, 4}}},
        {-90, {{3, 6}, {2, 5}, {1, 4}}},
        {-270, {{4, 1}, {5, 2}, {6, 3}}},
        {450, {{4, 1}, {5, 2}, {6, 3}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArrayTool::Rotate2D(grid, c.degrees), c.expected) << c.degrees;
}

// A refused rotation hands back its input rather than an empty grid, so a caller cannot tell
// refusal from a zero turn by the result alone. Rows of unequal length count as invalid, while an
// empty grid gives an empty grid.
TEST(ArrayToolTest, InvalidAnglesAndRaggedGridsReturnTheGridUnchanged) {
    testsupport::LogCapture log;
    const ArrayTool::Grid<int> grid = {{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(ArrayTool::Rotate2D(grid, 45), grid);
    EXPECT_EQ(log.Count("Invalid input; degrees must be a multiple of 90"), 1);
    const ArrayTool::Grid<int> ragged = {{1, 2, 3}, {4}};
    EXPECT_EQ(ArrayTool::Rotate2D(ragged, 90), ragged);
    EXPECT_TRUE(ArrayTool::Rotate2D(ArrayTool::Grid<int>{}, 90).empty());
}
