#pragma once
// The shape of the screen the layout adapts to. The game is laid out for a 9:16 portrait screen.
#include "engine/core/Screen.h"

namespace ScreenRatio {

// Width / height of the 9:16 layout.
inline constexpr float kDesign = 0.5625f;

// Width / height of the current screen, in pixels.
inline float Current() {
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

} // namespace ScreenRatio
