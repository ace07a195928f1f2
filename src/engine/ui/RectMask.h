#pragma once
// Clips everything below the node to the node's rectangle, for drawing and for pointer hits (the
// viewport of a scroll list).
#include "engine/scene/Component.h"

namespace engine::ui {

class RectMask : public ComponentT<RectMask> {};

} // namespace engine::ui
