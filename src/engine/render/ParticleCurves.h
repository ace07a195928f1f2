#pragma once
// Values that particles draw at birth or follow over their life: a constant, a random pick between two
// constants, or a keyed curve; and a colour gradient over the life.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct CurveKey {
    float time = 0; // 0..1 along the particle's life (or the system's duration)
    float value = 0;
};

// Linear between keys, the end values outside them; no keys: 0.
float EvaluateKeys(const std::vector<CurveKey>& keys, float t);

struct MinMaxFloat {
    enum class Mode : uint8_t { Constant, TwoConstants, Curve };

    Mode mode = Mode::Constant;
    float constant = 0;
    float constantMin = 0;
    float constantMax = 0;
    std::vector<CurveKey> curve;
    float curveMultiplier = 1;

    MinMaxFloat() = default;
    MinMaxFloat(float value) : constant(value) {}
    static MinMaxFloat Between(float lo, float hi);
    static MinMaxFloat FromCurve(std::vector<CurveKey> keys, float multiplier = 1);

    // `t`: where on the curve (0..1); `random`: the draw (0..1) that picks between two constants.
    float Evaluate(float t, float random) const;
};

struct ColorKey {
    float time = 0;
    Color color = Color::White();
};

// Linear blend between keys (colour and alpha together); no keys: white.
struct ColorGradient {
    std::vector<ColorKey> keys;
    Color Evaluate(float t) const;
};

} // namespace engine
