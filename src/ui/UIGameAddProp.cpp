#include "ui/UIGameAddProp.h"

#include "components/UIPopAnimate.h"
#include "components/UISwitchChild.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/E_AudioType.h"
#include "game/GameData.h"
#include "game/GameServices.h"
#include "ui/ItemVideo.h"
#include "ui/UIManager.h"
#include "ui/UiText.h"

using QevEvents::GlobalEvent;
using QevEvents::GlobalEvents;

UIPopAnimate* UIGameAddProp::pop() const {
    return GetComponent<UIPopAnimate>();
}

void UIGameAddProp::Start() {
    UIManager::AddBtnListener(*node());
}

void UIGameAddProp::OnEnable() {
    if (listening_)
        return;
    listening_ = true;
    GlobalEvent::Addlistener(GlobalEvents::Refresh_Language, this, &UIGameAddProp::RefreshTexts);
}

void UIGameAddProp::OnDisable() {
    if (!listening_)
        return;
    listening_ = false;
    GlobalEvent::Removelistener(GlobalEvents::Refresh_Language, this, &UIGameAddProp::RefreshTexts);
}

void UIGameAddProp::Init(E_PropType Ptype) {
    if (UIPopAnimate* p = pop())
        p->PopStart();
    PropType = Ptype;
    RefreshTexts();
    engine::Node* n = node()->world().Resolve(propState);
    if (auto* sw = n ? n->GetComponent<UISwitchChild>() : nullptr)
        sw->SetIndex(static_cast<int>(Ptype));
}

void UIGameAddProp::RefreshTexts() {
    engine::Node* n = node()->world().Resolve(advText_1);
    if (auto* t = n ? n->GetComponent<engine::ui::Text>() : nullptr) {
        t->text = UiText::Format("acquire_2", GameData::adv_addpropnum);
    }
}

void UIGameAddProp::OnBtnClick(engine::Node& trsTarget) {
    const std::string& name = trsTarget.name();
    if (name == "closeBtn" || name == "noneedBtn") {
        Close();
    } else if (name == "advBtn") {
        Close();
        ItemVideo::PlayProp(PropType);
    }
    App::Services().PlaySound(E_AudioType::Click);
}

void UIGameAddProp::Close() {
    if (UIPopAnimate* p = pop())
        p->PopEnd();
}

void UIGameAddProp::RemapRefs(const engine::NodeMap& map) {
    advText_1 = map.Map(advText_1);
    propState = map.Map(propState);
}
