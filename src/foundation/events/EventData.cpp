/*
 * Converts the untyped slots of an event record to text, numbers or flags. Each conversion picks a
 * slot through GetObject, returns the default silently if it is empty, then tries the value as a
 * number or as text with AsNumber and AsText. What neither path can convert is logged and gives
 * the default as well.
 */
#include "foundation/events/EventData.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Strings.h"
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace QevEvents {

namespace {

// any_cast matches the exact stored type, so each string kind is tried in turn. A null char
// pointer counts as empty text, not as a missing value. The view points into the slot or at the
// caller's characters and must not outlive them.
std::optional<std::string_view> AsText(const std::any& v) {
    if (const auto* s = std::any_cast<std::string>(&v))
        return std::string_view{*s};
    if (const auto* s = std::any_cast<const char*>(&v))
        return *s ? std::string_view{*s} : std::string_view{};
    if (const auto* s = std::any_cast<std::string_view>(&v))
        return *s;
    return std::nullopt;
}

// Every numeric slot kind as a double (bool as 1/0).
std::optional<double> AsNumber(const std::any& v) {
    if (const auto* x = std::any_cast<int>(&v))
        return *x;
    if (const auto* x = std::any_cast<long>(&v))
        return static_cast<double>(*x);
    if (const auto* x = std::any_cast<long long>(&v))
        return static_cast<double>(*x);
    if (const auto* x = std::any_cast<unsigned>(&v))
        return *x;
    if (const auto* x = std::any_cast<float>(&v))
        return *x;
    if (const auto* x = std::any_cast<double>(&v))
        return *x;
    if (const auto* x = std::any_cast<bool>(&v))
        return *x ? 1.0 : 0.0;
    return std::nullopt;
}

// Writes the shortest digits that read back as the same value of type T, independent of locale.
template <class T> std::string NumberText(T value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// The whole text must be a number: " +1.5 " gives 1.5, but "1.5x" gives nothing. The plus sign is
// removed by hand because from_chars does not accept one.
std::optional<double> ParseNumber(std::string_view text) {
    text = engine::TrimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || res.ec != std::errc{} || res.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

void LogBad(const char* target, int id) {
    engine::Log::Warn("EventData: slot {} cannot be converted to {}", id, target);
}

} // namespace

// Arguments left out arrive as empty values, so each call overwrites all five slots and nothing
// from an earlier event remains.
void EventData::SetData(std::any p0, std::any p1, std::any p2, std::any p3, std::any p4) {
    param0 = std::move(p0);
    param1 = std::move(p1);
    param2 = std::move(p2);
    param3 = std::move(p3);
    param4 = std::move(p4);
}

const std::any& EventData::GetObject(int id) const {
    switch (id) {
    case 1:
        return param1;
    case 2:
        return param2;
    case 3:
        return param3;
    case 4:
        return param4;
    default:
        return param0;
    }
}

std::string EventData::CorventToString(int id) const {
    const std::any& v = GetObject(id);
    if (!v.has_value())
        return {};
    if (auto text = AsText(v))
        return std::string(*text);
    // Tested before AsNumber, which would turn true into 1.
    if (const auto* b = std::any_cast<bool>(&v))
        return *b ? "true" : "false";
    // Formatted as a float: 0.1f gives "0.1", whereas widened to double it would give
    // 0.10000000149011612.
    if (const auto* f = std::any_cast<float>(&v))
        return NumberText(*f);
    if (const auto* d = std::any_cast<double>(&v))
        return NumberText(*d);
    if (auto n = AsNumber(v))
        return NumberText(static_cast<long long>(*n));
    LogBad("string", id);
    return {};
}

int EventData::CorventToInt(int id) const {
    const std::any& v = GetObject(id);
    if (!v.has_value())
        return 0;
    std::optional<double> n = AsNumber(v);
    if (!n) {
        if (auto text = AsText(v)) {
            std::string_view t = engine::TrimBlanks(*text);
            int parsed = 0;
            if (!t.empty() && t.front() == '+')
                t.remove_prefix(1);
            // Text is read as a whole number only, so "2.5" stops at the point and is refused,
            // although a stored 2.5 rounds to 2.
            auto res = std::from_chars(t.data(), t.data() + t.size(), parsed);
            if (!t.empty() && res.ec == std::errc{} && res.ptr == t.data() + t.size())
                return parsed;
        }
        LogBad("int", id);
        return 0;
    }
    // Fractions round to the nearest integer, halves to even.
    double r = std::nearbyint(*n);
    // Checked after rounding, so 2147483647.4 still fits. Written as a negated test so that NaN,
    // for which both comparisons are false, is refused too.
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max())) {
        LogBad("int", id);
        return 0;
    }
    return static_cast<int>(r);
}

float EventData::CorventToFloat(int id) const {
    const std::any& v = GetObject(id);
    if (!v.has_value())
        return 0.0f;
    if (auto n = AsNumber(v))
        return static_cast<float>(*n);
    if (auto text = AsText(v)) {
        if (auto parsed = ParseNumber(*text))
            return static_cast<float>(*parsed);
    }
    LogBad("float", id);
    return 0.0f;
}

bool EventData::CorventToBool(int id) const {
    const std::any& v = GetObject(id);
    if (!v.has_value())
        return false;
    // Any non-zero number is true, but the text "1" is not accepted below: only "true" and "false"
    // are, in any letter case.
    if (auto n = AsNumber(v))
        return *n != 0.0;
    if (auto text = AsText(v)) {
        std::string t(engine::TrimBlanks(*text));
        // The unsigned char parameter matters, since tolower is undefined for negative char
        // values.
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
        if (t == "true")
            return true;
        if (t == "false")
            return false;
    }
    LogBad("bool", id);
    return false;
}

} // namespace QevEvents
