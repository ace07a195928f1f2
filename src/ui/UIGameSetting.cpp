/*
 * Runs the pause dialog of a level. Init pops the window in, sets the three switches and pauses
 * the background music; Close clears the open flag, pops the window out and resumes the music, so
 * the two belong together. A click goes to SoundSwitches::Handle first, and only a name it does
 * not take is matched against the map, continue and close buttons.
 */
#include "ui/UIGameSetting.h"

#include "audio/AudioManager.h"
#include "audio/E_AudioType.h"
#include "components/UIPopAnimate.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameServices.h"
#include "game/ScreenFlags.h"
#include "ui/SoundSwitches.h"
#include "ui/UIManager.h"

using QevEvents::GlobalEvents;

void UIGameSetting::Start() {
    UIManager::AddBtnListener(*node());
}

void UIGameSetting::Init() {
    open_ = true;
    if (UIPopAnimate* p = pop())
        p->PopStart();
    SoundSwitches::Show(node()->world(), {scMusic, scSound, scShake});
    if (AudioManager* audio = AudioManager::Instance())
        audio->PauseBGM();
}

void UIGameSetting::OnBtnClick(engine::Node& trsTarget) {
    const std::string& name = trsTarget.name();
    if (SoundSwitches::Handle(node()->world(), {scMusic, scSound, scShake}, name)) {
        // a switch: the dialog stays open
    } else if (name == "mapBtn") {
        if (App::ScreenFlags().TryPlayFlag) {
            GameEvents::Raise(GlobalEvents::ShowEditor);
        } else {
            const int lv = App::GameData().lv();
            // Levels 0 and 1 also take the guide panel down before the map is asked for.
            if (lv == 0 || lv == 1)
                GameEvents::Raise(GlobalEvents::ShowGuidePanel, false);
            GameEvents::Raise(GlobalEvents::Game_Map);
            Close();
        }
    } else if (name == "continueBtn" || name == "closeBtn") {
        Close();
    }
    // All branches end here, so a switch has already been handled when its click sound is asked
    // for.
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
