#pragma once
// A fading ribbon behind a moving node: the node's world position is recorded after every frame while
// emitting; points older than `time` seconds fall off the tail. Enabling the component (or activating
// its node, as a pool does) starts with an empty trail, so a reused object never draws its old path.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public ComponentT<TrailRenderer, Renderer> {
public:
    struct Point {
        Vec2 position;
        double time = 0; // game time it was recorded
    };

    float time = 0.5f;              // seconds a point lives
    float minVertexDistance = 0.1f; // world units the node must move before a new point is recorded
    bool emitting = true;
    float startWidth = 0.2f; // at the head (the node)
    float endWidth = 0.0f;   // at the tail
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);

    void Clear() {
        points_.clear();
        hasRecorded_ = false;
    }
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void OnEnable() override { Clear(); }
    void LateUpdate() override;
    void Submit(DrawList& list) override;

private:
    void DropExpired(double now);

    std::vector<Point> points_; // oldest first
    // The last recorded position, kept after its point expired so a node standing still adds no points.
    Vec2 lastRecorded_;
    bool hasRecorded_ = false;
};

} // namespace engine
