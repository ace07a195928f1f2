#pragma once
// The back key (Esc on the desktop, the phone's back button later): each frame it is pressed, the
// enabled handlers on active nodes are asked from the last in hierarchy order (the top-most dialog) to the
// first; the first that takes it ends the search. When none takes it the game quits.
#include "engine/scene/Component.h"

namespace engine {
class World;
}

namespace bubblebay {

class BackKeyHandler : public engine::Component {
public:
    // True when the key was used (a dialog closed, a screen went back).
    virtual bool OnBackKey() = 0;

protected:
    BackKeyHandler() = default;
    BackKeyHandler(const BackKeyHandler&) = default;
};

inline constexpr const char* kBackKeySystemName = "back-key";

// Runs in the world's systems phase (after the frame's updates, so a dialog opened this frame counts).
void InstallBackKey(engine::World& world);
// What one press does: true when a handler took it, false when the game was asked to quit.
bool DispatchBackKey(engine::World& world);

} // namespace bubblebay
