#pragma once
// Internal: the value tweens. A value tween reads its start through a getter when it starts and writes
// through a setter on every step; subclasses change how the eased progress maps to a value.
#include "engine/core/Math.h"
#include "engine/tween/TweenElement.h"
#include "engine/tween/TweenPath.h"

#include <functional>
#include <vector>

namespace engine::tween_detail {

// Exactly `b` at t = 1, so a finished tween sits exactly on its end value.
inline float Blend(float a, float b, float t) {
    return t == 1 ? b : a + (b - a) * t;
}
inline Vec3 Blend(Vec3 a, Vec3 b, float t) {
    return t == 1 ? b : a + (b - a) * t;
}
inline Color Blend(Color a, Color b, float t) {
    return t == 1 ? b : Color::Lerp(a, b, t);
}
inline float AddScaled(float v, float d, float k) {
    return v + d * k;
}
inline Vec3 AddScaled(Vec3 v, Vec3 d, float k) {
    return v + d * k;
}
inline Color AddScaled(Color v, Color d, float k) {
    return {v.r + d.r * k, v.g + d.g * k, v.b + d.b * k, v.a + d.a * k};
}
inline float Difference(float a, float b) {
    return b - a;
}
inline Vec3 Difference(Vec3 a, Vec3 b) {
    return b - a;
}
inline Color Difference(Color a, Color b) {
    return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a};
}

template <class T> class ValueTween : public Element {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(TweenManager& manager, Getter get, Setter set, T end, double duration)
        : Element(manager, duration), get_(std::move(get)), set_(std::move(set)), target_(end) {}

    void Rewind(StepContext&) override {
        if (started && set_)
            set_(ValueAt(ease.Evaluate(0)));
    }

protected:
    void Start(StepContext&) override {
        start_ = get_ ? get_() : T{};
        end_ = relative ? AddScaled(start_, target_, 1) : target_;
        inverseDuration_ = duration > 0 ? 1.0 / duration : 0.0;
        OnStarted();
    }

    void RenderCycle(int cycle, double, double to, bool, StepContext& ctx) override {
        const float fraction = duration > 0 ? static_cast<float>(to * inverseDuration_) : 1.0f;
        T value = ValueAt(ease.Evaluate(fraction));
        if (loopMode == LoopMode::Incremental && cycle > 0) {
            value = AddScaled(value, Difference(start_, end_), static_cast<float>(cycle));
        }
        if (set_)
            set_(value);
        FireUpdate(ctx);
    }

    virtual void OnStarted() {}
    virtual T ValueAt(float progress) const { return Blend(start_, end_, progress); }

    Getter get_;
    Setter set_;
    double inverseDuration_ = 0;
    T target_{}; // end value as given (an offset when relative)
    T start_{};
    T end_{};
};

// Moves along a path; relative: the path's points are offsets from where the target stands at the start.
class PathTween final : public ValueTween<Vec3> {
public:
    PathTween(TweenManager& manager, Getter get, Setter set, TweenPath path, double duration)
        : ValueTween(manager, std::move(get), std::move(set), {}, duration), path_(std::move(path)) {}

protected:
    void OnStarted() override;
    Vec3 ValueAt(float progress) const override { return origin_ + path_.PointAt(progress); }

private:
    TweenPath path_;
    Vec3 origin_{};
};

// A straight move with a parabolic arc on y added: `jumps` arcs of `height` (negative: dips).
class JumpTween final : public ValueTween<Vec3> {
public:
    JumpTween(TweenManager& manager, Getter get, Setter set, Vec3 end, float height, int jumps,
              double duration)
        : ValueTween(manager, std::move(get), std::move(set), end, duration), height_(height),
          jumps_(jumps < 1 ? 1 : jumps) {}

protected:
    Vec3 ValueAt(float progress) const override;

private:
    float height_;
    int jumps_;
};

// Random offsets around the start that end exactly on the start. Offsets are drawn when the shake starts,
// from the manager's random source.
class ShakeTween final : public ValueTween<Vec3> {
public:
    ShakeTween(TweenManager& manager, Getter get, Setter set, double duration, ShakeSettings settings)
        : ValueTween(manager, std::move(get), std::move(set), {}, duration), settings_(settings) {}

protected:
    void OnStarted() override;
    Vec3 ValueAt(float progress) const override;

private:
    ShakeSettings settings_;
    std::vector<Vec3> offsets_; // keyframes, evenly spaced in time, zero at both ends
};

} // namespace engine::tween_detail
