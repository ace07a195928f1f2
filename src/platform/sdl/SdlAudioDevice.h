#pragma once
// The audio manager's output on SDL2_mixer: effects as chunks on the mixer's channels, music as the
// mixer's one music stream. Open() returns null when no sound device can be opened; the game then stays
// silent (the audio manager falls back to its recording output).
#include "engine/audio/IAudioDevice.h"
#include "platform/sdlcommon/AudioDevice.h"

#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine::sdl {

class SdlAudioDevice final : public IAudioDevice {
public:
    // Opens (or shares, when the window already opened it) the mixer with this format.
    static std::unique_ptr<SdlAudioDevice> Open(const AudioSpec& spec = {});
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    AudioClip LoadClip(std::string_view name, std::shared_ptr<const ResourceBytes> bytes) override;
    AudioClip LoadMusic(std::string_view name, std::shared_ptr<const ResourceBytes> bytes) override;
    AudioVoice PlayOneShot(AudioClip clip, float volume, float pan) override;
    bool IsPlaying(AudioVoice voice) const override;
    void Stop(AudioVoice voice) override;
    void PlayMusic(AudioClip music, bool loop) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;

    int channelCount() const { return static_cast<int>(channelVoice_.size()); }

private:
    explicit SdlAudioDevice(std::unique_ptr<AudioDevice> opener);

    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicFree {
        void operator()(_Mix_Music* music) const;
    };
    struct Music {
        std::unique_ptr<_Mix_Music, MusicFree> stream;
        std::shared_ptr<const ResourceBytes> bytes; // the stream reads from them while it exists
    };
    int ChannelOf(AudioVoice voice) const;
    int OldestChannel() const;

    // The opener goes last: every chunk and stream is freed while the mixer is still open.
    std::unique_ptr<AudioDevice> opener_;
    std::vector<std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_; // clip id - 1
    std::vector<Music> musics_;                                 // clip id - 1
    std::vector<AudioVoice> channelVoice_;                      // the voice each channel plays last
    AudioVoice nextVoice_ = 1;
    float bytesPerSecond_ = 0;
};

} // namespace engine::sdl
