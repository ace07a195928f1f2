/*
 * Runs the settings dialog and, separately, a pair of music and sound toggle buttons. In the
 * dialog, Start wires the buttons and fills the version label and the language list, while Init
 * pops the panel in, shows the switches and pauses the background music. Close undoes Init by
 * popping the panel out and resuming the music, so the two calls belong together. Clicks reach
 * OnBtnClick by node name and language choices reach OnChanged. The toggle pair hooks its buttons
 * itself and passes each new state to the AudioManager and to the button's picture.
 */
#include "ui/UIUserSetting.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/E_AudioType.h"
#include "components/UIFrameIndex.h"
#include "components/UIPopAnimate.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Device.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/GameEvents.h"
#include "game/GameServices.h"
#include "redpacket/URLConfig.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "ui/SoundSwitches.h"
#include "ui/UIManager.h"
#include "ui/UiText.h"

#ifndef BB_APP_VERSION
#define BB_APP_VERSION "0.0.0"
#endif

using engine::Node;
using QevEvents::GlobalEvents;

// The index doubles as the drop-down's option number: "EN" gives 0 and "ZH" gives 1. The match is
// exact, so "en" gives -1.
int UIUserSetting::OptionOf(std::string_view code) {
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        if (kLanguages[i].code == code)
            return static_cast<int>(i);
    }
    return -1;
}

void UIUserSetting::Start() {
    UIManager::AddBtnListener(*node());
    ShowVersion();
    FillLanguages();
}

// Filled in by code, so a language switch has to write it again.
void UIUserSetting::ShowVersion() {
    if (Node* n = node()->world().Resolve(txtVersion); auto* t = n ? n->GetComponent<engine::ui::Text>() : nullptr)
        t->text = UiText::Format("version_key", {std::string(BB_APP_VERSION)});
}

void UIUserSetting::FillLanguages() {
    Node* n = node()->world().Resolve(dropdown);
    auto* dd = n ? n->GetComponent<engine::ui::Dropdown>() : nullptr;
    if (!dd)
        return;
    // Options already in the list would shift the new ones, and an option number would no longer
    // be an index into kLanguages.
    dd->ClearOptions();
    for (const LanguageOption& o : kLanguages)
        dd->AddOption(std::string(o.name));
    // The language in use, which a command-line choice may have set without saving it.
    const int current = OptionOf(App::Services().CurrentLanguage());
    // A code outside the table leaves the drop-down's value alone. Showing the current language is
    // not a choice by the player, so it must not run OnChanged, which clicks and sets the
    // language.
    if (current >= 0)
        dd->SetValueWithoutNotify(current);
    // Start is the one caller of this method; a second call would add a second listener and run
    // OnChanged twice per choice.
    dd->onValueChanged.AddListener([this](int option) { OnChanged(option); });
}

void UIUserSetting::Init() {
    if (UIPopAnimate* p = pop())
        p->PopStart();
    SoundSwitches::Show(node()->world(), {scMusic, scSound, scShake});
    if (AudioManager* audio = AudioManager::Instance())
        audio->PauseBGM();
}

// The second runs from the first tap and later taps do not extend it. Taps at 0, 0.2, 0.4, 0.6 and
// 0.8 seconds reach five; if the fifth comes at 1.1, the count has been cleared and it starts
// again at 1.
void UIUserSetting::Update() {
    if (clickTimes == 0)
        return;
    timeLast_click -= engine::Time::deltaTime();
    if (timeLast_click <= 0)
        clickTimes = 0;
}

void UIUserSetting::CountTitleClick() {
    if (clickTimes == 0)
        timeLast_click = 1.0f;
    ++clickTimes;
    // Further taps within the same second pass this test too and only activate the node again.
    if (clickTimes >= kSecretClicks) {
        if (Node* rp = node()->world().Resolve(goRP))
            rp->SetActive(true);
    }
}

void UIUserSetting::OpenDocument(bool privacy) {
    const URLConfig& config = URLConfig::Instance();
    const std::string& url = privacy ? config.userPrivacy : config.userAgreement;
    if (url.empty()) {
        engine::Log::Info("UIUserSetting: no {} address is configured (config/URLConfig)",
                          privacy ? "privacy policy" : "user agreement");
        App::Services().ShowMsg(UiText::Get("doc_unavailable")); // rather than a button that does nothing
        return;
    }
    engine::Device::Get().OpenURL(url);
}

