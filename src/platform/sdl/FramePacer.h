#pragma once
// Measures the frame delta and caps the frame rate, so a still screen (or a renderer without vsync)
// sleeps instead of spinning a core. Clock and sleep are injectable for tests.
#include <functional>

namespace engine::sdl {

class FramePacer {
public:
    using Clock = std::function<double()>;     // seconds, monotonic
    using Sleep = std::function<void(double)>; // seconds

    static constexpr float kMaxDelta = 0.1f; // a stall (debugger, window drag) counts as one slow frame

    explicit FramePacer(int maxFps = 60, Clock clock = {}, Sleep sleep = {});

    // 0 removes the cap.
    void SetMaxFps(int fps) { maxFps_ = fps > 0 ? fps : 0; }
    int maxFps() const { return maxFps_; }

    // Call at the start of a frame: seconds since the previous frame started (0 for the first),
    // clamped to kMaxDelta.
    float BeginFrame();
    // Call at the end of a frame: sleeps until 1/maxFps has passed since this frame started.
    void EndFrame();

private:
    int maxFps_;
    Clock clock_;
    Sleep sleep_;
    double frameStart_ = 0;
    bool started_ = false;
};

} // namespace engine::sdl
