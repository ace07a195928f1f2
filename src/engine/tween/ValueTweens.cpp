/*
 * Supplies the start-up work and progress-to-position mapping for path, jump and shake tweens.
 * ValueTween::Start reads start_ and then calls OnStarted; rendering later calls ValueAt with the
 * eased progress.
 */
#include "engine/tween/ValueTweens.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace engine::tween_detail {

// origin_ has to be taken before start_ is overwritten, because ValueAt adds it. Incremental loops
// then shift by end_ - start_, the path's own displacement.
void PathTween::OnStarted() {
    origin_ = relative ? start_ : Vec3{};
    start_ = ValueAt(0);
    end_ = ValueAt(1);
}

// With 2 jumps and height 3, progress 0.25 gives f = 0.5 and adds 3. Easing overshoot extends the
// straight move but not the arc.
Vec3 JumpTween::ValueAt(float progress) const {
    const float p = Clamp01(progress) * static_cast<float>(jumps_);
    const float f = p - std::floor(p);
    // 4f(1-f) rises from 0 to 1 at mid-jump and falls back to exactly 0.
    return Blend(start_, end_, progress) + Vec3{0, height_ * 4 * f * (1 - f), 0};
}

void ShakeTween::OnStarted() {
    end_ = start_;
    const int count = std::max(1, static_cast<int>(std::lround(settings_.vibrato * duration)));
    const float randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
    offsets_.assign(1, Vec3{});
    float angle = manager().NextRandom() * 360.0f;
    for (int i = 0; i < count; ++i) {
        // Each offset points roughly opposite the previous one; randomness 90 turns it by 90 to
        // 270 degrees.
        if (i > 0)
            angle += 180.0f + (manager().NextRandom() * 2 - 1) * randomness;
        const float amplitude = settings_.fadeOut ? 1.0f - static_cast<float>(i) / count : 1.0f;
        const float z = manager().NextRandom() * 2 - 1;
        const Vec3& s = settings_.strength;
        offsets_.push_back(Vec3{std::cos(angle * kDeg2Rad) * s.x, std::sin(angle * kDeg2Rad) * s.y, z * s.z} *
                           amplitude);
    }
    offsets_.push_back(Vec3{});
}

Vec3 ShakeTween::ValueAt(float progress) const {
    if (offsets_.size() < 2)
        return start_;
    const float p = Clamp01(progress) * static_cast<float>(offsets_.size() - 1);
    // Keeps i + 1 a valid index at progress 1.
    const size_t i = std::min(static_cast<size_t>(p), offsets_.size() - 2);
    return start_ + Vec3::Lerp(offsets_[i], offsets_[i + 1], p - static_cast<float>(i));
}

} // namespace engine::tween_detail
