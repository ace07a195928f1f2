// The "Game" scene's music: it starts looping on the music channel when the scene loads, and the pause
// dialog's music switch silences it and brings it back, kept in the preferences for the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "audio/AudioManager.h"
#include "audio/E_AudioType.h"
#include "audio/RecordingAudioDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/TextMeasurer.h"
#include "ui/GameSceneHarness.h"
#include "ui/RedPacketDialogs.h"
#include "ui/UIGameSetting.h"
#include "ui/UIManager.h"

using namespace uitest;
using Kind = RecordingAudioDevice::Kind;

namespace {

constexpr float kGameMusicVolume = 0.8f;

class GameMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.platform->ok());
        AudioManager::UseDevice(recorder);
    }
    void TearDown() override {
        AudioManager::UseDevice(nullptr);
        // The harness's platform goes with it: nothing may keep measuring texts with it.
        harness.reset();
        engine::ui::TextMeasurer::Set(nullptr);
    }

    // Loads the scene and closes the welcome gift (cash rewards on: its close button shows after 3 s).
    void StartAndCloseGift() {
        h.Load();
        h.RunSeconds(1.0f);
        ASSERT_TRUE(UIManager::Instance()->IsWindowOpen<UINewHandGift>());
        h.RunSeconds(3.5f);
        ASSERT_TRUE(h.ClickButton("closeBtn"));
        h.RunSeconds(0.5f);
    }
    // Pause, flip the music switch, continue.
    void FlipMusicInPause() {
        ASSERT_TRUE(h.ClickButton("pausebtn"));
        h.RunSeconds(0.6f);
        ASSERT_TRUE(UIManager::Instance()->IsWindowOpen<UIGameSetting>());
        ASSERT_TRUE(h.ClickButton("scMusic"));
        ASSERT_TRUE(h.ClickButton("continueBtn"));
        h.RunSeconds(0.6f);
        ASSERT_FALSE(UIManager::Instance()->IsWindowOpen<UIGameSetting>());
    }
    int StoredMusicSwitch() const { return engine::PlayerPrefs::GetInt(AudioManager::kMusicKey, -1); }

    std::shared_ptr<RecordingAudioDevice> recorder = std::make_shared<RecordingAudioDevice>();
    std::unique_ptr<GameSceneHarness> harness = std::make_unique<GameSceneHarness>();
    GameSceneHarness& h = *harness;
};

TEST_F(GameMusicTest, LoadingTheSceneStartsTheMusicLoopingOnTheMusicChannel) {
    h.Load();
    h.Step(2);
    EXPECT_EQ(recorder->currentMusic(), E_AudioType::BGM);
    EXPECT_EQ(recorder->CountMusicStarts(), 1);
    EXPECT_NEAR(recorder->musicVolume(), kGameMusicVolume, 1e-4f);
    EXPECT_EQ(recorder->CountOneShots(E_AudioType::BGM), 0) << "not as an effect";
    const auto& records = recorder->records();
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const auto& r) { return r.kind == Kind::MusicPlay && r.loop; }),
              1)
        << "started once, looping";
    EXPECT_EQ(AudioManager::Instance()->curMusicName, E_AudioType::BGM);
    EXPECT_TRUE(AudioManager::Instance()->curAudioBGM().clip.valid()) << "the clip from the music folder";
    // A level played on keeps the one stream going.
    h.RunSeconds(2.0f);
    EXPECT_EQ(recorder->CountMusicStarts(), 1);
}

TEST_F(GameMusicTest, ThePauseDialogsMusicSwitchSilencesAndRestoresTheMusicAndIsStored) {
    StartAndCloseGift();
    ASSERT_EQ(recorder->currentMusic(), E_AudioType::BGM);
    ASSERT_GT(recorder->musicVolume(), 0.0f);

    FlipMusicInPause();
    EXPECT_EQ(recorder->musicVolume(), 0.0f) << "music off: silent after the dialog closes";
    EXPECT_EQ(StoredMusicSwitch(), 0);

    FlipMusicInPause();
    EXPECT_NEAR(recorder->musicVolume(), kGameMusicVolume, 1e-4f) << "music on: audible again";
    EXPECT_EQ(StoredMusicSwitch(), 1);
    // The same stream all along: switched on, it goes on where it is.
    EXPECT_EQ(recorder->CountMusicStarts(), 1);
    EXPECT_EQ(recorder->currentMusic(), E_AudioType::BGM);
}

// Music switched off in an earlier game: the next start plays it muted, and switching on makes it heard.
TEST_F(GameMusicTest, MusicSwitchedOffBeforeStartsSilentAndTheSwitchBringsItIn) {
    engine::PlayerPrefs::SetInt(AudioManager::kMusicKey, 0);
    StartAndCloseGift();
    EXPECT_EQ(recorder->currentMusic(), E_AudioType::BGM);
    EXPECT_EQ(recorder->musicVolume(), 0.0f);
    FlipMusicInPause();
    EXPECT_NEAR(recorder->musicVolume(), kGameMusicVolume, 1e-4f);
    EXPECT_EQ(StoredMusicSwitch(), 1);
}

} // namespace
