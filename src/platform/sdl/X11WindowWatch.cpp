#include "platform/sdl/X11WindowWatch.h"

#include <SDL.h>

#if defined(__linux__) && __has_include(<X11/Xlib.h>) && defined(SDL_VIDEO_DRIVER_X11)
#define BB_X11_WATCH 1
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace engine::sdl {

#ifdef BB_X11_WATCH

namespace {

// Xlib calls its error handler without a user pointer, so what it needs sits here; main thread only,
// like every X request SDL makes.
struct WatchState {
    Display* display = nullptr;
    ::Window window = 0;
    XErrorHandler previous = nullptr;
    int glxFirstError = -1; // GLX's error codes start here (-1: no GLX)
    bool active = false;
    bool gone = false;
    int swallowed = 0;
};

WatchState& State() {
    static WatchState state;
    return state;
}

// The errors of a request on a window or drawable that no longer exists, core and GLX.
bool IsBadTarget(const WatchState& s, int code) {
    constexpr int kGlxBadDrawable = 2, kGlxBadWindow = 12; // offsets in GLX's error range
    if (code == BadWindow || code == BadDrawable)
        return true;
    return s.glxFirstError >= 0 &&
           (code == s.glxFirstError + kGlxBadDrawable || code == s.glxFirstError + kGlxBadWindow);
}

int OnXError(Display* display, XErrorEvent* error) {
    WatchState& s = State();
    if (s.active && display == s.display) {
        // Before the window is known to be gone only a failed request on it says so; after, every error
        // about it, and every missing window or drawable, is the same story.
        const bool aboutWindow = error->resourceid == s.window;
        const bool badTarget = IsBadTarget(s, error->error_code);
        if ((aboutWindow && badTarget) || (s.gone && (aboutWindow || badTarget))) {
            s.gone = true;
            ++s.swallowed;
            return 0;
        }
    }
    return s.previous ? s.previous(display, error) : 0;
}

} // namespace

std::unique_ptr<X11WindowWatch> X11WindowWatch::Start(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    WatchState& s = State();
    if (s.active)
        XSetErrorHandler(s.previous); // a newer window takes over the one watch
    s = WatchState{};
    s.display = info.info.x11.display;
    s.window = info.info.x11.window;
    int opcode = 0, firstEvent = 0, firstError = 0;
    if (XQueryExtension(s.display, "GLX", &opcode, &firstEvent, &firstError))
        s.glxFirstError = firstError;
    s.previous = XSetErrorHandler(&OnXError);
    s.active = true;
    // The destroy notice reaches the game only as a window-system event.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return std::unique_ptr<X11WindowWatch>(new X11WindowWatch());
}

X11WindowWatch::~X11WindowWatch() {
    WatchState& s = State();
    if (!s.active)
        return;
    XSetErrorHandler(s.previous);
    s = WatchState{};
}

bool X11WindowWatch::IsDestroyed(const SDL_Event& event) const {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    WatchState& s = State();
    if (x.type != DestroyNotify || x.xdestroywindow.window != s.window)
        return false;
    s.gone = true;
    return true;
}

bool X11WindowWatch::gone() const {
    return State().gone;
}

void X11WindowWatch::Sync() const {
    WatchState& s = State();
    if (s.active && s.display)
        XSync(s.display, False);
}

int X11WindowWatch::swallowedErrors() const {
    return State().swallowed;
}

#else

std::unique_ptr<X11WindowWatch> X11WindowWatch::Start(SDL_Window*) {
    return nullptr;
}
X11WindowWatch::~X11WindowWatch() = default;
bool X11WindowWatch::IsDestroyed(const SDL_Event&) const {
    return false;
}
bool X11WindowWatch::gone() const {
    return false;
}
void X11WindowWatch::Sync() const {}
int X11WindowWatch::swallowedErrors() const {
    return 0;
}

#endif

} // namespace engine::sdl
