/*
 * Offers each Escape press, from a system in the world, to the handlers, and asks the world to
 * quit when none takes it.
 */
#include "app/BackKey.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace bubblebay {

void InstallBackKey(engine::World& world) {
    world.AddSystem(kBackKeySystemName, [&world](float) {
        if (engine::Input::GetKeyDown(engine::Key::Escape))
            DispatchBackKey(world);
    });
}

bool DispatchBackKey(engine::World& world) {
    const std::vector<BackKeyHandler*> handlers = world.FindComponents<BackKeyHandler>();
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        // A disabled handler is passed over before OnBackKey runs, so it can neither act on the
        // key nor hold it.
        if ((*it)->enabled() && (*it)->OnBackKey())
            return true;
    }
    engine::Log::Info("Back key with nothing to close: quitting");
    world.RequestQuit();
    return false;
}

} // namespace bubblebay
