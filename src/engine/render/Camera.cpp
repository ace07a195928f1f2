/*
 * Converts between world units and screen pixels, taking the scale from the viewport's height and
 * the visible width from its aspect. Both point conversions share one WorldView. Screen size is
 * read on each call, so a resize takes effect without any update here.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

void Camera::SetOrthographicSize(float size) {
    // The negated comparison catches NaN; a size of 0 would make PixelsPerUnit divide by zero.
    if (!(size > 0) || !std::isfinite(size)) {
        Log::Warn("Camera: refused orthographic size {}, keeping {}", size, size_);
        return;
    }
    size_ = size;
}

void Camera::SetViewport(Rect viewport) {
    // Edges are clamped rather than the size, so overhang is cut off: x = -0.25 with w = 0.5
    // becomes 0 to 0.25.
    float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    float x1 = std::clamp(viewport.x + viewport.w, 0.0f, 1.0f);
    float y1 = std::clamp(viewport.y + viewport.h, 0.0f, 1.0f);
    if (!(x1 > x0) || !(y1 > y0)) {
        Log::Warn("Camera: refused empty viewport ({}, {}, {}, {})", viewport.x, viewport.y, viewport.w,
                  viewport.h);
        return;
    }
    viewport_ = {x0, y0, x1 - x0, y1 - y0};
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {viewport_.x * w, viewport_.y * h, viewport_.w * w, viewport_.h * h};
}

float Camera::aspect() const {
    Rect px = pixelRect();
    return px.w / px.h;
}

float Camera::PixelsPerUnit() const {
    return pixelRect().h / visibleHeight();
}

Rect Camera::visibleWorldRect() const {
    Vec3 c = viewPosition();
    float w = visibleWidth(), h = visibleHeight();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 screen = worldView().Apply(world.xy());
    return {screen.x, screen.y, world.z - viewPosition().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec2 world = worldView().Inverse(screen);
    return {world.x, world.y, 0};
}

WorldView Camera::worldView() const {
    float scale = PixelsPerUnit();
    Vec2 centre = pixelRect().Center();
    Vec2 view = viewPosition().xy();
    // The offset makes view * scale + offset land on the viewport's centre.
    return {scale, {centre.x - view.x * scale, centre.y - view.y * scale}};
}

float Camera::SizeForVisibleWidth(float width) const {
    // Inverts visibleWidth, which is 2 * size * aspect.
    return width / (2 * aspect());
}

void Camera::FitRect(Rect world) {
    Vec2 c = world.Center();
    position_ = {c.x, c.y, position_.z};
    // The larger size satisfies both directions: a 10 by 10 rectangle at aspect 0.5 needs 5 for
    // height but 10 for width, so 10 is used. An empty rectangle still recentres the camera, but
    // its size of 0 is refused.
    SetOrthographicSize(std::max(world.h / 2, SizeForVisibleWidth(world.w)));
}

} // namespace engine
