#pragma once
// Fits the logical canvas into an output of any size: uniform scale, centred, bars on the spare sides
// (left/right in a landscape or wide window, top/bottom in a tall one).
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// A rectangle in output pixels: origin top-left, y down.
struct OutputRect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const OutputRect&) const = default;
};

class CanvasFit {
public:
    CanvasFit() = default;
    CanvasFit(Size2i canvas, Size2i output);

    Size2i canvas() const { return canvas_; }
    Size2i output() const { return output_; }
    float scale() const { return scale_; }
    // Where the canvas lies in the output.
    OutputRect area() const { return area_; }

    // Canvas pixels (y up) to output pixels (y down) and back. A point in a bar maps outside the canvas.
    Vec2 ToOutput(Vec2 canvasPoint) const;
    Vec2 ToCanvas(Vec2 outputPoint) const;
    OutputRect RectToOutput(const Rect& canvasRect) const;

private:
    Size2i canvas_{1, 1};
    Size2i output_{1, 1};
    float scale_ = 1.0f;
    OutputRect area_{0, 0, 1, 1};
};

} // namespace engine
