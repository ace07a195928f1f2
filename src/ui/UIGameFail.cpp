/*
 * Runs the dialog for a lost level. Start hooks up the buttons; Init pops the dialog in, plays the
 * fail sound and writes the title. A click on either button raises the event for the map or the
 * retry and then pops the dialog out. Update and OnBtnClick share clickTimes, a countdown that
 * blocks clicks while it is above zero.
 */
#include "ui/UIGameFail.h"

#include "audio/E_AudioType.h"
#include "components/UIPopAnimate.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameServices.h"
#include "game/ScreenFlags.h"
#include "ui/UIManager.h"
#include "ui/UiText.h"

using QevEvents::GlobalEvent;
using QevEvents::GlobalEvents;

void UIGameFail::Start() {
    UIManager::AddBtnListener(*node());
}

void UIGameFail::Update() {
    // Goes on falling below zero while nothing is clicked; only its sign matters.
    clickTimes -= engine::Time::deltaTime();
}

void UIGameFail::Subscribe(bool on) {
    GlobalEvent::SetListener(on, GlobalEvents::Refresh_Language, this, &UIGameFail::RefreshLevelText);
}

void UIGameFail::Init() {
    if (UIPopAnimate* p = pop())
        p->PopStart();
    App::Services().PlaySound(E_AudioType::Gamefail);
    RefreshLevelText();
}

void UIGameFail::RefreshLevelText() {
    engine::Node* n = node()->world().Resolve(LvText);
    if (auto* t = n ? n->GetComponent<engine::ui::Text>() : nullptr) {
        // Levels count from 0 in the data and from 1 on screen: lv 4 is shown as 5.
        t->text = App::ScreenFlags().TryPlayFlag ? UiText::Get("editor_play")
                                                 : UiText::Format("level_key", App::GameData().lv() + 1);
    }
}

void UIGameFail::OnBtnClick(engine::Node& trsTarget) {
    if (clickTimes > 0)
        return;
    // Set before the name is compared, so a button of any name starts the lock. A second click 0.4
    // s later finds 0.6 left and returns without a sound.
    clickTimes = kClickLock;
    const std::string& name = trsTarget.name();
    if (name == "mapBtn") {
        GameEvents::Raise(GlobalEvents::Game_Map);
        Close();
    } else if (name == "againBtn") {
        GameEvents::Raise(GlobalEvents::Game_Start);
        Close();
    }
    App::Services().PlaySound(E_AudioType::Click);
}

void UIGameFail::Close() {
    if (UIPopAnimate* p = pop())
        p->PopEnd();
}

void UIGameFail::RemapRefs(const engine::NodeMap& map) {
    LvText = map.Map(LvText);
}
