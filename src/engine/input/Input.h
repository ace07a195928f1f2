#pragma once
// Per-frame input state: the primary pointer (touch, or the mouse on desktop), keys, typed text, wheel.
//
// Feeding: the platform (or a test script) reports events at any time with OnPointer/OnKey/OnText/
// OnScroll; they are queued and applied together by BeginFrame(), which World::Step calls first thing in
// every frame. Edges (down/up this frame) therefore hold for exactly one frame. A press and release inside
// one frame give both edges in that frame (and "held" false afterwards).
//
// Coordinates are screen pixels with the origin at the bottom-left and y up.
#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// clang-format off
enum class Key {
    None,
    Space, Enter, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
    Count
};
// clang-format on

// "Space", "A", "F15", ... ("None" for anything else); KeyFromName is the inverse (Key::None if unknown).
std::string_view KeyName(Key key);
Key KeyFromName(std::string_view name);

enum class PointerEvent { Down, Move, Up };

class Input {
public:
    // ---- queries for the current frame ----
    static bool GetPointerDown();          // went down this frame
    static bool GetPointerUp();            // went up this frame
    static bool GetPointer();              // held at the end of this frame's events
    static Vec2 PointerPosition();         // last known position
    static bool GetKey(Key key);           // held
    static bool GetKeyDown(Key key);       // pressed this frame
    static bool GetKeyUp(Key key);         // released this frame
    static const std::string& TextInput(); // UTF-8 text typed this frame (for input fields)
    static Vec2 ScrollDelta();             // wheel movement this frame

    // Whether the pointer is over a UI element (the UI layer installs the hit test; false without one).
    static bool IsPointerOverUI();
    static bool IsOverUI(Vec2 screenPos);
    static void SetUiHitTest(std::function<bool(Vec2)> hitTest);

    // ---- feeding (platform) ----
    static void OnPointer(PointerEvent event, Vec2 screenPos);
    static void OnKey(Key key, bool down);
    static void OnText(std::string_view utf8);
    static void OnScroll(Vec2 delta);
    // Clears last frame's edges and applies the queued events plus this frame's scripted ones.
    static void BeginFrame();
    // Forgets all state, queued and scripted events and the hit test.
    static void Reset();

    // ---- scripting (headless runs and tests) ----
    // `frame` counts BeginFrame calls from now: 0 = applied by the next BeginFrame.
    static void ScriptPointer(int frame, PointerEvent event, Vec2 screenPos);
    static void ScriptKey(int frame, Key key, bool down);
    static void ScriptText(int frame, std::string utf8);
    // Down in `frame`, up in the frame after.
    static void ScriptTap(Vec2 screenPos, int frame = 0);
    static void ScriptKeyPress(Key key, int frame = 0);
    // Down at `from` in `frame`, `steps` moves towards `to` in the following frames, up at `to` after them.
    static void ScriptDrag(Vec2 from, Vec2 to, int steps, int frame = 0);
    static bool HasScriptedEvents();
};

} // namespace engine
