#pragma once
// Small text helpers shared by the readers of outside text (tables, event payloads, command lines).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The value of the command-line flag args[i] ("--name=value", or "--name value" with `i` moved on to
// the value); nothing when the flag is the last argument and has no "=".
inline std::optional<std::string> FlagValue(const std::vector<std::string>& args, size_t& i) {
    const std::string& arg = args[i];
    if (const size_t eq = arg.find('='); eq != std::string::npos)
        return arg.substr(eq + 1);
    if (i + 1 < args.size())
        return args[++i];
    return std::nullopt;
}

} // namespace engine
