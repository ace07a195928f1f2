/*
 * Adds an offset to one channel of a node's local transform: a position axis, an angle or the
 * scale. Init records the channel's resting value, and UpdateFromPhase writes that value plus the
 * offset it is given. Position and rotation first absorb changes made by other code since the last
 * write, while scale overwrites them. The movement "value" leaves the node untouched.
 */
#include "components/BhvSine.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace {

float& Axis(engine::Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

float AxisOf(engine::Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Reduced modulo 180 and brought into -90..90.
float FoldHalfTurn(float degrees) {
    // fmod keeps the sign, so both ends need a check: 200 gives 20, 135 gives -45 and -135 gives
    // 45.
    float a = std::fmod(degrees, 180.0f);
    if (a > 90)
        a -= 180;
    if (a < -90)
        a += 180;
    return a;
}

} // namespace

// The resting value belongs to the old channel, so it is read afresh for the new one.
void BhvSine::SetMovement(Movement m) {
    movement = m;
    Init();
}

bool BhvSine::Read(float& out) const {
    const engine::Node& n = *node();
    switch (movement) {
    case Movement::horizontal:
    case Movement::vertical:
    case Movement::depth:
        // The cast relies on horizontal, vertical and depth being numbered 0, 1 and 2.
        out = AxisOf(n.localPosition(), static_cast<int>(movement));
        return true;
    case Movement::scale:
    case Movement::scaleX:
        out = n.localScale().x;
        return true;
    case Movement::scaleY:
        out = n.localScale().y;
        return true;
    case Movement::scaleZ:
        out = n.localScale().z;
        return true;
    case Movement::eulerX:
    case Movement::eulerY:
    case Movement::eulerZ:
        out = AxisOf(n.localEulerAngles(), static_cast<int>(movement) - static_cast<int>(Movement::eulerX));
        return true;
    case Movement::value:
        break;
    }
    return false;
}

void BhvSine::Init() {
    const int kind = static_cast<int>(movement);
    if (kind < 0 || kind > static_cast<int>(Movement::value)) {
        engine::Log::Warn("Invalid sin movement type");
    } else if (movement == Movement::value) {
        initialValue = 0.0f;
    } else {
        Read(initialValue);
    }
    // Starting equal keeps the first update from seeing an outside change.
    lastKnownValue = initialValue;
}

void BhvSine::UpdateFromPhase(float v) {
    switch (movement) {
    case Movement::horizontal:
    case Movement::vertical:
    case Movement::depth:
        ApplyPosition(static_cast<int>(movement), v);
        break;
    case Movement::scale:
        ApplyScale(-1, v);
        break;
    case Movement::scaleX:
    case Movement::scaleY:
    case Movement::scaleZ:
        ApplyScale(static_cast<int>(movement) - static_cast<int>(Movement::scaleX), v);
        break;
    case Movement::eulerX:
        ApplyRotation(0, v, true);
        break;
    case Movement::eulerY:
    case Movement::eulerZ:
        ApplyRotation(static_cast<int>(movement) - static_cast<int>(Movement::eulerX), v, false);
        break;
    case Movement::value:
        break;
    }
}

// With a base of 2, a last value of 2.5 and a current one of 3.5, the base becomes 3, so the
// outside step of 1 is kept.
void BhvSine::ApplyPosition(int axis, float v) {
    engine::Node& n = *node();
    engine::Vec3 p = n.localPosition();
    const float current = Axis(p, axis);
    if (current != lastKnownValue)
        initialValue += current - lastKnownValue; // moved by something else: ride on it
    Axis(p, axis) = initialValue + v;
    n.SetLocalPosition(p);
    lastKnownValue = AxisOf(n.localPosition(), axis);
}

void BhvSine::ApplyRotation(int axis, float v, bool foldX) {
    engine::Node& n = *node();
    engine::Vec3 e = n.localEulerAngles();
    const float current = Axis(e, axis);
    if (current != lastKnownValue)
        initialValue += current - lastKnownValue;
    const float angle = initialValue + v;
    Axis(e, axis) = foldX ? FoldHalfTurn(angle) : angle;
    n.SetLocalEulerAngles(e);
    // The angle is read back because the node may report it in another form than was written,
    // which would pass for an outside turn next time.
    lastKnownValue = AxisOf(n.localEulerAngles(), axis);
}

void BhvSine::ApplyScale(int axis, float v) {
    engine::Node& n = *node();
    engine::Vec3 s = n.localScale();
    // A negative axis means uniform scale: all three axes take the same value, based on the x
    // scale that Read returned.
    if (axis < 0)
        s = {initialValue + v, initialValue + v, initialValue + v};
    else
        Axis(s, axis) = initialValue + v;
    n.SetLocalScale(s);
}
