#pragma once
// The texts of every language by key, and the three table formats that fill them:
//   word table    CSV; row 0 the language codes over their columns, row 1 a description, rows 2+ a key
//                 in cell 0 and its text under each code;
//   section table lines "^key" naming the key of the lines after it, and "CODE<TAB>text";
//   list table    CSV; row 0 column names ("id", "key" and text columns), row 1 each text column's
//                 language code, rows 2+ texts stored as "file.<id>.<column>" and "file.<key>.<column>".
// The word and list tables keep the first text of a key, the section table the last. A header cell or
// section line with a code that is no language is skipped and logged.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "i18n/LanguageCode.h"

namespace QevUtils::I18n {

using TextMap = std::unordered_map<std::string, std::string>;

struct LangTables {
    std::array<TextMap, kLanguageCount> langs; // every language exists, with or without texts
    std::vector<LanguageCode> available;      // the codes of the word table's header

    TextMap& Of(LanguageCode code) { return langs[static_cast<std::size_t>(code)]; }
    const TextMap& Of(LanguageCode code) const { return langs[static_cast<std::size_t>(code)]; }
};

void ParseWordTable(LangTables& tables, std::string_view fileName, std::string_view csv);
void ParseSectionTable(LangTables& tables, std::string_view text);
void ParseListTable(LangTables& tables, std::string_view fileName, std::string_view csv);

} // namespace QevUtils::I18n
