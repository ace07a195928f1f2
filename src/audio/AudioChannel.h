#pragma once
// One playback channel of the audio manager: the settings the game reads and changes (volume, mute,
// looping) apart from the device that makes the sound.
#include "engine/audio/IAudioDevice.h"

struct AudioChannel {
    explicit AudioChannel(bool looping = false) : loop(looping) {}

    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    engine::AudioClip clip; // the clip put on the channel (the music channel keeps its stream here)

    // What the device is told: a muted channel keeps playing at volume 0.
    float audibleVolume() const { return mute ? 0.0f : volume; }
};
