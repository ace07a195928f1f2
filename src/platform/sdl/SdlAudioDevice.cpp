/*
 * Plays effects and music through SDL_mixer and hands out plain numbers for them. Loading appends
 * to a table and returns the position plus one, so id 0 means nothing was loaded. PlayOneShot puts
 * a clip on a mixer channel and writes a fresh voice number into channelVoice_, which IsPlaying
 * and Stop search to get back to the channel. Music bypasses channels and voices, since the mixer
 * has one music stream.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {

int MixVolume(float volume) {
    // Out-of-range volumes are clamped before scaling to the mixer's whole-number range: with a
    // maximum of 128, 0.5 gives 64 and 1.7 gives 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Centre plays both sides at full strength; a side sound fades the other side only.
void SetPan(int channel, float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // At pan 0.5 the left side gets 255 * 0.5, rounded to 128, and the right stays at 255. At -1
    // the right side is silent.
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
}

} // namespace

void SdlAudioDevice::ChunkFree::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}
void SdlAudioDevice::MusicFree::operator()(_Mix_Music* music) const {
    Mix_FreeMusic(music);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const AudioSpec& spec) {
    auto opener = std::make_unique<AudioDevice>(true, spec);
    if (!opener->isOpen())
        return nullptr; // the opener has said why
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(opener)));
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<AudioDevice> opener) : opener_(std::move(opener)) {
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // The mixer is asked for its real format, which may differ from the requested one. 44100 Hz in
    // 16-bit stereo gives 44100 * 2 * 2 = 176400 bytes per second. If the query fails the rate
    // stays 0, and LoadClip then reports length 0.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0)
        bytesPerSecond_ = static_cast<float>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    // An argument of -1 reads the channel count without changing it. Every entry starts at 0, the
    // number no voice gets.
    channelVoice_.assign(static_cast<size_t>(std::max(0, Mix_AllocateChannels(-1))), 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback stops before the data it reads is freed. The -1 covers all channels of the mixer,
    // not just those started here.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    musics_.clear();
    chunks_.clear();
}

AudioClip SdlAudioDevice::LoadClip(std::string_view name, std::shared_ptr<const ResourceBytes> bytes) {
    if (!bytes || bytes->empty())
        return {};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes the mixer close rw, also on failure. The sound is decoded into the chunk's own
    // memory, so bytes need not outlive this call.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Warn("Audio: \"{}\" cannot be decoded: {}", name, Mix_GetError());
        return {};
    }
    // alen counts decoded bytes in the mixer's format: 88200 bytes at 176400 per second last half
    // a second.
    const float length = bytesPerSecond_ > 0 ? static_cast<float>(chunk->alen) / bytesPerSecond_ : 0.0f;
    chunks_.emplace_back(chunk);
    // The size after the append is the new position plus one, the form PlayOneShot checks and
    // undoes.
    return {static_cast<uint32_t>(chunks_.size()), length};
}

AudioClip SdlAudioDevice::LoadMusic(std::string_view name, std::shared_ptr<const ResourceBytes> bytes) {
    if (!bytes || bytes->empty())
        return {};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music) {
        Log::Warn("Audio: music \"{}\" cannot be opened: {}", name, Mix_GetError());
        return {};
    }
    // The mixer answers with a negative number when it cannot tell the duration; that is reported
    // as 0 below.
    const double duration = Mix_MusicDuration(music);
    // Unlike a chunk, a music stream goes on reading its source while it plays, so the shared
    // bytes are stored beside it.
    musics_.push_back({std::unique_ptr<_Mix_Music, MusicFree>(music), std::move(bytes)});
    // Chunk and music ids share no table: a music id is only ever given to PlayMusic.
    return {static_cast<uint32_t>(musics_.size()), duration > 0 ? static_cast<float>(duration) : 0.0f};
}

AudioVoice SdlAudioDevice::PlayOneShot(AudioClip clip, float volume, float pan) {
    if (clip.id == 0 || clip.id > chunks_.size())
        return 0;
    int channel = Mix_GroupAvailable(-1);
    // The mixer may have been given more channels since the constructor sized the table. Growing
    // it here keeps the write of the voice number in range.
    if (channel >= 0 && static_cast<size_t>(channel) >= channelVoice_.size())
        channelVoice_.resize(static_cast<size_t>(channel) + 1, 0);
    if (channel < 0) {
        // With no free channel, the sound started longest ago gives way to the new one.
        channel = OldestChannel();
        if (channel < 0)
            return 0;
        Mix_HaltChannel(channel);
    }
    // Volume and panning belong to the channel and outlast a sound, so both are set anew for each
    // one, before it starts.
    Mix_Volume(channel, MixVolume(volume));
    SetPan(channel, pan);
    if (Mix_PlayChannel(channel, chunks_[clip.id - 1].get(), 0) < 0) {
        Log::Warn("Audio: a sound could not start: {}", Mix_GetError());
        return 0;
    }
    const AudioVoice voice = nextVoice_++;
    // Overwriting the entry retires the channel's previous voice: ChannelOf no longer finds it, so
    // a late Stop on the old number cannot cut off the new sound.
    channelVoice_[static_cast<size_t>(channel)] = voice;
    return voice;
}

// The mixer's own choice goes by start time in milliseconds, which ties for sounds started together; the
// voice numbers give the true order.
int SdlAudioDevice::OldestChannel() const {
    if (channelVoice_.empty())
        return -1;
    // Voice numbers count upwards, so the smallest is the oldest. A channel that has not been used
    // holds 0 and is taken first.
    return static_cast<int>(std::min_element(channelVoice_.begin(), channelVoice_.end()) -
                            channelVoice_.begin());
}

int SdlAudioDevice::ChannelOf(AudioVoice voice) const {
    // Unused channels hold 0, so searching for voice 0 would find one of them.
    if (voice == 0)
        return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

bool SdlAudioDevice::IsPlaying(AudioVoice voice) const {
    const int channel = ChannelOf(voice);
    // An entry stays after its sound has ended, so finding the channel is not enough; the mixer
    // must also say it is still playing.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::Stop(AudioVoice voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

void SdlAudioDevice::PlayMusic(AudioClip music, bool loop) {
    if (music.id == 0 || music.id > musics_.size())
        return;
    // For the mixer -1 repeats without end and 1 plays the piece once.
    if (Mix_PlayMusic(musics_[music.id - 1].stream.get(), loop ? -1 : 1) != 0)
        Log::Warn("Audio: music could not start: {}", Mix_GetError());
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    Mix_VolumeMusic(MixVolume(volume));
}

void SdlAudioDevice::StopMusic() {
    Mix_HaltMusic();
}

bool SdlAudioDevice::IsMusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}

} // namespace engine::sdl
