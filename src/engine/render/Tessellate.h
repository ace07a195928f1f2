#pragma once
// Turns shapes into triangles, so every backend only has to draw quads, meshes and texts.
// Output indices are relative to the first vertex appended by the call.
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine::Tessellate {

// Rounded (or square) rectangle as a triangle fan, rotated about its pivot. Coordinates are taken as given.
void RoundedRect(const RectShape& shape, std::vector<Vertex>& vertices, std::vector<int>& indices);

// Strip of quads along the points with mitred joins (clamped so sharp turns do not spike).
// Consecutive duplicate points are skipped; fewer than two distinct points give nothing.
void Line(std::span<const Vec2> points, float startWidth, float endWidth, Color startColor, Color endColor,
          bool closed, std::vector<Vertex>& vertices, std::vector<int>& indices);

// Rotates p about `centre` by `degrees` counter-clockwise.
Vec2 Rotate(Vec2 p, Vec2 centre, float degrees);

} // namespace engine::Tessellate
