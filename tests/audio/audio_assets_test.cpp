// The shipped clips: every name the game plays has one, in the format the tool writes, short enough to
// keep the repository small.
#include "AudioNames.h"
#include "AudioTestKit.h"
#include "audio/WavFormat.h"

#include <algorithm>
#include <filesystem>

using audiotest::AudioTest;
using audiotest::EffectNames;
using audiotest::MusicNames;

namespace {

WavFormat ShippedFormat(const std::string& path) {
    auto bytes = engine::Resources::LoadBytes(path, {".wav"});
    EXPECT_TRUE(bytes) << path;
    if (!bytes)
        return {};
    auto wav = ReadWavFormat(*bytes);
    EXPECT_TRUE(wav) << path;
    return wav.value_or(WavFormat{});
}

TEST(AudioAssets, EveryEffectIsAShortMonoClip) {
    for (const std::string& name : EffectNames()) {
        const WavFormat wav = ShippedFormat(AudioManager::kEffectsFolder + name);
        EXPECT_EQ(wav.channels, 1) << name;
        EXPECT_EQ(wav.bitsPerSample, 16) << name;
        EXPECT_EQ(wav.sampleRate, 22050) << name;
        EXPECT_GE(wav.Seconds(), 0.03f) << name;
        EXPECT_LE(wav.Seconds(), 2.5f) << name;
    }
}

TEST(AudioAssets, TheMusicIsALoopOfSixteenToThirtySeconds) {
    for (const std::string& name : MusicNames()) {
        const WavFormat wav = ShippedFormat(AudioManager::kMusicFolder + name);
        EXPECT_GE(wav.Seconds(), 16.0f) << name;
        EXPECT_LE(wav.Seconds(), 30.0f) << name;
    }
}

// One file serves "Click" and "click": two names differing only in case would not survive a checkout on
// a case-insensitive file system.
TEST(AudioAssets, BothClickNamesFindTheOneClickFile) {
    for (const char* name : {"Click", "click"}) {
        auto found =
            engine::Resources::Find(std::string(AudioManager::kEffectsFolder) + name, {".wav", ".ogg"});
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->path, "audio/se/click.wav");
    }
}

// Nothing ships that the game never plays, and the whole folder stays small.
TEST(AudioAssets, TheFolderHoldsOnlyPlayedClipsAndStaysUnderThreeMegabytes) {
    std::uintmax_t total = 0;
    int files = 0;
    const auto root = engine::Resources::Root() / "audio";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const std::string folder = entry.path().parent_path().filename().string();
        const std::string stem = entry.path().stem().string();
        const auto& names = folder == "bgm" ? MusicNames() : EffectNames();
        EXPECT_TRUE(folder == "se" || folder == "bgm") << entry.path();
        EXPECT_NE(std::find(names.begin(), names.end(), stem), names.end()) << entry.path();
        total += entry.file_size();
        ++files;
    }
    EXPECT_EQ(files, static_cast<int>(EffectNames().size() + MusicNames().size() - 1)); // one click file
    EXPECT_LT(total, 3u * 1024 * 1024);
}

TEST_F(AudioTest, TheManagerPlaysEveryShippedName) {
    for (const std::string& name : EffectNames())
        Audio().Play(name);
    EXPECT_EQ(recorder->OneShots().size(), EffectNames().size());
    Audio().PlayBGM("bgm", 0.8f);
    EXPECT_EQ(recorder->currentMusic(), "bgm");
}

} // namespace
