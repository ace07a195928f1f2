/*
 * Fits a y-up canvas into a y-down output, fixing scale and placement in the constructor for the
 * mappings to reuse.
 */
#include "engine/render/CanvasFit.h"

#include <algorithm>

namespace engine {

CanvasFit::CanvasFit(Size2i canvas, Size2i output)
    : canvas_{std::max(canvas.w, 1), std::max(canvas.h, 1)}, output_{std::max(output.w, 1),
                                                                     std::max(output.h, 1)} {
    // The smaller ratio lets both sides fit: 100x200 in 400x400 gives scale 2 and a 200x400 area
    // at x = 100.
    scale_ = std::min(static_cast<float>(output_.w) / canvas_.w, static_cast<float>(output_.h) / canvas_.h);
    const float w = canvas_.w * scale_, h = canvas_.h * scale_;
    area_ = {(output_.w - w) * 0.5f, (output_.h - h) * 0.5f, w, h};
}

Vec2 CanvasFit::ToOutput(Vec2 p) const {
    return {area_.x + p.x * scale_, area_.y + (canvas_.h - p.y) * scale_};
}

Vec2 CanvasFit::ToCanvas(Vec2 p) const {
    return {(p.x - area_.x) / scale_, canvas_.h - (p.y - area_.y) / scale_};
}

OutputRect CanvasFit::RectToOutput(const Rect& r) const {
    // The y flip makes the canvas rectangle's upper edge, y + h, the output's top.
    const Vec2 topLeft = ToOutput(Vec2{r.x, r.y + r.h});
    return {topLeft.x, topLeft.y, r.w * scale_, r.h * scale_};
}

} // namespace engine
