/*
 * Gives each test a clean application whose time, storage, random seeds and services are under the
 * test's control. SetUp resets the process state first and then installs the replacements. App and
 * the test share one FrameScheduler, so delayed game calls run only as the test steps it, and
 * raised events and opened dialogs are recorded for the test to compare.
 */
#pragma once
// A fresh application root with a headless clock, an in-memory preference store and recorded events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/time/GameTimers.h"
#include "foundation/utils/MyRandom.h"
#include "game/App.h"
#include "game/GameEvents.h"
#include "game/GameServices.h"

struct RecordingServices : GameServices {
    int wins = 0, fails = 0, passLevelTasks = 0, redPackets = 0;
    bool cash = false;
    void OpenGameWin(std::function<void()> onClose) override {
        ++wins;
        if (onClose)
            onClose();
    }
    void OpenGameFail() override { ++fails; }
    void AddPassLevelProgress() override { ++passLevelTasks; }
    bool IsCashRewardsOn() override { return cash; }
    // With holdRedPacket the popup stays open until the test closes it (redPacketClose).
    bool holdRedPacket = false;
    // Holds the close callback of a held popup. The game goes on only once the test calls it.
    std::function<void()> redPacketClose;
    void OpenPassLevelRedPacket(std::function<void()> onClose) override {
        ++redPackets;
        if (holdRedPacket)
            redPacketClose = std::move(onClose);
        else if (onClose)
            onClose();
    }
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        store = engine::PlayerPrefs::UseMemoryStore();
        clock = std::make_shared<FrameScheduler>();
        App::SetTimers(clock);
        auto s = std::make_unique<RecordingServices>();
        // App takes ownership of the services. This raw pointer only lets the test read the
        // counters and set the switches.
        services = s.get();
        App::SetServices(std::move(s));
        // Seeds are counted up from 1 in place of a varying source, so random draws repeat from
        // run to run.
        QevUtils::MyRandom::SetSeedSource([n = 0]() mutable { return ++n; });
        QevUtils::MyRandom::SetSeed(1);
        GameEvents::SetRaiseObserver([this](std::string_view name, const std::string& payload) {
            // An event is logged as its bare name, or as name(payload) when it carries one, such
            // as "Data_StarProgress_Dirty(0)".
            events.push_back(std::string(name) + (payload.empty() ? "" : "(" + payload + ")"));
        });
    }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    void RunSeconds(double s) {
        // Adding a half rounds to the nearest frame, so a product such as 0.95 * 60 that falls
        // just under 57 does not lose one.
        const auto frames = static_cast<int>(s * 60 + 0.5);
        for (int i = 0; i < frames; ++i)
            clock->Step();
    }

    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::shared_ptr<FrameScheduler> clock;
    RecordingServices* services = nullptr;
    std::vector<std::string> events;
};
