#pragma once
// A path for move tweens: a straight polyline or a Catmull-Rom curve through the points, walked at constant
// speed (parameterised by arc length), so easing applies over the total length.
#include "engine/core/Math.h"

#include <vector>

namespace engine {

enum class PathKind : uint8_t { Linear, CatmullRom };

class TweenPath {
public:
    static constexpr int kDefaultResolution = 10;

    TweenPath() = default;
    // `resolution` is the number of samples per segment in the curve's length table (ignored for polylines).
    // The curve's open ends use mirrored phantom points, so it leaves the first point heading to the second.
    // Repeated consecutive points are dropped (a zero-length curve segment would loop).
    TweenPath(std::vector<Vec3> points, PathKind kind = PathKind::Linear,
              int resolution = kDefaultResolution);

    // Total length: exact for a polyline, integrated numerically for a curve.
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    // The point at `distance` along the path, clamped to its ends; the end is exactly the last point.
    Vec3 PointAtDistance(float distance) const;
    // The point at a fraction of the total length (0..1, clamped).
    Vec3 PointAt(float fraction) const { return PointAtDistance(Clamp01(fraction) * Length()); }

    const std::vector<Vec3>& points() const { return points_; }
    PathKind kind() const { return kind_; }
    int resolution() const { return resolution_; }
    bool empty() const { return points_.empty(); }

private:
    void Measure();
    Vec3 SegmentPoint(size_t segment, float u) const;
    Vec3 SegmentTangent(size_t segment, float u) const;
    float ArcLength(size_t segment, float u0, float u1) const;
    void ControlPoints(size_t segment, Vec3& p0, Vec3& p1, Vec3& p2, Vec3& p3) const;

    std::vector<Vec3> points_;
    PathKind kind_ = PathKind::Linear;
    int resolution_ = kDefaultResolution;
    // Samples along the path: curve parameter (segment index + u) and the length walked up to it.
    std::vector<float> params_;
    std::vector<float> cumulative_;
    std::vector<float> speeds_; // curve only: |d point / d parameter| at each sample
};

} // namespace engine
