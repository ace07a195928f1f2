#pragma once
// Frame clock of the game. World::Step advances it once per frame; everything timed reads it
// (headless runs step it with a fixed 1/60 s, the window with the measured frame delta).
#include <cstdint>

namespace engine {

struct Time {
    // Scaled delta of the current frame (0 allowed: a frame may pass without game time).
    static float deltaTime();
    // Delta of the current frame ignoring the time scale (still cut to maximumDeltaTime when one is set).
    static float unscaledDeltaTime();
    // Scaled seconds since start: the "game time" of delayed calls, routines and tweens.
    static double time();
    static double unscaledTime();
    static float timeScale();
    // Takes effect from the next frame on; negative or non-finite values become 0.
    static void SetTimeScale(float scale);
    // Number of frames started; the first frame is frame 1 (0 before any frame).
    static int64_t frameCount();

    // Longest frame delta taken as it is; longer ones are cut to it, so that a stalled window does not jump
    // timed work by seconds. 0 (the default) means no limit: headless runs and tests step exactly what
    // they ask for. A setting, not clock state: Reset keeps it.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // Starts a new frame lasting `unscaledDt` seconds (negative or non-finite counts as 0).
    // Called by World::Step; time-only tests call it directly.
    static void AdvanceFrame(float unscaledDt);
    // Back to the state before the first frame (time 0, scale 1, frame 0). World's constructor calls it.
    static void Reset();
};

} // namespace engine
