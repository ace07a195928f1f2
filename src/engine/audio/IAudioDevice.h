#pragma once
// The sound output the game's audio manager plays through. The desktop build plays through SDL2_mixer
// (platform/sdl/SdlAudioDevice); headless runs, tests and machines without a sound device use the
// game's silent RecordingAudioDevice (audio/), which only notes what would have sounded.
//
// Clips and voices are small handles: a voice that has finished, or whose channel was taken by a newer
// sound, simply reports not playing; nothing is ever dereferenced through a stale handle.
#include "engine/resources/Resources.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

// A decoded sound or an opened music stream of one device.
struct AudioClip {
    uint32_t id = 0;     // 0: no clip
    float length = 0.0f; // seconds (0 when the format does not tell)
    bool valid() const { return id != 0; }
};

// One sound started by PlayOneShot; 0 when nothing started.
using AudioVoice = uint64_t;

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Decodes a short sound (WAV, OGG) into memory. `name` is only for logs and recordings.
    // An invalid clip when the bytes are not a sound this device can play.
    virtual AudioClip LoadClip(std::string_view name, std::shared_ptr<const engine::ResourceBytes> bytes) = 0;
    // Opens a music stream over the bytes, which the device keeps while the stream exists.
    virtual AudioClip LoadMusic(std::string_view name,
                                std::shared_ptr<const engine::ResourceBytes> bytes) = 0;

    // Plays a clip once on a free channel, mixed over whatever else sounds; when every channel is busy
    // the oldest sound gives way. volume 0..1, pan -1 (left) .. 0 (centre) .. 1 (right).
    virtual AudioVoice PlayOneShot(AudioClip clip, float volume, float pan) = 0;
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    virtual void Stop(AudioVoice voice) = 0;

    // The one music stream: starts `music` from its beginning in place of what was on.
    virtual void PlayMusic(AudioClip music, bool loop) = 0;
    // 0..1; the stream keeps its position (a volume of 0 is how the manager mutes it).
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;

    // True for an output that makes no sound at all.
    virtual bool IsSilent() const { return false; }
};

} // namespace engine
