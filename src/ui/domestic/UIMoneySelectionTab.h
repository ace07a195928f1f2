#pragma once
// Four tabs for the withdrawal amount (100, 200, 300, 500 yuan), one child each. Inside a tab the first
// child holds the amount text and the second a "new" badge that only the first tab shows; the tab's
// UIFrameIndex reads 1 while it is picked and 0 otherwise. Tapping a tab picks it.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"

class UIMoneySelectionTab : public engine::ComponentT<UIMoneySelectionTab>,
                            public engine::ui::IButtonClickReceiver {
public:
    static constexpr int kAmounts[] = {100, 200, 300, 500}; // yuan, by position
    int selectionIndex = 0;

    void Start() override;
    // Called for the tab at `position` when it becomes selected or not.
    void UpdateTabState(int position, bool isSelected);
    void OnBtnClick(engine::Node& trsTarget) override;
    // The selected amount in fen.
    int SelectedFen() const;
};
