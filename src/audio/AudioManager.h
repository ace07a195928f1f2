#pragma once
// Background music and sound effects under the player's three switches (sound, music, vibration), which
// it keeps in the preferences. Clips are loaded by name from "audio/se/" (effects) and "audio/bgm/"
// (music), once each; a name with no clip plays nothing.
//
//     AudioManager::Instance()->Play("ballremove");
//     AudioManager::Instance()->PlayBGM("bgm", 0.8f);
//
// The manager plays through the process's audio output (UseDevice): the desktop passes its SDL2_mixer
// device at start-up; without one, or when none could be opened, it stays silent on a
// RecordingAudioDevice. Main thread only.
#include "audio/AudioChannel.h"
#include "engine/audio/IAudioDevice.h"
#include "engine/core/Math.h"
#include "foundation/utils/SingletonComponent.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioManager : public QevUtils::SingletonComponent<AudioManager> {
public:
    static constexpr const char* kSoundKey = "_can_play_sound";
    static constexpr const char* kMusicKey = "_can_play_music";
    static constexpr const char* kShakeKey = "_can_play_shake";
    static constexpr const char* kEffectsFolder = "audio/se/";
    static constexpr const char* kMusicFolder = "audio/bgm/";
    static constexpr float kResumeMusicVolume = 0.8f;

    // The output every manager plays through. The manager shares ownership while it uses the device;
    // null (or a device that is gone) means silent. An existing manager moves onto the new output at
    // once, its music carrying on there.
    static void UseDevice(std::shared_ptr<engine::IAudioDevice> device);

    // ---- effects ----
    // Once, mixed over the effects already playing. With `onlyOnceStay` the name does not start again
    // until the clip's length has passed.
    void Play(std::string_view fileName, float volume = 1.0f, bool onlyOnceStay = false);
    // A positional one-shot, panned by the point's side of the listener; not on the effects channel.
    void PlayAtPoint(std::string_view fileName, engine::Vec3 position);
    // Only when effects are on at the call; the switch is looked at again when the time is up.
    void DelayPlay(float delayTime, std::string_view fileName, float volume = 1.0f);
    void DelayPlayAtPoint(float delayTime, std::string_view fileName, engine::Vec3 position);
    // Whether an effect of the effects channel still sounds.
    bool IsPlayingSE() const;
    // Stops the effects channel. The music and its name are left alone.
    void Stop();

    // ---- music ----
    // Starts the named music looping at volumeBGM * volume; the name already on does nothing. With
    // `fade` it rises from silence over fadeTime seconds. Music off: it plays muted.
    void PlayBGM(std::string_view fileName, float volume = 1.0f, bool fade = false, float fadeTime = 0.5f);
    // Stops the music (with `fade`, after lowering it to silence over fadeTime). The name is forgotten at
    // once, so the same name starts it again.
    void StopBGM(bool fade = false, float fadeTime = 0.5f);
    // Remembers the music volume and mutes it (settings dialogs, advert placeholder).
    void PauseBGM();
    // Volume 0.8 and unmuted, unless music is off: then it stays muted.
    void RemuseBGM();

    // ---- the player's switches (stored at once) ----
    void SetSoundOpen(bool open);
    // Mutes or unmutes the music channel at once; `canResume` is not used.
    void SetMusicOpen(bool open, bool canResume = true);
    void SetShakeOpen(bool open, bool canResume = true);

    // ---- state (read by the settings dialogs and the haptics) ----
    std::string curMusicName;
    float volumeSE = 1.0f;
    float volumeBGM = 1.0f;
    bool canPlaySound = true;
    bool canPlayMusic = true;
    bool canPlayerShake = true; // read by VibrationController
    engine::AudioClip audioClip; // the clip loaded last
    // Where PlayAtPoint hears from (the camera stays centred on the board).
    float listenerX = 0.0f;

    const AudioChannel& curAudioSE() const { return curAudioSE_; }
    const AudioChannel& curAudioBGM() const { return curAudioBGM_; }
    float pauseCacheMusicVolume() const { return _pauseCacheMusicVolume; }
    const std::map<std::string, float, std::less<>>& cacheTags() const { return _cacheTags; }
    engine::IAudioDevice& device() const { return *device_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::AudioClip LoadEffect(std::string_view fileName);
    engine::AudioClip LoadMusicClip(std::string_view fileName);
    engine::AudioClip Load(const std::string& path, bool music);
    void SetMusicVolume(float volume);
    void SetMusicMute(bool mute);
    void ApplyMusicVolume();
    void KillMusicFade();
    void AttachDevice(std::shared_ptr<engine::IAudioDevice> device);
    static std::shared_ptr<engine::IAudioDevice> DefaultDevice();
    static float PanOf(float x, float listenerX);

    std::shared_ptr<engine::IAudioDevice> device_ = DefaultDevice(); // never null
    AudioChannel curAudioSE_;
    AudioChannel curAudioBGM_{true};
    bool musicOn_ = false; // the music channel has been started and not stopped
    std::vector<engine::AudioVoice> seVoices_;
    // by resource path; misses kept as invalid clips
    std::map<std::string, engine::AudioClip, std::less<>> clips_;
    float _pauseCacheMusicVolume = 1.0f;
    // Effects that must not start again while they still play: name -> seconds left.
    std::map<std::string, float, std::less<>> _cacheTags;
};
