#pragma once
// A world for the component tests: tweens installed, a 1080 x 1920 screen, fixed 1/60 s frames, on a
// process reset before and after.
#include "components/ComponentRandom.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Screen.h"
#include "engine/render/Device.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "support/Frame.h"

#include <gtest/gtest.h>

#include <memory>

namespace comptest {

using testsupport::kFrame;

class ComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        engine::Screen::SetSize(1080, 1920);
        world = std::make_unique<engine::World>();
        engine::InstallTweens(*world);
    }
    void TearDown() override {
        world.reset();
        engine::ProcessState::ResetAll();
    }

    // Runs frames of 1/60 s until `seconds` of game time have passed.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int f = 0; f < frames; ++f)
            world->Step(kFrame);
    }
    double Now() const { return engine::Time::time(); }

    std::unique_ptr<engine::World> world;
};

} // namespace comptest
