/*
 * Edits a UTF-8 string at its end from typed text, paste and Backspace, and mirrors it into a text
 * node and a placeholder. Each change to the value goes through SetTextWithoutNotify, which cleans
 * and then limits it, so `text_` stays valid UTF-8 without control characters. Editing follows the
 * event system's focus: gaining it starts an edit and losing it ends one. BeginEdit and EndEdit
 * also move the focus themselves, so the two sides call into each other.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/render/Device.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Length in bytes of the UTF-8 sequence starting with `lead`, 0 for a byte that cannot start one.
size_t SequenceLength(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xC3 shifted right by 5 is 6, so two bytes.
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 0;
}

bool IsContinuation(unsigned char c) {
    return (c >> 6) == 0x2;
}

} // namespace

std::string InputField::Clean(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const auto lead = static_cast<unsigned char>(in[i]);
        const size_t len = SequenceLength(lead);
        // A sequence cut off by the end of the input is malformed too.
        bool ok = len > 0 && i + len <= in.size();
        for (size_t k = 1; ok && k < len; ++k)
            ok = IsContinuation(static_cast<unsigned char>(in[i + k]));
        if (!ok) {
            // Advancing one byte lets the scan recover: in E2 41, E2 is dropped and the 'A' after
            // it is kept.
            ++i; // malformed byte: dropped
            continue;
        }
        const bool control = len == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control)
            out.append(in.substr(i, len));
        i += len;
    }
    return out;
}

std::string InputField::Limited(std::string_view clean) const {
    if (characterLimit <= 0)
        return std::string(clean);
    size_t i = 0;
    // Needs cleaned input, where each step lands on a lead byte. A limit of 2 on "aéb" moves `i`
    // to 1 and then 3, keeping "aé" whole.
    for (int chars = 0; i < clean.size() && chars < characterLimit; ++chars) {
        i += SequenceLength(static_cast<unsigned char>(clean[i]));
    }
    return std::string(clean.substr(0, i));
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    // Cleaning comes first so that dropped characters don't use up the limit.
    text_ = Limited(Clean(value));
    ShowText();
}

void InputField::SetText(std::string_view value) {
    const std::string before = text_;
    SetTextWithoutNotify(value);
    if (text_ != before)
        onValueChanged.Invoke(text_);
}

void InputField::Append(std::string_view typed) {
    const std::string clean = Clean(typed);
    if (!clean.empty())
        SetText(text_ + clean);
}

void InputField::RemoveLast() {
    if (text_.empty())
        return;
    // Steps back over continuation bytes to the lead byte: in the three bytes of "aé", `cut` goes
    // from 2 to 1 and "a" remains.
    size_t cut = text_.size() - 1;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(text_[cut])))
        --cut;
    SetText(std::string_view(text_).substr(0, cut));
}

void InputField::BeginEdit() {
    if (!IsInteractable())
        return;
    if (EventSystem* es = EventSystem::current(); es && &es->world() == &world()) {
        es->SetFocus(node());
    }
    // Set here as well as in OnFocus, because SetFocus does nothing when the node already has the
    // focus, and there may be no event system in this world.
    editing_ = true;
}

void InputField::EndEdit() {
    if (!editing_)
        return;
    // Cleared before the focus is given up: SetFocus calls OnBlur, which calls EndEdit again, and
    // the check above then stops it, so onEndEdit fires once per edit.
    editing_ = false;
    if (EventSystem* es = EventSystem::current(); es && es->focused() == node())
        es->SetFocus(nullptr);
    ShowText();
    onEndEdit.Invoke(text_);
}

void InputField::OnBlur() {
    EndEdit();
}

void InputField::OnDisable() {
    Pressable::OnDisable();
    EndEdit();
}

void InputField::Update() {
    if (!editing_)
        return;
    if (!IsInteractable()) {
        EndEdit();
        return;
    }
    const bool ctrl = Input::GetKey(Key::LeftControl) || Input::GetKey(Key::RightControl);
    // A paste takes the place of any text typed in the same frame. Clean joins pasted lines: "a",
    // a line break and "b" become "ab".
    if (ctrl && Input::GetKeyDown(Key::V)) {
        Append(Device::Get().GetClipboardText());
    } else if (!Input::TextInput().empty()) {
        Append(Input::TextInput());
    }
    if (Input::GetKeyDown(Key::Backspace))
        RemoveLast();
    // Checked last, so onEndEdit reports this frame's typing too. Escape keeps the text just as
    // Enter does.
    if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Escape))
        EndEdit();
}

void InputField::LateUpdate() {
    Pressable::LateUpdate();
    // Repeated each frame because the caret depends on the time, not just on the text.
    ShowText();
}

void InputField::ShowText() {
    if (!node())
        return;
    if (Node* n = textComponent.valid() ? world().Resolve(textComponent) : nullptr) {
        if (auto* t = n->GetComponent<Text>()) {
            // The caret blinks twice a second while editing.
            const bool caret = editing_ && static_cast<int64_t>(Time::unscaledTime() * 2.0) % 2 == 0;
            // The caret is only in the shown string, never in `text_`. At 3.2 seconds the count is
            // 6, even, so it shows; at 3.7 it is 7 and it is hidden.
            t->text = caret ? text_ + "|" : text_;
        }
    }
    if (Node* p = placeholder.valid() ? world().Resolve(placeholder) : nullptr) {
        if (auto* g = p->GetComponent<Graphic>())
            g->SetEnabled(text_.empty() && !editing_);
    }
}

void InputField::RemapRefs(const NodeMap& map) {
    Pressable::RemapRefs(map);
    textComponent = map.Map(textComponent);
    placeholder = map.Map(placeholder);
}

} // namespace engine::ui
