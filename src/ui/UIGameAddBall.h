#pragma once
// The continue offer when the balls run out: five more balls for a rewarded video, at most three times
// a level. "advBtn" plays the video; "closeBtn" and "noneedBtn" decline, which loses the level.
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
