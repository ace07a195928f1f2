/*
 * Stands in for a real output by keeping time instead of making sound. Loading measures a clip's
 * length, playing stores an end time on the unscaled clock, and the playing queries compare that
 * end with the current time, so no update call is needed. Successful plays, stops and volume
 * changes go through Note into one bounded history, which the one-shot and music-start queries
 * filter.
 */
#include "audio/RecordingAudioDevice.h"

#include "audio/WavFormat.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cstring>

using engine::AudioClip;
using engine::AudioVoice;

namespace {

// The silent device knows WAV lengths; an OGG stream is accepted with an unknown length.
std::optional<float> SoundLength(const engine::ResourceBytes& bytes) {
    if (auto wav = ReadWavFormat(bytes))
        return wav->Seconds();
    // The size is checked first so that the compare cannot read past a short buffer.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return 0.0f;
    // Neither format: LoadClip turns this into an invalid clip, unlike the 0 of an OGG, which is
    // valid.
    return std::nullopt;
}

} // namespace

AudioClip RecordingAudioDevice::LoadClip(std::string_view name,
                                         std::shared_ptr<const engine::ResourceBytes> bytes) {
    if (!bytes)
        return {};
    std::optional<float> length = SoundLength(*bytes);
    return length ? Add(name, *length) : AudioClip{};
}

AudioClip RecordingAudioDevice::LoadMusic(std::string_view name,
                                          std::shared_ptr<const engine::ResourceBytes> bytes) {
    return LoadClip(name, std::move(bytes));
}

AudioVoice RecordingAudioDevice::PlayOneShot(AudioClip clip, float volume, float pan) {
    const Clip* c = Get(clip);
    if (!c)
        return 0;
    Note(Kind::OneShot, c->name, volume, pan);
    const double now = engine::Time::unscaledTime();
    // Ended voices are cleared out here, on the next start, so the list does not grow with every
    // sound played.
    std::erase_if(voices_, [&](const Voice& v) { return v.end <= now; });
    const AudioVoice id = nextVoice_++;
    voices_.push_back({id, now + c->length});
    return id;
}

bool RecordingAudioDevice::IsPlaying(AudioVoice voice) const {
    const double now = engine::Time::unscaledTime();
    // A 1 s clip started at 10 plays until just before 11. A clip of length 0 is never reported as
    // playing.
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == voice && now < v.end; });
}

void RecordingAudioDevice::Stop(AudioVoice voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    // An unknown or already removed voice leaves no record.
    if (it == voices_.end())
        return;
    voices_.erase(it);
    Note(Kind::StopVoice, {});
}

void RecordingAudioDevice::PlayMusic(AudioClip music, bool loop) {
    const Clip* c = Get(music);
    if (!c)
        return;
    // Replaces whatever was on without a MusicStop record; an invalid clip has returned above and
    // leaves the old music running.
    music_ = music.id;
    musicLoop_ = loop;
    musicEnd_ = engine::Time::unscaledTime() + c->length;
    Note(Kind::MusicPlay, c->name, musicVolume_, 0, loop);
}

void RecordingAudioDevice::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Note(Kind::MusicVolume, currentMusic(), musicVolume_);
}

void RecordingAudioDevice::StopMusic() {
    if (music_ == 0)
        return;
    // Noted before music_ is cleared, because currentMusic reads the name through it.
    Note(Kind::MusicStop, currentMusic());
    music_ = 0;
}

bool RecordingAudioDevice::IsMusicPlaying() const {
    // Looping music plays until it is stopped; musicEnd_ counts only for a single pass.
    return music_ != 0 && (musicLoop_ || engine::Time::unscaledTime() < musicEnd_);
}

std::vector<RecordingAudioDevice::Record> RecordingAudioDevice::OneShots() const {
    std::vector<Record> out;
    std::copy_if(records_.begin(), records_.end(), std::back_inserter(out),
                 [](const Record& r) { return r.kind == Kind::OneShot; });
    return out;
}

std::vector<std::string> RecordingAudioDevice::OneShotNames() const {
    std::vector<std::string> out;
    for (const Record& r : OneShots())
        out.push_back(r.clip);
    return out;
}

int RecordingAudioDevice::CountOneShots(std::string_view clip) const {
    // Counts only what is still in the history, so the result can drop after Note trims old
    // records.
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [&](const Record& r) {
        return r.kind == Kind::OneShot && r.clip == clip;
    }));
}

int RecordingAudioDevice::CountMusicStarts() const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                          [](const Record& r) { return r.kind == Kind::MusicPlay; }));
}

std::string RecordingAudioDevice::currentMusic() const {
    const Clip* c = music_ ? &clips_[music_ - 1] : nullptr;
    return c && IsMusicPlaying() ? c->name : std::string{};
}

AudioClip RecordingAudioDevice::Add(std::string_view name, float length) {
    clips_.push_back({std::string(name), length});
    // Ids are the position plus one: the first clip gets 1 and sits at index 0, which leaves 0 to
    // mean no clip.
    return {static_cast<uint32_t>(clips_.size()), length};
}

const RecordingAudioDevice::Clip* RecordingAudioDevice::Get(AudioClip clip) const {
    // Rejects 0 and ids past the end, but an id from another device that falls in range would pick
    // an unrelated clip.
    if (clip.id == 0 || clip.id > clips_.size())
        return nullptr;
    return &clips_[clip.id - 1];
}

void RecordingAudioDevice::Note(Kind kind, std::string clip, float volume, float pan, bool loop) {
    // A long headless run keeps only its recent history.
    if (records_.size() >= kMaxRecords)
        records_.erase(records_.begin(), records_.begin() + kMaxRecords / 2);
    // Dropping half the history at once, not one record per call, keeps the costly shift of the
    // remaining records rare.
    records_.push_back(
        {kind, std::move(clip), engine::Time::unscaledTime(), engine::Time::frameCount(), volume, pan, loop});
}
