#pragma once
// The home screen's settings: music, sound and vibration switches ("scMusic", "scSound", "scShake"), the
// language drop-down, the user agreement ("serviceBtn") and privacy policy ("privacyBtn") documents, the
// app version, and "closeBtn". Five taps on the title ("imgTitleBg") within a second show the hidden
// "Rp" button, which forces the Arabic channel of the overseas service.
//
// UISettingButton: a music and a sound toggle button usable on any screen.
#include <array>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"
#include "ui/PopWindow.h"

struct LanguageOption {
    std::string_view code; // LanguageCode name
    std::string_view name; // in its own language
};

class UIUserSetting : public engine::ComponentT<UIUserSetting>,
                      public engine::ui::IButtonClickReceiver,
                      public PopWindow<UIUserSetting> {
public:
    static constexpr int kSecretClicks = 5;
    // The drop-down's options in order.
    static constexpr std::array<LanguageOption, 15> kLanguages{{
        {"EN", "English"},
        {"ZH", "简体中文"},
        {"TW", "繁體中文"},
        {"RU", "Русский"},
        {"ES", "Español"},
        {"PT", "Português"},
        {"FR", "Français"},
        {"DE", "Deutsch"},
        {"JP", "日本語"},
        {"KO", "한국어"},
        {"ID", "Bahasa Indonesia"},
        {"TH", "ไทย"},
        {"AR", "العربية"},
        {"MA", "Bahasa Melayu"},
        {"PH", "Filipino"},
    }};
    // The option of a language code, or -1.
    static int OptionOf(std::string_view code);

    engine::NodeId txtVersion;
    engine::NodeId nameTex, playerIcon, userId, playerId; // profile places the game does not fill
    engine::NodeId scMusic, scSound, scShake;
    engine::NodeId dropdown;
    engine::NodeId goRP; // the hidden "Rp" button
    int clickTimes = 0;
    float timeLast_click = 1.0f;

    void Init();
    void OnBtnClick(engine::Node& trsTarget) override;
    // The drop-down's value changed to `option`.
    void OnChanged(int option);
    void Close();

    void Start() override;
    void Update() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void FillLanguages();
    void ShowVersion();
    void OpenDocument(bool privacy);
    void CountTitleClick();
};

class UISettingButton : public engine::ComponentT<UISettingButton> {
public:
    engine::NodeId mToggleMusic, mToggleSound, mToggleVibration, mButtonRestore;

    bool musicState() const { return musicState_; }
    bool soundState() const { return soundState_; }
    void SetMusicState(bool on);
    void SetSoundState(bool on);
    void OnToggleMusic();
    void OnToggleSound();
    void OnRestore() {}

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void ShowFrame(engine::NodeId button, bool on);
    bool musicState_ = true;
    bool soundState_ = true;
};
