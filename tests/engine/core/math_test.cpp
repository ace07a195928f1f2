/*
 * Checks that hex colour text parses with or without an alpha pair, and that malformed text falls
 * back to white.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

using engine::Color;

TEST(ColorTest, ParsesHexAndRejectsBadText) {
    EXPECT_EQ(Color::FromHex("#305D9D"), Color::FromRGBA8(0x30, 0x5D, 0x9D));
    EXPECT_EQ(Color::FromHex("#FF000080"), Color::FromRGBA8(255, 0, 0, 128));
    EXPECT_EQ(Color::FromHex("305D9D"), Color::White());
    EXPECT_EQ(Color::FromHex("#12345G"), Color::White());
}
