#pragma once
// A periodic wave for behaviours that move something back and forth while they are enabled. SineBase owns
// the wave, the period, the amplitude and the phase; a derived component applies each value (Init reads
// the property's base value, UpdateFromPhase applies base + wave).
//
// Random draws (phase offset, amplitude jitter) come from ComponentRandom: two when the component is
// created, one per magnitude write.
#include "engine/scene/Component.h"

class SineBase : public engine::Component {
public:
    enum class Wave { sine = 0, triangle = 1, sawtooth = 2, reverseSawtooth = 3, square = 4 };

    // ---- authored values ----
    Wave wave = Wave::sine;
    float period = 4.0f;             // seconds per cycle; 0 holds the phase at 0
    float periodOffset = 0.0f;       // seconds into the cycle at creation
    float periodOffsetRandom = 0.0f; // plus up to this many seconds, drawn at creation
    float magnitudeRandom = 0.0f;    // the amplitude gets up to this much more, drawn

    float magnitude() const { return magnitude_; }
    // Before creation only sets the authored value; afterwards also draws a new amplitude.
    void SetMagnitude(float value);

    float GetValue() const { return value; }
    // Jumps to the fraction x of a cycle and applies it at once.
    void setPase(float x);

    // Reads the base value of the moved property.
    virtual void Init() = 0;
    // Applies one wave value.
    virtual void UpdateFromPhase(float waveValue) = 0;

    // The wave at phase x (radians, any value: reduced modulo 2 pi), between -1 and 1.
    static float Evaluate(Wave wave, float x);

    float phase() const { return i; }
    float amplitude() const { return mag; }

    void Awake() override;
    void Update() override;

protected:
    SineBase() = default;
    // A copy is a new component: it draws its own phase and amplitude when it is created.
    SineBase(const SineBase& other)
        : engine::Component(other), wave(other.wave), period(other.period), periodOffset(other.periodOffset),
          periodOffsetRandom(other.periodOffsetRandom), magnitudeRandom(other.magnitudeRandom),
          magnitude_(other.magnitude_) {}

    float value = 0.0f;          // last wave value applied
    float i = 0.0f;              // phase, radians in [0, 2 pi)
    float mag = 0.0f;            // effective amplitude
    float initialValue = 0.0f;   // the property's base value
    float lastKnownValue = 0.0f; // the property right after the last update

private:
    void Apply();

    float magnitude_ = 1.0f;
    bool created_ = false;
};
