/*
 * Turns a time fraction into progress, either by a fixed formula or along an authored curve.
 * EvaluateEase pins both ends and leaves the inside to EaseInside; one table links the types to
 * their names in both directions. A Curve does its costly work once, in the constructor: it sorts
 * the keys, merges those too close in time and computes one tangent per key. Evaluate then only
 * finds the segment and blends its two keys and tangents.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Sets how far the back curves overshoot: with this value InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas of the same steepness. As n equals d squared, the first one reaches 1 at t = 1/d;
// the offsets 0.75, 0.9375 and 0.984375 are the low points of the later arcs, chosen so that
// neighbouring arcs meet at 1. Changing one constant alone breaks these joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow2(float x) {
    return x * x;
}
float Pow3(float x) {
    return x * x * x;
}
float Pow4(float x) {
    return Pow2(Pow2(x));
}

// Only called with 0 < t < 1; the ends are fixed by EvaluateEase.
float EaseInside(EaseType type, float t) {
    switch (type) {
    case EaseType::Linear:
        return t;
    case EaseType::InQuad:
        return t * t;
    case EaseType::OutQuad:
        return t * (2 - t);
    // The InOut curves squeeze the In shape into the first half and its mirror image into the
    // second. Both halves must give 0.5 in the middle: here 2 * 0.25 and 1 - 1 / 2.
    case EaseType::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - Pow2(-2 * t + 2) / 2;
    case EaseType::InCubic:
        return Pow3(t);
    case EaseType::OutCubic:
        return 1 - Pow3(1 - t);
    case EaseType::InOutCubic:
        return t < 0.5f ? 4 * Pow3(t) : 1 - Pow3(-2 * t + 2) / 2;
    case EaseType::InQuart:
        return Pow4(t);
    case EaseType::OutQuart:
        return 1 - Pow4(1 - t);
    case EaseType::InOutQuart:
        return t < 0.5f ? 8 * Pow4(t) : 1 - Pow4(-2 * t + 2) / 2;
    case EaseType::InSine:
        return 1 - std::cos(t * kPi / 2);
    case EaseType::OutSine:
        return std::sin(t * kPi / 2);
    case EaseType::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    // At t = 0 this formula would give 2^-10, about 0.001, rather than 0, which is one reason the
    // ends are fixed outside.
    case EaseType::InExpo:
        return std::exp2(10 * t - 10);
    case EaseType::OutExpo:
        return 1 - std::exp2(-10 * t);
    case EaseType::InOutExpo:
        return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case EaseType::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case EaseType::OutCirc:
        return std::sqrt(1 - Pow2(t - 1));
    case EaseType::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - Pow2(2 * t))) / 2 : (std::sqrt(1 - Pow2(-2 * t + 2)) + 1) / 2;
    case EaseType::InBack:
        return (kBack + 1) * Pow3(t) - kBack * t * t;
    case EaseType::OutBack:
        return 1 + (kBack + 1) * Pow3(t - 1) + kBack * Pow2(t - 1);
    case EaseType::InOutBack:
        return t < 0.5f ? Pow2(2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                        : (Pow2(2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    // An In curve is its Out curve turned around in both time and value, so the bounce arcs are
    // needed only once.
    case EaseType::InBounce:
        return 1 - OutBounce(1 - t);
    case EaseType::OutBounce:
        return OutBounce(t);
    case EaseType::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    // A sine with a period of 0.3 in t, under an envelope that doubles with each tenth of t. The
    // shift of 10.75 puts the sine at -1 when t = 1, so the curve arrives at 1.
    case EaseType::InElastic:
        return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
    case EaseType::OutElastic:
        return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
    case EaseType::InOutElastic:
        return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                        : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
    }
    // Reached only by a value that is none of the enumerators; it eases linearly, in line with the
    // fallback of EaseName.
    return t;
}

struct NamedEase {
    std::string_view name;
    EaseType type;
};

// A type added to the enum needs a row here as well: without it EaseFromName cannot find the name
// and EaseName reports "Linear".
constexpr std::array kEaseNames{
    NamedEase{"Linear", EaseType::Linear},           NamedEase{"InQuad", EaseType::InQuad},
    NamedEase{"OutQuad", EaseType::OutQuad},         NamedEase{"InOutQuad", EaseType::InOutQuad},
    NamedEase{"InCubic", EaseType::InCubic},         NamedEase{"OutCubic", EaseType::OutCubic},
    NamedEase{"InOutCubic", EaseType::InOutCubic},   NamedEase{"InQuart", EaseType::InQuart},
    NamedEase{"OutQuart", EaseType::OutQuart},       NamedEase{"InOutQuart", EaseType::InOutQuart},
    NamedEase{"InSine", EaseType::InSine},           NamedEase{"OutSine", EaseType::OutSine},
    NamedEase{"InOutSine", EaseType::InOutSine},     NamedEase{"InExpo", EaseType::InExpo},
    NamedEase{"OutExpo", EaseType::OutExpo},         NamedEase{"InOutExpo", EaseType::InOutExpo},
    NamedEase{"InCirc", EaseType::InCirc},           NamedEase{"OutCirc", EaseType::OutCirc},
    NamedEase{"InOutCirc", EaseType::InOutCirc},     NamedEase{"InBack", EaseType::InBack},
    NamedEase{"OutBack", EaseType::OutBack},         NamedEase{"InOutBack", EaseType::InOutBack},
    NamedEase{"InBounce", EaseType::InBounce},       NamedEase{"OutBounce", EaseType::OutBounce},
    NamedEase{"InOutBounce", EaseType::InOutBounce}, NamedEase{"InElastic", EaseType::InElastic},
    NamedEase{"OutElastic", EaseType::OutElastic},   NamedEase{"InOutElastic", EaseType::InOutElastic},
};

} // namespace

// The test !(t > 0) also catches NaN, which t <= 0 would let through to the formulas.
float EvaluateEase(EaseType type, float t) {
    // Fixed ends so every curve lands exactly on its start and end values.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    return EaseInside(type, t);
}

std::optional<EaseType> EaseFromName(std::string_view name) {
    for (const auto& e : kEaseNames) {
        if (e.name == name)
            return e.type;
    }
    return std::nullopt;
}

std::string_view EaseName(EaseType type) {
    for (const auto& e : kEaseNames) {
        if (e.type == type)
            return e.name;
    }
    return "Linear";
}

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // The sort must be stable: keys at equal times keep their authored order, which decides which
    // of them counts as the later one.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    // Two keys at one time would divide by zero; the later one wins.
    std::vector<Key> unique;
    for (const Key& k : keys_) {
        if (!unique.empty() && k.time - unique.back().time <= 1e-7f) {
            Log::Warn("Curve: two keys at time {}, keeping the later one", k.time);
            unique.back() = k;
        } else {
            unique.push_back(k);
        }
    }
    keys_ = std::move(unique);
    // Has to follow the merging, since the tangents divide by the time between neighbouring keys.
    ComputeTangents();
}

void Curve::ComputeTangents() {
    const size_t n = keys_.size();
    // Keeps one tangent per key even when there are too few keys for a segment. The early return
    // also stops n - 1 from wrapping around when n is 0.
    tangents_.assign(n, 0.0f);
    if (n < 2)
        return;
    std::vector<float> secant(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        secant[i] = (keys_[i + 1].value - keys_[i].value) / (keys_[i + 1].time - keys_[i].time);
    }
    // Each end key touches a single segment and takes its slope.
    tangents_[0] = secant[0];
    tangents_[n - 1] = secant[n - 2];
    for (size_t i = 1; i + 1 < n; ++i) {
        // A turning point gets a flat tangent so the curve does not overshoot its keys.
        tangents_[i] = secant[i - 1] * secant[i] <= 0 ? 0.0f : (secant[i - 1] + secant[i]) / 2;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        // Between two equal values both tangents must be 0, or the curve would bulge away from the
        // constant.
        if (secant[i] == 0) {
            tangents_[i] = tangents_[i + 1] = 0;
            continue;
        }
        // Limits both tangents relative to the segment's slope: when the pair (a, b) lies outside
        // a circle of radius 3, it is scaled back onto it. Keys (0,0), (1,1), (2,10) have slopes 1
        // and 9 and a middle tangent of 5; in the first segment s = 26, so its tangents shrink to
        // about 0.59 and 2.94. Later segments can only shrink a shared tangent further, so earlier
        // limits still hold.
        const float a = tangents_[i] / secant[i];
        const float b = tangents_[i + 1] / secant[i];
        const float s = a * a + b * b;
        if (s > 9) {
            const float tau = 3 / std::sqrt(s);
            tangents_[i] = tau * a * secant[i];
            tangents_[i + 1] = tau * b * secant[i];
        }
    }
}

float Curve::Evaluate(float t) const {
    if (keys_.empty())
        return t;
    if (t <= keys_.front().time)
        return keys_.front().value;
    if (t >= keys_.back().time)
        return keys_.back().value;
    // For t strictly between the end keys this finds the first key after t, so both i and i + 1
    // are valid. With keys at 0, 1 and 2, t = 1 gives i = 1 and s = 0, which returns that key's
    // value.
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    const size_t i = static_cast<size_t>(it - keys_.begin()) - 1;
    const Key& k0 = keys_[i];
    const Key& k1 = keys_[i + 1];
    const float h = k1.time - k0.time;
    const float s = (t - k0.time) / h;
    const float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite weights: at s = 0 only h00 is 1, at s = 1 only h01, so the curve passes
    // through its keys. The tangents are slopes per unit of time and need the factor h because s
    // runs from 0 to 1.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * k0.value + h10 * h * tangents_[i] + h01 * k1.value + h11 * h * tangents_[i + 1];
}

} // namespace engine
