#pragma once
// Scripted input for headless runs: events queued for a frame number are fed to the engine's input at the
// start of that frame, exactly as the window's event pump would feed them.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/sdlcommon/PlatformEvent.h"

namespace engine::headless {

class InputScript {
public:
    void At(int64_t frame, sdl::PlatformEvent event) { events_[frame].push_back(event); }
    // Convenience: a tap (down this frame, up `holdFrames` later) at canvas position `p`.
    void Tap(int64_t frame, Vec2 p, int holdFrames = 1);
    bool Pending() const { return !events_.empty(); }
    void Clear() { events_.clear(); }
    // Starts the sink's input frame and hands it the events due by `frame` (dropped without a sink).
    void Feed(int64_t frame, sdl::IInputSink* sink);

private:
    std::map<int64_t, std::vector<sdl::PlatformEvent>> events_;
};

} // namespace engine::headless
