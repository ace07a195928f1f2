#pragma once
// A choice among text options. The caption text shows the chosen option; a click opens a list of the
// options under the drop-down (above it when there is no room below), drawn over everything; choosing
// one sets the value, a press anywhere else closes the list.
#include <string>
#include <vector>

#include "engine/ui/Pressable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Dropdown : public ComponentT<Dropdown, Pressable> {
public:
    NodeId captionText; // node with the Text that shows the chosen option
    UiEvent<int> onValueChanged;
    // Look of the opened list.
    float itemHeight = 0.0f; // 0: the drop-down's own height
    Color listColor{1, 1, 1, 1};
    Color itemColor{1, 1, 1, 1};
    Color selectedColor{0.85f, 0.9f, 1, 1};
    Color textColor{0.2f, 0.2f, 0.2f, 1};
    int listSortingOrder = 30000;

    const std::vector<std::string>& options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    void AddOption(std::string option);

    int value() const { return value_; }
    // Clamped into the options; reports through onValueChanged when it changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isExpanded() const;
    // The opened list's node (null while closed), for tests and styling.
    Node* listNode() const;

    void OnPointerClick(const PointerEventData&) override;
    void OnDisable() override;
    void OnDestroy() override { Hide(); }
    void RemapRefs(const NodeMap& map) override;

private:
    int Clamp(int v) const;
    void BuildItem(Node& panel, int index, Vec2 size);

    std::vector<std::string> options_;
    int value_ = 0;
    NodeId list_;
};

} // namespace engine::ui
