#pragma once
// Narrow-phase tests of a moving circle against one shape. Pure functions of their arguments; the world
// (PhysicsWorld2D) runs them over its colliders. Computed in double precision, returned in float.
//
// Conventions shared by every function here:
// - `dir` must be a unit vector; `maxDistance` may be +infinity.
// - A contact is where the moving circle first touches the shape: `distance` is how far the circle's centre
//   travelled, `point` lies on the shape's surface, `normal` is the unit surface normal there, pointing out
//   of the shape (towards the incoming circle).
// - Starting in overlap (the circle already penetrates the shape) gives distance 0, normal = -dir, and
//   point = the point of the shape closest to the origin: on the surface facing the origin, or the origin
//   itself when the origin lies inside the shape. `initialOverlap` is set.
// - Starting exactly in touch (no penetration) is a contact at distance 0 with the true surface normal when
//   the circle moves into the shape, and no contact when it moves away or slides along the surface.
// - A path that only grazes a shape (touches it without entering) is a contact.
#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct SweepContact {
    float distance = 0;
    Vec2 point{};
    Vec2 normal{};
    bool initialOverlap = false;
};

std::optional<SweepContact> SweepCircleVsCircle(Vec2 origin, float radius, Vec2 dir, float maxDistance,
                                                Vec2 center, float targetRadius);

// The box is axis-aligned, given by its centre and half extents.
std::optional<SweepContact> SweepCircleVsBox(Vec2 origin, float radius, Vec2 dir, float maxDistance,
                                             Vec2 boxCenter, Vec2 halfSize);

// Closed shapes: touching counts as overlapping.
bool CircleOverlapsCircle(Vec2 a, float radiusA, Vec2 b, float radiusB);
bool CircleOverlapsBox(Vec2 center, float radius, Vec2 boxCenter, Vec2 halfSize);

} // namespace engine
