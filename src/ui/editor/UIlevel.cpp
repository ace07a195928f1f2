/*
 * Handles the entry panel's buttons: OnBtnClick picks a handler by the node's name, and the
 * handlers share the input field's text. That text goes to the editor panel's createLevel or,
 * through ReadMap, to the test play. A refused map leaves this panel showing, and Say puts the
 * reason on the status line.
 */
#include "ui/editor/UIlevel.h"

#include "audio/E_AudioType.h"
#include "engine/render/Device.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "game/ScreenFlags.h"
#include "ui/UIManager.h"
#include "ui/UiText.h"
#include "ui/editor/EditorBoard.h"
#include "ui/editor/EditorScene.h"
#include "ui/editor/UIEditMain.h"

using engine::Node;

namespace {
// Looks the field up on each call; null when the node or its InputField is missing, which text()
// turns into an empty string and SetText into a no-op.
engine::ui::InputField* Field(const Node& self, engine::NodeId id) {
    Node* n = self.world().Resolve(id);
    return n ? n->GetComponent<engine::ui::InputField>() : nullptr;
}
} // namespace

void UIlevel::Start() {
    UIManager::AddBtnListener(*node());
}

std::string UIlevel::text() const {
    const engine::ui::InputField* f = Field(*node(), inputField);
    return f ? f->text() : std::string();
}

void UIlevel::SetText(const std::string& value) {
    if (engine::ui::InputField* f = Field(*node(), inputField))
        f->SetText(value);
}

void UIlevel::ClickGoToEditorBtn() {
    UIManager* m = UIManager::Instance();
    UIEditMain* editor = m ? m->OpenWindow<UIEditMain>() : nullptr;
    if (!editor)
        return;
    const std::string value = text();
    // An empty field skips createLevel and still opens the editor; only a non-empty text that is
    // refused keeps the player here.
    if (!value.empty() && !editor->createLevel(value)) {
        // The panel stays where the text is, with the reason.
        editor->node()->SetActive(false);
        Say(editor->message());
        return;
    }
    node()->SetActive(false);
}

void UIlevel::ClickPasteBtn() {
    // Emptied first, so an empty clipboard leaves an empty field, not the old text.
    SetText("");
    const std::string clip = engine::Device::Get().GetClipboardText();
    if (!clip.empty())
        SetText(clip);
}

void UIlevel::ClickCleanBtn() {
    SetText("");
}

void UIlevel::ClickTryPlayBtn() {
    const std::string value = text();
    // Nothing to play: say so, rather than a button that seems dead.
    if (value.empty()) {
        Say(UiText::Get("editor_play_no_map"));
        return;
    }
    const ui::editor::ReadResult read = ui::editor::ReadMap(value);
    if (!read.ok) {
        Say(UiText::Format("editor_bad_map", {read.error}));
        return;
    }
    ui::editor::StartTestPlay(read.map);
}

void UIlevel::ClickGameBtn() {
    ui::editor::StartLevels();
}

void UIlevel::OnBtnClick(Node& target) {
    const std::string& name = target.name();
    if (name == "editBtn")
        ClickGoToEditorBtn();
    else if (name == "pasteBtn")
        ClickPasteBtn();
    else if (name == "cleanBtn")
        ClickCleanBtn();
    else if (name == "tryPlayBtn")
        ClickTryPlayBtn();
    else if (name == "gameBtn")
        ClickGameBtn();
    // Reached for each target, even one whose name matched no branch or whose handler has just
    // hidden this panel.
    App::Services().PlaySound(E_AudioType::Click);
}

void UIlevel::Say(std::string text) {
    message_ = std::move(text);
    if (Node* n = node()->world().Resolve(msgText)) {
        if (auto* t = n->GetComponent<engine::ui::Text>())
            t->text = message_;
    }
}

void UIlevel::RemapRefs(const engine::NodeMap& map) {
    // Each NodeId of the class needs its line here, or it would keep the id from before the
    // mapping.
    inputField = map.Map(inputField);
    msgText = map.Map(msgText);
}
