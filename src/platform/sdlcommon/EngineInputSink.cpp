/*
 * Turns SDL key codes into engine keys and passes platform events on to the engine. Pointer, key,
 * text and scroll events go to Input's static functions, while focus and quit go to the current
 * World if there is one. What the engine has no use for is dropped here: further pointers,
 * unmapped or repeated keys, and resizes.
 */
#include "platform/sdlcommon/EngineInputSink.h"

#include <SDL.h>

#include "engine/scene/World.h"

namespace engine::sdl {

Key KeyFromSdl(int32_t k) {
    // SDL's letter codes are the consecutive lowercase ASCII values, so the distance from SDLK_a
    // carries over to Key: SDLK_c gives Key::A + 2. This and the next two ranges rely on A to Z,
    // Num0 to Num9 and F1 to F12 each being consecutive in Key.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
    // SDL's codes for F13 to F15 do not follow on from F12, so the range test above cannot cover
    // them.
    case SDLK_F13:
        return Key::F13;
    case SDLK_F14:
        return Key::F14;
    case SDLK_F15:
        return Key::F15;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_INSERT:
        return Key::Insert;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftControl;
    case SDLK_RCTRL:
        return Key::RightControl;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    default:
        return Key::None;
    }
}

void EngineInputSink::OnEvent(const PlatformEvent& e) {
    switch (e.type) {
    case PlatformEventType::PointerDown:
    case PlatformEventType::PointerMove:
    case PlatformEventType::PointerUp:
        // The game follows one pointer: the mouse or the first finger.
        if (e.pointerId != 0)
            return;
        Input::OnPointer(e.type == PlatformEventType::PointerDown ? PointerEvent::Down
                         : e.type == PlatformEventType::PointerUp ? PointerEvent::Up
                                                                  : PointerEvent::Move,
                         e.position);
        return;
    case PlatformEventType::KeyDown:
    case PlatformEventType::KeyUp: {
        const Key key = KeyFromSdl(e.key);
        // A held key reaches Input as a single press, because its auto-repeats stop here.
        if (key == Key::None || e.repeat)
            return;
        Input::OnKey(key, e.type == PlatformEventType::KeyDown);
        return;
    }
    case PlatformEventType::TextInput:
        Input::OnText(e.text);
        return;
    case PlatformEventType::Scroll:
        Input::OnScroll(e.position);
        return;
    case PlatformEventType::FocusGained:
    case PlatformEventType::FocusLost:
        // Without a current world the change is dropped, not kept for a later one.
        if (World* world = World::Current())
            world->NotifyFocus(e.type == PlatformEventType::FocusGained);
        return;
    case PlatformEventType::Quit:
        if (World* world = World::Current())
            world->RequestQuit();
        return;
    case PlatformEventType::Resized:
        return; // the canvas keeps its size; the fit follows the output
    }
}

} // namespace engine::sdl
