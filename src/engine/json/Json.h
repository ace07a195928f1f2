#pragma once
// JSON text of plain records: field names as keys, compact output without spaces, int64 exact.
//
//     struct TimeData { std::int64_t lastGameTicks = -1; int gameDays = -1; };
//     BB_JSON_FIELDS(TimeData, lastGameTicks, gameDays)
//
//     std::string text = engine::Json::Serialize(data);               // {"lastGameTicks":-1,"gameDays":-1}
//     std::optional<TimeData> back = engine::Json::Deserialize<TimeData>(text, "TimeRecordTimeData");
//
// Reading starts from a default-constructed record and overwrites only the keys present. Empty text or text
// that is not JSON gives no record and one log line; the caller keeps its own record. The source label names
// the text in log lines (a preference key, a file); values themselves are never logged.
#include "engine/json/JsonCodec.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Json {
    // Compact text ("{"a":1,"b":[2,3]}"). Invalid UTF-8 inside strings is replaced rather than failing.
    template <JsonSerializable T> static std::string Serialize(const T& value) {
        return Dump(ToValue(value));
    }

    template <JsonSerializable T> static JsonValue ToValue(const T& value) {
        JsonValue out;
        JsonCodec<T>::Write(out, value);
        return out;
    }

    // No record when the text is empty, not JSON, or of the wrong kind at the top (an array for a record).
    template <JsonSerializable T>
    static std::optional<T> Deserialize(std::string_view text, std::string_view source = "json") {
        std::optional<JsonValue> parsed = Parse(text, source);
        if (!parsed)
            return std::nullopt;
        return FromValue<T>(*parsed, source);
    }

    // As Deserialize; `problems` counts the fields that did not read cleanly (wrong type, out of range)
    // and kept their defaults.
    template <JsonSerializable T>
    static std::optional<T> Deserialize(std::string_view text, std::string_view source, int& problems) {
        problems = 0;
        std::optional<JsonValue> parsed = Parse(text, source);
        if (!parsed)
            return std::nullopt;
        return FromValue<T>(*parsed, source, &problems);
    }

    template <JsonSerializable T>
    static std::optional<T> FromValue(const JsonValue& value, std::string_view source = "json",
                                      int* problems = nullptr) {
        T record{};
        JsonReadContext ctx(source);
        const bool ok = JsonCodec<T>::Read(value, record, ctx);
        if (problems)
            *problems = ctx.problemCount();
        if (!ok)
            return std::nullopt;
        return record;
    }

    // Outside text nests no deeper than this; deeper text is not read at all (it would exhaust the stack
    // of whatever walks it later, and no record of ours comes near it).
    static constexpr int kMaxDepth = 128;
    // Whether arrays and objects in `text` nest at most `maxDepth` deep (brackets inside strings do not
    // count). Linear, and safe on any text.
    static bool DepthWithin(std::string_view text, int maxDepth = kMaxDepth);

    // Parses text, logging one line (source, byte offset) on failure. Text nested deeper than kMaxDepth
    // is refused the same way.
    static std::optional<JsonValue> Parse(std::string_view text, std::string_view source = "json");
    static std::string Dump(const JsonValue& value);
};

} // namespace engine
