#pragma once
// The red-packet tuning values the SDK supplies as JSON ("getGameConfig"); keys are the field names.
// Only hall_redPacket_interval drives behaviour; the others are carried.
#include "engine/json/JsonFields.h"

#include <optional>
#include <string_view>

namespace OverSeaSDK {

struct GameConfigParam {
    int hall_redPacket_interval = 30;
    int game_video_time_limit = 30;
    int game_video_synthesisTimes_limit = 1;
    bool isShowFullScreen = false;
    int passLv_video_time_limit = 1;
    bool isShowFullScree_gameRedPacket = true;

    // The record, or nullopt when the text is empty, too long, not JSON or not an object. A key of the
    // wrong type keeps its default (logged); a negative interval counts as 0.
    static std::optional<GameConfigParam> Parse(std::string_view text);
};

BB_JSON_FIELDS(GameConfigParam, hall_redPacket_interval, game_video_time_limit,
               game_video_synthesisTimes_limit, isShowFullScreen, passLv_video_time_limit,
               isShowFullScree_gameRedPacket)

} // namespace OverSeaSDK
