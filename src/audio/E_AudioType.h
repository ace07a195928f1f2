/*
 * Holds compile-time string constants that callers use as lookup keys in place of loose literals.
 * The sound names are completed by the audio manager, which puts a folder in front and lets the
 * resource loader try the .wav and .ogg extensions, so a value must match its file's base name.
 * The views point at string literals and stay valid for the whole run.
 */
#pragma once
#include <string_view>

// Names of the game's sounds, handed to the audio manager.
struct E_AudioType {
    // PlayBGM turns this into "audio/bgm/bgm"; a name given to Play goes under "audio/se/"
    // instead.
    static constexpr std::string_view BGM = "bgm";
    // The capital is part of the file name, so changing it would break loading on a case-sensitive
    // file system.
    static constexpr std::string_view Click = "Click";
    static constexpr std::string_view Flash = "flash";
    static constexpr std::string_view Exchange = "exchange";
    static constexpr std::string_view Ballfall = "ballfall";
    static constexpr std::string_view Ballremove = "ballremove";
    static constexpr std::string_view Shootball = "shootball";
    static constexpr std::string_view Bomb = "bomb";
    static constexpr std::string_view Colouring = "colouring";
    static constexpr std::string_view Laser = "laser";
    static constexpr std::string_view Arrows = "arrows";
    static constexpr std::string_view Strikeball = "strikeball";
    static constexpr std::string_view Gamewin = "gamewin";
    static constexpr std::string_view Gamefail = "gamefail";
    static constexpr std::string_view Flyitem = "flyitem";
};

// Names of the pooled objects, handed to the effect pools; each value equals its name.
struct E_EasyPollType {
    static constexpr std::string_view UIMsgTip = "UIMsgTip";
    static constexpr std::string_view UIBallStrTip = "UIBallStrTip";
    static constexpr std::string_view UIBallTip = "UIBallTip";
    static constexpr std::string_view EffectLaser = "EffectLaser";
    static constexpr std::string_view EffectColour = "EffectColour";
    static constexpr std::string_view EffectFlash = "EffectFlash";
    static constexpr std::string_view EffectArrows = "EffectArrows";
    static constexpr std::string_view EffectIce = "EffectIce";
    static constexpr std::string_view EffectColourful = "EffectColourful";
    static constexpr std::string_view EffectBoom = "EffectBoom";
    static constexpr std::string_view EffectPropBtn = "EffectPropBtn";
    static constexpr std::string_view EffectBallRemove = "EffectBallRemove";
    static constexpr std::string_view EffectBallCloud = "EffectBallCloud";
    static constexpr std::string_view RedPacketFlyItem = "RedPacketFlyItem";
};
