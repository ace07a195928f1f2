#pragma once
// The game's languages. The member names are also the codes of the table files and of the saved
// preference "game_language".
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace QevUtils::I18n {

enum class LanguageCode { EN = 0, ZH, TW, RU, ES, PT, FR, DE, JP, KO, ID, TH, AR, MA, PH };

inline constexpr int kLanguageCount = 15;

inline constexpr std::array<LanguageCode, kLanguageCount> kAllLanguages{
    LanguageCode::EN, LanguageCode::ZH, LanguageCode::TW, LanguageCode::RU, LanguageCode::ES,
    LanguageCode::PT, LanguageCode::FR, LanguageCode::DE, LanguageCode::JP, LanguageCode::KO,
    LanguageCode::ID, LanguageCode::TH, LanguageCode::AR, LanguageCode::MA, LanguageCode::PH};

// "EN", "ZH", ...
std::string_view NameOf(LanguageCode code);
// The member of that exact name, or nothing.
std::optional<LanguageCode> ParseLanguageCode(std::string_view name);

// A device locale ("fr-FR", "zh-Hant-HK", "pt_BR") as the game reads it at start-up: the languages the
// game detects, every other one (Chinese without a script or region, Arabic, Korean, ...) nothing.
std::optional<LanguageCode> FromDeviceLocale(std::string_view locale);
// A language asked for by name on the command line: a member name ("AR", case-insensitive) or any
// locale of one of the fifteen languages ("ar", "ko-KR", "ms", "fil").
std::optional<LanguageCode> FromRequestedLanguage(std::string_view text);

} // namespace QevUtils::I18n
