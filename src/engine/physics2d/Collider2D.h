#pragma once
// One collider of the 2D query world: a circle or an axis-aligned box in the z = 0 plane.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

namespace engine {

// Handle of a collider: index plus generation, so a handle of a removed collider is detected as stale.
struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 = no collider
    constexpr bool valid() const { return generation != 0; }
    constexpr explicit operator bool() const { return valid(); }
    constexpr bool operator==(const ColliderId&) const = default;
};

enum class ColliderShape : uint8_t { Circle, Box };

struct Collider2D {
    ColliderShape shape = ColliderShape::Circle;
    int layer = 0;
    bool enabled = true;
    float radius = 0.5f;         // circle
    Vec2 size{1, 1};             // box: full width and height
    Vec2 offset{};               // shape centre relative to the position
    const void* owner = nullptr; // opaque key of whatever the game hangs this collider on
    // Position read at every query. When the source is set it wins over `position`, so an object moved by
    // a tween or by scrolling earlier in the same frame is seen where it is now.
    Vec2 position{};
    std::function<Vec2()> positionSource;

    Vec2 Center() const { return (positionSource ? positionSource() : position) + offset; }
    Vec2 HalfSize() const { return size * 0.5f; }

    static Collider2D Circle(float radius, int layer, const void* owner = nullptr) {
        Collider2D c;
        c.shape = ColliderShape::Circle;
        c.radius = radius;
        c.layer = layer;
        c.owner = owner;
        return c;
    }
    static Collider2D Box(Vec2 size, int layer, const void* owner = nullptr) {
        Collider2D c;
        c.shape = ColliderShape::Box;
        c.size = size;
        c.layer = layer;
        c.owner = owner;
        return c;
    }
};

} // namespace engine
