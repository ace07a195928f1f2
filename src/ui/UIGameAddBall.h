#pragma once
// Shown when the shots are used up: a video buys five more, up to three times per level. "advBtn" starts
// the video; "closeBtn" and "noneedBtn" say no, and the level is lost.
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"
#include "ui/OfferWindow.h"

class UIGameAddBall : public engine::ComponentT<UIGameAddBall, OfferWindow>,
                      public engine::ui::IButtonClickReceiver {
public:
    engine::NodeId advText_1;
    engine::NodeId advText_2;
    engine::NodeId addBallNum;

    void Init();
    void OnBtnClick(engine::Node& trsTarget) override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void RefreshTexts() override;
};
