/*
 * Checks when vibration pulses reach the haptics service, and when a jerk of the phone runs its
 * callbacks. The fixture installs a recording service and an in-memory device, so a test sets the
 * model or the acceleration and then reads the pulses back with their times. A pulse has to pass
 * two switches: the controller's canVibrate, worked out from the model at the first start and
 * stored, and the shake switch of the audio manager. Delayed and sustained pulses arrive only as
 * the clock is stepped.
 */
#include "AudioTestKit.h"

#include "audio/haptics/InputPhoneVibrate.h"
#include "audio/haptics/RecordingHaptics.h"
#include "audio/haptics/VibrationController.h"
#include "engine/render/Device.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

using audiotest::AudioTest;
using audiotest::kFrame;
using engine::PlayerPrefs;
using QevNative::Vibrations::Haptics;
using QevNative::Vibrations::HapticTypes;
using QevNative::Vibrations::InputPhoneVibrate;
using QevNative::Vibrations::RecordingHaptics;
using QevNative::Vibrations::VibrationController;

namespace {

class HapticsTest : public AudioTest {
protected:
    // The base set-up comes first, then the device and the service are put in place before a test
    // can ask for the controller, which looks at the model when it starts. "Pixel 7" is a model
    // that passes the check, so tests begin with vibration allowed.
    void SetUp() override {
        AudioTest::SetUp();
        device = std::make_shared<engine::MemoryDevice>();
        device->model = "Pixel 7";
        engine::Device::Set(device);
        haptics = std::make_shared<RecordingHaptics>();
        Haptics::Set(haptics);
    }
    void TearDown() override { AudioTest::TearDown(); } // the process reset puts haptics and device back
    VibrationController& Vibration() { return *VibrationController::Instance(); }
    // Gives the times relative to `since`, so a test can compare them with delays counted from its
    // own start.
    std::vector<double> PulseTimes(double since) const {
        std::vector<double> out;
        for (const auto& p : haptics->pulses)
            out.push_back(p.time - since);
        return out;
    }

    std::shared_ptr<engine::MemoryDevice> device;
    std::shared_ptr<RecordingHaptics> haptics;
};

TEST(VibrationDeviceCheck, DecidesFromTheModelName) {
    // The rows fit one rule: iPads do not vibrate, iPhones do when the number after the name is 9
    // or more, and other models do. A blank before the number is accepted, so " 12" counts as 12,
    // while "X", "-12" and no number at all give 0.
    const std::vector<std::pair<std::string, int>> cases = {
        {"Pixel 7", 1},   {"Linux", 1},     {"iPad13,1", 0},    {"iPad", 0},
        {"iPhone8,1", 0}, {"iPhone9,1", 1}, {"iPhone10,3", 1},  {"iPhone", 0},
        {"iPhoneX,1", 0}, {"iPhone14", 1},  {"iPhone 12,1", 1}, {"iPhone-12,1", 0}};
    for (const auto& [model, flag] : cases)
        EXPECT_EQ(VibrationController::DeviceVibrateFlag(model), flag) << model;
}

TEST_F(HapticsTest, TheFirstStartStoresTheDeviceCheckAndLaterStartsReadIt) {
    device->model = "iPhone8,1";
    EXPECT_FALSE(Vibration().canVibrate);
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(VibrationController::kVibrateKey, -1), 0);
    EXPECT_EQ(haptics->prepared, 1);
    engine::Destroy(Vibration().node());
    Step();
    EXPECT_EQ(haptics->released, 1);
    // The stored value stands even though the model would now say otherwise.
    device->model = "Pixel 7";
    EXPECT_FALSE(Vibration().canVibrate);
    // An explicit setting replaces the stored result of the check, and it has to be flushed as
    // well as set.
    Vibration().SetVibrate(true);
    EXPECT_EQ(PlayerPrefs::GetInt(VibrationController::kVibrateKey, -1), 1);
    EXPECT_EQ(prefs->savedEntries().count(VibrationController::kVibrateKey), 1u);
}

TEST_F(HapticsTest, APulseNeedsBothTheDeviceAndThePlayerSwitch) {
    struct Case {
        bool canVibrate;
        bool playerShake;
        size_t pulses;
    };
    for (const Case& c : {Case{true, true, 2}, Case{true, false, 0}, Case{false, true, 0}}) {
        // The recorder is shared by all rows, so it is emptied first; otherwise the counts and the
        // indexes 0 and 1 below would take in pulses of an earlier row.
        haptics->pulses.clear();
        Vibration().SetVibrate(c.canVibrate);
        Audio().SetShakeOpen(c.playerShake);
        Vibration().Haptic(HapticTypes::Success);
        Vibration().Impact();
        ASSERT_EQ(haptics->pulses.size(), c.pulses) << c.canVibrate << c.playerShake;
        if (c.pulses) {
            EXPECT_EQ(haptics->pulses[0].type, HapticTypes::Success);
            EXPECT_EQ(haptics->pulses[1].type, HapticTypes::LightImpact);
        }
    }
}

