/*
 * Turns a list of points into a table of walked lengths and uses it to find the point at a given
 * distance. The constructor filters the points and runs Measure, which fills params_ and
 * cumulative_ with one entry per sample, plus speeds_ for curves. PointAtDistance searches
 * cumulative_ for the sample holding the distance, then turns the remainder into a position within
 * one segment. The tables share one index, so they have to be filled in step.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kSamePoint = 1e-6f;
// Five-point Gauss-Legendre rule on [-1, 1].
constexpr float kGaussX[] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
constexpr float kGaussW[] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};
} // namespace

TweenPath::TweenPath(std::vector<Vec3> points, PathKind kind, int resolution)
    : kind_(kind), resolution_(std::max(1, resolution)) {
    for (const Vec3& p : points) {
        if (points_.empty() || Vec3::Distance(points_.back(), p) > kSamePoint) {
            points_.push_back(p);
        } else {
            points_.back() = p; // keep the exact last point
        }
    }
    Measure();
}

void TweenPath::Measure() {
    params_.clear();
    cumulative_.clear();
    speeds_.clear();
    // Without this return, size() - 1 would wrap around for an empty path. A single point gives
    // zero segments, one entry of 0 and a length of 0.
    if (points_.empty())
        return;
    const size_t segments = points_.size() - 1;
    // Length grows evenly along a straight segment, so one sample is enough. Three points give 3
    // entries as a polyline and 21 as a curve at resolution 10.
    const int steps = kind_ == PathKind::Linear ? 1 : resolution_;
    params_.reserve(segments * steps + 1);
    cumulative_.reserve(segments * steps + 1);
    params_.push_back(0);
    cumulative_.push_back(0);
    if (kind_ == PathKind::CatmullRom && segments > 0)
        speeds_.push_back(SegmentTangent(0, 0).Length());
    for (size_t s = 0; s < segments; ++s) {
        for (int i = 1; i <= steps; ++i) {
            const float u0 = static_cast<float>(i - 1) / steps;
            const float u1 = static_cast<float>(i) / steps;
            const float piece =
                kind_ == PathKind::Linear ? Vec3::Distance(points_[s], points_[s + 1]) : ArcLength(s, u0, u1);
            cumulative_.push_back(cumulative_.back() + piece);
            params_.push_back(static_cast<float>(s) + u1);
            if (kind_ == PathKind::CatmullRom)
                speeds_.push_back(SegmentTangent(s, u1).Length());
        }
    }
}

void TweenPath::ControlPoints(size_t segment, Vec3& p0, Vec3& p1, Vec3& p2, Vec3& p3) const {
    const size_t last = points_.size() - 1;
    p1 = points_[segment];
    p2 = points_[segment + 1];
    // At an open end the missing neighbour is mirrored: p1 = 0 and p2 = 1 give p0 = -1. A
    // two-point curve therefore becomes an evenly walked straight line.
    p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
    p3 = segment + 1 < last ? points_[segment + 2] : p2 * 2.0f - p1;
}

Vec3 TweenPath::SegmentPoint(size_t segment, float u) const {
    if (kind_ == PathKind::Linear)
        return Vec3::Lerp(points_[segment], points_[segment + 1], u);
    Vec3 p0, p1, p2, p3;
    ControlPoints(segment, p0, p1, p2, p3);
    const float u2 = u * u, u3 = u2 * u;
    // The cubic gives exactly p1 at u = 0 and, in exact arithmetic, p2 at u = 1, so neighbouring
    // segments meet at the shared point.
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

// Derivative of SegmentPoint's cubic by u; its length is the speed that ArcLength integrates and
// speeds_ stores.
Vec3 TweenPath::SegmentTangent(size_t segment, float u) const {
    Vec3 p0, p1, p2, p3;
    ControlPoints(segment, p0, p1, p2, p3);
    return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2 * u) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3 * u * u)) *
           0.5f;
}

// The nodes are mapped from [-1, 1] onto [u0, u1]. The weights sum to 2, hence the factor half: a
// constant speed of 3 over a width of 0.1 gives 6 * 0.05 = 0.3.
float TweenPath::ArcLength(size_t segment, float u0, float u1) const {
    const float half = (u1 - u0) / 2, mid = (u0 + u1) / 2;
    float sum = 0;
    for (int i = 0; i < 5; ++i)
        sum += kGaussW[i] * SegmentTangent(segment, mid + half * kGaussX[i]).Length();
    return sum * half;
}

Vec3 TweenPath::PointAtDistance(float distance) const {
    if (points_.empty())
        return {};
    const float total = Length();
    // Past this check the total is positive, which takes at least two points, so points_.size() -
    // 2 below cannot wrap.
    if (distance <= 0 || total <= 0)
        return distance > 0 ? points_.back() : points_.front();
    if (distance >= total)
        return points_.back();
    // Finds the first sample beyond the distance; the checks above keep i - 1 and i valid. For a
    // polyline with cumulative_ {0, 3, 7}, distance 4 gives i = 2, want = 1, span = 4 and x =
    // 0.25.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    const size_t i = static_cast<size_t>(it - cumulative_.begin());
    // The sample that ends a segment has parameter s + 1, which also starts segment s + 1.
    const size_t segment = std::min(static_cast<size_t>(params_[i - 1] + 1e-4f), points_.size() - 2);
    const float u0 = params_[i - 1] - static_cast<float>(segment);
    const float u1 = params_[i] - static_cast<float>(segment);
    const float span = cumulative_[i] - cumulative_[i - 1];
    const float want = distance - cumulative_[i - 1];
    float x = span > 0 ? want / span : 0.0f;
    if (kind_ == PathKind::CatmullRom && span > 0) {
        // Inside a sample the walked length is close to a cubic in the parameter (known length and speeds at
        // both ends); inverting it keeps the speed constant between samples too, at no extra curve cost.
        const float h = u1 - u0;
        // Stored speeds are per unit of curve parameter; multiplying by h makes them per unit of
        // x, which runs 0..1 across the sample.
        const float s0 = speeds_[i - 1] * h, s1 = speeds_[i] * h;
        // Newton steps from the linear guess. The break avoids dividing by a speed near zero, and
        // the clamp keeps x inside this sample.
        for (int n = 0; n < 3; ++n) {
            const float x2 = x * x, x3 = x2 * x;
            const float walked = (x3 - 2 * x2 + x) * s0 + (-2 * x3 + 3 * x2) * span + (x3 - x2) * s1;
            const float speed = (3 * x2 - 4 * x + 1) * s0 + (-6 * x2 + 6 * x) * span + (3 * x2 - 2 * x) * s1;
            if (speed <= 1e-9f)
                break;
            x = std::clamp(x - (walked - want) / speed, 0.0f, 1.0f);
        }
    }
    return SegmentPoint(segment, u0 + (u1 - u0) * x);
}

} // namespace engine
