/*
 * Times each frame from its start and sleeps off what is left of the frame's share of time.
 * BeginFrame records the start that EndFrame measures against, so they are called in that order,
 * once per frame.
 */
#include "platform/sdl/FramePacer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace engine::sdl {

namespace {

double SdlSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlSleep(double seconds) {
    // Rounding down keeps the request within the remaining time: 6.67 ms asks for 6, and less than
    // 1 ms returns at once.
    const auto ms = static_cast<Uint32>(std::floor(seconds * 1000.0));
    if (ms > 0)
        SDL_Delay(ms);
}

} // namespace

FramePacer::FramePacer(int maxFps, Clock clock, Sleep sleep)
    : maxFps_(maxFps > 0 ? maxFps : 0), clock_(clock ? std::move(clock) : Clock(SdlSeconds)),
      sleep_(sleep ? std::move(sleep) : Sleep(SdlSleep)) {}

float FramePacer::BeginFrame() {
    const double now = clock_();
    float dt = 0.0f;
    if (started_)
        dt = static_cast<float>(std::clamp(now - frameStart_, 0.0, static_cast<double>(kMaxDelta)));
    frameStart_ = now;
    started_ = true;
    return dt;
}

void FramePacer::EndFrame() {
    if (maxFps_ <= 0 || !started_)
        return;
    const double remaining = frameStart_ + 1.0 / maxFps_ - clock_();
    if (remaining > 0)
        sleep_(remaining);
}

} // namespace engine::sdl
