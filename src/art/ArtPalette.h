#pragma once
// The game's colours in one place, so balls, buttons, panels and backgrounds stay one family: clear,
// saturated ball colours far apart in hue, warm cream panels with a deep blue-violet ink, sea blues.
#include <array>

#include "art/Raster.h"

namespace Art::Palette {

// The five plain ball colours in their kind order: red, violet, green, blue, yellow.
inline const std::array<Color, 5>& BallColors() {
    static const std::array<Color, 5> colors{Hex("#EF3B4E"), Hex("#9A4BE6"), Hex("#3DC454"), Hex("#2E8BF0"),
                                             Hex("#FFC62E")};
    return colors;
}

inline Color Ink() {
    return Hex("#3A2A6B");
} // outlines and dark glyphs
inline Color Shadow() {
    return Rgba(0.10f, 0.06f, 0.22f, 0.35f);
}
inline Color Cream() {
    return Hex("#FFF6E4");
}
inline Color CreamDeep() {
    return Hex("#F6DFB8");
}
inline Color Gold() {
    return Hex("#FFC83A");
}
inline Color GoldDeep() {
    return Hex("#F08A1C");
}
inline Color White() {
    return Rgba(1, 1, 1, 1);
}

inline Color ButtonGreen() {
    return Hex("#49C94A");
}
inline Color ButtonBlue() {
    return Hex("#3A9BF4");
}
inline Color ButtonOrange() {
    return Hex("#FF9D2E");
}
inline Color ButtonRed() {
    return Hex("#F4504E");
}
inline Color ButtonPurple() {
    return Hex("#A463F2");
}
inline Color ButtonGrey() {
    return Hex("#A7AEBD");
}

inline Color SeaDeep() {
    return Hex("#1A5FB4");
}

inline Color RedPacket() {
    return Hex("#E8303A");
}
inline Color RedPacketDeep() {
    return Hex("#B71C2C");
}

} // namespace Art::Palette
