/*
 * Keeps one tab of a row picked, with selectionIndex as the single piece of state. Start has to
 * run before taps count, since it registers the row's buttons; after that OnBtnClick moves the
 * choice and SelectedFen reads it.
 */
#include "ui/domestic/UIMoneySelectionTab.h"

#include <iterator>

#include "components/UIFrameIndex.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

void UIMoneySelectionTab::Start() {
    engine::Node* row = node();
    // The smaller count wins, so neither a missing tab nor an extra one is read out of range.
    const int count = std::min<int>(row->childCount(), static_cast<int>(std::size(kAmounts)));
    for (int i = 0; i < count; ++i) {
        engine::Node* tab = row->child(i);
        if (tab->childCount() > 0)
            if (auto* t = tab->child(0)->GetComponentInChildren<engine::ui::Text>(true))
                t->text = "¥" + std::to_string(kAmounts[i]);
        if (tab->childCount() > 1)
            tab->child(1)->SetActive(i == 0);
        UpdateTabState(i, i == selectionIndex);
    }
    UIManager::AddBtnListener(*row);
}

void UIMoneySelectionTab::UpdateTabState(int position, bool isSelected) {
    if (position < 0 || position >= node()->childCount())
        return;
    if (auto* frame = node()->child(position)->GetComponent<UIFrameIndex>())
        frame->SetIndex(isSelected ? 1 : 0);
    if (isSelected)
        selectionIndex = position;
}

void UIMoneySelectionTab::OnBtnClick(engine::Node& trsTarget) {
    for (int i = 0; i < node()->childCount(); ++i) {
        if (node()->child(i) != &trsTarget)
            continue;
        const int before = selectionIndex;
        // The old tab is cleared first, so tapping the picked tab again still leaves it picked.
        UpdateTabState(before, false);
        UpdateTabState(i, true);
    }
}

int UIMoneySelectionTab::SelectedFen() const {
    // Clamped because a child past the fourth could be picked; position 1 gives 200 * 100 = 20000.
    return kAmounts[std::clamp(selectionIndex, 0, static_cast<int>(std::size(kAmounts)) - 1)] * 100;
}
