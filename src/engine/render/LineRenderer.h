#pragma once
// A line through points that the owner sets (the aim path is handed over every frame). Points are world
// positions, or positions in the node's space when useWorldSpace is false.
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public ComponentT<LineRenderer, Renderer> {
public:
    bool useWorldSpace = true;
    bool loop = false;       // join the last point back to the first
    float startWidth = 0.1f; // world units
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    void SetPositions(std::span<const Vec3> points) { points_.assign(points.begin(), points.end()); }
    // Grows with default points at the origin, or drops the tail.
    void SetPositionCount(int count);
    const std::vector<Vec3>& positions() const { return points_; }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color c) { startColor = endColor = c; }

    void Submit(DrawList& list) override;

private:
    std::vector<Vec3> points_;
};

} // namespace engine
