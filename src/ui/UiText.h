#pragma once
// Texts of the screens: localized by key through the game's services, with the game's own English
// wording for a key the tables do not know yet, and "{0}"-style placeholders filled in order.
#include <initializer_list>
#include <string>
#include <string_view>

namespace UiText {

// The localized text of `key`; the built-in English text when localization gives the key back; else the
// key itself.
std::string Get(std::string_view key);
// The game's own English text of `key` (the one place it is written); empty for a key it does not know.
std::string_view English(std::string_view key);
// `format` with "{0}", "{1}", ... replaced by the arguments (unused placeholders stay as they are).
std::string Fill(std::string_view format, std::initializer_list<std::string> args);
// Get(key) filled.
std::string Format(std::string_view key, std::initializer_list<std::string> args);
inline std::string Format(std::string_view key, int a) {
    return Format(key, {std::to_string(a)});
}
inline std::string Format(std::string_view key, int a, int b) {
    return Format(key, {std::to_string(a), std::to_string(b)});
}

} // namespace UiText
