#pragma once
// Shared set-up of the audio tests: a world stepped in fixed frames with tweens installed, an in-memory
// preference store, the silent recording output and small WAV fixtures of known length.
#include "audio/AudioManager.h"
#include "audio/RecordingAudioDevice.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "support/Frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace audiotest {

using testsupport::kFrame;

// A mono 16-bit PCM WAV of `seconds` of silence.
inline std::string MakeWav(float seconds, int rate = 8000) {
    const auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
    const uint32_t dataBytes = frames * 2;
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    out.append(dataBytes, '\0');
    return out;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        prefs = engine::PlayerPrefs::UseMemoryStore();
        engine::Resources::AddFixture("audio/se/pop.wav", MakeWav(0.25f));
        engine::Resources::AddFixture("audio/se/long.wav", MakeWav(1.0f));
        engine::Resources::AddFixture("audio/bgm/theme.wav", MakeWav(2.0f));
        engine::Resources::AddFixture("audio/bgm/other.wav", MakeWav(2.0f));
        engine::Resources::AddFixture("audio/se/broken.wav", "RIFF....not a sound");
        recorder = std::make_shared<RecordingAudioDevice>();
        AudioManager::UseDevice(recorder);
        world = std::make_unique<engine::World>();
        engine::InstallTweens(*world);
        Step(); // a running clock, as in the game
    }
    void TearDown() override {
        world.reset();
        engine::ProcessState::ResetAll();
    }

    AudioManager& Audio() { return *AudioManager::Instance(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world->Step(kFrame);
    }
    // Whole frames covering `seconds`.
    void StepFor(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-4f))); }
    double Now() const { return engine::Time::time(); }
    // Destroys the manager's object so that the next Audio() makes a fresh one.
    void DropManager() {
        if (AudioManager::HasInstance())
            engine::Destroy(AudioManager::Instance()->node());
        Step();
    }

    std::shared_ptr<engine::MemoryPreferenceStore> prefs;
    std::shared_ptr<RecordingAudioDevice> recorder;
    std::unique_ptr<engine::World> world;
};

} // namespace audiotest
