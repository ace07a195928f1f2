#pragma once
// Moves one property of its node by the wave of SineBase while enabled: a local position coordinate, the
// scale (uniform or one axis), a local rotation angle, or nothing (only the value changes).
//
// Position and rotation ride on outside motion: when something else moved the property since the last
// frame, the base value moves by the same amount. The scale kinds do not follow outside changes.
#include "components/SineBase.h"

class BhvSine : public engine::ComponentT<BhvSine, SineBase> {
public:
    enum class Movement {
        horizontal = 0, // local x
        vertical = 1,   // local y
        depth = 2,      // local z
        scale = 3,      // uniform scale (base: scale x)
        scaleX = 4,
        scaleY = 5,
        scaleZ = 6,
        eulerX = 7, // local rotation angles, degrees
        eulerY = 8,
        eulerZ = 9,
        value = 10, // nothing moves
    };

    Movement movement = Movement::horizontal;

    // Changes the moved property and reads its base value again.
    void SetMovement(Movement m);

    void Init() override;
    void UpdateFromPhase(float waveValue) override;

private:
    // The moved property as it reads now; false for `value` and unknown kinds.
    bool Read(float& out) const;
    void ApplyPosition(int axis, float v);
    void ApplyRotation(int axis, float v, bool foldX);
    void ApplyScale(int axis, float v); // axis -1: all three
};
