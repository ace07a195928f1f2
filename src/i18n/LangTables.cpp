/*
 * Turns three kinds of table text into per-language maps from key to text. Word and list tables
 * are CSV and go through the shared CsvHelper registry, with a header row that ties columns to
 * languages; section tables are plain lines split here. All three add to the same LangTables, so
 * the order of the calls decides which text wins. Word and list tables keep a text already
 * present, while a section line replaces it.
 */
#include "i18n/LangTables.h"

#include <optional>

#include "csv/CsvHelper.h"
#include "engine/core/Log.h"

namespace QevUtils::I18n {

namespace {

using QevUtils::EasyCSV::CsvHelper;
using QevUtils::EasyCSV::CsvTable;

// The registered table of that name, or a new one registered from the text (tables are read once).
std::shared_ptr<CsvTable> TableOf(std::string_view fileName, std::string_view csv) {
    // The name alone decides: when it is already registered, the csv argument is ignored and the
    // earlier rows are used.
    if (auto known = CsvHelper::Get(fileName))
        return known;
    return CsvHelper::Create(std::string(fileName), csv, false, false);
}

// Column -> language of a header row; unknown codes are logged and their columns left out.
std::vector<std::optional<LanguageCode>> HeaderCodes(const CsvTable::Row& row, std::size_t firstColumn,
                                                     std::string_view fileName) {
    // One entry per column, so an index into codes is also an index into a data row. Blank,
    // unknown and skipped columns stay empty.
    std::vector<std::optional<LanguageCode>> codes(row.size());
    for (std::size_t c = firstColumn; c < row.size(); ++c) {
        if (row[c].empty())
            continue;
        codes[c] = ParseLanguageCode(row[c]);
        if (!codes[c])
            engine::Log::Warn("I18N: {} column {} has the unknown language code \"{}\"; column skipped", fileName,
                              c, row[c]);
    }
    return codes;
}

void AddFirst(TextMap& map, const std::string& key, const std::string& text) {
    if (!map.emplace(key, text).second)
        engine::Log::Warn("I18N: {} is given twice; the first text is kept", key);
}

// Blank lines are dropped, so every returned line has a first character to test. "a\r\n\r\nb"
// gives "a" and "b", the last one ended by the end of the text. The views point into the caller's
// text and must not outlive it.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            if (i > start)
                lines.push_back(text.substr(start, i - start));
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    return lines;
}

} // namespace

void ParseWordTable(LangTables& tables, std::string_view fileName, std::string_view csv) {
    const auto table = TableOf(fileName, csv);
    const auto& rows = table->RawDataList();
    if (rows.empty()) {
        engine::Log::Error("I18N: the word table {} is empty; texts stay in English", fileName);
        return;
    }
    const auto codes = HeaderCodes(rows[0], 1, fileName);
    for (const auto& code : codes) {
        if (code)
            tables.available.push_back(*code);
    }
    // Row 0 holds the language codes and row 1 is passed over, so texts begin at row 2.
    for (std::size_t r = 2; r < rows.size(); ++r) {
        const CsvTable::Row& row = rows[r];
        if (row.empty() || row[0].empty())
            continue;
        // A row may be shorter or longer than the header, so both lengths limit the loop. Empty
        // cells are not stored, which lets a lookup fall back to English.
        for (std::size_t c = 1; c < row.size() && c < codes.size(); ++c) {
            if (codes[c] && !row[c].empty())
                AddFirst(tables.Of(*codes[c]), row[0], row[c]);
        }
    }
}

void ParseSectionTable(LangTables& tables, std::string_view text) {
    std::string key;
    for (std::string_view line : SplitLines(text)) {
        if (line.front() == '^') {
            // The caret stays part of the key. After "^title", the lines "EN", tab, "Title" and
            // "FR", tab, "Titre" store both texts under "^title" until the next caret line.
            key = std::string(line);
            continue;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            engine::Log::Warn("I18N: section line without a tab skipped: \"{}\"", line);
            continue;
        }
        const std::string_view name = line.substr(0, tab);
        // Only the first tab separates, so the value may contain further tabs.
        const std::string_view value = line.substr(tab + 1);
        if (name.empty() || value.empty())
            continue;
        const auto code = ParseLanguageCode(name);
        if (!code) {
            engine::Log::Warn("I18N: section line with the unknown language code \"{}\" skipped", name);
            continue;
        }
        tables.Of(*code)[key] = std::string(value);
    }
}

void ParseListTable(LangTables& tables, std::string_view fileName, std::string_view csv) {
    const auto table = TableOf(fileName, csv);
    const auto& rows = table->RawDataList();
    if (rows.size() < 2) {
        engine::Log::Warn("I18N: the list table {} has no language row; skipped", fileName);
        return;
    }
    // Row 0 names the property of each column and row 1 its language, so one property can have a
    // column for each language.
    const CsvTable::Row& names = rows[0];
    int idColumn = -1, keyColumn = -1;
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (names[c] == "id")
            idColumn = static_cast<int>(c);
        else if (names[c] == "key")
            keyColumn = static_cast<int>(c);
    }
    auto codes = HeaderCodes(rows[1], 0, fileName);
    // The id and key columns identify the row and are not texts, so they lose any language code
    // that row 1 gives them.
    for (int special : {idColumn, keyColumn}) {
        if (special >= 0 && static_cast<std::size_t>(special) < codes.size())
            codes[static_cast<std::size_t>(special)].reset();
    }
    // A column that was not found (-1) or a row too short to reach it gives an empty string, which
    // skips that form of the key below.
    const auto cell = [](const CsvTable::Row& row, int c) {
        return c >= 0 && static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : std::string();
    };
    const std::string prefix = std::string(fileName) + ".";
    for (std::size_t r = 2; r < rows.size(); ++r) {
        const CsvTable::Row& row = rows[r];
        const std::string id = cell(row, idColumn), key = cell(row, keyColumn);
        for (std::size_t c = 0; c < row.size() && c < codes.size(); ++c) {
            if (!codes[c] || c >= names.size())
                continue;
            TextMap& map = tables.Of(*codes[c]);
            // In a table named "level", a row with id 3 and key "boss" stores its "name" cell
            // under both "level.3.name" and "level.boss.name". These are the forms that GetValue
            // builds from a table, an id or key, and a property.
            if (!id.empty())
                AddFirst(map, prefix + id + "." + names[c], row[c]);
            if (!key.empty())
                AddFirst(map, prefix + key + "." + names[c], row[c]);
        }
    }
}

} // namespace QevUtils::I18n
