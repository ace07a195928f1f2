#pragma once
// Opens when the player taps an empty prop: watching a video gives three of it, and the prop is then
// armed straight away. "advBtn" starts the video; "closeBtn" and "noneedBtn" just close.
#include "board/BallKinds.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"
#include "ui/OfferWindow.h"

class UIGameAddProp : public engine::ComponentT<UIGameAddProp, OfferWindow>,
                      public engine::ui::IButtonClickReceiver {
public:
    engine::NodeId advText_1;
    engine::NodeId propState; // UISwitchChild over the four prop pictures, index = E_PropType
    E_PropType PropType = E_PropType::Bomb;

    void Init(E_PropType Ptype);
    void OnBtnClick(engine::Node& trsTarget) override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void RefreshTexts() override;
};
