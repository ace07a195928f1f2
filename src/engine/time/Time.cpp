/*
 * Keeps the game's frame time in one file-local record: AdvanceFrame updates the deltas, totals
 * and frame number together, and the getters just read them back. The frame-delta limit lives
 * outside that record, so Reset leaves it alone, while the callback registered with ProcessState
 * clears both.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ProcessState.h"

namespace engine {

namespace {
struct ClockState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
};
ClockState gClock;
float gMaximumDeltaTime = 0; // 0: no limit
const bool gClockKept = ProcessState::Register(
    "engine::Time",
    [] {
        gClock = ClockState{};
        gMaximumDeltaTime = 0;
    },
    ResetOrder::kEngine);

// A NaN or infinite delta let through here would stay in the running totals until Reset, because
// each frame only adds to them.
float Sanitize(float v) {
    return std::isfinite(v) && v > 0 ? v : 0.0f;
}
} // namespace

float Time::deltaTime() {
    return gClock.deltaTime;
}
float Time::unscaledDeltaTime() {
    return gClock.unscaledDeltaTime;
}
double Time::time() {
    return gClock.time;
}
double Time::unscaledTime() {
    return gClock.unscaledTime;
}
float Time::timeScale() {
    return gClock.timeScale;
}
void Time::SetTimeScale(float scale) {
    gClock.timeScale = Sanitize(scale);
}
int64_t Time::frameCount() {
    return gClock.frameCount;
}
float Time::maximumDeltaTime() {
    return gMaximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    gMaximumDeltaTime = Sanitize(seconds);
}

void Time::AdvanceFrame(float unscaledDt) {
    float dt = Sanitize(unscaledDt);
    if (gMaximumDeltaTime > 0)
        dt = std::min(dt, gMaximumDeltaTime);
    // The limit is applied before the scale: with a limit of 0.1 and scale 2, a 0.5 s stall gives
    // an unscaled delta of 0.1 and a scaled one of 0.2.
    gClock.unscaledDeltaTime = dt;
    gClock.deltaTime = dt * gClock.timeScale;
    gClock.unscaledTime += dt;
    gClock.time += gClock.deltaTime;
    ++gClock.frameCount;
}

void Time::Reset() {
    gClock = ClockState{};
}

} // namespace engine
