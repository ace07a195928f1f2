// The SDL2_mixer output on SDL's dummy driver (no sound card needed), and the silent fallback when no
// device can be opened.
#include "AudioNames.h"
#include "AudioTestKit.h"
#include "audio/WavFormat.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "support/LogCapture.h"

#include <SDL_mixer.h>

#include <cstdlib>

using audiotest::AudioTest;
using audiotest::EffectNames;
using engine::AudioClip;
using engine::AudioVoice;
using engine::sdl::SdlAudioDevice;

namespace {

class DummyAudioDriver : public ::testing::Environment {
public:
    // The last argument of 0 leaves a driver that is already set in the environment as it is, so
    // another one can be chosen from outside.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};
// Registered while the statics are initialised, so it is in place before the tests run. GoogleTest
// owns the object from here on, and it must not be deleted.
const auto* const kDummyAudio = ::testing::AddGlobalTestEnvironment(new DummyAudioDriver);

std::shared_ptr<const engine::ResourceBytes> Clip(const std::string& path) {
    return engine::Resources::LoadBytes(path, {".wav", ".ogg"});
}

// Sets an environment variable for the scope.
class ScopedEnv {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer hold after the variable is changed.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value, 1);
    }
    // A variable that did not exist before is removed again and not left behind as an empty one,
    // which a reader could take for a setting.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name has to outlive this object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SdlAudioDevice, DecodesEveryShippedClipWithItsLength) {
    auto device = SdlAudioDevice::Open();
    ASSERT_TRUE(device);
    for (const std::string& name : EffectNames()) {
        auto bytes = Clip(AudioManager::kEffectsFolder + name);
        ASSERT_TRUE(bytes) << name;
        const AudioClip clip = device->LoadClip(name, bytes);
        ASSERT_TRUE(clip.valid()) << name;
        // The expected length is read from the header of the same bytes, so the decoder is checked
        // against the file and not against a table of lengths kept here.
        EXPECT_NEAR(clip.length, ReadWavFormat(*bytes)->Seconds(), 0.01f) << name;
    }
    const AudioClip music = device->LoadMusic("bgm", Clip("audio/bgm/bgm"));
    ASSERT_TRUE(music.valid());
    EXPECT_NEAR(music.length, 24.0f, 0.1f);
}

TEST(SdlAudioDevice, PlaysAndStopsOneShotsAndTheMusicStream) {
    auto device = SdlAudioDevice::Open();
    ASSERT_TRUE(device);
    const AudioClip win = device->LoadClip("gamewin", Clip("audio/se/gamewin"));
    const AudioVoice left = device->PlayOneShot(win, 0.5f, -1.0f);
    const AudioVoice centre = device->PlayOneShot(win, 1.0f, 0.0f);
    // 0 is the value for "no voice": a sound that starts never gets it, asking whether it plays
    // gives false, and an invalid clip returns it.
    ASSERT_NE(left, 0u);
    ASSERT_NE(centre, left);
    EXPECT_TRUE(device->IsPlaying(left));
    // Both voices play the same clip, so this also shows that stopping goes by voice and leaves
    // the other one running.
    device->Stop(left);
    EXPECT_FALSE(device->IsPlaying(left));
    EXPECT_TRUE(device->IsPlaying(centre));
    EXPECT_FALSE(device->IsPlaying(0));
    EXPECT_EQ(device->PlayOneShot(AudioClip{}, 1.0f, 0.0f), 0u);

    const AudioClip music = device->LoadMusic("bgm", Clip("audio/bgm/bgm"));
    device->SetMusicVolume(0.5f);
    device->PlayMusic(music, true);
    EXPECT_TRUE(device->IsMusicPlaying());
    // With -1 the mixer reports its music volume without changing it. 0.5 of the full 128 is 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    device->SetMusicVolume(0.0f); // muted, still playing
    EXPECT_TRUE(device->IsMusicPlaying());
    device->StopMusic();
    EXPECT_FALSE(device->IsMusicPlaying());
}

