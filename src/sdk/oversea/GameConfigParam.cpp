/*
 * Turns the SDK's configuration text into a checked record. Cheap checks on length come before
 * parsing, and the one range rule is applied last, to the finished record.
 */
#include "sdk/oversea/GameConfigParam.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace OverSeaSDK {

namespace {
// The limit is inclusive: 65536 bytes are accepted, 65537 are refused before any parsing.
constexpr size_t kMaxConfigBytes = 64 * 1024;
}

std::optional<GameConfigParam> GameConfigParam::Parse(std::string_view text) {
    if (text.empty()) {
        engine::Log::Warn("**OverSeaRPManager** game configuration is empty");
        return std::nullopt;
    }
    if (text.size() > kMaxConfigBytes) {
        engine::Log::Warn("**OverSeaRPManager** game configuration is larger than {} bytes", kMaxConfigBytes);
        return std::nullopt;
    }
    auto value = engine::Json::Parse(text, "getGameConfig");
    if (!value || !value->is_object()) {
        // Text that did not parse has no value to describe, so this warning covers only valid JSON
        // of another kind, such as an array.
        if (value)
            engine::Log::Warn("**OverSeaRPManager** game configuration is not a JSON object");
        return std::nullopt;
    }
    auto record = engine::Json::FromValue<GameConfigParam>(*value, "getGameConfig");
    // Only this field is range-checked: -5 becomes 0, while 0 and 30 pass unchanged.
    if (record && record->hall_redPacket_interval < 0) {
        engine::Log::Warn("**OverSeaRPManager** hall_redPacket_interval {} is negative; using 0",
                          record->hall_redPacket_interval);
        record->hall_redPacket_interval = 0;
    }
    return record;
}

} // namespace OverSeaSDK
