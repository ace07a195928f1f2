#include "ui/UIGameSetting.h"

#include "audio/AudioManager.h"
#include "components/UIPopAnimate.h"
#include "components/UISwitchChild.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/E_AudioType.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameServices.h"
#include "game/ScreenFlags.h"
#include "ui/UIManager.h"

using QevEvents::GlobalEvents;

UIPopAnimate* UIGameSetting::pop() const {
    return GetComponent<UIPopAnimate>();
}

void UIGameSetting::Start() {
    UIManager::AddBtnListener(*node());
}

UISwitchChild* UIGameSetting::Switch(engine::NodeId id) const {
    engine::Node* n = node()->world().Resolve(id);
    return n ? n->GetComponent<UISwitchChild>() : nullptr;
}

bool UIGameSetting::Flip(engine::NodeId id) const {
    UISwitchChild* sw = Switch(id);
    if (!sw)
        return false;
    sw->SetIndex(sw->index() == 0 ? 1 : 0);
    return sw->index() == 0;
}

void UIGameSetting::Init() {
    open_ = true;
    if (UIPopAnimate* p = pop())
        p->PopStart();
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    if (UISwitchChild* sw = Switch(scMusic))
        sw->SetIndex(audio->canPlayMusic ? 0 : 1);
    if (UISwitchChild* sw = Switch(scSound))
        sw->SetIndex(audio->canPlaySound ? 0 : 1);
    if (UISwitchChild* sw = Switch(scShake))
        sw->SetIndex(audio->canPlayerShake ? 0 : 1);
    audio->PauseBGM();
}

void UIGameSetting::OnBtnClick(engine::Node& trsTarget) {
    const std::string& name = trsTarget.name();
    AudioManager* audio = AudioManager::Instance();
    if (name == "scMusic") {
        const bool on = Flip(scMusic);
        if (audio)
            audio->SetMusicOpen(on, true);
    } else if (name == "scSound") {
        const bool on = Flip(scSound);
        if (audio)
            audio->SetSoundOpen(on);
    } else if (name == "scShake") {
        const bool on = Flip(scShake);
        if (audio)
            audio->SetShakeOpen(on, true);
    } else if (name == "mapBtn") {
        if (App::ScreenFlags().TryPlayFlag) {
            GameEvents::Raise(GlobalEvents::ShowEditor);
        } else {
            const int lv = App::GameData().lv();
            if (lv == 0 || lv == 1)
                GameEvents::Raise(GlobalEvents::ShowGuidePanel, false);
            GameEvents::Raise(GlobalEvents::Game_Map);
            Close();
        }
    } else if (name == "continueBtn" || name == "closeBtn") {
        Close();
    }
    App::Services().PlaySound(E_AudioType::Click);
}

void UIGameSetting::Close() {
    open_ = false;
    if (UIPopAnimate* p = pop())
        p->PopEnd();
    if (AudioManager* audio = AudioManager::Instance())
        audio->RemuseBGM();
}

void UIGameSetting::RemapRefs(const engine::NodeMap& map) {
    scMusic = map.Map(scMusic);
    scSound = map.Map(scSound);
    scShake = map.Map(scShake);
}