void UIUserSetting::OnBtnClick(Node& trsTarget) {
    const std::string& name = trsTarget.name();
    if (SoundSwitches::Handle(node()->world(), {scMusic, scSound, scShake}, name)) {
        // a switch: the dialog stays open
    } else if (name == "serviceBtn") {
        OpenDocument(false);
    } else if (name == "privacyBtn") {
        OpenDocument(true);
    } else if (name == "Rp") {
        OverSeaSDK::OverSeaSDKManager::I().ForceChannel(OverSeaSDK::E_ChannelId::ForceArChannel);
    } else if (name == "imgTitleBg") {
        CountTitleClick();
    } else if (name == "closeBtn") {
        Close();
    }
    // Reached from each branch above, and for a button whose name matches none of them.
    App::Services().PlaySound(E_AudioType::Click);
}

// The language is set before the event is raised, because listeners such as KeyText read their
// text again as soon as they hear it. An option outside the table keeps the current language, but
// the refresh still goes out.
void UIUserSetting::OnChanged(int option) {
    App::Services().PlaySound(E_AudioType::Click);
    engine::Log::Info("UIUserSetting: language option {}", option);
    if (option >= 0 && option < static_cast<int>(kLanguages.size()))
        App::Services().SetLanguage(kLanguages[static_cast<size_t>(option)].code);
    GameEvents::Raise(GlobalEvents::Refresh_Language);
    ShowVersion();
}

void UIUserSetting::Close() {
    if (UIPopAnimate* p = pop())
        p->PopEnd();
    if (AudioManager* audio = AudioManager::Instance())
        audio->RemuseBGM();
}

// A NodeId field added to the class has to be listed here as well, or it keeps its old id when the
// others are mapped.
void UIUserSetting::RemapRefs(const engine::NodeMap& map) {
    for (engine::NodeId* id : {&txtVersion, &nameTex, &playerIcon, &userId, &playerId, &scMusic, &scSound,
                               &scShake, &dropdown, &goRP})
        *id = map.Map(*id);
}

// ---- the toggle pair ----

void UISettingButton::Start() {
    // The buttons start from the audio manager's own flags. Without a manager both states stay
    // true and the pictures are left as built.
    if (AudioManager* audio = AudioManager::Instance()) {
        SetMusicState(audio->canPlayMusic);
        SetSoundState(audio->canPlaySound);
    }
    engine::World& world = node()->world();
    // An id that resolves to no node, or to a node without a Button, is skipped, so a screen may
    // leave out some of the buttons.
    const auto hook = [&world](engine::NodeId id, auto fn) {
        Node* n = world.Resolve(id);
        if (auto* b = n ? n->GetComponent<engine::ui::Button>() : nullptr)
            b->onClick.AddListener(fn);
    };
    hook(mToggleMusic, [this] { OnToggleMusic(); });
    hook(mToggleSound, [this] { OnToggleSound(); });
    hook(mButtonRestore, [this] { OnRestore(); });
}

// Frame 1 is the on picture and frame 0 the off picture. The search includes inactive children.
void UISettingButton::ShowFrame(engine::NodeId button, bool on) {
    Node* n = node()->world().Resolve(button);
    if (auto* frames = n ? n->GetComponentInChildren<UIFrameIndex>(true) : nullptr)
        frames->SetIndex(on ? 1 : 0);
}

void UISettingButton::SetMusicState(bool on) {
    musicState_ = on;
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetMusicOpen(on, false);
    ShowFrame(mToggleMusic, on);
}

void UISettingButton::SetSoundState(bool on) {
    soundState_ = on;
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetSoundOpen(on);
    ShowFrame(mToggleSound, on);
}

void UISettingButton::OnToggleMusic() {
    App::Services().PlaySound("click");
    SetMusicState(!musicState_);
}

// The first click is requested under the old setting and the second under the new one, so
// switching on requests two clicks and switching off one.
void UISettingButton::OnToggleSound() {
    App::Services().PlaySound("click");
    SetSoundState(!soundState_);
    if (soundState_)
        App::Services().PlaySound("click");
}

// Preferences are saved once, when the component goes, rather than at each toggle.
void UISettingButton::OnDestroy() {
    engine::PlayerPrefs::Save();
}

void UISettingButton::RemapRefs(const engine::NodeMap& map) {
    for (engine::NodeId* id : {&mToggleMusic, &mToggleSound, &mToggleVibration, &mButtonRestore})
        *id = map.Map(*id);
}
