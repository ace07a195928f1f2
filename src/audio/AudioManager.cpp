/*
 * Turns sound names into calls on the current output device and keeps the music and effect state
 * around them. A name becomes a resource path, then a clip from clips_, then a voice or the music
 * stream on device_. Music volume and mute live in curAudioBGM_ and reach the device through
 * ApplyMusicVolume; fades are tweens tagged with this object, so one kill removes whichever is
 * running. Update ages the repeat guards and drops finished voices. Clips and voices belong to one
 * device, so changing the device discards both.
 */
#include "audio/AudioManager.h"

#include "audio/RecordingAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

using engine::AudioClip;
using engine::AudioVoice;
using engine::IAudioDevice;
using engine::PlayerPrefs;

namespace {

// The process's output. Not owned here: the platform that opened it decides how long it lives, and a
// manager made after it is gone is silent instead of playing into a closed device.
std::weak_ptr<IAudioDevice>& OutputSlot() {
    static std::weak_ptr<IAudioDevice> slot;
    static const bool kept = engine::ProcessState::Register(
        "AudioManager device", [] { OutputSlot().reset(); }, engine::ResetOrder::kServices);
    (void)kept;
    return slot;
}

// A stored switch is on only when it is exactly 1; an absent one is on.
bool ReadSwitch(const char* key) {
    // A stored 0 or 2 both read as off; the default of 1 is what makes an absent key read as on.
    return PlayerPrefs::GetInt(key, 1) == 1;
}

void StoreSwitch(const char* key, bool open) {
    PlayerPrefs::SetInt(key, open ? 1 : 0);
    PlayerPrefs::Save();
}

constexpr float kPanHalfWidth = 5.0f; // about half the board's width in world units
constexpr float kMaxPan = 0.5f;       // keeps a side sound audible in both ears

} // namespace

// ---- output ----

void AudioManager::UseDevice(std::shared_ptr<IAudioDevice> device) {
    // Copied before the move below empties the parameter. The slot is weak, so without a manager
    // to share ownership the caller must keep the device alive.
    OutputSlot() = device;
    if (HasInstance())
        Instance()->AttachDevice(std::move(device));
}

std::shared_ptr<IAudioDevice> AudioManager::DefaultDevice() {
    if (std::shared_ptr<IAudioDevice> device = OutputSlot().lock())
        return device;
    return std::make_shared<RecordingAudioDevice>();
}

void AudioManager::AttachDevice(std::shared_ptr<IAudioDevice> device) {
    if (!device)
        device = std::make_shared<RecordingAudioDevice>();
    if (device == device_)
        return;
    // Both stops must reach the old device before device_ is replaced, because its voice ids mean
    // nothing to the next one.
    Stop();
    device_->StopMusic();
    // Music fading out is simply over; music playing carries on on the new output.
    const bool resume = musicOn_ && !curMusicName.empty();
    // A fade-out has already emptied curMusicName, so it lands here; left running, its end would
    // call StopMusic on the new device. A fade-in is kept, since its steps go through device_ and
    // follow the switch.
    if (!resume)
        KillMusicFade();
    // Clips belong to the device that decoded them.
    clips_.clear();
    audioClip = {};
    curAudioBGM_.clip = {};
    musicOn_ = false;
    device_ = std::move(device);
    if (resume) {
        curAudioBGM_.clip = LoadMusicClip(curMusicName);
        if (curAudioBGM_.clip.valid()) {
            // The new device has not been told the channel's volume or mute yet, so both are set
            // before playback starts.
            ApplyMusicVolume();
            device_->PlayMusic(curAudioBGM_.clip, curAudioBGM_.loop);
            musicOn_ = true;
        }
    }
}

// ---- lifecycle ----

void AudioManager::Awake() {
    canPlaySound = ReadSwitch(kSoundKey);
    canPlayMusic = ReadSwitch(kMusicKey);
    canPlayerShake = ReadSwitch(kShakeKey);
    volumeSE = 1.0f;
    volumeBGM = 1.0f;
    curAudioSE_ = AudioChannel(false);
    curAudioBGM_ = AudioChannel(true);
}

