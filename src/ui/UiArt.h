#pragma once
// The pictures the screens are built with, looked up by name in the game's art. A name with no picture
// gives an empty sprite, and the screens then draw a plain coloured shape in its place, so every screen
// also builds (and is tested) without any art loaded.
#include <functional>
#include <string_view>

#include "engine/render/Sprite.h"

namespace UiArt {

using Source = std::function<engine::Sprite(std::string_view name)>;

engine::Sprite Get(std::string_view name);
// Where pictures come from (the scene installs the art library); empty: none.
void SetSource(Source source);

} // namespace UiArt
