#pragma once
// A stand-in SDK on manual time behind the real bridge, with clean process-wide slots for each test.
// Step(ms) moves the SDK's clock, waits until its thread has sent everything due, then runs one frame
// of the main-thread queue.
#include "engine/core/ProcessState.h"
#include "platform/sdk/StandInSdk.h"
#include "sdk/korvane/KorvaneBridge.h"
#include "sdk/korvane/KorvaneSdk.h"
#include "sdk/korvane/MainThreadQueue.h"
#include "sdk/oversea/OverSeaRPManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace sdktest {

inline std::filesystem::path FreshDir(const std::string& name) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("bb-sdk-" + name + "-" + std::to_string(rd()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline engine::standin::StandInSettings QuickSettings() {
    engine::standin::StandInSettings s;
    s.userId = "test-user";
    s.startCoin = 100;
    s.startMoneyCents = 1000;
    s.delays.loginMs = 10;
    s.delays.balanceMs = 5;
    s.delays.videoLoadMs = 100;
    s.delays.videoWatchMs = 300;
    s.delays.interstitialMs = 50;
    s.delays.pageMs = 50;
    return s;
}

inline void ResetProcessSlots() {
    engine::ProcessState::ResetAll();
}

class StandInFixture : public ::testing::Test {
protected:
    void StartSdk(engine::standin::StandInSettings s = QuickSettings()) {
        ResetProcessSlots();
        dataDir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        sdk = std::make_unique<engine::standin::StandInSdk>(std::move(s), dataDir,
                                                            engine::standin::TimeMode::Manual);
        sdk->Install();
    }
    // Advances SDK time, lets its thread send what is due, then runs one main-thread frame.
    size_t Step(int64_t ms = 0) {
        sdk->AdvanceTime(ms);
        EXPECT_TRUE(sdk->WaitIdle());
        return Korvane::MainThreadQueue::Instance().Drain();
    }
    // The slots are emptied before the SDK stops (nothing it still sends lands anywhere), and again after.
    void TearDown() override {
        ResetProcessSlots();
        sdk.reset();
        ResetProcessSlots();
        if (!dataDir.empty())
            std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::standin::StandInSdk> sdk;
};

} // namespace sdktest
