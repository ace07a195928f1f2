/*
 * Brings up SDL audio, the OGG decoder and the mixer output in that order, and notes each success
 * in its own flag, so that the destructor undoes just the steps that worked, in reverse.
 */
#include "platform/sdlcommon/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace engine::sdl {

AudioDevice::AudioDevice(bool enabled, const AudioSpec& spec) : spec_(spec) {
    if (!enabled)
        return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn("Audio: no sound system ({}); the game stays silent", SDL_GetError());
        return;
    }
    subsystem_ = true;
    // Music ships as OGG; WAV needs no decoder library.
    mixerInit_ = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
    // Not fatal: the output is still opened, and mixerInit_ staying false skips Mix_Quit later.
    if (!mixerInit_)
        Log::Warn("Audio: OGG decoding unavailable: {}", Mix_GetError());
    if (Mix_OpenAudio(spec_.frequency, MIX_DEFAULT_FORMAT, spec_.channels, spec_.chunkSize) != 0) {
        Log::Warn("Audio: no sound device ({}); the game stays silent", Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(spec_.mixChannels);
}

AudioDevice::~AudioDevice() {
    if (open_)
        Mix_CloseAudio();
    if (mixerInit_)
        Mix_Quit();
    if (subsystem_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace engine::sdl
