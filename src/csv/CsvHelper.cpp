/*
 * Keeps parsed CSV tables by name and quotes values for CSV text. Create parses a table before
 * registering it, and Get hands out shared ownership, so a table a caller still holds outlives its
 * replacement or Clear. The registry and the writer's buffer are function statics, built on first
 * use and shared by all callers.
 */
#include "csv/CsvHelper.h"

#include <unordered_map>

#include "engine/core/ProcessState.h"

namespace QevUtils::EasyCSV {

namespace {
std::unordered_map<std::string, std::shared_ptr<CsvTable>, StringHash, std::equal_to<>>& TableDict() {
    static std::unordered_map<std::string, std::shared_ptr<CsvTable>, StringHash, std::equal_to<>> tables;
    // A static's initialiser runs once, so the reset callback is registered on first use and not
    // again.
    static const bool kept = engine::ProcessState::Register(
        "csv tables", [] { CsvHelper::Clear(); }, engine::ResetOrder::kFoundation);
    (void)kept;
    return tables;
}
} // namespace

std::string& CsvHelper::WriterBuffer() {
    static std::string buffer;
    return buffer;
}

void CsvHelper::Init(char separator) {
    CsvTable::Init(separator);
    std::string fresh;
    fresh.reserve(static_cast<size_t>(CsvTable::DEFAULT_ROW_COUNT) * CsvTable::DEFAULT_COLUMN_COUNT);
    // Swapping releases the old buffer's memory, which clear() would keep.
    WriterBuffer().swap(fresh);
}

std::shared_ptr<CsvTable> CsvHelper::Create(const std::string& csvName, std::string_view data,
                                            bool resolveColumnName, bool firstColumnIsID) {
    auto table = std::make_shared<CsvTable>(csvName, data, resolveColumnName, firstColumnIsID);
    TableDict().insert_or_assign(csvName, table);
    return table;
}

bool CsvHelper::Contains(std::string_view csvName) {
    return TableDict().contains(csvName);
}

std::shared_ptr<CsvTable> CsvHelper::Get(std::string_view csvName) {
    auto& tables = TableDict();
    auto it = tables.find(csvName);
    return it == tables.end() ? nullptr : it->second;
}

void CsvHelper::Clear() {
    TableDict().clear();
}

void CsvHelper::AppendValue(std::string& out, std::string_view value, std::string_view split) {
    // An empty separator is ruled out first because find would match it at position 0 and quote
    // every value.
    const bool quoted = (!split.empty() && value.find(split) != std::string_view::npos) ||
                        value.find_first_of("\"\r\n") != std::string_view::npos;
    if (!quoted) {
        out += value;
        return;
    }
    out.push_back('"');
    for (char c : value) {
        // Doubles inner quotes: a"b is written as "a""b".
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

} // namespace QevUtils::EasyCSV
