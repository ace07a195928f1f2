#pragma once
// The kinds of ball, their life states and the four props, with the conversions the board and the
// level tables share. The level counters and the saved prop counts (game/) use them too, from here.
#include <cstdint>
#include <string>
#include <string_view>

enum class BallColor : int8_t {
    other = -1,
    random = 0,
    red = 1,
    violet = 2,
    green = 3,
    blue = 4,
    yellow = 5,
    bomb = 6,
    laser = 7,
    colouring = 8,
    flash = 9,
    figure = 10,
    colourful = 11,
    arrows = 12,
    stone = 13,
    ice = 14,
    doubleball = 15,
    bombprop = 16,
    laserprop = 17,
    colouringprop = 18,
    flashprop = 19,
    redPacket = 20,
};

enum class BallStatus : int8_t {
    map = 0,
    idle = 1,
    move = 2,
    awaitani = 3,
    ani = 4,
    awaitfall = 5,
    fall = 6,
    die = 7,
};

enum class E_PropType : int8_t {
    Other = -1,
    Bomb = 0,
    Laser = 1,
    Colouring = 2,
    Flash = 3,
};

constexpr int ToInt(BallColor c) {
    return static_cast<int>(c);
}
constexpr bool IsColorBall(BallColor c) {
    return ToInt(c) >= 1 && ToInt(c) <= 5;
}
constexpr bool IsSpecialBall(BallColor c) {
    return ToInt(c) >= 6 && ToInt(c) <= 12;
}
constexpr bool IsObstacleBall(BallColor c) {
    return c == BallColor::stone || c == BallColor::ice;
}
constexpr bool IsPropBall(BallColor c) {
    return ToInt(c) >= 16 && ToInt(c) <= 19;
}

// Map character to kind, case-insensitive; anything unknown (or empty) is red.
BallColor StrToBallColor(std::string_view str);
BallColor StrToBallColor(char ch);
// Upper-case A..N, Y and Z draw a cloud over the ball.
bool StrToBallIsCloud(std::string_view str);
bool StrToBallIsCloud(char ch);
// The lower-case map letter of a kind that a map can hold; '0' for kinds that have none.
char BallColorToMapChar(BallColor c, bool cloud);

BallColor PropTypeToBallColor(E_PropType type);
BallColor PropTypeToBallColor(int type);
std::string GetBallMaterialName(BallColor c);
int GetBallSpriteIndex(BallColor c);

std::string_view BallColorName(BallColor c);
// "Bomb", "Laser", "Colouring", "Flash"; "Other" for anything else.
std::string_view PropTypeName(E_PropType t);
