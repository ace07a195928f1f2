#pragma once
// Easing: maps a tween's time fraction (0..1) to its progress. Progress starts at exactly 0 and ends at
// exactly 1; back and elastic curves overshoot in between.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class EaseType : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// The library default, used wherever a caller does not choose: a gentle deceleration (out-quad).
inline constexpr EaseType kDefaultEase = EaseType::OutQuad;

float EvaluateEase(EaseType type, float t);
// Names as authored in data: "Linear", "InOutBack", ... (case-sensitive). Unknown names give nothing.
std::optional<EaseType> EaseFromName(std::string_view name);
std::string_view EaseName(EaseType type);

// An authored easing curve: keys (time, value) joined by a monotone cubic (Fritsch-Carlson tangents), so a
// monotone set of keys never overshoots between them. Outside the key range the end values hold.
// No keys: the identity line; one key: that constant.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    float Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    void ComputeTangents();

    std::vector<Key> keys_;
    std::vector<float> tangents_;
};

// What a tween eases with: a standard curve or an authored one (shared, never copied per frame).
class Easing {
public:
    Easing(EaseType type = kDefaultEase) : type_(type) {}
    Easing(Curve curve) : curve_(std::make_shared<const Curve>(std::move(curve))) {}
    Easing(std::shared_ptr<const Curve> curve) : curve_(std::move(curve)) {}

    float Evaluate(float t) const { return curve_ ? curve_->Evaluate(t) : EvaluateEase(type_, t); }
    EaseType type() const { return type_; }
    bool IsCurve() const { return curve_ != nullptr; }

private:
    EaseType type_ = kDefaultEase;
    std::shared_ptr<const Curve> curve_;
};

} // namespace engine
