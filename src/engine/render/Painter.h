#pragma once
// Drawing helpers for procedural art: anti-aliased shapes painted into an Image at start-up.
// Coordinates are image pixels (origin top-left, y down); a pixel's centre is at (x + 0.5, y + 0.5).
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// A box in image pixels: top-left corner and size.
struct ImageRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// How a glossy ball is lit: a sphere shaded from a light at the upper left, a soft gloss near the top,
// a small specular spot and a darker rim.
struct BallShading {
    Color base = Color::White();
    Vec2 lightDir{-0.45f, -0.6f}; // towards the light, in image axes (y down)
    float ambient = 0.55f;        // brightness of the unlit side
    float rimDarken = 0.35f;      // how much darker the outer edge gets
    float gloss = 0.45f;          // opacity of the soft white highlight
    float specular = 0.9f;        // opacity of the sharp highlight spot
};

class Painter {
public:
    explicit Painter(Image& target) : image_(target) {}

    void Fill(Color c) { image_.Fill(c); }
    void FillCircle(Vec2 centre, float radius, Color c);
    // Disc between two radii (a ring); inner radius 0 gives a filled circle.
    void Ring(Vec2 centre, float outerRadius, float innerRadius, Color c);
    void FillRoundedRect(const ImageRect& box, float radius, Color c);
    void StrokeRoundedRect(const ImageRect& box, float radius, float width, Color c);
    // Straight line with round ends.
    void Line(Vec2 a, Vec2 b, float width, Color c);
    // Any simple polygon (stars, arrows, hearts drawn as outlines of points).
    void FillPolygon(std::span<const Vec2> points, Color c);
    // Shaded glossy sphere.
    void ShadedBall(Vec2 centre, float radius, const BallShading& shading);
    // Colour falling off from the centre to transparent at the radius (glows, particles).
    void RadialGlow(Vec2 centre, float radius, Color c);
    // Top-to-bottom gradient over a box (sharp edges).
    void VerticalGradient(const ImageRect& box, Color top, Color bottom);
    // Source-over copy of another image with its top-left at (x, y).
    void DrawImage(const Image& source, int x, int y, float opacity = 1.0f);

    // Convenience: the regular star and polygon outlines used by icons and ball symbols.
    static std::vector<Vec2> StarPoints(Vec2 centre, float outerRadius, float innerRadius, int points,
                                        float rotationDeg = -90.0f);
    static std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int sides, float rotationDeg = -90.0f);

private:
    template <class Coverage> void Shade(float x0, float y0, float x1, float y1, Color c, Coverage coverage);

    Image& image_;
};

} // namespace engine