void AudioManager::Update() {
    const float dt = engine::Time::deltaTime();
    // Counts each guard down by the frame time. A 0.5 s clip at 0.2 s per frame goes 0.3, 0.1,
    // -0.1 and is released on the third frame; one of length 0 goes on the next Update.
    for (auto it = _cacheTags.begin(); it != _cacheTags.end();) {
        if (it->second >= 0)
            it->second -= dt;
        it = it->second <= 0 ? _cacheTags.erase(it) : std::next(it);
    }
    std::erase_if(seVoices_, [&](AudioVoice v) { return !device_->IsPlaying(v); });
}

void AudioManager::OnDestroy() {
    // The fade's callbacks capture this, so the tween has to end before the object does.
    KillMusicFade();
    Stop();
    if (musicOn_)
        device_->StopMusic();
    musicOn_ = false;
    QevUtils::SingletonComponent<AudioManager>::OnDestroy();
}

// ---- effects ----

void AudioManager::Play(std::string_view fileName, float volume, bool onlyOnceStay) {
    if (!canPlaySound || volumeSE <= 0)
        return;
    AudioClip clip = LoadEffect(fileName);
    if (!clip.valid())
        return;
    // Only calls with onlyOnceStay check or set the guard; a plain Play of the same name still
    // overlaps.
    if (onlyOnceStay) {
        if (_cacheTags.contains(fileName))
            return;
        _cacheTags.emplace(std::string(fileName), clip.length);
    }
    // A voice of 0 means the device started nothing, so there is nothing to track.
    if (AudioVoice voice = device_->PlayOneShot(clip, std::clamp(volumeSE * volume, 0.0f, 1.0f), 0.0f))
        seVoices_.push_back(voice);
}

void AudioManager::PlayAtPoint(std::string_view fileName, engine::Vec3 position) {
    if (!canPlaySound || volumeSE <= 0)
        return;
    AudioClip clip = LoadEffect(fileName);
    // The returned voice is not kept, which is why Stop and IsPlayingSE do not cover this sound.
    if (clip.valid())
        device_->PlayOneShot(clip, std::clamp(volumeSE, 0.0f, 1.0f), PanOf(position.x, listenerX));
}

void AudioManager::DelayPlay(float delayTime, std::string_view fileName, float volume) {
    if (!canPlaySound)
        return;
    // The name is copied into a string because the caller's view may no longer be valid when the
    // delay ends.
    Invoke("DelayPlay", delayTime,
           [this, name = std::string(fileName), volume] { Play(name, volume, false); });
}

void AudioManager::DelayPlayAtPoint(float delayTime, std::string_view fileName, engine::Vec3 position) {
    if (!canPlaySound)
        return;
    Invoke("DelayPlayAtPoint", delayTime,
           [this, name = std::string(fileName), position] { PlayAtPoint(name, position); });
}

bool AudioManager::IsPlayingSE() const {
    // Asks the device again, since seVoices_ can hold voices that ended after the last Update.
    return std::any_of(seVoices_.begin(), seVoices_.end(),
                       [&](AudioVoice v) { return device_->IsPlaying(v); });
}

void AudioManager::Stop() {
    for (AudioVoice v : seVoices_)
        device_->Stop(v);
    seVoices_.clear();
}

float AudioManager::PanOf(float x, float listenerX) {
    // With the listener at 0, x = 2.5 gives 0.5 * 0.5 = 0.25, and x = 10 is clamped to 1 and gives
    // 0.5.
    return std::clamp((x - listenerX) / kPanHalfWidth, -1.0f, 1.0f) * kMaxPan;
}

// ---- music ----

void AudioManager::PlayBGM(std::string_view fileName, float volume, bool fade, float fadeTime) {
    if (fileName == curMusicName)
        return;
    AudioClip clip = LoadMusicClip(fileName);
    if (!clip.valid())
        return; // the music already on carries on
    // Killed before the new track starts, or an old fade would go on changing its volume, and a
    // fade-out would stop it at the end.
    KillMusicFade();
    curAudioBGM_.clip = clip;
    const float target = volumeBGM * volume;
    curAudioBGM_.volume = fade ? 0.0f : target;
    if (!canPlayMusic)
        curAudioBGM_.mute = true;
    ApplyMusicVolume();
    device_->PlayMusic(clip, curAudioBGM_.loop);
    musicOn_ = true;
    curMusicName = std::string(fileName);
    _pauseCacheMusicVolume = target;
    if (fade) {
        // Steps change the channel's volume even while it is muted, so unmuting halfway through
        // joins the fade at its current level.
        engine::Tweens::To([this] { return curAudioBGM_.volume; }, [this](float v) { SetMusicVolume(v); },
                           target, fadeTime)
            .Ease(engine::EaseType::Linear)
            .Id(this);
    }
}

