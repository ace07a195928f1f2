#pragma once
// Windows handle all their buttons in one place: every button below a window's root is wired to send
// "OnBtnClick" with the clicked button's node to every component of the root object that receives it
// (and toggles "OnToggle" with the toggle). A root object without a receiver is an error, logged.
#include "engine/scene/Node.h"

namespace engine::ui {

class Toggle;

class IButtonClickReceiver {
public:
    virtual ~IButtonClickReceiver() = default;
    virtual void OnBtnClick(Node& target) = 0;
};

class IToggleReceiver {
public:
    virtual ~IToggleReceiver() = default;
    virtual void OnToggle(Toggle& toggle) = 0;
};

// Sends to every receiving component of `root` (enabled or not); returns how many received it.
int SendBtnClick(Node& root, Node& target);
int SendToggle(Node& root, Toggle& toggle);

// Wires every button (toggle) below `root`, inactive ones included, to send to `root` when clicked
// (changed). Widgets added later are not wired. Returns how many were wired.
int ConnectClickReceivers(Node& root);
int ConnectToggleReceivers(Node& root);

} // namespace engine::ui
