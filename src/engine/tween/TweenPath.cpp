#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(std::vector<Vec3> points, PathKind kind, int resolution)
    : points_(std::move(points)), kind_(kind), resolution_(std::max(1, resolution)) {
    Measure();
}

void TweenPath::Measure() {
    params_.clear();
    cumulative_.clear();
    if (points_.empty()) return;
    const size_t segments = points_.size() - 1;
    const int steps = kind_ == PathKind::Linear ? 1 : resolution_;
    params_.reserve(segments * steps + 1);
    cumulative_.reserve(segments * steps + 1);
    params_.push_back(0);
    cumulative_.push_back(0);
    Vec3 prev = points_.front();
    for (size_t s = 0; s < segments; ++s) {
        for (int i = 1; i <= steps; ++i) {
            const float u = static_cast<float>(i) / steps;
            const Vec3 p = i == steps ? points_[s + 1] : SegmentPoint(s, u);
            cumulative_.push_back(cumulative_.back() + Vec3::Distance(prev, p));
            params_.push_back(static_cast<float>(s) + u);
            prev = p;
        }
    }
}

Vec3 TweenPath::SegmentPoint(size_t segment, float u) const {
    const Vec3& p1 = points_[segment];
    const Vec3& p2 = points_[segment + 1];
    if (kind_ == PathKind::Linear) return Vec3::Lerp(p1, p2, u);
    const size_t last = points_.size() - 1;
    const Vec3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
    const Vec3 p3 = segment + 1 < last ? points_[segment + 2] : p2 * 2.0f - p1;
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vec3 TweenPath::PointAtDistance(float distance) const {
    if (points_.empty()) return {};
    const float total = Length();
    if (distance <= 0 || total <= 0) return distance > 0 ? points_.back() : points_.front();
    if (distance >= total) return points_.back();
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    const size_t i = static_cast<size_t>(it - cumulative_.begin());
    const float span = cumulative_[i] - cumulative_[i - 1];
    const float k = span > 0 ? (distance - cumulative_[i - 1]) / span : 0.0f;
    const float param = params_[i - 1] + (params_[i] - params_[i - 1]) * k;
    // A sample that ends a segment has parameter s + 1: keep it inside that segment.
    size_t segment = std::min(static_cast<size_t>(params_[i - 1] + 1e-4f), points_.size() - 2);
    return SegmentPoint(segment, param - static_cast<float>(segment));
}

} // namespace engine
