#pragma once
// A one-line text entry. Pressing it gives it the keyboard focus; typed characters (the platform's text
// input) are added at the end, Backspace removes the last character, Ctrl+V pastes the device
// clipboard, Enter or a press elsewhere ends the edit. Line breaks and other control characters never
// enter the text; characterLimit counts characters (0: no limit). The text is shown through the text
// component (with a blinking caret while editing), the placeholder while empty.
#include <string>
#include <string_view>

#include "engine/ui/Pressable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class InputField : public ComponentT<InputField, Pressable>, public IFocusTarget {
public:
    NodeId textComponent; // node with the Text that shows the value
    NodeId placeholder;   // node with the graphic shown while the value is empty
    int characterLimit = 0;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cleaned and cut to the limit; reports through onValueChanged when the value changes.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    bool isEditing() const { return editing_; }
    void BeginEdit();
    void EndEdit();

    // Keeps the printable characters of one line.
    static std::string Clean(std::string_view utf8);

    void OnPointerClick(const PointerEventData&) override { BeginEdit(); }
    void OnFocus() override { editing_ = IsInteractable(); }
    void OnBlur() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void RemapRefs(const NodeMap& map) override;

private:
    std::string Limited(std::string_view clean) const;
    void Append(std::string_view typed);
    void RemoveLast();
    void ShowText();

    std::string text_;
    bool editing_ = false;
};

} // namespace engine::ui
