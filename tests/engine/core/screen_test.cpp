/*
 * Checks that width, height and aspect follow the last accepted size (1080 / 2400 = 0.45), and
 * that a zero or negative side rejects the whole call, leaving both values unchanged.
 */
#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"

using engine::Screen;

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void TearDown() override { engine::ProcessState::ResetAll(); }
};

TEST_F(ScreenTest, SizeAndAspectFollowTheLastValidSize) {
    Screen::SetSize(1080, 2400);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2400);
    EXPECT_FLOAT_EQ(Screen::aspect(), 0.45f);
    Screen::SetSize(0, 800);
    Screen::SetSize(600, -1);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2400);
}

} // namespace
