/*
 * Queues input events by frame number and delivers them in frame order, those of one frame in the
 * order they were added.
 */
#include "platform/headless/InputScript.h"

namespace engine::headless {

using sdl::PlatformEvent;
using sdl::PlatformEventType;

void InputScript::Tap(int64_t frame, Vec2 p, int holdFrames) {
    At(frame, PlatformEvent::Pointer(PlatformEventType::PointerDown, p));
    // Tap(10, p, 3) releases at frame 13; a hold of zero or less releases in frame 10, after the
    // press.
    At(frame + (holdFrames > 0 ? holdFrames : 0), PlatformEvent::Pointer(PlatformEventType::PointerUp, p));
}

void InputScript::Feed(int64_t frame, sdl::IInputSink* sink) {
    if (sink)
        sink->BeginFrame();
    // Events of frames already gone (scripted late) come now rather than never.
    while (!events_.empty() && events_.begin()->first <= frame) {
        if (sink) {
            for (const PlatformEvent& e : events_.begin()->second)
                sink->OnEvent(e);
        }
        events_.erase(events_.begin());
    }
}

} // namespace engine::headless
