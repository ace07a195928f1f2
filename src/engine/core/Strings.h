#pragma once
// Small text helpers shared by the readers of outside text (tables, event payloads).
#include <string_view>

namespace engine {

// The text without leading and trailing spaces, tabs and line breaks.
constexpr std::string_view TrimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace engine
