#pragma once
// Keeps the game alive when its window is destroyed from outside (a window manager's destroy, a desktop
// tool): on X11 that arrives as a DestroyNotify, and every later request on the window fails with
// BadWindow, which Xlib's default error handler answers by ending the process. While a watch lives, an X
// error about the watched window (or, once it is gone, about any window or drawable) only marks the
// window as gone; other errors go to the handler that was there before. The owner then stops drawing and
// quits in order. Elsewhere than on X11 the watch does nothing.
//
// One window is watched at a time (Xlib's error handler is per process). End the watch while SDL's video
// still runs, after the last request on the window and a Sync(): SDL puts back the handler it found before
// it closes the display, and errors still on their way would reach that one.
#include <memory>

struct SDL_Window;
union SDL_Event;

namespace engine::sdl {

class X11WindowWatch {
public:
    // Null when the window is not an X11 one.
    static std::unique_ptr<X11WindowWatch> Start(SDL_Window* window);
    ~X11WindowWatch();
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;

    // A window-system event of SDL's: true when it says the watched window was destroyed.
    bool IsDestroyed(const SDL_Event& event) const;
    // The window is gone (destroyed, or a request on it failed with BadWindow).
    bool gone() const;
    // Waits until the display has answered every request made so far, so their errors reach the watch.
    void Sync() const;
    // X errors swallowed because they were about the gone window.
    int swallowedErrors() const;

private:
    X11WindowWatch() = default;
};

} // namespace engine::sdl
