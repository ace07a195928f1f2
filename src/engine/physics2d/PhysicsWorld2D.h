#pragma once
// The 2D query world: colliders on named layers, circle sweeps that return every hit in distance order, and
// overlap tests. There are no dynamics; every query reads the colliders' positions at the time of the call.
//
// Sweep rules (details in Sweep2D.h): hits are sorted by ascending distance (ties by collider creation
// slot, so results are reproducible); a collider the circle already penetrates at the origin is a hit at
// distance 0 with normal = -direction and point = the collider's point closest to the origin; a zero or
// non-finite direction, a negative or NaN distance or radius, or a non-finite origin give no hits.
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SlotTable.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerTable.h"

namespace engine {

struct CastHit {
    ColliderId collider;
    int layer = 0;
    const void* owner = nullptr;
    Vec2 point{};  // contact on the collider's surface
    Vec2 normal{}; // unit surface normal at the contact, out of the collider
    Vec2 center{}; // centre of the swept circle when it touches
    float distance = 0;
    bool initialOverlap = false;
};

constexpr float kUnlimited = std::numeric_limits<float>::infinity();

class PhysicsWorld2D {
public:
    // The world the game's scenes use. Tests of the engine make their own instances.
    static PhysicsWorld2D& Current();

    LayerTable& layers() { return layerTable; }
    const LayerTable& layers() const { return layerTable; }

    ColliderId Add(Collider2D collider);
    // False (quietly) for a stale or empty id, so removing twice is harmless.
    bool Remove(ColliderId id);
    // Removes every collider with that owner; returns how many.
    int RemoveOwnedBy(const void* owner);
    void Clear();
    // Null for a stale id. The pointer is valid until the next Add or Remove; keep the id, not the pointer.
    Collider2D* Get(ColliderId id);
    size_t count() const { return colliders.size(); }
    // Shorthands for the two fields the game changes most; false for a stale id.
    bool SetEnabled(ColliderId id, bool enabled);
    bool SetPosition(ColliderId id, Vec2 position);

    std::vector<CastHit> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                       float maxDistance = kUnlimited, LayerMask mask = kAllLayers) const;
    // Same, into a caller-owned buffer (cleared first) so per-frame callers need not allocate.
    void CircleCastAll(Vec2 origin, float radius, Vec2 direction, float maxDistance, LayerMask mask,
                       std::vector<CastHit>& out) const;

    // Enabled colliders on the mask that touch or overlap the circle, in creation-slot order.
    std::vector<ColliderId> FindOverlaps(Vec2 center, float radius, LayerMask mask = kAllLayers) const;
    bool AnyOverlap(Vec2 center, float radius, LayerMask mask = kAllLayers) const;

private:
    bool Overlaps(const Collider2D& c, Vec2 center, float radius) const;
    static bool Accepts(const Collider2D& c, LayerMask mask);

    LayerTable layerTable;
    // The lowest free slot is reused, so creation order stays the tie-break order after removals.
    SlotTable<Collider2D> colliders{SlotReuse::LowestIndex};
};

} // namespace engine
