/*
 * Drives the audio manager through its public calls and checks what reaches a recording output,
 * what the manager's fields hold and what the preferences keep. Audio() hands out the manager, and
 * after DropManager() the next Audio() works with a new one. The switches are read from the
 * preferences when a manager is made, so a test that wants a given starting state writes the
 * preferences before its first Audio() call. Sounds with a delay, a fade or a length are then
 * followed by stepping the clock with Step and StepFor and looking at the recorder in between.
 */
#include "AudioTestKit.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>

using audiotest::AudioTest;
using audiotest::kFrame;
using engine::PlayerPrefs;
using ::testing::ElementsAre;

namespace {

using Kind = RecordingAudioDevice::Kind;

// ---- switches ----

struct SwitchCase {
    // Empty means the key is never written, which is a different case from a stored 0: the first
    // gives on, the second off.
    std::optional<int> stored;
    bool on;
};

class AudioSwitchTest : public AudioTest, public ::testing::WithParamInterface<SwitchCase> {};

// The keys have to be written before Audio() is first called here, because a manager that already
// exists would keep the switches it started with.
TEST_P(AudioSwitchTest, AreReadFromThePreferencesWhenTheManagerIsMade) {
    if (GetParam().stored) {
        // All three keys get the same number, so one expected flag serves the three checks below.
        // A stored 2, for instance, must leave sound, music and shake all off.
        for (const char* key : {AudioManager::kSoundKey, AudioManager::kMusicKey, AudioManager::kShakeKey})
            PlayerPrefs::SetInt(key, *GetParam().stored);
    }
    EXPECT_EQ(Audio().canPlaySound, GetParam().on);
    EXPECT_EQ(Audio().canPlayMusic, GetParam().on);
    EXPECT_EQ(Audio().canPlayerShake, GetParam().on);
    // The volumes do not depend on the switches: they start at 1 even in the rows where everything
    // is off.
    EXPECT_EQ(Audio().volumeSE, 1.0f);
    EXPECT_EQ(Audio().volumeBGM, 1.0f);
}

// Absent means on; only exactly 1 is on.
INSTANTIATE_TEST_SUITE_P(StoredValues, AudioSwitchTest,
                         ::testing::Values(SwitchCase{std::nullopt, true}, SwitchCase{1, true},
                                           SwitchCase{0, false}, SwitchCase{2, false},
                                           SwitchCase{-1, false}));

TEST_F(AudioTest, SettersStoreTheSwitchesAndAFreshManagerReadsThemBack) {
    EXPECT_EQ(Audio().node()->name(), "[AudioManager]");
    Audio().SetSoundOpen(false);
    Audio().SetMusicOpen(false);
    Audio().SetShakeOpen(false);
    // The fallback given to GetInt is the opposite of the expected value. A key that was never
    // stored would come back as 1 and fail the check, so a 0 has to come from the store.
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::kSoundKey, 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::kMusicKey, 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::kShakeKey, 1), 0);
    EXPECT_EQ(prefs->savedEntries().count(AudioManager::kShakeKey), 1u); // flushed, not only set
    // Without this the checks below would read the fields the setters have just changed in memory,
    // and would say nothing about loading them again.
    DropManager();
    EXPECT_FALSE(Audio().canPlaySound);
    EXPECT_FALSE(Audio().canPlayMusic);
    EXPECT_FALSE(Audio().canPlayerShake);
    Audio().SetSoundOpen(true);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioManager::kSoundKey, 0), 1);
}

TEST_F(AudioTest, OnlyTheMusicChannelLoops) {
    EXPECT_FALSE(Audio().curAudioSE().loop);
    EXPECT_TRUE(Audio().curAudioBGM().loop);
    EXPECT_FALSE(Audio().curAudioSE().mute);
    EXPECT_EQ(Audio().curAudioSE().volume, 1.0f);
}

// ---- effects ----

TEST_F(AudioTest, EffectsOffSilencesEveryWayOfPlaying) {
    Audio().SetSoundOpen(false);
    Audio().Play("pop");
    Audio().Play("pop", 1.0f, true);
    Audio().PlayAtPoint("pop", {1, 2, 0});
    Audio().DelayPlay(0.1f, "pop");
    Audio().DelayPlayAtPoint(0.1f, "pop", {1, 2, 0});
    // Half a second is well past the 0.1 s delays, so a delayed sound that had been let through
    // would be on record by now.
    StepFor(0.5f);
    EXPECT_TRUE(recorder->OneShots().empty());
    // The only-once call above must leave no tag either, since a tag marks a name as sounding and
    // nothing sounded.
    EXPECT_TRUE(Audio().cacheTags().empty());
}

