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
    double x = v.x, y = v.y;
    double len = std::sqrt(x * x + y * y);
    if (!std::isfinite(len) || len < 1e-30)
        return {};
    return {static_cast<float>(x / len), static_cast<float>(y / len)};
}

// Cheap float test that rejects circles the sweep cannot reach. Conservative: the margin covers float
// error, so every contact the exact test would find survives it. A non-finite centre fails every
// comparison and is rejected too. Written without short-circuits: most colliders fail, unpredictably.
bool CircleMayBeHit(Vec2 origin, float radius, Vec2 dir, float maxDistance, Vec2 center, float targetRadius) {
    Vec2 m = center - origin;
    float reach = radius + targetRadius + 1e-3f + 1e-6f * (std::abs(m.x) + std::abs(m.y));
    float along = Vec2::Dot(m, dir);
    float across = m.x * dir.y - m.y * dir.x;
    return (along >= -reach) & (along - reach <= maxDistance) & (std::abs(across) <= reach);
}

} // namespace

PhysicsWorld2D& PhysicsWorld2D::Current() {
    static PhysicsWorld2D world;
    static const bool kept = ProcessState::Register(
        "engine::PhysicsWorld2D", [] { Current().Clear(); }, ResetOrder::kEngine);
    (void)kept;
    return world;
}

ColliderId PhysicsWorld2D::Add(Collider2D collider) {
    uint32_t index;
    if (!freeSlots.empty()) {
        // Reuse the lowest free slot so creation order stays the tie-break order after removals.
        auto lowest = std::min_element(freeSlots.begin(), freeSlots.end());
        index = *lowest;
        freeSlots.erase(lowest);
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.collider = std::move(collider);
    slot.live = true;
    ++liveCount;
    return {index, slot.generation};
}

bool PhysicsWorld2D::Remove(ColliderId id) {
    if (!Get(id))
        return false;
    Slot& slot = slots[id.index];
    slot.live = false;
    slot.collider = {};
    if (++slot.generation == 0)
        slot.generation = 1; // 0 is the empty id
    freeSlots.push_back(id.index);
    --liveCount;
    return true;
}

int PhysicsWorld2D::RemoveOwnedBy(const void* owner) {
    int removed = 0;
    for (uint32_t i = 0; i < slots.size(); ++i) {
        if (slots[i].live && slots[i].collider.owner == owner) {
            Remove({i, slots[i].generation});
            ++removed;
        }
    }
    return removed;
}

void PhysicsWorld2D::Clear() {
    for (uint32_t i = 0; i < slots.size(); ++i) {
        if (slots[i].live)
            Remove({i, slots[i].generation});
    }
}

Collider2D* PhysicsWorld2D::Get(ColliderId id) {
    return const_cast<Collider2D*>(std::as_const(*this).Get(id));
}

const Collider2D* PhysicsWorld2D::Get(ColliderId id) const {
    if (!id.valid() || id.index >= slots.size())
        return nullptr;
    const Slot& slot = slots[id.index];
    return slot.live && slot.generation == id.generation ? &slot.collider : nullptr;
}

bool PhysicsWorld2D::SetEnabled(ColliderId id, bool enabled) {
    Collider2D* c = Get(id);
    if (c)
        c->enabled = enabled;
    return c != nullptr;
}

bool PhysicsWorld2D::SetPosition(ColliderId id, Vec2 position) {
    Collider2D* c = Get(id);
    if (c)
        c->position = position;
    return c != nullptr;
}

bool PhysicsWorld2D::Accepts(const Slot& slot, LayerMask mask) const {
    return slot.live && slot.collider.enabled && (mask & LayerTable::Bit(slot.collider.layer)) != 0;
}

std::vector<CastHit> PhysicsWorld2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float maxDistance, LayerMask mask) const {
    std::vector<CastHit> hits;
    CircleCastAll(origin, radius, direction, maxDistance, mask, hits);
    return hits;
}

void PhysicsWorld2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                   LayerMask mask, std::vector<CastHit>& out) const {
    out.clear();
    Vec2 dir = UnitOrZero(direction);
    if (dir.SqrLength() == 0 || !Finite(origin) || !(radius >= 0) || !(maxDistance >= 0)) {
        return;
    }
    for (uint32_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        if (!Accepts(slot, mask))
            continue;
        const Collider2D& c = slot.collider;
        Vec2 center = c.Center();
        std::optional<SweepContact> contact;
        if (c.shape == ColliderShape::Circle) {
            if (!CircleMayBeHit(origin, radius, dir, maxDistance, center, c.radius))
                continue;
            // The exact tests normalise the caller's direction in double themselves.
            contact = SweepCircleVsCircle(origin, radius, direction, maxDistance, center, c.radius);
        } else {
            if (!Finite(center))
                continue;
            contact = SweepCircleVsBox(origin, radius, direction, maxDistance, center, c.HalfSize());
        }
        if (!contact)
            continue;
        out.push_back({{i, slot.generation},
                       c.layer,
                       c.owner,
                       contact->point,
                       contact->normal,
                       origin + dir * contact->distance,
                       contact->distance,
                       contact->initialOverlap});
    }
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
    for (uint32_t i = 0; i < slots.size(); ++i) {
        if (Accepts(slots[i], mask) && Overlaps(slots[i].collider, center, radius)) {
            found.push_back({i, slots[i].generation});
        }
    }
    return found;
}

bool PhysicsWorld2D::AnyOverlap(Vec2 center, float radius, LayerMask mask) const {
    if (!Finite(center) || !(radius >= 0))
        return false;
    for (const Slot& slot : slots) {
        if (Accepts(slot, mask) && Overlaps(slot.collider, center, radius))
            return true;
    }
    return false;
}

} // namespace engine