void AudioManager::StopBGM(bool fade, float fadeTime) {
    KillMusicFade();
    curMusicName.clear();
    if (!musicOn_)
        return;
    if (!fade) {
        device_->StopMusic();
        musicOn_ = false;
        return;
    }
    // musicOn_ stays true with an empty name until the fade ends; AttachDevice recognises a
    // fade-out by that pair.
    engine::Tweens::To([this] { return curAudioBGM_.volume; }, [this](float v) { SetMusicVolume(v); }, 0.0f,
                       fadeTime)
        .Ease(engine::EaseType::Linear)
        .Id(this)
        .OnDone([this] {
            device_->StopMusic();
            musicOn_ = false;
        });
}

void AudioManager::PauseBGM() {
    _pauseCacheMusicVolume = curAudioBGM_.volume;
    SetMusicMute(true);
}

void AudioManager::RemuseBGM() {
    // Set before the mute call, which sends volume and mute to the device together.
    curAudioBGM_.volume = kResumeMusicVolume;
    SetMusicMute(!canPlayMusic);
}

void AudioManager::SetMusicVolume(float volume) {
    curAudioBGM_.volume = volume;
    ApplyMusicVolume();
}

void AudioManager::SetMusicMute(bool mute) {
    curAudioBGM_.mute = mute;
    ApplyMusicVolume();
}

void AudioManager::ApplyMusicVolume() {
    // Only the value sent is clamped; the channel itself may hold more than 1, for example when
    // PlayBGM is given a volume of 1.5.
    device_->SetMusicVolume(std::clamp(curAudioBGM_.audibleVolume(), 0.0f, 1.0f));
}

void AudioManager::KillMusicFade() {
    engine::Tweens::Kill(this);
}

// ---- switches ----

void AudioManager::SetSoundOpen(bool open) {
    canPlaySound = open;
    StoreSwitch(kSoundKey, open);
}

void AudioManager::SetMusicOpen(bool open, bool /*canResume*/) {
    canPlayMusic = open;
    StoreSwitch(kMusicKey, open);
    // With no music loaded yet there is nothing to mute; PlayBGM looks at canPlayMusic when it
    // starts a track.
    if (curAudioBGM_.clip.valid())
        SetMusicMute(!open);
}

void AudioManager::SetShakeOpen(bool open, bool /*canResume*/) {
    canPlayerShake = open;
    StoreSwitch(kShakeKey, open);
}

// ---- clips ----

AudioClip AudioManager::LoadEffect(std::string_view fileName) {
    audioClip = Load(kEffectsFolder + std::string(fileName), false);
    return audioClip;
}

AudioClip AudioManager::LoadMusicClip(std::string_view fileName) {
    audioClip = Load(kMusicFolder + std::string(fileName), true);
    return audioClip;
}

AudioClip AudioManager::Load(const std::string& path, bool music) {
    // The folder is part of the key, so an effect and a music track with the same name stay
    // separate entries. Invalid clips are returned from here too, so a bad name is neither read
    // nor warned about again until the device changes.
    if (auto it = clips_.find(path); it != clips_.end())
        return it->second;
    AudioClip clip;
    // A missing file is reported by the resource loader, once.
    if (auto bytes = engine::Resources::LoadBytes(path, {".wav", ".ogg"})) {
        const std::string name = engine::Resources::AssetName(path);
        clip = music ? device_->LoadMusic(name, bytes) : device_->LoadClip(name, bytes);
        if (!clip.valid())
            engine::Log::Warn("AudioManager: \"{}\" is not a sound that can be played", path);
    }
    clips_.emplace(path, clip);
    return clip;
}
