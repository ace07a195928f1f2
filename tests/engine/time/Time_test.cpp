/*
 * Checks the static game clock: how AdvanceFrame turns a raw frame delta into scaled and unscaled
 * time, and what Reset clears. Each test sets the scale or the maximum delta, advances some frames
 * and reads the totals back. The clock is static, so the fixture resets the process state on both
 * sides of a test; otherwise a scale left behind would change the next result.
 */
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"

#include <cmath>
#include <limits>

using namespace engine;

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }
};

TEST_F(TimeTest, FramesAccumulateScaledAndUnscaledTime) {
    Time::AdvanceFrame(0.1f);
    Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f); // the new scale applies from the next frame
    Time::AdvanceFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // The first frame adds 0.1 at scale 1 and the second 0.1 * 0.5, giving 0.15, against 0.2
    // unscaled.
    EXPECT_NEAR(Time::time(), 0.15, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-6);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(TimeTest, ZeroScaleStopsGameTimeButFramesCount) {
    Time::SetTimeScale(0);
    Time::AdvanceFrame(1 / 60.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_GT(Time::unscaledTime(), 0.0);
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(TimeTest, BadDeltasAndScalesCountAsZero) {
    // A NaN or infinity added to the running total would stay in it for good, so such deltas must
    // count as zero.
    const float bad[] = {-1.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (float dt : bad) {
        Time::AdvanceFrame(dt);
        EXPECT_EQ(Time::deltaTime(), 0.0f) << dt;
    }
    EXPECT_EQ(Time::time(), 0.0);
    Time::SetTimeScale(-2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TimeTest, LongFramesAreCutOnlyWhenAMaximumDeltaIsSet) {
    Time::AdvanceFrame(5.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 5.0f);
    Time::SetMaximumDeltaTime(0.25f);
    Time::Reset(); // keeps the setting
    Time::AdvanceFrame(5.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    // Zero turns the limit off, so the next 5 s frame passes whole.
    Time::SetMaximumDeltaTime(0);
    Time::AdvanceFrame(5.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 5.0f);
}

TEST_F(TimeTest, ResetReturnsToBeforeTheFirstFrame) {
    Time::SetTimeScale(3);
    Time::AdvanceFrame(0.1f);
    Time::Reset();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}
