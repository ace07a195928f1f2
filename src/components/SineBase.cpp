/*
 * Turns elapsed time into a wave value and hands it to the derived component. Awake draws the
 * random parts, sets phase and amplitude, and then calls Init. From there Update advances the
 * phase, and Apply evaluates the wave, scales it and passes it to UpdateFromPhase. setPase takes
 * the same path without waiting for a frame.
 */
#include "components/SineBase.h"

#include "components/ComponentRandom.h"
#include "engine/core/Math.h"
#include "engine/time/Time.h"

#include <cmath>

namespace {

constexpr float kTwoPi = 2.0f * engine::kPi;
constexpr float kHalfPi = 0.5f * engine::kPi;

// Into [0, 2 pi), negative phases included.
float WrapPhase(float x) {
    float r = std::fmod(x, kTwoPi);
    if (r < 0)
        r += kTwoPi;
    // Adding 2 pi to a tiny negative remainder can round to 2 pi itself, which must become 0 to
    // keep the range half-open.
    return r < kTwoPi ? r : 0.0f;
}

} // namespace

void SineBase::SetMagnitude(float v) {
    magnitude_ = v;
    if (created_)
        mag = v + ComponentRandom::Value() * magnitudeRandom;
}

void SineBase::setPase(float x) {
    i = WrapPhase(x * kTwoPi);
    Apply();
}

float SineBase::Evaluate(Wave wave, float x) {
    x = WrapPhase(x);
    switch (wave) {
    case Wave::sine:
        return std::sin(x);
    case Wave::triangle:
        if (x <= kHalfPi)
            return x / kHalfPi;
        if (x <= 3 * kHalfPi)
            return 1.0f - (x - kHalfPi) * 2.0f / engine::kPi;
        return (x - 3 * kHalfPi) / kHalfPi - 1.0f;
    case Wave::sawtooth:
        return 2.0f * x / kTwoPi - 1.0f;
    case Wave::reverseSawtooth:
        return 1.0f - 2.0f * x / kTwoPi;
    case Wave::square:
        return x < engine::kPi ? -1.0f : 1.0f;
    }
    return 0.0f;
}

void SineBase::Awake() {
    // Both draws always happen, in this order, so a run's random sequence does not depend on the settings.
    const float u = ComponentRandom::Value();
    const float u2 = ComponentRandom::Value();
    // With period 4 and periodOffset 1 the phase starts at pi / 2, a quarter cycle in.
    i = period == 0 ? 0.0f
                    : WrapPhase(kTwoPi * periodOffset / period + kTwoPi * u * periodOffsetRandom / period);
    mag = magnitude_ + u2 * magnitudeRandom;
    initialValue = 0.0f;
    created_ = true;
    Init();
}

void SineBase::Update() {
    const float dt = engine::Time::deltaTime();
    if (dt == 0)
        return;
    i = period == 0 ? 0.0f : WrapPhase(i + dt / period * kTwoPi);
    Apply();
}

void SineBase::Apply() {
    value = Evaluate(wave, i) * mag;
    UpdateFromPhase(value);
}
