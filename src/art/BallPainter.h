#pragma once
// The board's pictures: glossy balls with their colour symbols, the special and obstacle balls, the
// decorations drawn over a ball (second colour, figure badge, arrow, cloud, red-packet bubble) and the
// aim-preview ring. Each function paints into an image already sized for it (a ball fills its image).
#include "art/Raster.h"

namespace Art::BallPainter {

// How a glossy sphere is lit.
struct Look {
    float gloss = 0.62f;    // soft highlight band near the top
    float specular = 0.95f; // small sharp spot
    float bounce = 0.32f;   // light reflected into the lower edge
    float rim = 0.5f;       // darker outer edge
};

// A shaded glossy sphere of radius `r` at `c`.
void GlossyBall(Canvas& canvas, Vec2 c, float r, Color base, const Look& look = {});
// The symbol of plain colour `colour` (0..4: heart, diamond, leaf, drop, star) at `c`, `size` its half
// height, embossed on a ball of colour `base`.
void Symbol(Canvas& canvas, int colour, Vec2 c, float size, Color base);

// Plain colour ball 0..4 (red, violet, green, blue, yellow), with or without its symbol.
void Plain(engine::Image& image, int colour, bool symbol);
// Special balls in kind order.
void Bomb(engine::Image& image);
void Laser(engine::Image& image);
void Colouring(engine::Image& image);
void Flash(engine::Image& image);
void Figure(engine::Image& image);
void Colourful(engine::Image& image);
void Arrows(engine::Image& image);
void Stone(engine::Image& image);
void Ice(engine::Image& image);

// The second colour of a double ball: the right half of a ball of `colour`, drawn over the first
// colour's ball, with its own symbol when `symbol`.
void DoubleHalf(engine::Image& image, int colour, bool symbol);
// The figure ball's badge "+n".
void FigureBadge(engine::Image& image, int count);
// The arrows ball's pointer, pointing up (the ball turns it).
void ArrowPointer(engine::Image& image);
// The cloud drawn over a covered ball.
void Cloud(engine::Image& image);
// The red-packet ball: its bubble and the red packet inside.
void RedPacketBubble(engine::Image& image);
void RedPacketSmall(engine::Image& image);
// The aim-preview highlight around a ball that a shot would remove.
void SelectRing(engine::Image& image);

} // namespace Art::BallPainter
