/*
 * Tests the table that gives collision layers a name, an index and a mask bit, with "Default"
 * always at index 0. Unknown names give -1, unused or invalid indexes an empty name or an empty
 * mask.
 */
#include "engine/physics2d/LayerTable.h"

#include <string>

#include <gtest/gtest.h>

using engine::LayerTable;

TEST(LayerTable, MapsNamesAndIndicesBothWays) {
    LayerTable t;
    EXPECT_EQ(t.IndexOf("Default"), 0);
    int ball = t.Add("ball");
    int border = t.Add("Border");
    EXPECT_EQ(ball, 1);
    EXPECT_EQ(border, 2);
    EXPECT_EQ(t.Add("ball"), ball); // adding again gives the same layer
    EXPECT_EQ(t.NameOf(border), "Border");
    EXPECT_EQ(t.IndexOf("border"), -1); // names are case-sensitive
    EXPECT_EQ(t.NameOf(-1), "");
    EXPECT_EQ(t.NameOf(31), "");
    EXPECT_EQ(t.NameOf(32), "");
    EXPECT_EQ(t.Add(""), -1);
}

TEST(LayerTable, MaskLeavesUnknownNamesOut) {
    LayerTable t;
    int ball = t.Add("ball");
    int top = t.Add("TopBorder");
    EXPECT_EQ(t.Mask({"ball", "TopBorder"}), LayerTable::Bit(ball) | LayerTable::Bit(top));
    // The unknown name adds no bit; shifting by its index of -1 would be undefined.
    EXPECT_EQ(t.Mask({"ball", "NoSuchLayer"}), LayerTable::Bit(ball));
    EXPECT_EQ(LayerTable::Bit(32), 0u);
    EXPECT_EQ(LayerTable::Bit(-1), 0u);
}

TEST(LayerTable, FullTableRefusesNewNames) {
    LayerTable t;
    // Starts at 1 because "Default" already takes index 0.
    for (int i = 1; i < engine::kMaxLayers; ++i)
        ASSERT_EQ(t.Add("L" + std::to_string(i)), i);
    EXPECT_EQ(t.Add("one too many"), -1);
    // A full table still finds the names it has.
    EXPECT_EQ(t.Add("L5"), 5);
}
