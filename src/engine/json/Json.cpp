/*
 * Turns JSON text into parsed values and back, and supplies the exact number conversions used by
 * the codecs in JsonCodec.h. Incoming text passes an emptiness check, then a depth scan, then the
 * library parser; a refusal at any stage logs one line and gives nullopt, so parse errors do not
 * reach the caller as exceptions. Problems with single fields are logged and counted by the read
 * context instead, and reading continues.
 */
#include "engine/json/Json.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

// ---- JsonReadContext ----

std::string JsonReadContext::Path() const {
    if (mPath.empty())
        return "(top level)";
    std::string path;
    for (const std::string& part : mPath) {
        // List indexes attach without a dot, so the parts "items", "[3]", "id" become
        // "items[3].id".
        if (!path.empty() && part.front() != '[')
            path += '.';
        path += part;
    }
    return path;
}

// Path() reflects the Scope objects alive right now, so a codec must report before its scope ends.
// Only the type name of the value goes into the log.
void JsonReadContext::WrongType(std::string_view expected, const JsonValue& in) {
    ++mProblems;
    Log::Warn("JSON {}: {} should be {} but is {}; keeping the default", mSource, Path(), expected,
              in.type_name());
}

void JsonReadContext::OutOfRange(std::string_view expected) {
    ++mProblems;
    Log::Warn("JSON {}: {} should be {}; keeping the default", mSource, Path(), expected);
}

// ---- number helpers ----

namespace json_detail {

double ShortestDouble(float value) {
    // Infinity and NaN have no digits to shorten; they pass through and the JSON library writes
    // them as null.
    if (!std::isfinite(value))
        return static_cast<double>(value);
    char buffer[64];
    // The float overload writes the fewest digits that read back as the same float. Widening the
    // value to double first would bring the noise digits back.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = 0;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

namespace {
// A whole number written in float notation ("6.4e17", "3.0") is accepted when it is exact.
bool WholeDouble(const JsonValue& in, double& out) {
    if (!in.is_number_float())
        return false;
    out = in.get<double>();
    // Exactness test: 3.0 equals its truncation and passes, 2.5 truncates to 2 and fails.
    return std::isfinite(out) && std::trunc(out) == out;
}
} // namespace

// The return value says whether the input is a number at all, `fits` whether it is representable.
// When `fits` is false, `out` is 0 and must not be used.
bool ReadInt64(const JsonValue& in, std::int64_t& out, bool& fits) {
    fits = true;
    // Must be tested before is_number_integer(), which is also true for unsigned values; 2^63
    // would otherwise be read as a negative number.
    if (in.is_number_unsigned()) {
        const auto u = in.get<std::uint64_t>();
        fits = std::in_range<std::int64_t>(u);
        out = fits ? static_cast<std::int64_t>(u) : 0;
        return true;
    }
    if (in.is_number_integer()) {
        out = in.get<std::int64_t>();
        return true;
    }
    if (in.is_number_float()) {
        double d = 0;
        // -2^63 is exact in double; 2^63 is the first value past the range.
        fits = WholeDouble(in, d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0;
        out = fits ? static_cast<std::int64_t>(d) : 0;
        return true;
    }
    return false;
}

bool ReadUInt64(const JsonValue& in, std::uint64_t& out, bool& fits) {
    fits = true;
    if (in.is_number_unsigned()) {
        out = in.get<std::uint64_t>();
        return true;
    }
    if (in.is_number_integer()) {
        // The parser stores non-negative integers as unsigned, but a value built in memory by a
        // signed codec can hold 5 here, so the sign has to be checked.
        const auto s = in.get<std::int64_t>();
        fits = s >= 0;
        out = fits ? static_cast<std::uint64_t>(s) : 0;
        return true;
    }
    if (in.is_number_float()) {
        double d = 0;
        // The bound is 2^64, exact in double, and must stay strict: 2^64 - 1 has no double of its
        // own and would round up to it.
        fits = WholeDouble(in, d) && d >= 0.0 && d < 18446744073709551616.0;
        out = fits ? static_cast<std::uint64_t>(d) : 0;
        return true;
    }
    return false;
}

} // namespace json_detail

// ---- text ----

bool Json::DepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[1]]" passes and the third bracket of "[[[" fails at once.
            if (++depth > maxDepth)
                return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closers stop at zero; a negative depth would let later text nest deeper than
            // the limit. Mismatched pairs are left to the parser.
            --depth;
        }
    }
    return true;
}

std::optional<JsonValue> Json::Parse(std::string_view text, std::string_view source) {
    if (text.empty()) {
        Log::Info("JSON {}: empty text, no record", source);
        return std::nullopt;
    }
    if (!DepthWithin(text)) {
        Log::Warn("JSON {}: nested deeper than {} levels ({} bytes), no record", source, kMaxDepth, text.size());
        return std::nullopt;
    }
    try {
        // parse_error derives from the library's general exception, so its handler must come first
        // or the byte position would be lost.
        return JsonValue::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message quotes the text; only the position is logged, values may be private.
        Log::Warn("JSON {}: not valid JSON (error at byte {} of {}), no record", source, e.byte, text.size());
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        // A number beyond what a double holds (1e400) is refused as a whole by the parser.
        Log::Warn("JSON {}: a number is out of range ({} bytes), no record", source, text.size());
        return std::nullopt;
    }
}

std::string Json::Dump(const JsonValue& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine
