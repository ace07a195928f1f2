/*
 * Offers a video for one kind of prop. Init stores the kind, which selects the picture and is
 * handed to the video player when the offer is accepted. Refusing only closes the window and
 * leaves the game status as it was.
 */
#include "ui/UIGameAddProp.h"

#include "audio/E_AudioType.h"
#include "components/UISwitchChild.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/App.h"
#include "game/GameData.h"
#include "game/GameServices.h"
#include "ui/ItemVideo.h"
#include "ui/UiText.h"

void UIGameAddProp::Init(E_PropType Ptype) {
    PopIn();
    // Kept until the click, because the clicked button tells only its name and not the prop.
    PropType = Ptype;
    RefreshTexts();
    engine::Node* n = node()->world().Resolve(propState);
    // The enum value is the picture index, so the order of the pictures and of E_PropType must
    // change together.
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

void UIGameAddProp::RemapRefs(const engine::NodeMap& map) {
    advText_1 = map.Map(advText_1);
    propState = map.Map(propState);
}
