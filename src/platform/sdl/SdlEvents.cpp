/*
 * Translates one SDL event at a time into at most one platform event; an event of no interest
 * gives an empty list. Positions go from window units to output pixels and then through the canvas
 * fit, so SetMapping must be called again whenever the window or the fit changes. Between calls
 * the translator remembers whether the left button is down and which pointer number each touching
 * finger holds. These decide whether a press, release or touch is passed on.
 */
#include "platform/sdl/SdlEvents.h"

#include <algorithm>

#include <SDL.h>

namespace engine::sdl {

void SdlEventTranslator::SetMapping(Size2i windowSize, const CanvasFit& fit) {
    // At least 1 each way, since WindowToCanvas divides by these; a window reported as 0x0 would
    // otherwise divide by zero.
    window_ = {std::max(windowSize.w, 1), std::max(windowSize.h, 1)};
    fit_ = fit;
}

Vec2 SdlEventTranslator::WindowToCanvas(Vec2 p) const {
    // Window units and output pixels differ on high-density screens.
    const Size2i out = fit_.output();
    // With an 800x600 window and 1600x1200 output, the point (400, 300) becomes (800, 600) before
    // the fit maps it to the canvas.
    return fit_.ToCanvas({p.x * out.w / window_.w, p.y * out.h / window_.h});
}

// Returns the number a finger already holds, or on a press gives it one. A move or release of a
// finger whose press was not seen yields -1, and Translate drops it.
int SdlEventTranslator::PointerIdForFinger(int64_t finger, bool down) {
    for (const Finger& f : fingers_) {
        if (f.id == finger)
            return f.pointer;
    }
    if (!down)
        return -1;
    // The primary pointer (0) goes to the first finger on the glass; later fingers get the next free ids.
    int pointer = 0;
    // Finds the lowest number not in use. If fingers A and B hold 0 and 1 and A lifts, the next
    // finger gets 0 while B keeps 1, so a number stays with its finger for the whole touch.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const Finger& f) { return f.pointer == pointer; })) {
        ++pointer;
    }
    fingers_.push_back({finger, pointer});
    return pointer;
}

void SdlEventTranslator::ReleaseFinger(int64_t finger) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.id == finger; });
}

std::vector<PlatformEvent> SdlEventTranslator::Translate(const SDL_Event& e) {
    std::vector<PlatformEvent> out;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Only the left button acts as a pointer, and mouse events SDL makes from touches are
        // skipped because the finger events already cover them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // The same test drops a second press while the button is already held, so presses and
        // releases strictly alternate.
        if (down == mouseDown_)
            break; // a release without a press (press outside the window) is dropped
        mouseDown_ = down;
        out.push_back(PlatformEvent::Pointer(
            down ? PlatformEventType::PointerDown : PlatformEventType::PointerUp,
            WindowToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)})));
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            break;
        // Moves are passed on with or without the button held, so the receiver also sees hovering.
        out.push_back(PlatformEvent::Pointer(
            PlatformEventType::PointerMove,
            WindowToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)})));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const bool down = e.type == SDL_FINGERDOWN;
        const int pointer = PointerIdForFinger(e.tfinger.fingerId, down);
        if (pointer < 0)
            break;
        // SDL gives finger positions as fractions of the window, unlike the mouse. They are scaled
        // to window units first, so 0.5 across an 800-wide window becomes 400, and both then share
        // one conversion.
        const Vec2 p = WindowToCanvas({e.tfinger.x * window_.w, e.tfinger.y * window_.h});
        const PlatformEventType type = down                     ? PlatformEventType::PointerDown
                                       : e.type == SDL_FINGERUP ? PlatformEventType::PointerUp
                                                                : PlatformEventType::PointerMove;
        out.push_back(PlatformEvent::Pointer(type, p, pointer));
        // Released only after the event is built, since the release still needs the finger's
        // number. From here on that number is free for the next finger.
        if (e.type == SDL_FINGERUP)
            ReleaseFinger(e.tfinger.fingerId);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        PlatformEvent k = PlatformEvent::Key(
            e.type == SDL_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp, e.key.keysym.sym);
        // A held key arrives as further key-down events; this flag tells them from the first
        // press.
        k.repeat = e.key.repeat != 0;
        out.push_back(k);
        break;
    }
    case SDL_TEXTINPUT:
        out.push_back(PlatformEvent::Text(e.text.text));
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID)
            break;
        // A flipped wheel reports its amounts with the sign reversed; multiplying by -1 restores
        // the usual direction.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        PlatformEvent wheel = PlatformEvent::Of(PlatformEventType::Scroll);
        // For a scroll, position carries the wheel amounts, not a place on the canvas, so it skips
        // WindowToCanvas. The precise values keep fractions of a notch.
        wheel.position = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
        out.push_back(wheel);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back(PlatformEvent::Of(PlatformEventType::FocusGained));
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.push_back(PlatformEvent::Of(PlatformEventType::FocusLost));
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            PlatformEvent r = PlatformEvent::Of(PlatformEventType::Resized);
            // The new size is in window units, not canvas pixels.
            r.width = e.window.data1;
            r.height = e.window.data2;
            out.push_back(r);
            break;
        }
        default:
            break;
        }
        break;
    // On mobile systems, going to the background and coming back are reported as focus changes, so
    // receivers handle one pair of events for both.
    case SDL_APP_WILLENTERBACKGROUND:
        out.push_back(PlatformEvent::Of(PlatformEventType::FocusLost));
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        out.push_back(PlatformEvent::Of(PlatformEventType::FocusGained));
        break;
    case SDL_QUIT:
        out.push_back(PlatformEvent::Of(PlatformEventType::Quit));
        break;
    default:
        break;
    }
    return out;
}

} // namespace engine::sdl
