#pragma once
// The silent output: plays nothing and writes down what would have sounded, with the game time of each
// call. Used headless, in tests and whenever no sound device can be opened. A sound "plays" for its
// clip's length of game time (unscaled), so questions such as "is the effect still playing" get the same
// answers as on a real device, frame for frame.
#include "engine/audio/IAudioDevice.h"

#include <cstdint>
#include <string>
#include <vector>

class RecordingAudioDevice final : public engine::IAudioDevice {
public:
    enum class Kind { OneShot, StopVoice, MusicPlay, MusicVolume, MusicStop };
    struct Record {
        Kind kind = Kind::OneShot;
        std::string clip; // the clip's name ("" for calls without a clip)
        double time = 0;  // engine game time (unscaled) of the call
        int64_t frame = 0;
        float volume = 0; // one-shot volume, or the music volume set
        float pan = 0;
        bool loop = false;
    };

    engine::AudioClip LoadClip(std::string_view name,
                               std::shared_ptr<const engine::ResourceBytes> bytes) override;
    engine::AudioClip LoadMusic(std::string_view name,
                                std::shared_ptr<const engine::ResourceBytes> bytes) override;
    engine::AudioVoice PlayOneShot(engine::AudioClip clip, float volume, float pan) override;
    bool IsPlaying(engine::AudioVoice voice) const override;
    void Stop(engine::AudioVoice voice) override;
    void PlayMusic(engine::AudioClip music, bool loop) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    bool IsSilent() const override { return true; }

    // ---- what happened ----
    const std::vector<Record>& records() const { return records_; }
    std::vector<Record> OneShots() const;
    // Names of the one-shots in the order they started.
    std::vector<std::string> OneShotNames() const;
    int CountOneShots(std::string_view clip) const;
    int CountMusicStarts() const;
    // The music on the stream ("" when stopped) and its current volume.
    std::string currentMusic() const;
    float musicVolume() const { return musicVolume_; }
    static constexpr size_t kMaxRecords = 8192;

private:
    struct Clip {
        std::string name;
        float length = 0;
    };
    struct Voice {
        engine::AudioVoice id = 0;
        double end = 0;
    };
    engine::AudioClip Add(std::string_view name, float length);
    const Clip* Get(engine::AudioClip clip) const;
    void Note(Kind kind, std::string clip, float volume = 0, float pan = 0, bool loop = false);

    std::vector<Clip> clips_; // id - 1
    std::vector<Voice> voices_;
    engine::AudioVoice nextVoice_ = 1;
    std::vector<Record> records_;
    uint32_t music_ = 0;
    bool musicLoop_ = false;
    double musicEnd_ = 0;
    float musicVolume_ = 1.0f;
};
