#pragma once
// Fades and fills as tweens of the tween library: group alpha, graphic (image, text) alpha, shadow and
// outline alpha, sprite alpha, image fill amount. Each tween carries the animated node as its id, reads
// its start when it starts, and does nothing once the node is gone.
#include "engine/tween/TweenHandle.h"

namespace engine {
class TweenManager;
class SpriteRenderer;
} // namespace engine

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Shadow;
class Image;

namespace UiTween {

TweenHandle FadeGroup(TweenManager& tweens, CanvasGroup& group, float to, float duration);
TweenHandle FadeGraphic(TweenManager& tweens, Graphic& graphic, float to, float duration);
TweenHandle FadeShadow(TweenManager& tweens, Shadow& effect, float to, float duration);
TweenHandle FadeSprite(TweenManager& tweens, SpriteRenderer& sprite, float to, float duration);
TweenHandle Fill(TweenManager& tweens, Image& image, float to, float duration);

} // namespace UiTween

} // namespace engine::ui
