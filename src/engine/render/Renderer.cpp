/*
 * Projects a node's world matrix onto the drawing plane: the transformed x and y unit axes give
 * the angle, the axis lengths and the mirroring.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

PlaneFrame PlaneFrameOf(const Node& node) {
    const Mat4& m = node.worldMatrix();
    const Vec3 right = m.MultiplyVector({1, 0, 0});
    const Vec3 up = m.MultiplyVector({0, 1, 0});
    PlaneFrame f;
    f.origin = m.translation().xy();
    const float rx = right.xy().Length();
    const float uy = up.xy().Length();
    if (rx > 1e-6f) {
        f.rotation = std::atan2(right.y, right.x) * kRad2Deg;
    } else if (uy > 1e-6f) {
        // The x axis points along the view here, so the angle comes from y, which rests at 90
        // degrees.
        f.rotation = std::atan2(up.y, up.x) * kRad2Deg - 90.0f;
    }
    // Negative when the projected axes have swapped handedness; the mirroring then goes into y
    // alone, since the angle was taken from x.
    const float cross = right.x * up.y - right.y * up.x;
    f.scale = {rx, cross < 0 ? -uy : uy};
    return f;
}

} // namespace engine
