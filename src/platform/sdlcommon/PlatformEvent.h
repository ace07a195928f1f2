#pragma once
// What the platform tells the engine each frame, already in the game's terms: pointer positions in canvas
// pixels (origin bottom-left, y up), keys by SDL key code, text, focus, quit and resize. The window's event
// pump and the headless script produce the same events, and an input sink applies them.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine::sdl {

enum class PlatformEventType : uint8_t {
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    TextInput,
    Scroll,
    FocusGained,
    FocusLost,
    Quit,
    Resized,
};

struct PlatformEvent {
    PlatformEventType type = PlatformEventType::PointerMove;
    Vec2 position;       // pointer events: canvas pixels; scroll: wheel delta (y > 0 away from the user)
    int pointerId = 0;   // 0: the primary pointer (mouse, or the first finger down)
    int32_t key = 0;     // key events: SDL key code (SDLK_*)
    bool repeat = false; // key held down and repeating
    std::string text;    // text input, UTF-8
    int width = 0, height = 0; // resize: new output size in pixels

    static PlatformEvent Pointer(PlatformEventType type, Vec2 position, int pointerId = 0) {
        PlatformEvent e;
        e.type = type;
        e.position = position;
        e.pointerId = pointerId;
        return e;
    }
    static PlatformEvent Key(PlatformEventType type, int32_t key) {
        PlatformEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    static PlatformEvent Text(std::string text) {
        PlatformEvent e;
        e.type = PlatformEventType::TextInput;
        e.text = std::move(text);
        return e;
    }
    static PlatformEvent Of(PlatformEventType type) {
        PlatformEvent e;
        e.type = type;
        return e;
    }
};

// Receives the events of each frame: BeginFrame once, then the frame's events in order.
class IInputSink {
public:
    virtual ~IInputSink() = default;
    virtual void BeginFrame() = 0;
    virtual void OnEvent(const PlatformEvent& event) = 0;
};

} // namespace engine::sdl
