#pragma once
// Every clip name the game plays, by the folder it is loaded from.
#include <string>
#include <vector>

namespace audiotest {

inline const std::vector<std::string>& EffectNames() {
    static const std::vector<std::string> names = {
        // The game's sounds.
        "Click", "flash", "exchange", "ballfall", "ballremove", "shootball", "bomb", "colouring", "laser",
        "arrows", "strikeball", "gamewin", "gamefail", "flyitem",
        // Buttons and combo steps.
        "click", "btn_click", "combo_0", "combo_1", "combo_2",
        // Red-packet screens.
        "gainRBSucc", "gameRBPopUp", "constRBPopUp", "passLvRBPopUp", "realWithdrawTip", "withdrawSucc",
        "money_rain", "reward_point", "spinning_01"};
    return names;
}

inline const std::vector<std::string>& MusicNames() {
    static const std::vector<std::string> names = {"bgm"};
    return names;
}

} // namespace audiotest
