/*
 * Turns language names and locale strings into LanguageCode values and back. Both locale readers
 * cut the text into lower-case subtags and choose by the first; Chinese also needs the later ones,
 * for a script or region. The command-line reader tries the member names, then languages the
 * device reader leaves out, and passes the rest on to the device reader, so a language added there
 * is accepted by both.
 */
#include "i18n/LanguageCode.h"

#include <cctype>
#include <vector>

namespace QevUtils::I18n {

namespace {

// Indexed by the enum's value, so the order must be that of LanguageCode. A list that is too short
// still compiles and leaves empty names at the end.
constexpr std::array<std::string_view, kLanguageCount> kNames{"EN", "ZH", "TW", "RU", "ES", "PT", "FR", "DE",
                                                              "JP", "KO", "ID", "TH", "AR", "MA", "PH"};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits at '-' and '_': "zh-Hant_HK" gives "zh", "hant", "hk". The last part is added even when
// empty, so callers may take front() unchecked; an empty locale gives one empty part.
std::vector<std::string> Subtags(std::string_view locale) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : locale) {
        if (c == '-' || c == '_' || c == '.' || c == '@') {
            parts.push_back(Lower(part));
            part.clear();
            if (c == '.' || c == '@')
                return parts; // "zh_CN.UTF-8": the encoding is no part of the language
        } else {
            part += c;
        }
    }
    parts.push_back(Lower(part));
    return parts;
}

// Simplified or traditional Chinese from the script or the region; nothing when neither says.
std::optional<LanguageCode> ChineseOf(const std::vector<std::string>& parts) {
    // The first subtag that decides wins: in "zh-Hans-HK", "hans" answers ZH before "hk" is
    // reached.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "hans" || p == "cn" || p == "sg" || p == "my")
            return LanguageCode::ZH;
        if (p == "hant" || p == "tw" || p == "hk" || p == "mo")
            return LanguageCode::TW;
    }
    return std::nullopt;
}

} // namespace

std::string_view NameOf(LanguageCode code) {
    const int i = static_cast<int>(code);
    // A number outside the enum reads as "EN" instead of indexing past the array.
    return i >= 0 && i < kLanguageCount ? kNames[static_cast<std::size_t>(i)] : std::string_view("EN");
}

std::optional<LanguageCode> ParseLanguageCode(std::string_view name) {
    for (LanguageCode c : kAllLanguages) {
        if (NameOf(c) == name)
            return c;
    }
    return std::nullopt;
}

std::optional<LanguageCode> FromDeviceLocale(std::string_view locale) {
    const std::vector<std::string> parts = Subtags(locale);
    const std::string& lang = parts.front();
    if (lang == "en")
        return LanguageCode::EN;
    if (lang == "fr")
        return LanguageCode::FR;
    if (lang == "de")
        return LanguageCode::DE;
    // "in" is the older ISO 639 code for Indonesian.
    if (lang == "id" || lang == "in")
        return LanguageCode::ID;
    if (lang == "ja")
        return LanguageCode::JP;
    if (lang == "pt")
        return LanguageCode::PT;
    if (lang == "ru")
        return LanguageCode::RU;
    if (lang == "es")
        return LanguageCode::ES;
    if (lang == "th")
        return LanguageCode::TH;
    if (lang == "zh")
        return ChineseOf(parts);
    return std::nullopt;
}

std::optional<LanguageCode> FromRequestedLanguage(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Member names come first because some are no locale language: "jp" is found only here, as the
    // locales below spell Japanese "ja".
    if (auto code = ParseLanguageCode(upper))
        return code;
    const std::vector<std::string> parts = Subtags(text);
    const std::string& lang = parts.front();
    // Must come before the device reader, which answers nothing for a bare "zh"; here that becomes
    // ZH.
    if (lang == "zh")
        return ChineseOf(parts).value_or(LanguageCode::ZH);
    if (lang == "ar")
        return LanguageCode::AR;
    if (lang == "ko")
        return LanguageCode::KO;
    if (lang == "ms")
        return LanguageCode::MA;
    if (lang == "fil" || lang == "tl")
        return LanguageCode::PH;
    return FromDeviceLocale(text);
}

} // namespace QevUtils::I18n
