/*
 * Records where a node has been and draws the path as a polyline whose width and colour run from
 * tail to head. LateUpdate ages and extends the point list; Submit only reads it and adds the
 * node's current position as the head.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::DropExpired(double now) {
    // The points are in time order, so the first live one ends the expired run; if none is alive
    // the list empties.
    const auto firstAlive =
        std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time < time; });
    points_.erase(points_.begin(), firstAlive);
}

void TrailRenderer::LateUpdate() {
    const double now = Time::time();
    // Runs before the emitting check so that a trail that has stopped emitting still shrinks away.
    DropExpired(now);
    if (!emitting)
        return;
    const Vec2 head = node()->position().xy();
    if (!hasRecorded_ || Vec2::Distance(lastRecorded_, head) >= minVertexDistance) {
        points_.push_back({head, now});
        lastRecorded_ = head;
        hasRecorded_ = true;
    }
}

void TrailRenderer::Submit(DrawList& list) {
    std::vector<Vec2> line;
    line.reserve(points_.size() + 1);
    for (const Point& p : points_)
        line.push_back(p.position);
    // The head follows the node between recorded points.
    const Vec2 head = node()->position().xy();
    if (emitting && (line.empty() || !(line.back() == head)))
        line.push_back(head);
    if (line.size() < 2)
        return;
    Polyline poly;
    poly.points = line;
    poly.width = endWidth; // tail first
    poly.endWidth = startWidth;
    poly.color = endColor;
    poly.endColor = startColor;
    list.AddPolyline(poly, sortKey(), DrawSpace::World);
}

} // namespace engine
