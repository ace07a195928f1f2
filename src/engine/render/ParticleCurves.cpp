/*
 * Evaluates keyed curves and gradients through one shared lookup, Sample, which finds the two keys
 * around a time and blends the chosen field. MinMaxFloat selects by mode between a constant, a
 * blend of two constants and a scaled curve.
 */
#include "engine/render/ParticleCurves.h"

namespace engine {

namespace {

// Keys must be in ascending time order, since the first key at or after `t` ends the search. Two
// keys at the same time make a step: the earlier one applies at that time, the later one just
// after it.
template <class Key, class Value, class Blend>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Value Key::*field, Blend blend) {
    if (keys.empty())
        return fallback;
    if (t <= keys.front().time)
        return keys.front().*field;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            return blend(a.*field, b.*field, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().*field;
}

} // namespace

float EvaluateKeys(const std::vector<CurveKey>& keys, float t) {
    return Sample(keys, t, 0.0f, &CurveKey::value, [](float a, float b, float k) { return Lerp(a, b, k); });
}

MinMaxFloat MinMaxFloat::Between(float lo, float hi) {
    MinMaxFloat v;
    v.mode = Mode::TwoConstants;
    v.constantMin = lo;
    v.constantMax = hi;
    return v;
}

MinMaxFloat MinMaxFloat::FromCurve(std::vector<CurveKey> keys, float multiplier) {
    MinMaxFloat v;
    v.mode = Mode::Curve;
    v.curve = std::move(keys);
    v.curveMultiplier = multiplier;
    return v;
}

float MinMaxFloat::Evaluate(float t, float random) const {
    switch (mode) {
    case Mode::Constant:
        return constant;
    case Mode::TwoConstants:
        // A draw of 0.25 between 2 and 6 gives 3.
        return Lerp(constantMin, constantMax, random);
    case Mode::Curve:
        return EvaluateKeys(curve, t) * curveMultiplier;
    }
    return constant;
}

Color ColorGradient::Evaluate(float t) const {
    return Sample(keys, t, Color::White(), &ColorKey::color,
                  [](Color a, Color b, float k) { return Color::Lerp(a, b, k); });
}

} // namespace engine
