#pragma once
// Icons. Glyph icons (pause, settings, home, map, retry, next, close, sound, music, vibration, plus,
// check, lock) are white with a soft dark drop so they read on any button colour; picture icons (coin,
// red packet, video, props) are in full colour.
#include "art/Raster.h"

namespace Art::IconPainter {

enum class Glyph {
    Pause,
    Settings,
    Home,
    Map,
    Retry,
    Next,
    Close,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    Vibration,
    VibrationOff,
    Plus,
    Check,
    Lock,
};

void GlyphIcon(engine::Image& image, Glyph glyph);
void Coin(engine::Image& image);
void RedPacket(engine::Image& image);
void Video(engine::Image& image);
// The ball counter of the in-game screen: a small stack of balls.
void Balls(engine::Image& image);
// The tutorial hand, pointing up-left with its fingertip at the image's top-left quarter.
void Hand(engine::Image& image);
// Prop icons in prop order: 0 bomb, 1 laser, 2 colouring, 3 flash.
void Prop(engine::Image& image, int prop);
// The game's own icon (menus, the window, the task bar): three glossy balls on a rounded tile of sea. It
// fills a square image of any size; below 40 pixels the balls go without their symbols, which would blur.
void AppIcon(engine::Image& image);

} // namespace Art::IconPainter
