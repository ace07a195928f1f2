#pragma once
// Hooks a tween manager into a World: stepped in the systems phase with the frame's scaled delta (unscaled
// tweens with the unscaled one), and every tween whose id or target is a destroyed node or component is
// killed without completing. Call once per World at start-up.
#include "engine/tween/Tweens.h"

namespace engine {

class World;

inline constexpr const char* kTweenSystemName = "tweens";

void InstallTweens(World& world, TweenManager& manager = Tweens::Main());

} // namespace engine
