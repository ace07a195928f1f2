// Frame pacing with a fake clock: the delta, its clamp, and the sleep that caps the frame rate.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/FramePacer.h"

using engine::sdl::FramePacer;

namespace {

struct FakeTime {
    double now = 100.0;
    std::vector<double> sleeps;
    FramePacer Pacer(int fps) {
        return FramePacer(
            fps, [this] { return now; },
            [this](double s) {
                sleeps.push_back(s);
                now += s;
            });
    }
};

} // namespace

TEST(SdlFramePacer, SleepsOutTheRestOfTheFrame) {
    FakeTime t;
    FramePacer pacer = t.Pacer(60);
    EXPECT_EQ(pacer.BeginFrame(), 0.0f); // first frame
    t.now += 0.004;                      // a quick frame
    pacer.EndFrame();
    ASSERT_EQ(t.sleeps.size(), 1u);
    EXPECT_NEAR(t.sleeps[0], 1.0 / 60 - 0.004, 1e-9);
    EXPECT_NEAR(pacer.BeginFrame(), 1.0 / 60, 1e-6);
    t.now += 0.030; // a slow frame: no sleep
    pacer.EndFrame();
    EXPECT_EQ(t.sleeps.size(), 1u);
}

TEST(SdlFramePacer, DeltaIsClampedAfterAStall) {
    FakeTime t;
    FramePacer pacer = t.Pacer(0);
    pacer.BeginFrame();
    t.now += 5.0;
    EXPECT_FLOAT_EQ(pacer.BeginFrame(), FramePacer::kMaxDelta);
    pacer.EndFrame();
    EXPECT_TRUE(t.sleeps.empty()); // no cap
}

TEST(SdlFramePacer, LowerCapSleepsLonger) {
    FakeTime t;
    FramePacer pacer = t.Pacer(60);
    pacer.SetMaxFps(10);
    pacer.BeginFrame();
    pacer.EndFrame();
    ASSERT_EQ(t.sleeps.size(), 1u);
    EXPECT_NEAR(t.sleeps[0], 0.1, 1e-9);
    EXPECT_NEAR(pacer.BeginFrame(), 0.1, 1e-6);
}
