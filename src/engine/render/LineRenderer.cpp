/*
 * Flattens the stored points to x and y and submits them as one world-space polyline.
 */
#include "engine/render/LineRenderer.h"

#include "engine/scene/Node.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    points_.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

void LineRenderer::Submit(DrawList& list) {
    if (points_.size() < 2)
        return;
    // `line` only views these points, so the vector must outlive the AddPolyline call.
    std::vector<Vec2> plane;
    plane.reserve(points_.size());
    for (const Vec3& p : points_)
        plane.push_back(useWorldSpace ? p.xy() : node()->TransformPoint(p).xy());
    Polyline line;
    line.points = plane;
    line.width = startWidth;
    line.endWidth = endWidth;
    line.color = startColor;
    line.endColor = endColor;
    line.closed = loop;
    list.AddPolyline(line, sortKey(), DrawSpace::World);
}

} // namespace engine
