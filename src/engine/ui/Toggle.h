#pragma once
// An on/off switch: a click flips isOn and reports the new value. The check graphic (another node's
// graphic) is shown only while on.
#include "engine/ui/Pressable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Toggle : public ComponentT<Toggle, Pressable> {
public:
    UiEvent<bool> onValueChanged;
    NodeId checkGraphic; // the node whose graphic shows the "on" state

    bool isOn() const { return isOn_; }
    // Reports through onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void Click();

    void OnPointerClick(const PointerEventData&) override { Click(); }
    void OnEnable() override;
    void RemapRefs(const NodeMap& map) override;

private:
    void ShowCheck();
    bool isOn_ = true;
};

} // namespace engine::ui
