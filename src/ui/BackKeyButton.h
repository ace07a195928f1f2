#pragma once
// What the back key (Esc) does on a window: it presses the window's close button, exactly as a tap on it
// would, so both always agree. Every window template says which button that is; an empty name means the
// window has no way out but its own choices (a result dialog, the advert wait), and the key does nothing
// there. A button not shown yet (an offer's delayed "no"), not pressable, or a window already popping
// out or under the touch blocker: nothing either, as a tap would do nothing.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class BackKeyButton : public engine::ComponentT<BackKeyButton> {
public:
    std::string button; // object name of the close button below the window ("" : none)

    // Adds the component to a window root.
    static void Set(engine::Node& window, std::string closeButton);
    // Presses the close button when a tap on it would be taken; true when it was pressed.
    bool Press() const;
};