TEST_F(AudioTest, AnEffectVolumeOfZeroSilencesTheEffects) {
    // The switch is not touched here: the zero volume by itself has to keep both kinds of effect
    // from the output.
    Audio().volumeSE = 0;
    Audio().Play("pop");
    Audio().PlayAtPoint("pop", {});
    EXPECT_TRUE(recorder->OneShots().empty());
}

TEST_F(AudioTest, PlayUsesFullVolumeUnlessToldAndMixesOverWhatPlays) {
    Audio().Play("pop");
    Audio().Play("long", 0.3f);
    // No time passes between the three calls, so the first two sounds are still going when the
    // last one starts. Three records in call order show that none was dropped or replaced.
    Audio().Play("pop");
    const auto shots = recorder->OneShots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_THAT(recorder->OneShotNames(), ElementsAre("pop", "long", "pop"));
    EXPECT_FLOAT_EQ(shots[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(shots[1].volume, 0.3f);
    EXPECT_FLOAT_EQ(shots[0].pan, 0.0f);
    EXPECT_TRUE(Audio().IsPlayingSE());
}

TEST_F(AudioTest, IsPlayingSEFollowsTheClipLengthAndIgnoresPointSounds) {
    // The long clip is still sounding at the next line, yet it does not count, because only sounds
    // from Play are looked at.
    Audio().PlayAtPoint("long", {});
    EXPECT_FALSE(Audio().IsPlayingSE());
    Audio().Play("pop"); // 0.25 s
    // 0.2 s lies inside the 0.25 s clip. The 0.1 s further down brings the total to 0.3 s, past
    // its end.
    StepFor(0.2f);
    EXPECT_TRUE(Audio().IsPlayingSE());
    StepFor(0.1f);
    EXPECT_FALSE(Audio().IsPlayingSE());
}

TEST_F(AudioTest, StopEndsTheEffectsButKeepsTheMusicAndItsName) {
    Audio().PlayBGM("theme", 0.8f);
    Audio().Play("long");
    Audio().Play("pop");
    ASSERT_TRUE(Audio().IsPlayingSE());
    Audio().Stop();
    EXPECT_FALSE(Audio().IsPlayingSE());
    EXPECT_EQ(Audio().curMusicName, "theme");
    EXPECT_TRUE(recorder->IsMusicPlaying());
    // The next scene asks for the music that is already on. As Stop() kept the name, the call is
    // taken as a repeat and the count of starts stays at 1.
    Audio().PlayBGM("theme", 0.8f);
    EXPECT_EQ(recorder->CountMusicStarts(), 1); // not restarted by the next scene's call
}

TEST_F(AudioTest, OnlyOnceStayBlocksTheSameNameForTheClipLengthThenAllowsIt) {
    const double start = Now();
    std::vector<double> starts;
    for (int frame = 0; frame < 20; ++frame) { // a third of a second
        // Play gives no answer here about being held back, so the number of records before and
        // after the call tells whether this frame's call got through.
        const size_t before = recorder->OneShots().size();
        Audio().Play("pop", 1.0f, true); // 0.25 s long
        if (recorder->OneShots().size() > before)
            starts.push_back(Now() - start);
        Step();
    }
    // One start at 0 s and one at about 0.25 s fit into the loop. A third would be due at about
    // 0.5 s, after the loop has ended at a third of a second.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_DOUBLE_EQ(starts[0], 0.0);
    // Calls come once a frame, so the first one allowed may fall up to a frame after the clip's
    // end; half a frame more covers rounding.
    EXPECT_NEAR(starts[1], 0.25, 1.5 * kFrame);
    // Plain plays of the name are not held back by the tag, and other names have their own.
    Audio().Play("pop");
    Audio().Play("long", 1.0f, true);
    // Two tagged starts from the loop and the plain one make 3.
    EXPECT_EQ(recorder->CountOneShots("pop"), 3);
    EXPECT_EQ(recorder->CountOneShots("long"), 1);
    EXPECT_TRUE(Audio().cacheTags().contains("long"));
}

enum class Delayed { Play, PlayAtPoint };

class DelayedEffectTest : public AudioTest, public ::testing::WithParamInterface<Delayed> {
protected:
    // Each form carries a mark of its own through the wait: volume 0.5 for the plain one, and x =
    // -2.5 for the point sound, which must come out as pan -0.25.
    void Start(float delay) {
        if (GetParam() == Delayed::Play)
            Audio().DelayPlay(delay, "pop", 0.5f);
        else
            Audio().DelayPlayAtPoint(delay, "pop", {-2.5f, 0, 0});
    }
};

TEST_P(DelayedEffectTest, PlaysWhenDue) {
    const double start = Now();
    Start(0.5f);
    // 0.45 s is just short of the delay, and the 0.1 s that follows passes it at 0.55 s.
    StepFor(0.45f);
    EXPECT_TRUE(recorder->OneShots().empty());
    StepFor(0.1f);
    const auto shots = recorder->OneShots();
    ASSERT_EQ(shots.size(), 1u);
    // Early is not allowed beyond rounding error, while late is allowed by up to a frame and a
    // half, since the sound can only start on a step.
    EXPECT_GE(shots[0].time - start, 0.5 - 1e-6);
    EXPECT_LT(shots[0].time - start, 0.5 + 1.5 * kFrame);
    if (GetParam() == Delayed::Play)
        EXPECT_FLOAT_EQ(shots[0].volume, 0.5f);
    else
        EXPECT_FLOAT_EQ(shots[0].pan, -0.25f);
}

TEST_P(DelayedEffectTest, LooksAtTheSwitchAgainWhenDue) {
    Start(0.5f);
    StepFor(0.2f);
    // The switch goes off at 0.2 s, after the call was accepted and before the sound is due at 0.5
    // s.
    Audio().SetSoundOpen(false);
    StepFor(0.5f);
    EXPECT_TRUE(recorder->OneShots().empty());
}

TEST_P(DelayedEffectTest, NeedsTheSwitchOnAtTheCall) {
    Audio().SetSoundOpen(false);
    Start(0.5f);
    // The switch is back on before any time has passed. Only a check made inside the call itself
    // can account for the silence that follows.
    Audio().SetSoundOpen(true);
    StepFor(1.0f);
    EXPECT_TRUE(recorder->OneShots().empty());
}

INSTANTIATE_TEST_SUITE_P(BothForms, DelayedEffectTest,
                         ::testing::Values(Delayed::Play, Delayed::PlayAtPoint));

TEST_F(AudioTest, APointSoundIsPannedGentlyTowardsItsSide) {
    // The pairs fit x / 10 held between -0.5 and 0.5: 2.5 gives 0.25, while -10 and 40 would give
    // -1 and 4 and are held at -0.5 and 0.5. A sound is therefore never wholly on one side.
    const std::vector<std::pair<float, float>> cases = {{0, 0}, {2.5f, 0.25f}, {-10, -0.5f}, {40, 0.5f}};
    for (auto [x, pan] : cases)
        Audio().PlayAtPoint("pop", {x, 3, 0});
    const auto shots = recorder->OneShots();
    ASSERT_EQ(shots.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FLOAT_EQ(shots[i].pan, cases[i].second) << "x = " << cases[i].first;
        // Distance changes the pan alone; a sound at x = 40 is as loud as one at 0.
        EXPECT_FLOAT_EQ(shots[i].volume, 1.0f);
    }
}

TEST_F(AudioTest, AMissingOrBrokenClipIsSilentAndReportedOnce) {
    testsupport::LogCapture log;
    Audio().Play("nope");
    // A play that finds no clip must not leave an only-once tag, which the empty cacheTags() below
    // confirms.
    Audio().Play("nope", 1.0f, true);
    Audio().PlayAtPoint("nope", {});
    Audio().Play("broken");
    Audio().Play("broken");
    EXPECT_TRUE(recorder->OneShots().empty());
    EXPECT_TRUE(Audio().cacheTags().empty());
    // Three calls by three different routes asked for this name, and they share one report.
    EXPECT_EQ(log.Count("audio/se/nope"), 1);
    EXPECT_EQ(log.Count("audio/se/broken"), 1);
    // The music on is not given up for a name without a clip.
    Audio().PlayBGM("theme");
    // The name was already reported as an effect, but the music is looked for in another folder,
    // so it gets one report of its own there.
    Audio().PlayBGM("nope");
    EXPECT_EQ(Audio().curMusicName, "theme");
    EXPECT_EQ(recorder->currentMusic(), "theme");
    EXPECT_EQ(log.Count("audio/bgm/nope"), 1);
}

TEST_F(AudioTest, ANameDifferingOnlyInCaseFindsTheClip) {
    Audio().Play("POP");
    EXPECT_EQ(recorder->OneShots().size(), 1u);
}

// ---- music ----

TEST_F(AudioTest, MusicLoopsAtItsVolumeAndTheSameNameDoesNotRestartIt) {
    Audio().PlayBGM("theme", 0.8f);
    EXPECT_EQ(Audio().curMusicName, "theme");
    EXPECT_EQ(recorder->currentMusic(), "theme");
    EXPECT_FLOAT_EQ(recorder->musicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(Audio().pauseCacheMusicVolume(), 0.8f);
    EXPECT_TRUE(recorder->records().back().loop);
    StepFor(3.0f); // longer than the clip: it loops
    EXPECT_TRUE(recorder->IsMusicPlaying());
    // A repeat of the current name is ignored as a whole, its volume included: 0.3 is asked for
    // and 0.8 stays.
    Audio().PlayBGM("theme", 0.3f);
    EXPECT_EQ(recorder->CountMusicStarts(), 1);
    EXPECT_FLOAT_EQ(recorder->musicVolume(), 0.8f);
    Audio().PlayBGM("other", 0.5f);
    EXPECT_EQ(recorder->CountMusicStarts(), 2);
    EXPECT_EQ(recorder->currentMusic(), "other");
    EXPECT_FLOAT_EQ(recorder->musicVolume(), 0.5f);
}

TEST_F(AudioTest, MusicOffPlaysMutedAndSwitchingItOnIsAudibleAtOnce) {
    // Stored before the first Audio() call, so the manager starts with music off instead of being
    // switched off later.
    PlayerPrefs::SetInt(AudioManager::kMusicKey, 0);
    Audio().PlayBGM("theme", 0.8f);
    EXPECT_TRUE(recorder->IsMusicPlaying());
    EXPECT_EQ(recorder->musicVolume(), 0.0f);
    EXPECT_TRUE(Audio().curAudioBGM().mute);
    StepFor(0.5f);
    // The 0.8 asked for while muted has to be kept, since nothing passes it again here.
    Audio().SetMusicOpen(true);
    EXPECT_FLOAT_EQ(recorder->musicVolume(), 0.8f);
    EXPECT_EQ(recorder->CountMusicStarts(), 1); // resumed where it was, not restarted
    Audio().SetMusicOpen(false);
    EXPECT_EQ(recorder->musicVolume(), 0.0f);
    EXPECT_TRUE(recorder->IsMusicPlaying());
}

TEST_F(AudioTest, ResumeAfterPauseIsAt0Point8WhateverTheMusicStartedWith) {
    Audio().PlayBGM("theme", 0.5f);
    Audio().PauseBGM();
    EXPECT_EQ(recorder->musicVolume(), 0.0f);
    // The cached volume still holds the 0.5 of the start, yet the resume below goes to 0.8, so the
    // cache is not what decides it.
    EXPECT_FLOAT_EQ(Audio().pauseCacheMusicVolume(), 0.5f);
    Audio().RemuseBGM();
    EXPECT_FLOAT_EQ(recorder->musicVolume(), 0.8f);
    EXPECT_FALSE(Audio().curAudioBGM().mute);
    EXPECT_EQ(recorder->CountMusicStarts(), 1);
}

TEST_F(AudioTest, ResumeKeepsTheMusicMutedWhileMusicIsOff) {
    Audio().PlayBGM("theme", 0.5f);
    Audio().PauseBGM();
    Audio().SetMusicOpen(false);
    // The resume sets the volume to 0.8 under the mute. That is why switching the music on gives
    // 0.8 afterwards and not the 0.5 it started with.
    Audio().RemuseBGM();
    EXPECT_EQ(recorder->musicVolume(), 0.0f);
    Audio().SetMusicOpen(true);
    EXPECT_FLOAT_EQ(recorder->musicVolume(), 0.8f);
}

TEST_F(AudioTest, StopBGMAtOnceForgetsTheNameSoTheSameNameStartsAgain) {
    Audio().PlayBGM("theme", 0.8f);
    Audio().StopBGM();
    // Stop() keeps this name and StopBGM() clears it. With the name gone, the next PlayBGM is a
    // new start and not a repeat.
    EXPECT_EQ(Audio().curMusicName, "");
    EXPECT_FALSE(recorder->IsMusicPlaying());
    Audio().PlayBGM("theme", 0.8f);
    EXPECT_EQ(recorder->CountMusicStarts(), 2);
    EXPECT_TRUE(recorder->IsMusicPlaying());
}

TEST_F(AudioTest, StopBGMWithFadeLowersTheVolumeOverTheFadeTimeThenStops) {
    Audio().PlayBGM("theme", 0.8f);
    Audio().StopBGM(true, 0.5f);
    // The name goes at the call, not at the end of the fade, so music asked for during the fade is
    // not mistaken for a repeat.
    EXPECT_EQ(Audio().curMusicName, "");
    StepFor(0.25f);
    EXPECT_TRUE(recorder->IsMusicPlaying());
    // Halfway through the 0.5 s fade, 0.8 has fallen to 0.4. One frame moves the volume by less
    // than 0.03, so 0.05 leaves room for a step either way.
    EXPECT_NEAR(recorder->musicVolume(), 0.4f, 0.05f); // linear
    StepFor(0.3f);
    EXPECT_FALSE(recorder->IsMusicPlaying());
    EXPECT_EQ(recorder->musicVolume(), 0.0f);
}

TEST_F(AudioTest, MusicStartedDuringAFadeOutIsNotStoppedByIt) {
    Audio().PlayBGM("theme", 0.8f);
    Audio().StopBGM(true, 0.5f);
    StepFor(0.2f);
    // The fade still has 0.3 s to run. If it were left going, it would lower the new music and
    // stop it within the 1.0 s stepped next.
    Audio().PlayBGM("theme", 0.8f);
    StepFor(1.0f);
    EXPECT_TRUE(recorder->IsMusicPlaying());
    EXPECT_FLOAT_EQ(recorder->musicVolume(), 0.8f);
    EXPECT_EQ(Audio().curMusicName, "theme");
}

TEST_F(AudioTest, PlayBGMWithFadeRisesFromSilence) {
    Audio().PlayBGM("theme", 0.8f, true, 0.5f);
    EXPECT_EQ(recorder->musicVolume(), 0.0f);
    StepFor(0.25f);
    EXPECT_NEAR(recorder->musicVolume(), 0.4f, 0.05f); // linear
    StepFor(0.3f);
    EXPECT_FLOAT_EQ(recorder->musicVolume(), 0.8f);
    // The cached volume is the target of the fade, not a value caught on the way up.
    EXPECT_FLOAT_EQ(Audio().pauseCacheMusicVolume(), 0.8f);
}

// ---- output ----

TEST_F(AudioTest, ANewOutputTakesOverAndTheMusicCarriesOnThere) {
    Audio().PlayBGM("theme", 0.8f);
    Audio().Play("long");
    auto second = std::make_shared<RecordingAudioDevice>();
    AudioManager::UseDevice(second);
    EXPECT_FALSE(recorder->IsMusicPlaying());
    EXPECT_EQ(second->currentMusic(), "theme");
    EXPECT_FLOAT_EQ(second->musicVolume(), 0.8f);
    // Only the music moves over. The long effect was playing on the old output and is not taken
    // along.
    EXPECT_FALSE(Audio().IsPlayingSE());
    Audio().Play("pop");
    EXPECT_EQ(second->CountOneShots("pop"), 1);
    EXPECT_EQ(recorder->CountOneShots("pop"), 0);
}

TEST_F(AudioTest, WithoutAnOutputTheManagerIsSilentAndStillWorks) {
    AudioManager::UseDevice(nullptr);
    EXPECT_TRUE(Audio().device().IsSilent());
    EXPECT_NE(&Audio().device(), recorder.get());
    Audio().Play("pop");
    Audio().PlayBGM("theme");
    // Nothing can be heard, yet the silent output still keeps track of what would be playing, so
    // code that waits for a sound to end behaves as usual.
    EXPECT_TRUE(Audio().IsPlayingSE());
    EXPECT_TRUE(recorder->OneShots().empty());
    // The output slot does not keep an output alive: one that has gone away leaves the next manager on
    // its own silent output.
    DropManager();
    auto gone = std::make_shared<RecordingAudioDevice>();
    std::weak_ptr<RecordingAudioDevice> watch = gone;
    AudioManager::UseDevice(gone);
    // This drops the test's own reference. The watch expiring at once shows that UseDevice took no
    // share in the ownership.
    gone.reset();
    EXPECT_TRUE(watch.expired());
    Audio().Play("pop");
    EXPECT_TRUE(Audio().IsPlayingSE());
}

TEST_F(AudioTest, DestroyingTheManagerStopsItsSounds) {
    Audio().PlayBGM("theme");
    Audio().DelayPlay(0.5f, "pop");
    DropManager();
    EXPECT_FALSE(recorder->IsMusicPlaying());
    // Steps past the 0.5 s delay: the waiting sound has to go with the manager and not turn up
    // later.
    StepFor(1.0f);
    EXPECT_TRUE(recorder->OneShots().empty());
}

} // namespace
