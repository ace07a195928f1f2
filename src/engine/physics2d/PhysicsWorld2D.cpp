/*
 * Keeps colliders in a slot table and answers circle sweeps and overlap tests by walking it
 * linearly, so query cost grows with the number of colliders. A query first filters by enabled
 * state and layer, then reads the collider's current centre, and only then runs the geometry tests
 * from Sweep2D.h. No positions or results are cached between queries. Ids pair a slot index with a
 * generation, and both must match for a lookup to succeed.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/ProcessState.h"
#include "engine/physics2d/Sweep2D.h"

namespace engine {
namespace {

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Normalised in double so very long or very short (but non-zero) directions still work.
Vec2 UnitOrZero(Vec2 v) {
    // A component of 1e30 squares to 1e60, which overflows float but not double.
    double x = v.x, y = v.y;
    double len = std::sqrt(x * x + y * y);
    // The zero result doubles as the "no direction" signal that CircleCastAll tests for.
    if (!std::isfinite(len) || len < 1e-30)
        return {};
    return {static_cast<float>(x / len), static_cast<float>(y / len)};
}

// Cheap float test that rejects circles the sweep cannot reach. Conservative: the margin covers float
// error, so every contact the exact test would find survives it. A non-finite centre fails every
// comparison and is rejected too. Written without short-circuits: most colliders fail, unpredictably.
bool CircleMayBeHit(Vec2 origin, float radius, Vec2 dir, float maxDistance, Vec2 center, float targetRadius) {
    // The target is viewed from the sweep's start: `along` is its distance down the path, `across`
    // its sideways offset.
    Vec2 m = center - origin;
    float reach = radius + targetRadius + 1e-3f + 1e-6f * (std::abs(m.x) + std::abs(m.y));
    float along = Vec2::Dot(m, dir);
    float across = m.x * dir.y - m.y * dir.x;
    // Take radius 1, direction (1,0), maxDistance 10 and a target of radius 1, so reach is about
    // 2.001. A centre at (11,0) passes since 8.999 <= 10, (13,0) fails with 10.999, and (5,3)
    // fails because its sideways offset is 3.
    return (along >= -reach) & (along - reach <= maxDistance) & (std::abs(across) <= reach);
}

} // namespace

PhysicsWorld2D& PhysicsWorld2D::Current() {
    static PhysicsWorld2D world;
    // The static initialiser makes the registration run once, on the first call. The callback
    // empties the same object, so references to the world stay valid.
    static const bool kept = ProcessState::Register(
        "engine::PhysicsWorld2D", [] { Current().Clear(); }, ResetOrder::kEngine);
    (void)kept;
    return world;
}

ColliderId PhysicsWorld2D::Add(Collider2D collider) {
    const auto slot = colliders.Add(std::move(collider));
    return {slot.index, slot.generation};
}

bool PhysicsWorld2D::Remove(ColliderId id) {
    return colliders.Remove(id.index, id.generation);
}

// Colliders have a null owner by default, so passing null removes all those without one.
int PhysicsWorld2D::RemoveOwnedBy(const void* owner) {
    int removed = 0;
    colliders.ForEach([&](auto slot) {
        if (slot.value().owner == owner) {
            // Removes the slot being visited in mid-walk, so ForEach has to keep tolerating that.
            colliders.Remove(slot.index(), slot.generation());
            ++removed;
        }
    });
    return removed;
}

// Layer names survive, so indexes and masks obtained earlier still apply.
void PhysicsWorld2D::Clear() {
    colliders.Clear();
}

Collider2D* PhysicsWorld2D::Get(ColliderId id) {
    return colliders.Find(id.index, id.generation);
}

bool PhysicsWorld2D::SetEnabled(ColliderId id, bool enabled) {
    Collider2D* c = Get(id);
    if (c)
        c->enabled = enabled;
    return c != nullptr;
}

bool PhysicsWorld2D::SetPosition(ColliderId id, Vec2 position) {
    Collider2D* c = Get(id);
    // While a positionSource is set, Center() ignores this value, though the call still returns
    // true.
    if (c)
        c->position = position;
    return c != nullptr;
}

bool PhysicsWorld2D::Accepts(const Collider2D& c, LayerMask mask) {
    // Bit() gives 0 for a layer outside 0 to 31, so such a collider is not found even with
    // kAllLayers.
    return c.enabled && (mask & LayerTable::Bit(c.layer)) != 0;
}

std::vector<CastHit> PhysicsWorld2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float maxDistance, LayerMask mask) const {
    std::vector<CastHit> hits;
    CircleCastAll(origin, radius, direction, maxDistance, mask, hits);
    return hits;
}

void PhysicsWorld2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                   LayerMask mask, std::vector<CastHit>& out) const {
    // Cleared before the argument checks, so a refused query does not leave the previous call's
    // hits in the buffer.
    out.clear();
    Vec2 dir = UnitOrZero(direction);
    // The negated comparisons also catch NaN, which `radius < 0` would let through. An infinite
    // maxDistance is accepted.
    if (dir.SqrLength() == 0 || !Finite(origin) || !(radius >= 0) || !(maxDistance >= 0)) {
        return;
    }
    colliders.ForEach([&](auto slot) {
        const Collider2D& c = slot.value();
        if (!Accepts(c, mask))
            return;
        // This may call the collider's positionSource, which must not add or remove colliders
        // while `c` is in use.
        Vec2 center = c.Center();
        std::optional<SweepContact> contact;
        if (c.shape == ColliderShape::Circle) {
            if (!CircleMayBeHit(origin, radius, dir, maxDistance, center, c.radius))
                return;
            // The exact tests normalise the caller's direction in double themselves.
            contact = SweepCircleVsCircle(origin, radius, direction, maxDistance, center, c.radius);
        } else {
            // Boxes have no cheap pre-test, so a non-finite centre must be refused here.
            if (!Finite(center))
                return;
            contact = SweepCircleVsBox(origin, radius, direction, maxDistance, center, c.HalfSize());
        }
        if (!contact)
            return;
        // The values follow the field order of CastHit. A unit circle swept from (0,0) along (1,0)
        // towards a unit circle at (5,0) gives distance 3, centre (3,0), point (4,0) and normal
        // (-1,0).
        out.push_back({{slot.index(), slot.generation()},
                       c.layer,
                       c.owner,
                       contact->point,
                       contact->normal,
                       origin + dir * contact->distance,
                       contact->distance,
                       contact->initialOverlap});
    });
    // Initial overlaps share distance 0, so ties are common; a plain std::sort would leave their
    // order unspecified.
    std::stable_sort(out.begin(), out.end(),
                     [](const CastHit& a, const CastHit& b) { return a.distance < b.distance; });
}

bool PhysicsWorld2D::Overlaps(const Collider2D& c, Vec2 center, float radius) const {
    Vec2 at = c.Center();
    if (!Finite(at))
        return false;
    return c.shape == ColliderShape::Circle ? CircleOverlapsCircle(center, radius, at, c.radius)
                                            : CircleOverlapsBox(center, radius, at, c.HalfSize());
}

std::vector<ColliderId> PhysicsWorld2D::FindOverlaps(Vec2 center, float radius, LayerMask mask) const {
    std::vector<ColliderId> found;
    if (!Finite(center) || !(radius >= 0))
        return found;
    colliders.ForEach([&](auto slot) {
        // Accepts goes first so that a filtered-out collider's positionSource is not called.
        if (Accepts(slot.value(), mask) && Overlaps(slot.value(), center, radius))
            found.push_back({slot.index(), slot.generation()});
    });
    return found;
}

bool PhysicsWorld2D::AnyOverlap(Vec2 center, float radius, LayerMask mask) const {
    if (!Finite(center) || !(radius >= 0))
        return false;
    // The walk stops (false) at the first overlap.
    return !colliders.ForEach([&](auto slot) {
        // The two negations belong together: a match returns false to stop the walk, and the outer
        // one turns that into true. An empty world completes the walk and gives false.
        return !(Accepts(slot.value(), mask) && Overlaps(slot.value(), center, radius));
    });
}

} // namespace engine
