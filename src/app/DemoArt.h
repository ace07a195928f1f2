#pragma once
// The demo scene's pictures, painted by code at start-up: the sea background, glossy balls with their
// colour's symbol, a soft glow and the rounded panel and button faces (sliced, so one small picture
// serves every size).
#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace bubblebay::DemoArt {

// The five ball colours of the game, in their order (red, violet, green, blue, yellow).
inline constexpr int kBallColours = 5;
engine::Color BallColour(int index);

engine::Image Background(int width, int height);
// A shaded ball filling a `size` square, with the colour's own symbol on it.
engine::Image Ball(int size, int colourIndex);
engine::Image Glow(int size, engine::Color colour);

// Rounded faces for sliced images: `kFaceBorder` texels on every side keep their shape.
inline constexpr int kFaceSize = 128;
inline constexpr float kFaceBorder = 52.0f;
// A white panel with a soft inner edge (tinted by the image colour).
engine::Image PanelFace();
// A raised button: face over a darker lip, a gloss at the top.
engine::Image ButtonFace(engine::Color face, engine::Color lip);

} // namespace bubblebay::DemoArt