TEST(SdlAudioDevice, TheOldestSoundGivesWayWhenEveryChannelIsBusy) {
    auto device = SdlAudioDevice::Open();
    ASSERT_TRUE(device);
    const AudioClip win = device->LoadClip("gamewin", Clip("audio/se/gamewin")); // 2.3 s
    std::vector<AudioVoice> voices;
    // The `<=` starts one sound more than there are channels: with 8 channels, 9 sounds. The clip
    // lasts 2.3 s, so none has ended by itself when the last one needs a place.
    for (int i = 0; i <= device->channelCount(); ++i)
        voices.push_back(device->PlayOneShot(win, 0.1f, 0.0f));
    // No call was refused with a 0; the room was made by ending the first voice.
    EXPECT_EQ(std::count(voices.begin(), voices.end(), AudioVoice{0}), 0);
    EXPECT_FALSE(device->IsPlaying(voices.front()));
    EXPECT_TRUE(device->IsPlaying(voices.back()));
}

TEST(SdlAudioDevice, RefusesBytesThatAreNotASound) {
    auto device = SdlAudioDevice::Open();
    ASSERT_TRUE(device);
    testsupport::LogCapture log;
    const std::string junk = "definitely not a sound file";
    auto bytes = std::make_shared<const engine::ResourceBytes>(junk.begin(), junk.end());
    EXPECT_FALSE(device->LoadClip("junk", bytes).valid());
    EXPECT_FALSE(device->LoadMusic("junk", bytes).valid());
    EXPECT_FALSE(device->LoadClip("none", nullptr).valid());
    // One line each from the clip and the music loader. The call without bytes goes by another
    // name and is not counted.
    EXPECT_EQ(log.Count("junk"), 2);
}

TEST_F(AudioTest, TheManagerPlaysThroughTheSdlOutput) {
    std::shared_ptr<SdlAudioDevice> device = SdlAudioDevice::Open();
    ASSERT_TRUE(device);
    AudioManager::UseDevice(device);
    EXPECT_FALSE(Audio().device().IsSilent());
    Audio().Play("gamewin");
    EXPECT_TRUE(Audio().IsPlayingSE());
    Audio().PlayBGM("bgm", 0.8f);
    EXPECT_TRUE(Mix_PlayingMusic());
    // 0.8 of 128 is 102.4, and the mixer takes whole numbers.
    EXPECT_EQ(Mix_VolumeMusic(-1), 102); // 0.8 of full
    Audio().PauseBGM();
    // A pause turns the volume down to 0 and lets the stream run on, which is why the mixer still
    // reports music playing.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(Mix_PlayingMusic());
    Audio().Stop();
    EXPECT_FALSE(Audio().IsPlayingSE());
    AudioManager::UseDevice(nullptr);
    EXPECT_FALSE(Mix_PlayingMusic()); // moved onto the silent output
    EXPECT_TRUE(Audio().device().IsSilent());
}

TEST_F(AudioTest, WithNoSoundDeviceTheManagerFallsBackToSilence) {
    testsupport::LogCapture log;
    std::shared_ptr<SdlAudioDevice> device;
    {
        // The driver name is wrong only inside these braces. It is put back as soon as Open() has
        // returned, so later tests open a device as before.
        ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        device = SdlAudioDevice::Open();
    }
    EXPECT_FALSE(device);
    EXPECT_TRUE(log.Contains("silent"));
    // A failed Open() gives an empty pointer, and handing that on is the same as asking for no
    // output, so callers need no branch for it.
    AudioManager::UseDevice(device);
    EXPECT_TRUE(Audio().device().IsSilent());
    Audio().Play("ballremove");
    Audio().PlayBGM("bgm");
    EXPECT_TRUE(Audio().IsPlayingSE());
    EXPECT_TRUE(Audio().device().IsMusicPlaying());
}

} // namespace
