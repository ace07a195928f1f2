#pragma once
// What the event system tells widgets. A pointer press goes to the nearest enabled component at or above
// the hit graphic that takes presses; a drag (the pointer moved past the drag threshold while down) to
// the nearest one that takes drags, which cancels the press when that is another object.
#include "engine/core/Math.h"

namespace engine::ui {

struct PointerEventData {
    Vec2 position;      // screen pixels
    Vec2 pressPosition; // where the press started
    Vec2 delta;         // movement since the last event
};

class IPointerTarget {
public:
    virtual ~IPointerTarget() = default;
    virtual void OnPointerPress(const PointerEventData&) {}
    // The press ended: released, or cancelled by a drag of another object.
    virtual void OnPointerRelease(const PointerEventData&) {}
    // Released over the same object the press started on, without a drag in between.
    virtual void OnPointerClick(const PointerEventData&) {}
};

class IDragTarget {
public:
    virtual ~IDragTarget() = default;
    virtual void OnDragStart(const PointerEventData&) {}
    virtual void OnDragMove(const PointerEventData&) {}
    virtual void OnDragEnd(const PointerEventData&) {}
};

class IWheelTarget {
public:
    virtual ~IWheelTarget() = default;
    virtual void OnWheel(Vec2 delta) = 0;
};

// Keyboard focus: the event system selects the pressed object and deselects the previous one.
class IFocusTarget {
public:
    virtual ~IFocusTarget() = default;
    virtual void OnFocus() {}
    virtual void OnBlur() {}
};

} // namespace engine::ui
