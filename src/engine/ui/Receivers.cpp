/*
 * Forwards widget events to the receiver components on one root node. The Connect functions add a
 * listener to each button or toggle they find; when it fires, it resolves the ids it captured and
 * goes through SendBtnClick or SendToggle to Send. Nothing here looks for earlier wiring, so
 * connect a root once.
 */
#include "engine/ui/Receivers.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace {

// The receiver interfaces don't derive from Component, so a dynamic_cast crosses over to them from
// each component.
template <class Receiver, class Call> int Send(Node& root, const char* message, Call call) {
    int count = 0;
    for (Component* c : root.components()) {
        if (auto* r = dynamic_cast<Receiver*>(c)) {
            call(*r);
            ++count;
        }
    }
    if (count == 0)
        Log::Error("'{}' has no receiver on '{}'", message, root.name());
    return count;
}

} // namespace

int SendBtnClick(Node& root, Node& target) {
    return Send<IButtonClickReceiver>(root, "OnBtnClick",
                                      [&](IButtonClickReceiver& r) { r.OnBtnClick(target); });
}

int SendToggle(Node& root, Toggle& toggle) {
    return Send<IToggleReceiver>(root, "OnToggle", [&](IToggleReceiver& r) { r.OnToggle(toggle); });
}

int ConnectClickReceivers(Node& root) {
    World* world = &root.world();
    const NodeId rootId = root.id();
    const auto buttons = root.GetComponentsInChildren<Button>(true);
    for (Button* b : buttons) {
        const NodeId buttonId = b->node()->id();
        // Captures ids rather than node pointers: the listener may outlive either node, and a
        // click is dropped when one no longer resolves.
        b->onClick.AddListener([world, rootId, buttonId] {
            Node* r = world->Resolve(rootId);
            Node* target = world->Resolve(buttonId);
            if (r && target)
                SendBtnClick(*r, *target);
        });
    }
    return static_cast<int>(buttons.size());
}

int ConnectToggleReceivers(Node& root) {
    World* world = &root.world();
    const NodeId rootId = root.id();
    const auto toggles = root.GetComponentsInChildren<Toggle>(true);
    for (Toggle* t : toggles) {
        const NodeId toggleId = t->node()->id();
        t->onValueChanged.AddListener([world, rootId, toggleId](bool) {
            Node* r = world->Resolve(rootId);
            Node* n = world->Resolve(toggleId);
            // Looked up again for each event, so the listener holds no component pointer.
            Toggle* toggle = n ? n->GetComponent<Toggle>() : nullptr;
            if (r && toggle)
                SendToggle(*r, *toggle);
        });
    }
    return static_cast<int>(toggles.size());
}

} // namespace engine::ui
