#pragma once
// Orthographic camera looking along +z at the board plane z = 0 (x right, y up). The view shows
// 2 * orthographicSize world units vertically and aspect times that horizontally, centred on the camera's
// position plus its shake offset. Screen points are pixels of Screen (origin bottom-left, y up); the
// viewport is the part of the screen the camera draws into, in fractions of the screen.
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera {
public:
    Vec3 position() const { return position_; }
    void SetPosition(Vec3 position) { position_ = position; }
    // Added to the position for viewing only; a shake animates it and sets it back to zero.
    Vec3 shakeOffset() const { return shakeOffset_; }
    void SetShakeOffset(Vec3 offset) { shakeOffset_ = offset; }
    Vec3 viewPosition() const { return position_ + shakeOffset_; }

    // What shows in the bars beside (or above and below) the canvas; see DrawList::SetBackdrop.
    const Backdrop& backdrop() const { return backdrop_; }
    void SetBackdrop(const Backdrop& b) { backdrop_ = b; }

    // Half the visible height in world units. Sizes that are not positive and finite are refused (logged).
    float orthographicSize() const { return size_; }
    void SetOrthographicSize(float size);

    // Fractions of the screen: {0, 0, 1, 1} is the whole screen. Clamped into the screen; an empty result is
    // refused (logged).
    Rect viewport() const { return viewport_; }
    void SetViewport(Rect viewport);
    // The viewport in screen pixels, from the current Screen size.
    Rect pixelRect() const;
    // Width / height of the viewport in pixels.
    float aspect() const;

    float visibleHeight() const { return 2 * size_; }
    float visibleWidth() const { return 2 * size_ * aspect(); }
    // The world rectangle in view (bottom-left corner and size), shake included.
    Rect visibleWorldRect() const;

    // x, y in screen pixels; z = distance in front of the camera (world z minus the camera's z).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world point under a screen pixel, on the board plane (z = 0).
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    // World units to screen pixels, shake included, as the draw list takes it.
    WorldView worldView() const;

    // Orthographic size at which `width` world units fill the viewport's width.
    float SizeForVisibleWidth(float width) const;
    // Centres the view on the rectangle and sizes it so the whole rectangle shows (z is kept).
    void FitRect(Rect world);

private:
    float PixelsPerUnit() const;

    Vec3 position_{0, 0, -10};
    Vec3 shakeOffset_{};
    float size_ = 5.0f;
    Rect viewport_{0, 0, 1, 1};
    Backdrop backdrop_;
};

} // namespace engine
