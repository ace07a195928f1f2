#pragma once
// Which language tables the game reads ("i18n/I18nConfig", JSON): the word table (required), an
// optional section table, list tables in order, the language before start-up detection, whether the
// saved language is restored, and a development switch that keeps the language already chosen.
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace QevUtils::I18n {

struct I18nConfig {
    static constexpr const char* kPath = "i18n/I18nConfig";

    std::string defaultLang = "EN";
    bool keepDebugLanguage = false;
    std::string langWordFile;    // resource path, e.g. "i18n/LangWords"
    std::string langSectionFile; // empty: none
    std::vector<std::string> textFiles;
    bool langSave = true;

    // The configuration resource; nothing (logged) when it is missing or not JSON.
    static std::optional<I18nConfig> Load();
};

BB_JSON_FIELDS(I18nConfig, defaultLang, keepDebugLanguage, langWordFile, langSectionFile, textFiles, langSave)

} // namespace QevUtils::I18n
