#pragma once
// The saved player record: prop counts, best stars per level, the highest level unlocked and the
// first-start flags. Saved as JSON text, the maps as parallel "keys" and "values" lists.
#include <string>

#include "engine/json/Json.h"
#include "foundation/utils/SerializableDictionary.h"

struct DataSave {
    using WithDrawList = QevUtils::SerializableDictionary<std::string, int>;

    WithDrawList propData;
    WithDrawList levelStarRecord;
    int lv = 0;
    int preLv = 0;
    bool isFirstGame = true;
    bool isFistTX = false;
};
BB_JSON_FIELDS(DataSave, propData, levelStarRecord, lv, preLv, isFirstGame, isFistTX)

namespace engine {
// The string -> int map's saved form, {"keys":[...],"values":[...]}: pairs up to the shorter list.
template <> struct JsonCodec<DataSave::WithDrawList> {
    static void Write(JsonValue& out, const DataSave::WithDrawList& value);
    static bool Read(const JsonValue& in, DataSave::WithDrawList& value, JsonReadContext& ctx);
};
} // namespace engine
