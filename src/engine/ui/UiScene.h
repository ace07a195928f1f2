#pragma once
// The UI of the world as the renderer and the raycaster see it: every enabled graphic on an active node
// below a canvas, in drawing order — by canvas sort order, then hierarchy order — with what its canvas,
// canvas groups and masks say about it. Gathering also lays out every root canvas first (screen size,
// scaler, anchors), so what is drawn and what is hit are the same.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {
class World;
}

namespace engine::ui {

class Graphic;

struct UiElement {
    Graphic* graphic = nullptr;
    int sortingOrder = 0;  // of the canvas it draws with
    uint32_t sequence = 0; // hierarchy order
    float alpha = 1.0f;    // canvas groups' alpha
    bool blocksRaycasts = true;
    bool interactable = true;
    bool raycastable = false; // a graphic raycaster covers its canvas
    bool ignoreReversed = true;
    bool clipped = false;
    Rect clip; // screen rectangle, when clipped
};

// Lays out the root canvases and returns the elements in drawing order.
std::vector<UiElement> GatherUi(World& world);
// Only the layout part: every root canvas resized to the screen and its rectangles brought up to date.
void LayoutUi(World& world);

// The graphics under a screen point that raycasts can hit, top-most first.
std::vector<Graphic*> RaycastUi(World& world, Vec2 screen);

// Draws the canvases (in screen space, over the world: layer kUiLayerBase + sort order).
void SubmitUi(World& world, DrawList& list);

} // namespace engine::ui
