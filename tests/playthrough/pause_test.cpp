// The pause dialog and the back key, played from the start of the game: every switch changes what is
// heard and what is kept; Esc does what the top dialog's close button does, else pauses.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/RecordingAudioDevice.h"
#include "playthrough/Playthrough.h"

namespace {

using playthrough::DataFolder;
using playthrough::Game;

// What the headless game's sound output has played (the game's own silent output).
RecordingAudioDevice* Heard() {
    // Null both when no manager exists and when its device is another type, since the cast then
    // fails; the first test asserts on the result before reading from it.
    AudioManager* audio = AudioManager::Instance();
    return audio ? dynamic_cast<RecordingAudioDevice*>(&audio->device()) : nullptr;
}

// False when the pause button cannot be pressed or the dialog's continue button is not up within 2
// seconds, so a true result means its buttons can be pressed next.
bool OpenPause(Game& g) {
    if (!g.Press("pausebtn"))
        return false;
    return g.Until([&] { return g.Button("continueBtn") != nullptr; }, 2);
}

TEST(Pause, EverySwitchChangesWhatIsHeardAndIsKeptOverARestart) {
    // Declared outside the inner block so the folder outlives the first game: that game is
    // destroyed at the block's end, and the second one starts on what it saved.
    DataFolder data;
    {
        Game g(data, {"--cash", "off"});
        ASSERT_TRUE(g.ok());
        ASSERT_TRUE(g.PlayFromTheMap());
        RecordingAudioDevice* out = Heard();
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->currentMusic(), "bgm") << "the music plays in a level";
        EXPECT_GT(out->musicVolume(), 0.0f);
        ASSERT_TRUE(OpenPause(g));
        const int tapsBefore = out->CountOneShots("Click");
        ASSERT_TRUE(g.Press("scMusic"));
        EXPECT_EQ(out->musicVolume(), 0.0f) << "music off is silent";
        ASSERT_TRUE(g.Press("scMusic"));
        EXPECT_GT(out->musicVolume(), 0.0f) << "and on again plays";
        // The third tap leaves music off (on, off, on, off), which is the state the restart below
        // expects to find.
        ASSERT_TRUE(g.Press("scMusic"));
        EXPECT_GT(out->CountOneShots("Click"), tapsBefore) << "sound on: taps click";
        ASSERT_TRUE(g.Press("scSound"));
        // Counted after the sound switch was pressed, so it does not matter whether that tap
        // itself still clicked.
        const int clicks = out->CountOneShots("Click");
        // This tap does two jobs: it is the one that must be silent, and it turns vibration off
        // for the check after the restart.
        ASSERT_TRUE(g.Press("scShake"));
        EXPECT_EQ(out->CountOneShots("Click"), clicks) << "sound off: a tap is silent";
        ASSERT_TRUE(g.Press("continueBtn"));
        ASSERT_TRUE(g.Until(Game::CanShoot, 2));
    }
    Game again(data, {"--cash", "off"});
    ASSERT_TRUE(again.ok());
    ASSERT_TRUE(again.PlayFromTheMap());
    EXPECT_EQ(Heard()->musicVolume(), 0.0f) << "music stays off after a restart";
    // The fallback of 1 makes a missing key fail the check; only a stored 0 passes.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioManager::kMusicKey, 1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioManager::kShakeKey, 1), 0) << "vibration stays off";
    // The count is taken after entering the level, so opening the pause is the only tap measured.
    const int clicks = Heard()->CountOneShots("Click");
    ASSERT_TRUE(OpenPause(again));
    EXPECT_EQ(Heard()->CountOneShots("Click"), clicks) << "sound stays off too";
}

TEST(BackKey, EscPausesALevelAndClosesThePauseAgain) {
    DataFolder data;
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.PlayFromTheMap());
    g.PressKey(engine::Key::Escape);
    ASSERT_TRUE(g.Until([&] { return g.Button("continueBtn") != nullptr; }, 2)) << "Esc pauses";
    g.PressKey(engine::Key::Escape);
    EXPECT_TRUE(g.Until([&] { return !g.Shows("UIGameSetting"); }, 2)) << "and closes the pause";
    EXPECT_TRUE(g.Until(Game::CanShoot, 2));
    EXPECT_FALSE(g.finished()) << "the game goes on";
}

TEST(BackKey, EscOnMoreBallsDeclinesIntoTheFailDialog) {
    DataFolder data;
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.PlayFromTheMap());
    ASSERT_TRUE(g.WasteUntilTheRefillOffer());
    g.PressKey(engine::Key::Escape);
    EXPECT_TRUE(g.Until([&] { return g.Button("againBtn") != nullptr; }, 5)) << "as its close button does";
}

} // namespace

namespace {

TEST(Pause, TheMapButtonLeavesTheLevelForTheMap) {
    DataFolder data;
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.PlayFromTheMap());
    ASSERT_TRUE(OpenPause(g));
    ASSERT_TRUE(g.Press("mapBtn"));
    // Both halves matter: the play button shows the map is up, and the missing level screen shows
    // that the level is really gone beneath it.
    EXPECT_TRUE(g.Until([&] { return g.Button("gameBtn") != nullptr && !g.Shows("UIGameMain"); }, 5))
        << "the map, with its play button";
    ASSERT_TRUE(g.PlayFromTheMap()) << "and back into the level";
}

// In a landscape window a dialog dims the whole window, the sea beside the portrait column too.
TEST(Pause, ADialogDimsTheBarsBesideTheColumnOfAWideWindow) {
    DataFolder data;
    Game g(data, {"--cash", "off", "--size", "1280x720"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.PlayFromTheMap());
    g.Seconds(1);
    // The same point near the left edge is read before and after the dialog opens, each time after
    // a second for the picture to settle.
    const engine::Color bright = g.PixelAt(30, 360);
    ASSERT_TRUE(OpenPause(g));
    g.Seconds(1);
    const engine::Color dimmed = g.PixelAt(30, 360);
    const auto light = [](engine::Color c) { return c.r + c.g + c.b; };
    // Brightness is the sum of the three channels and must drop by more than a fifth: a bar of 1.5
    // has to fall below 1.2.
    EXPECT_LT(light(dimmed), light(bright) * 0.8f) << "the bar darkens under the dialog";
}

} // namespace
