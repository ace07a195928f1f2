/*
 * Converts ball kinds to and from map letters, prop types, material names, sprite indices and
 * display names. Much of it is arithmetic on the enum's numbers, so renumbering BallColor means
 * changing the ranges and offsets here as well. Input without a match gets a fallback value rather
 * than an error.
 */
#include "board/BallKinds.h"

#include <array>

// Letters a to n stand for kinds 1 to 14 in enum order, y for random (0) and z for doubleball
// (15). The letters between n and y have no kind and end in the default.
BallColor StrToBallColor(char ch) {
    switch (ch) {
    case 'a':
    case 'A':
        return BallColor::red;
    case 'b':
    case 'B':
        return BallColor::violet;
    case 'c':
    case 'C':
        return BallColor::green;
    case 'd':
    case 'D':
        return BallColor::blue;
    case 'e':
    case 'E':
        return BallColor::yellow;
    case 'f':
    case 'F':
        return BallColor::bomb;
    case 'g':
    case 'G':
        return BallColor::laser;
    case 'h':
    case 'H':
        return BallColor::colouring;
    case 'i':
    case 'I':
        return BallColor::flash;
    case 'j':
    case 'J':
        return BallColor::figure;
    case 'k':
    case 'K':
        return BallColor::colourful;
    case 'l':
    case 'L':
        return BallColor::arrows;
    case 'm':
    case 'M':
        return BallColor::stone;
    case 'n':
    case 'N':
        return BallColor::ice;
    case 'y':
    case 'Y':
        return BallColor::random;
    case 'z':
    case 'Z':
        return BallColor::doubleball;
    default:
        return BallColor::red;
    }
}

// Only a text of exactly one character is looked up; a longer one is red whatever it starts with.
BallColor StrToBallColor(std::string_view str) {
    return str.size() == 1 ? StrToBallColor(str[0]) : BallColor::red;
}

// The ranges follow the letters that have a kind, so 'O' reads as red but without a cloud.
bool StrToBallIsCloud(char ch) {
    return (ch >= 'A' && ch <= 'N') || ch == 'Y' || ch == 'Z';
}

bool StrToBallIsCloud(std::string_view str) {
    return str.size() == 1 && StrToBallIsCloud(str[0]);
}

char BallColorToMapChar(BallColor c, bool cloud) {
    char ch = '0';
    int v = ToInt(c);
    // Reverses StrToBallColor for kinds 1 to 14: laser is 7, so 'a' + 7 - 1 gives 'g', or 'G'
    // under a cloud.
    if (v >= 1 && v <= 14) {
        ch = static_cast<char>('a' + v - 1);
    } else if (c == BallColor::random) {
        ch = 'y';
    } else if (c == BallColor::doubleball) {
        ch = 'z';
    } else {
        // Returns before the case shift below, which would turn '0' into a control character.
        return '0';
    }
    return cloud ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// The prop kinds start at 16 in the order of E_PropType, so Flash (3) becomes flashprop (19). The
// range check also turns E_PropType::Other (-1) into BallColor::other.
BallColor PropTypeToBallColor(int type) {
    return type >= 0 && type <= 3 ? static_cast<BallColor>(16 + type) : BallColor::other;
}

BallColor PropTypeToBallColor(E_PropType type) {
    return PropTypeToBallColor(static_cast<int>(type));
}

std::string GetBallMaterialName(BallColor c) {
    switch (c) {
    case BallColor::red:
        return "red_1";
    case BallColor::violet:
        return "violet_1";
    case BallColor::green:
        return "green_1";
    case BallColor::blue:
        return "blue_1";
    case BallColor::yellow:
        return "yellow_1";
    default:
        return "red";
    }
}

int GetBallSpriteIndex(BallColor c) {
    int v = ToInt(c);
    if (v >= 1 && v <= 14)
        return v - 1;
    // For example bombprop is 16 and gives 5, the same index as bomb, 6 - 1.
    if (v >= 16 && v <= 19)
        return v - 11; // a prop ball looks like its special twin
    return 0;          // doubleball, other, random, red packet
}

std::string_view BallColorName(BallColor c) {
    static constexpr std::array<std::string_view, 22> names = {
        "other",      "random",    "red",       "violet",        "green",     "blue",     "yellow", "bomb",
        "laser",      "colouring", "flash",     "figure",        "colourful", "arrows",   "stone",  "ice",
        "doubleball", "bombprop",  "laserprop", "colouringprop", "flashprop", "redPacket"};
    // The table starts at other (-1), hence the shift by one: redPacket (20) reads entry 21, the
    // last. A new kind needs its name at the matching place.
    int i = ToInt(c) + 1;
    return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : std::string_view("other");
}

std::string_view PropTypeName(E_PropType t) {
    switch (t) {
    case E_PropType::Bomb:
        return "Bomb";
    case E_PropType::Laser:
        return "Laser";
    case E_PropType::Colouring:
        return "Colouring";
    case E_PropType::Flash:
        return "Flash";
    default:
        return "Other";
    }
}
