/*
 * Clicks a window's close button on behalf of the back key, looking the button up by object name
 * at each press, so only a name is stored and no reference can go stale.
 */
#include "ui/BackKeyButton.h"

#include "components/UIPopAnimate.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace {

engine::ui::Button* FindShownButton(engine::Node& n, const std::string& name) {
    // An inactive node ends the search for its whole subtree.
    if (!n.activeInHierarchy())
        return nullptr;
    if (n.name() == name) {
        // A node with this name but no Button doesn't end the search: its children are tried next.
        if (auto* b = n.GetComponent<engine::ui::Button>())
            return b;
    }
    for (int i = 0; i < n.childCount(); ++i) {
        if (engine::ui::Button* b = FindShownButton(*n.child(i), name))
            return b;
    }
    return nullptr;
}

} // namespace

void BackKeyButton::Set(engine::Node& window, std::string closeButton) {
    BackKeyButton* key = window.GetComponent<BackKeyButton>();
    if (!key)
        key = &window.AddComponent<BackKeyButton>();
    key->button = std::move(closeButton);
}

bool BackKeyButton::Press() const {
    if (button.empty())
        return false;
    if (const UIPopAnimate* pop = GetComponent<UIPopAnimate>(); pop && pop->IsClosing())
        return false;
    engine::ui::Button* b = FindShownButton(*node(), button);
    if (!b || !b->IsInteractable())
        return false;
    b->Click();
    return true;
}
