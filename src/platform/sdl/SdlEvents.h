#pragma once
// Turns SDL events into platform events: window pixels to canvas pixels through the letterbox fit, the
// mouse as the primary pointer, the first finger down as the primary touch (mouse events SDL makes up
// from touches are dropped, so a tap is not seen twice).
#include <cstdint>
#include <vector>

#include "engine/render/CanvasFit.h"
#include "platform/sdlcommon/PlatformEvent.h"

union SDL_Event;

namespace engine::sdl {

class SdlEventTranslator {
public:
    // windowSize: the window in the units of mouse coordinates; the fit maps output pixels to the canvas.
    void SetMapping(Size2i windowSize, const CanvasFit& fit);
    std::vector<PlatformEvent> Translate(const SDL_Event& event);
    // Canvas position of a point in window coordinates.
    Vec2 WindowToCanvas(Vec2 windowPoint) const;

private:
    int PointerIdForFinger(int64_t finger, bool down);
    void ReleaseFinger(int64_t finger);

    Size2i window_{1, 1};
    CanvasFit fit_;
    struct Finger {
        int64_t id;
        int pointer;
    };
    std::vector<Finger> fingers_;
    bool mouseDown_ = false;
};

} // namespace engine::sdl
