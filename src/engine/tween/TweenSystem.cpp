/*
 * Connects a manager to a world through a per-frame system and a destroy listener; both capture it
 * by reference, so it must outlive them.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

void InstallTweens(World& world, TweenManager& manager) {
    world.AddSystem(kTweenSystemName,
                    [&manager](float dt) { manager.Update(dt, Time::unscaledDeltaTime()); });
    world.AddDestroyListener([&manager](const void* key) {
        manager.Kill(key);
        manager.KillTarget(key);
    });
}

} // namespace engine