TEST_F(HapticsTest, ImpactSustainGivesImpactsEveryIntervalUntilTheDurationIsUsedUp) {
    struct Case {
        float interval, duration, delay;
        std::vector<double> times;
    };
    // The first impact comes one interval after the delay, not at once, and impacts go on while
    // any duration is left. With 0.3 and 1.0 there is 0.1 left after 0.9 s, which still earns a
    // fourth at 1.2 s. With a delay of 0.25 and an interval of 0.5 they fall at 0.75 and 1.25. A
    // zero or negative duration gives none.
    const std::vector<Case> cases = {{0.3f, 1.0f, 0.0f, {0.3, 0.6, 0.9, 1.2}},
                                     {0.5f, 1.0f, 0.25f, {0.75, 1.25}},
                                     {0.3f, 0.0f, 0.0f, {}},
                                     {0.3f, -1.0f, 0.0f, {}}};
    for (const Case& c : cases) {
        haptics->pulses.clear();
        const double start = Now();
        Vibration().ImpactSustain(c.interval, c.duration, c.delay);
        // Runs past the latest impact of any row, 1.25 s, so that none is left over for the next
        // one.
        StepFor(2.0f);
        const auto times = PulseTimes(start);
        ASSERT_EQ(times.size(), c.times.size()) << c.interval << " " << c.duration;
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], c.times[i], 1.5 * kFrame);
        for (const auto& p : haptics->pulses)
            EXPECT_EQ(p.type, HapticTypes::LightImpact);
    }
}

TEST_F(HapticsTest, ImpactSustainRefusesAnIntervalThatWouldPulseForEver) {
    testsupport::LogCapture log;
    // A zero interval would use up none of the duration, so the call is turned down with a log
    // line.
    Vibration().ImpactSustain(0.0f, 1.0f, 0.0f);
    StepFor(0.5f);
    EXPECT_TRUE(haptics->pulses.empty());
    EXPECT_TRUE(log.Contains("ImpactSustain"));
}

TEST_F(HapticsTest, DelayImpactWaitsAndFollowsThePlayerSwitchWhenDue) {
    const double start = Now();
    Vibration().DelayImpact(0.5f);
    StepFor(0.6f);
    ASSERT_EQ(haptics->pulses.size(), 1u);
    EXPECT_NEAR(haptics->pulses[0].time - start, 0.5, 1.5 * kFrame);
    Vibration().DelayImpact(0.5f);
    // The switch goes off after the call was made, so the count staying at 1, the pulse from
    // before, shows that it is looked at when the pulse is due.
    Audio().SetShakeOpen(false);
    StepFor(0.6f);
    EXPECT_EQ(haptics->pulses.size(), 1u);
}

TEST_F(HapticsTest, TheDesktopServiceOnlyLogsAtDebugLevel) {
    Haptics::Set(nullptr);
    testsupport::LogCapture log;
    Vibration().Haptic(HapticTypes::HeavyImpact);
    ASSERT_EQ(log.Count("HeavyImpact"), 1);
    // A search that may only begin at position 0 makes this a "starts with" test on the last log
    // line.
    EXPECT_EQ(log.Lines().back().rfind("debug", 0), 0u);
    EXPECT_TRUE(haptics->pulses.empty());
}

TEST_F(HapticsTest, APhoneJerkRunsTheConfiguredActionsOnlyOnASidewaysRise) {
    auto& shake = world->CreateNode("shake")->AddComponent<InputPhoneVibrate>();
    int runs = 0;
    shake.OnPhoneVibrate.push_back([&] { ++runs; });
    Step(); // started
    // Each row is the new sideways acceleration and the total of runs so far. Rises of 1.5 (0.2 to
    // 1.7) and 1.1 (-1.3 to -0.2) count, while a rise of 0.9 (-0.2 to 0.7), a steady value and
    // falls of 1.5 do not.
    const std::vector<std::pair<float, int>> steps = {{0.2f, 0},  {1.7f, 1},  {1.7f, 1}, {0.2f, 1},
                                                      {-1.3f, 1}, {-0.2f, 2}, {0.7f, 2}};
    for (auto [x, expected] : steps) {
        device->acceleration = {x, 0, 0};
        Step();
        EXPECT_EQ(runs, expected) << "x = " << x;
    }
}

} // namespace
