#pragma once
// The editor's entry panel: a text field for a map ("inputField"), "pasteBtn" (the clipboard into the
// field), "cleanBtn" (empties it), "editBtn" (the editor panel, with the field's map when there is one),
// "tryPlayBtn" (test play of the field's map) and "gameBtn" (the game's own levels). A status line says
// why a text is no map.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"

class UIlevel : public engine::ComponentT<UIlevel>, public engine::ui::IButtonClickReceiver {
public:
    engine::NodeId inputField;
    engine::NodeId msgText;

    std::string text() const;
    void SetText(const std::string& value);

    void ClickGoToEditorBtn();
    void ClickPasteBtn();
    void ClickCleanBtn();
    void ClickTryPlayBtn();
    void ClickGameBtn();

    const std::string& message() const { return message_; }

    void OnBtnClick(engine::Node& target) override;
    void Start() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void Say(std::string text);
    std::string message_;
};
