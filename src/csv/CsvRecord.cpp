/*
 * Converts single cells between text and typed values. The numeric ParseCell overloads share
 * ParseNumber, which takes a cell only when all of its trimmed text is one finite number in range;
 * otherwise it fills error and leaves value untouched, so a caller's default survives. CellText
 * goes the other way through NumberText.
 */
#include "csv/CsvRecord.h"

#include <charconv>

#include "engine/core/Strings.h"
#include <cmath>
#include <spdlog/fmt/fmt.h>

namespace QevUtils::EasyCSV {

namespace {

template <class N> bool ParseNumber(std::string_view text, N& value, std::string& error, const char* what) {
    std::string_view t = engine::TrimBlanks(text);
    // from_chars does not accept a leading plus sign, so "+5" has it removed first.
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    N parsed{};
    const auto res = std::from_chars(t.data(), t.data() + t.size(), parsed);
    // The end pointer must reach the end of the text: "12abc" stops at a, and "3.5" read as an
    // integer stops at the point. A number too large is still consumed whole, so it passes on to
    // the range check.
    if (t.empty() || res.ptr != t.data() + t.size() || res.ec == std::errc::invalid_argument) {
        error = fmt::format("\"{}\" is not {}", text, what);
        return false;
    }
    if (res.ec == std::errc::result_out_of_range) {
        error = fmt::format("\"{}\" is out of range for {}", text, what);
        return false;
    }
    if constexpr (std::is_floating_point_v<N>) {
        // from_chars reads words such as "inf" and "nan" as valid floating-point values.
        if (!std::isfinite(parsed)) {
            error = fmt::format("\"{}\" is not a finite number", text);
            return false;
        }
    }
    value = parsed;
    return true;
}

template <class N> std::string NumberText(N value) {
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same
    // floating-point value. It adds no terminator, so the length comes from res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

} // namespace

bool ParseCell(std::string_view text, int& value, std::string& error) {
    return ParseNumber(text, value, error, "an integer");
}
bool ParseCell(std::string_view text, int64_t& value, std::string& error) {
    return ParseNumber(text, value, error, "an integer");
}
bool ParseCell(std::string_view text, float& value, std::string& error) {
    return ParseNumber(text, value, error, "a number");
}
bool ParseCell(std::string_view text, double& value, std::string& error) {
    return ParseNumber(text, value, error, "a number");
}
bool ParseCell(std::string_view text, std::string& value, std::string&) {
    // Text is kept exactly, blanks included, and cannot fail.
    value.assign(text);
    return true;
}

std::string CellText(int value) {
    return NumberText(value);
}
std::string CellText(int64_t value) {
    return NumberText(value);
}
std::string CellText(float value) {
    return NumberText(value);
}
std::string CellText(double value) {
    return NumberText(value);
}

} // namespace QevUtils::EasyCSV
