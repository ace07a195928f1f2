/*
 * Moves a content rectangle inside a viewport in answer to drags, wheel steps and leftover
 * velocity. The drag handlers place the content from the pointer's travel since the press.
 * LateUpdate measures the velocity meanwhile, then after release spends it as a glide or as a
 * spring back to the end. OffsetToFit supplies the correction at the ends, worked out in the
 * viewport's local space, where y grows upwards. Each move goes through SetContentPosition, which
 * tells listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

constexpr float kStopSpeed = 1.0f; // units per second below which gliding stops

// Critically damped spring towards `target` (the closed-form approximation used for smooth follow).
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True once the step has reached or passed the target from either side. Landing there with no
    // velocity keeps the content from swinging about the end.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

// How far a drag past the end shows: less and less as it is pulled further.
float Rubber(float overStretch, float viewSize) {
    if (viewSize <= 0)
        return 0;
    // Approaches the view size but never reaches it: 200 units of pull in a 200 unit view give 1 -
    // 1/1.55, about 0.355, so 71 units show.
    const float k = 1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

} // namespace

Node* ScrollRect::contentNode() const {
    return content.valid() ? world().Resolve(content) : nullptr;
}

RectTransform* ScrollRect::contentRect() const {
    Node* n = contentNode();
    return n ? n->GetComponent<RectTransform>() : nullptr;
}

RectTransform* ScrollRect::viewRect() const {
    Node* n = viewport.valid() ? world().Resolve(viewport) : node();
    return n ? n->GetComponent<RectTransform>() : nullptr;
}

// Gives the axis-aligned box of the content's corners in viewport space, so scale and rotation
// between the two nodes are accounted for. On false the outputs are not filled in.
bool ScrollRect::ContentBounds(Bounds& c, Bounds& v) const {
    RectTransform* crt = contentRect();
    RectTransform* vrt = viewRect();
    if (!crt || !vrt)
        return false;
    const Rect vr = vrt->rect();
    v = {{vr.x, vr.y}, {vr.x + vr.w, vr.y + vr.h}};
    const auto corners = crt->WorldCorners();
    // Starts inside out so that the first corner sets both ends.
    c = {{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vec3& w : corners) {
        const Vec2 p = vrt->node()->InverseTransformPoint(w).xy();
        c.min = {std::min(c.min.x, p.x), std::min(c.min.y, p.y)};
        c.max = {std::max(c.max.x, p.x), std::max(c.max.y, p.y)};
    }
    return true;
}

Vec2 ScrollRect::OffsetToFit(Vec2 shift) const {
    Bounds c, v;
    if (!ContentBounds(c, v))
        return {};
    c.min += shift;
    c.max += shift;
    Vec2 offset;
    // The top end is tested first. With the view at -100..0 and the content at -300..-20, the top
    // hangs 20 too low and the result is +20.
    auto axis = [](float cmin, float cmax, float vmin, float vmax) {
        // A content smaller than the view counts as tall as the view, hanging from its top (left).
        const float excess = (vmax - vmin) - (cmax - cmin);
        if (excess > 0)
            cmin -= excess;
        if (cmax < vmax)
            return vmax - cmax;
        if (cmin > vmin)
            return vmin - cmin;
        return 0.0f;
    };
    if (vertical)
        offset.y = axis(c.min.y, c.max.y, v.min.y, v.max.y);
    if (horizontal) {
        // Left-aligned: mirror the vertical rule.
        offset.x = -axis(-c.max.x, -c.min.x, -v.max.x, -v.min.x);
    }
    return offset;
}

float ScrollRect::verticalNormalizedPosition() const {
    Bounds c, v;
    if (!ContentBounds(c, v))
        return 0;
    const float range = (c.max.y - c.min.y) - (v.max.y - v.min.y);
    // Nothing to scroll, and a zero range must not reach the division below.
    if (range <= 0)
        return c.min.y > v.min.y ? 1.0f : 0.0f;
    return (v.min.y - c.min.y) / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Bounds c, v;
    RectTransform* crt = contentRect();
    if (!crt || !ContentBounds(c, v))
        return;
    const float range = (c.max.y - c.min.y) - (v.max.y - v.min.y);
    // At 1 the content's bottom lies a full range below the view's bottom, which lines up the
    // tops. Content 300 tall in a 100 view has a range of 200, so 0.25 puts it 50 below.
    const float wantMin = v.min.y - Clamp01(value) * std::max(0.0f, range);
    const Vec2 pos = crt->anchoredPosition();
    SetContentPosition({pos.x, pos.y + (wantMin - c.min.y)});
    velocity_ = {};
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
    RectTransform* crt = contentRect();
    if (!crt)
        return;
    const Vec2 now = crt->anchoredPosition();
    // LateUpdate comes here each frame even at rest; without this test listeners would be called
    // every frame.
    if (now == anchored)
        return;
    crt->SetAnchoredPosition(anchored);
    onValueChanged.Invoke({0, verticalNormalizedPosition()});
}

void ScrollRect::OnDragStart(const PointerEventData& e) {
    RectTransform* crt = contentRect();
    RectTransform* vrt = viewRect();
    if (!crt || !vrt)
        return;
    dragging_ = true;
    // Pressing and dragging catches a running glide.
    velocity_ = {};
    pointerStart_ = vrt->ScreenToLocalPoint(e.pressPosition); // the movement before the threshold counts too
    contentStart_ = crt->anchoredPosition();
}

void ScrollRect::OnDragMove(const PointerEventData& e) {
    RectTransform* crt = contentRect();
    RectTransform* vrt = viewRect();
    if (!dragging_ || !crt || !vrt)
        return;
    const Vec2 delta = Axes(vrt->ScreenToLocalPoint(e.position) - pointerStart_);
    Vec2 pos = contentStart_ + delta;
    // The bounds are read from where the content is now, so the shift is the difference to the
    // wanted position, not the whole drag.
    const Vec2 offset = OffsetToFit(pos - crt->anchoredPosition());
    if (movementType == ScrollMovement::Clamped) {
        pos += offset;
    } else if (movementType == ScrollMovement::Elastic) {
        // Adding the offset gives the end itself; taking Rubber off again leaves the content a
        // shortened distance past it. A pull of 200 beyond the end of a 200 view thus shows as 71.
        const Rect vr = vrt->rect();
        if (offset.x != 0)
            pos.x = pos.x + offset.x - Rubber(offset.x, vr.w);
        if (offset.y != 0)
            pos.y = pos.y + offset.y - Rubber(offset.y, vr.h);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnDragEnd(const PointerEventData&) {
    // The velocity is left as measured; LateUpdate picks it up as the glide.
    dragging_ = false;
}

void ScrollRect::OnWheel(Vec2 delta) {
    RectTransform* crt = contentRect();
    if (!crt)
        return;
    // Wheel up shows what is above: the content moves down.
    Vec2 step = vertical ? Vec2{0, -delta.y} : Vec2{delta.x != 0 ? delta.x : delta.y, 0};
    step = Axes(step) * scrollSensitivity;
    Vec2 pos = crt->anchoredPosition() + step;
    // Elastic content stops dead at the end here too: a wheel step does not stretch past it.
    if (movementType != ScrollMovement::Unrestricted)
        pos += OffsetToFit(pos - crt->anchoredPosition());
    velocity_ = {};
    SetContentPosition(pos);
}

void ScrollRect::OnEnable() {
    // A position remembered from before the component was switched off would otherwise be measured
    // as a jump in the next drag.
    hasPrevious_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* crt = contentRect();
    if (!crt)
        return;
    const float dt = Time::unscaledDeltaTime();
    Vec2 pos = crt->anchoredPosition();
    if (!dragging_ && dt > 0) {
        const Vec2 offset = OffsetToFit();
        float* v[2] = {&velocity_.x, &velocity_.y};
        float* p[2] = {&pos.x, &pos.y};
        const float off[2] = {offset.x, offset.y};
        const bool on[2] = {horizontal, vertical};
        for (int a = 0; a < 2; ++a) {
            if (!on[a]) {
                *v[a] = 0;
                continue;
            }
            // Outside the ends the spring replaces the glide, but starts from the same velocity,
            // so a fling runs on smoothly into the pull back.
            if (movementType == ScrollMovement::Elastic && off[a] != 0) {
                *p[a] = SpringTowards(*p[a], *p[a] + off[a], *v[a], elasticity, dt);
                if (std::abs(*v[a]) < kStopSpeed)
                    *v[a] = 0;
            } else if (inertia) {
                *v[a] *= std::pow(decelerationRate, dt);
                if (std::abs(*v[a]) < kStopSpeed)
                    *v[a] = 0;
                *p[a] += *v[a] * dt;
            } else {
                *v[a] = 0;
            }
        }
        if (movementType == ScrollMovement::Clamped) {
            // Tested on the position after this frame's glide, so the content is never shown past
            // the end. The velocity on the axis that hit is dropped, or it would keep pushing
            // against the end.
            const Vec2 fix = OffsetToFit(pos - crt->anchoredPosition());
            pos += fix;
            if (fix.x != 0)
                velocity_.x = 0;
            if (fix.y != 0)
                velocity_.y = 0;
        }
        SetContentPosition(pos);
    }
    if (dragging_ && inertia && dt > 0 && hasPrevious_) {
        const Vec2 measured = (pos - previousPosition_) / dt;
        // Blends towards the newest speed to even out jerky pointer input. With dt 0.02 the weight
        // is 0.2, so a first reading of 500 gives 100; frames of 0.1 seconds or more take the
        // reading whole.
        velocity_ = velocity_ + (measured - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    // Recorded outside drags as well, so the first frame of a drag already has a position to
    // measure from.
    previousPosition_ = pos;
    hasPrevious_ = true;
}

void ScrollRect::RemapRefs(const NodeMap& map) {
    content = map.Map(content);
    viewport = map.Map(viewport);
}

} // namespace engine::ui
