/*
 * Paints the demo's pictures into fresh images with Painter and returns them by value, so no
 * picture depends on an earlier call. Shapes are laid down back to front, and later ones cover or
 * tint what is already there. Background and ball measures are fractions of the image size and
 * scale with it; the two faces use fixed texels that must agree with kFaceSize and kFaceBorder.
 */
#include "app/DemoArt.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/render/Painter.h"

using engine::Color;
using engine::Image;
using engine::ImageRect;
using engine::Painter;
using engine::Vec2;

namespace bubblebay::DemoArt {

namespace {

// A small fixed sequence of pseudo-random numbers: the background looks the same on every run.
struct Scatter {
    uint32_t state;
    float Next() {
        // Unsigned overflow wraps, which this step relies on.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// The shape follows the index without wrapping: 4 and anything outside 0 to 3 gets the cross. Its
// arms reach 0.7 r on both axes, about 0.99 r from the centre, so it fills the same circle as the
// star.
void Symbol(Painter& p, int colourIndex, Vec2 c, float r) {
    const Color mark{1, 1, 1, 0.88f};
    switch (colourIndex) {
    case 0: {
        const auto star = Painter::StarPoints(c, r, r * 0.45f, 5);
        p.FillPolygon(star, mark);
        break;
    }
    case 1: {
        const auto diamond = Painter::RegularPolygon(c, r, 4);
        p.FillPolygon(diamond, mark);
        break;
    }
    case 2: {
        const auto triangle = Painter::RegularPolygon({c.x, c.y + r * 0.15f}, r, 3);
        p.FillPolygon(triangle, mark);
        break;
    }
    case 3:
        p.Ring(c, r * 0.85f, r * 0.45f, mark);
        break;
    default: {
        const float a = r * 0.7f;
        p.Line({c.x - a, c.y - a}, {c.x + a, c.y + a}, r * 0.38f, mark);
        p.Line({c.x - a, c.y + a}, {c.x + a, c.y - a}, r * 0.38f, mark);
        break;
    }
    }
}

} // namespace

// The index wraps, so 7 gives green (7 % 5 = 2). Symbol does not wrap, so colour and mark only
// pair up for 0 to 4.
Color BallColour(int index) {
    static const std::array<Color, kBallColours> colours{Color::FromRGBA8(235, 64, 72),   // red
                                                         Color::FromRGBA8(150, 84, 214),  // violet
                                                         Color::FromRGBA8(60, 190, 90),   // green
                                                         Color::FromRGBA8(48, 136, 236),  // blue
                                                         Color::FromRGBA8(250, 196, 40)}; // yellow
    return colours[static_cast<size_t>(index) % colours.size()];
}

Image Background(int width, int height) {
    Image image(width, height);
    Painter p(image);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Both sea gradients meet in the same colour at 55% of the height, which hides the join; the
    // extra pixel below covers rounding.
    p.VerticalGradient({0, 0, w, h * 0.55f}, Color::FromRGBA8(92, 196, 232), Color::FromRGBA8(34, 124, 196));
    p.VerticalGradient({0, h * 0.55f, w, h * 0.45f + 1}, Color::FromRGBA8(34, 124, 196),
                       Color::FromRGBA8(16, 52, 112));
    // Light falling in from the surface.
    for (int i = 0; i < 4; ++i) {
        // Ray centres fall at 0.12, 0.38, 0.64 and 0.90 of the width; the last ray's foot reaches
        // 1.06, past the right edge.
        const float x = w * (0.12f + 0.26f * static_cast<float>(i));
        const std::array<Vec2, 4> ray{Vec2{x - w * 0.05f, 0}, Vec2{x + w * 0.05f, 0},
                                      Vec2{x + w * 0.16f, h * 0.7f}, Vec2{x + w * 0.02f, h * 0.7f}};
        p.FillPolygon(ray, Color{1, 1, 1, 0.05f});
    }
    // Rising bubbles, larger and fainter towards the bottom.
    Scatter rnd{20240611u};
    for (int i = 0; i < 46; ++i) {
        // Braces fix the order of the two calls, x before y. Adding or moving a Next() call shifts
        // all later bubbles.
        const Vec2 c{rnd.Next() * w, rnd.Next() * h};
        const float r = (0.006f + 0.022f * rnd.Next()) * w;
        p.Ring(c, r, r * 0.78f, Color{1, 1, 1, 0.16f});
        p.FillCircle({c.x - r * 0.35f, c.y - r * 0.35f}, r * 0.22f, Color{1, 1, 1, 0.22f});
    }
    // Sand at the bottom.
    p.VerticalGradient({0, h * 0.93f, w, h * 0.07f + 1}, Color::FromRGBA8(16, 52, 112, 0),
                       Color::FromRGBA8(10, 32, 76));
    return image;
}

Image Ball(int size, int colourIndex) {
    Image image(size, size);
    Painter p(image);
    const float s = static_cast<float>(size);
    engine::BallShading shading;
    shading.base = BallColour(colourIndex);
    // At size 256 the radius is 120.3, leaving a rim of about 7.7 pixels clear for the soft edge.
    p.ShadedBall({s / 2, s / 2}, s * 0.47f, shading);
    Symbol(p, colourIndex, {s / 2, s * 0.53f}, s * 0.2f);
    return image;
}

Image Glow(int size, Color colour) {
    Image image(size, size);
    Painter p(image);
    // Twice: a brighter core that still fades out softly.
    p.RadialGlow({size / 2.0f, size / 2.0f}, size / 2.0f, colour);
    p.RadialGlow({size / 2.0f, size / 2.0f}, size / 2.0f, colour);
    return image;
}

Image PanelFace() {
    const float s = kFaceSize;
    Image image(kFaceSize, kFaceSize);
    Painter p(image);
    p.FillRoundedRect({0, 0, s, s}, 44, Color::White());
    // Inset by 5 with radius 39 (44 - 5), so the line runs parallel to the outer corner.
    p.StrokeRoundedRect({5, 5, s - 10, s - 10}, 39, 3, Color{0.82f, 0.86f, 0.92f, 1});
    return image;
}

Image ButtonFace(Color face, Color lip) {
    const float s = kFaceSize;
    Image image(kFaceSize, kFaceSize);
    Painter p(image);
    p.FillRoundedRect({0, 0, s, s}, 44, lip);
    // The face stops 12 texels short and leaves the lip showing below. Corners (44) and gloss
    // (down to 30) stay inside the 52 texel border, so slicing does not stretch them in height.
    p.FillRoundedRect({0, 0, s, s - 12}, 44, face);
    p.FillRoundedRect({16, 8, s - 32, 22}, 11, Color{1, 1, 1, 0.2f});
    return image;
}

} // namespace bubblebay::DemoArt
