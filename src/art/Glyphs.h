#pragma once
// Outlines shared by ball symbols, icons and badges, built at a centre and a size (pixels): the half
// height of the shape unless said otherwise. Plus a rounded stroke font for the digits of badges.
#include <string_view>
#include <vector>

#include "art/Raster.h"

namespace Art::Glyphs {

// Points of a shape given in a unit box (about -1..1, y down), moved to `centre`, scaled by `size` and
// turned by `degrees`.
std::vector<Vec2> Place(const std::vector<Vec2>& unit, Vec2 centre, float size, float degrees = 0);

// The five colour symbols.
Polygon Heart(Vec2 centre, float size, float round = 0);
Polygon Diamond(Vec2 centre, float size, float round = 0);
Polygon Leaf(Vec2 centre, float size, float round = 0);
Polygon Drop(Vec2 centre, float size, float round = 0);
Polygon Star(Vec2 centre, float outer, float inner, int points = 5, float degrees = -90, float round = 0);

Polygon Bolt(Vec2 centre, float size, float degrees = 0, float round = 0);
// An arrow pointing up (turn it with `degrees`, clockwise in image axes).
Polygon Arrow(Vec2 centre, float size, float degrees = 0, float round = 0);
// A triangle pointing right (play / next).
Polygon Play(Vec2 centre, float size, float round = 0);
// Gear outline with `teeth` teeth.
Polygon Gear(Vec2 centre, float outer, float inner, int teeth, float round = 0);
// A puffy cloud: overlapping circles on a flat, rounded bottom, about 2 * size wide and 1.2 * size tall.
struct Cloud {
    Vec2 c;
    float size = 1;
    float operator()(Vec2 p) const;
    Box bounds() const { return Box::Around(c, size * 1.02f, size * 0.64f).Offset({0, -size * 0.14f}); }
};

// Rounded stroke digits and the signs "+", "x", "%": each glyph is 0.6 * height wide, `height` tall,
// written from `topLeft` with the given stroke half-width.
Strokes Text(std::string_view text, Vec2 topLeft, float height, float halfWidth);
// Width of Text() for the same height.
float TextWidth(std::string_view text, float height);

} // namespace Art::Glyphs
