/*
 * Finds where a circle moving in a straight line first meets a still circle or axis-aligned box.
 * The public sweeps normalise the direction, turn bad input into nullopt and then solve in double.
 * Circles reduce to a quadratic in the distance travelled. For a box, the moving circle shrinks to
 * its centre and the box grows by the radius; corner regions go back to the circle solver with a
 * target radius of 0. Sweeps separate penetration from exact touch, so their comparisons are
 * strict where the overlap tests at the end use <=.
 */
#include "engine/physics2d/Sweep2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct D2 {
    double x = 0, y = 0;
};
D2 operator+(D2 a, D2 b) {
    return {a.x + b.x, a.y + b.y};
}
D2 operator-(D2 a, D2 b) {
    return {a.x - b.x, a.y - b.y};
}
D2 operator-(D2 a) {
    return {-a.x, -a.y};
}
D2 operator*(D2 a, double s) {
    return {a.x * s, a.y * s};
}
double Dot(D2 a, D2 b) {
    return a.x * b.x + a.y * b.y;
}
double Get(D2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(D2& v, int axis, double value) {
    (axis == 0 ? v.x : v.y) = value;
}
D2 ToD(Vec2 v) {
    return {v.x, v.y};
}
Vec2 ToF(D2 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

// Unit direction in double, or nothing for a zero or non-finite vector.
std::optional<D2> UnitDir(Vec2 dir) {
    D2 d = ToD(dir);
    double len = std::sqrt(Dot(d, d));
    // The finite check also catches NaN components, and the floor keeps 1.0 / len from blowing up.
    if (!std::isfinite(len) || len < 1e-30)
        return std::nullopt;
    return d * (1.0 / len);
}

SweepContact Contact(double distance, D2 point, D2 normal, bool overlap) {
    return {static_cast<float>(distance), ToF(point), ToF(normal), overlap};
}

// Solves |m + d * t| = r + rt for the smaller t; d must be a unit vector, which makes the leading
// coefficient 1. Example: o = (-5, 0), d = (1, 0), both radii 1, c = (0, 0) gives b = -5, perp =
// 0, disc = 4 and t = 5 - 2 = 3, with the contact point at (-1, 0).
std::optional<SweepContact> CircleVsCircle(D2 o, double r, D2 d, double maxDistance, D2 c, double rt) {
    D2 m = o - c;
    double sum = r + rt;
    double mm = Dot(m, m);
    if (mm < sum * sum) {
        double len = std::sqrt(mm);
        // When len > rt the origin is outside the target and len cannot be 0, so the division is
        // valid.
        D2 point = len > rt ? c + m * (rt / len) : o;
        return Contact(0, point, -d, true);
    }
    double b = Dot(m, d);
    if (b >= 0)
        return std::nullopt; // moving away, or sliding past a touching circle
    // Squared distance from the target centre to the line of travel; this form stays exact far away.
    D2 perp = m - d * b;
    double disc = sum * sum - Dot(perp, perp);
    if (disc < 0)
        return std::nullopt;
    // For touching circles the root equals -b, and rounding could push the result just below zero.
    double t = std::max(0.0, -b - std::sqrt(disc));
    if (t > maxDistance)
        return std::nullopt;
    D2 offset = o + d * t - c;
    double len = std::sqrt(Dot(offset, offset));
    // With both radii 0 the centres coincide at contact and give no direction, so the normal falls
    // back to -d.
    D2 normal = len > 0 ? offset * (1.0 / len) : -d;
    return Contact(t, c + normal * rt, normal, false);
}

struct Box {
    D2 lo, hi;
};

bool OutsideOnAxis(D2 p, const Box& box, int axis) {
    return Get(p, axis) < Get(box.lo, axis) || Get(p, axis) > Get(box.hi, axis);
}

// A coordinate between lo and hi yields hi, so the result is meaningful only for a point outside
// the box on both axes.
D2 Corner(D2 p, const Box& box) {
    return {p.x < box.lo.x ? box.lo.x : box.hi.x, p.y < box.lo.y ? box.lo.y : box.hi.y};
}

D2 Closest(D2 p, const Box& box) {
    return {std::clamp(p.x, box.lo.x, box.hi.x), std::clamp(p.y, box.lo.y, box.hi.y)};
}

// Ray (radius 0) starting on the box boundary: a contact only when it heads into the interior.
std::optional<SweepContact> RayFromBoxSurface(D2 o, D2 d, const Box& box) {
    int axis = -1;
    for (int i = 0; i < 2; ++i) {
        double v = Get(o, i), lo = Get(box.lo, i), hi = Get(box.hi, i), di = Get(d, i);
        if (v > lo && v < hi)
            continue;
        // On a box of zero thickness v equals both lo and hi, so movement either way counts as
        // inward.
        bool inward = (v == lo && di > 0) || (v == hi && di < 0);
        if (!inward)
            return std::nullopt;
        // At a corner the axis with the faster approach supplies the normal; a tie keeps x.
        if (axis < 0 || std::abs(di) > std::abs(Get(d, axis)))
            axis = i;
    }
    if (axis < 0)
        return std::nullopt;
    D2 normal{};
    Set(normal, axis, Get(d, axis) > 0 ? -1.0 : 1.0);
    return Contact(0, o, normal, false);
}

// The circle starts inside the box grown by r (or on its edge) without penetrating the box itself.
std::optional<SweepContact> BoxFromTouch(D2 o, double r, D2 d, double maxDistance, const Box& box) {
    bool outX = OutsideOnAxis(o, box, 0), outY = OutsideOnAxis(o, box, 1);
    // A centre in a corner square of the grown box can still be clear of the rounded corner, so
    // the hit may come later or not at all.
    if (outX && outY)
        return CircleVsCircle(o, r, d, maxDistance, Corner(o, box), 0);
    // With r > 0 a centre in the box was already reported as overlap, so only rays get here.
    if (!outX && !outY)
        return RayFromBoxSurface(o, d, box);
    // Outside on one axis only, without penetration but within the grown box, the gap equals r:
    // the circle touches a face.
    int axis = outX ? 0 : 1;
    D2 normal{};
    Set(normal, axis, Get(o, axis) > Get(box.hi, axis) ? 1.0 : -1.0);
    if (Dot(d, normal) >= 0)
        return std::nullopt; // touching and leaving or sliding along the face
    return Contact(0, Closest(o, box), normal, false);
}

} // namespace

std::optional<SweepContact> SweepCircleVsCircle(Vec2 origin, float radius, Vec2 dir, float maxDistance,
                                                Vec2 center, float targetRadius) {
    auto d = UnitDir(dir);
    // The negated comparisons reject NaN along with negative values.
    if (!d || !(maxDistance >= 0) || !(radius >= 0) || !(targetRadius >= 0))
        return std::nullopt;
    return CircleVsCircle(ToD(origin), radius, *d, maxDistance, ToD(center), targetRadius);
}

std::optional<SweepContact> SweepCircleVsBox(Vec2 origin, float radius, Vec2 dir, float maxDistance,
                                             Vec2 boxCenter, Vec2 halfSize) {
    auto unit = UnitDir(dir);
    if (!unit || !(maxDistance >= 0) || !(radius >= 0) || !(halfSize.x >= 0) || !(halfSize.y >= 0)) {
        return std::nullopt;
    }
    D2 o = ToD(origin), d = *unit, c = ToD(boxCenter), h = ToD(halfSize);
    double r = radius;
    Box box{c - h, c + h};

    D2 closest = Closest(o, box);
    D2 gap = o - closest;
    // Needed for r = 0, where the gap and r * r are both 0 and the strict comparison cannot see an
    // interior start.
    bool strictlyInside = o.x > box.lo.x && o.x < box.hi.x && o.y > box.lo.y && o.y < box.hi.y;
    if (Dot(gap, gap) < r * r || strictlyInside)
        return Contact(0, closest, -d, true);

    // Slab test of the centre's ray against the box grown by r on every side.
    double tMin = -INFINITY, tMax = INFINITY;
    int entryAxis = -1;
    for (int i = 0; i < 2; ++i) {
        double oi = Get(o, i), di = Get(d, i);
        double lo = Get(box.lo, i) - r, hi = Get(box.hi, i) + r;
        // A parallel axis cannot bound the interval, only rule out a centre outside its slab;
        // skipping it avoids 0 / 0.
        if (di == 0) {
            if (oi < lo || oi > hi)
                return std::nullopt;
            continue;
        }
        double t1 = (lo - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2)
            std::swap(t1, t2);
        // The slab entered last is the face that is hit. For a box from -1 to 1, r = 0.5, o = (-4,
        // 0) and d = (1, 0), the x slab gives 2.5 to 5.5, so contact is at distance 2.5 and point
        // (-1, 0).
        if (t1 > tMin) {
            tMin = t1;
            entryAxis = i;
        }
        tMax = std::min(tMax, t2);
    }
    if (tMin > tMax || tMax < 0)
        return std::nullopt;
    if (tMin <= 0)
        return BoxFromTouch(o, r, d, maxDistance, box);
    if (tMin > maxDistance)
        return std::nullopt;

    D2 at = o + d * tMin;
    // tMin is positive here, so some axis raised it and entryAxis is 0 or 1.
    int other = 1 - entryAxis;
    // A ray has no rounded corners to test, so rounding in at must not send it there. For a circle
    // the corner hit can lie beyond tMin, hence maxDistance is checked again.
    if (r > 0 && OutsideOnAxis(at, box, other)) {
        // Entered the grown box in a corner square: the rounded corner decides.
        return CircleVsCircle(o, r, d, maxDistance, Corner(at, box), 0);
    }
    D2 normal{};
    Set(normal, entryAxis, Get(d, entryAxis) > 0 ? -1.0 : 1.0);
    D2 point{};
    Set(point, entryAxis, Get(d, entryAxis) > 0 ? Get(box.lo, entryAxis) : Get(box.hi, entryAxis));
    Set(point, other, std::clamp(Get(at, other), Get(box.lo, other), Get(box.hi, other)));
    return Contact(tMin, point, normal, false);
}

bool CircleOverlapsCircle(Vec2 a, float radiusA, Vec2 b, float radiusB) {
    D2 m = ToD(a) - ToD(b);
    double sum = static_cast<double>(radiusA) + radiusB;
    return Dot(m, m) <= sum * sum;
}

// A centre in or on the box gives a zero gap, so even radius 0 overlaps.
bool CircleOverlapsBox(Vec2 center, float radius, Vec2 boxCenter, Vec2 halfSize) {
    D2 c = ToD(boxCenter), h = ToD(halfSize);
    Box box{c - h, c + h};
    D2 p = ToD(center);
    D2 gap = p - Closest(p, box);
    return Dot(gap, gap) <= static_cast<double>(radius) * radius;
}

} // namespace engine
