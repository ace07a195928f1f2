#pragma once
// The tab row that picks a withdrawal amount of 100, 200, 300 or 500 yuan. Each tab is a child: its
// first child carries the amount's text, its second child (a "new" mark) shows on the first tab only,
// and its UIFrameIndex shows 1 when selected, else 0. A click on a tab selects it.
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
