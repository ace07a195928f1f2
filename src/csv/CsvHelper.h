#pragma once
// The process-wide registry of CSV tables by name, and rows turned into typed records.
#include "csv/CsvRecord.h"
#include "csv/CsvTable.h"
#include "engine/core/Log.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QevUtils::EasyCSV {

class CsvHelper {
public:
    // Sets the parsing separator of all tables and renews the writer's text buffer.
    static void Init(char separator);
    // Parses `data` into a table kept as `csvName`; an older table of the same name is dropped.
    static std::shared_ptr<CsvTable> Create(const std::string& csvName, std::string_view data,
                                            bool resolveColumnName = true, bool firstColumnIsID = true);
    static bool Contains(std::string_view csvName);
    // The registered table, or null.
    static std::shared_ptr<CsvTable> Get(std::string_view csvName);
    static void Clear();

    // One record from a row; a missing table or a row outside the table gives a default record. A cell
    // that does not convert is logged ("Csv padding data error! ...") and its field keeps its default.
    template <CsvRecord T> static T PaddingData(std::string_view csvName, int row);
    template <CsvRecord T> static T PaddingData(std::string_view csvName, std::string_view id);
    // The records of every row from `startRow` on; empty when the table is not registered.
    template <CsvRecord T> static std::vector<T> ConvertToList(std::string_view csvName, int startRow = 2);
    // As ConvertToList, keyed by column 0; a repeated key is logged and the first row kept.
    template <CsvRecord T>
    static std::map<std::string, T> ConvertToDictionary(std::string_view csvName, int startRow = 2);

    // Records to table text for authoring: name line, type line, then one value line per record.
    template <CsvRecord T>
    static std::string ConvertToCsvString(const std::vector<T>& listData, std::string_view split = ",",
                                          std::string_view filterString = {});
    // A quick check of text against a record type: at least three CR-separated pieces, and every field
    // name present in the first piece.
    template <CsvRecord T> static bool IsCsvStringValid(std::string_view csvData, std::string& errorReason);

private:
    template <CsvRecord T> static T Fill(const CsvTable& table, int row);
    // A value for the writer: quoted (inner quotes doubled) when it holds the separator, a quote or a
    // line break, so that the reader gives the same text back.
    static void AppendValue(std::string& out, std::string_view value, std::string_view split);
    static std::string& WriterBuffer();
};

template <CsvRecord T> T CsvHelper::Fill(const CsvTable& table, int row) {
    T record{};
    ForEachCsvField<T>([&](const auto& field) {
        const std::string text = table.Read(row, field.name);
        if (text.empty())
            return;
        std::string error;
        if (!ParseCell(text, record.*(field.member), error)) {
            engine::Log::Error("Csv padding data error! table \"{}\" row {} column \"{}\": {}", table.Name(),
                               row, field.name, error);
        }
    });
    return record;
}

template <CsvRecord T> T CsvHelper::PaddingData(std::string_view csvName, int row) {
    auto table = Get(csvName);
    if (!table || row < 0 || row >= table->RowCount())
        return T{};
    return Fill<T>(*table, row);
}

template <CsvRecord T> T CsvHelper::PaddingData(std::string_view csvName, std::string_view id) {
    auto table = Get(csvName);
    if (!table)
        return T{};
    const int row = table->GetRowByID(id);
    if (row < 0)
        return T{};
    return Fill<T>(*table, row);
}

template <CsvRecord T> std::vector<T> CsvHelper::ConvertToList(std::string_view csvName, int startRow) {
    std::vector<T> list;
    auto table = Get(csvName);
    if (!table)
        return list;
    list.reserve(static_cast<size_t>(std::max(0, table->RowCount() - startRow)));
    for (int row = std::max(startRow, 0); row < table->RowCount(); ++row)
        list.push_back(Fill<T>(*table, row));
    return list;
}

template <CsvRecord T>
std::map<std::string, T> CsvHelper::ConvertToDictionary(std::string_view csvName, int startRow) {
    std::map<std::string, T> dict;
    auto table = Get(csvName);
    if (!table)
        return dict;
    for (int row = std::max(startRow, 0); row < table->RowCount(); ++row) {
        std::string key = table->Read(row, 0);
        if (dict.contains(key)) {
            engine::Log::Error("CSV table \"{}\": row {} repeats the key \"{}\"; the first row is kept",
                               table->Name(), row, key);
            continue;
        }
        dict.emplace(std::move(key), Fill<T>(*table, row));
    }
    return dict;
}

template <CsvRecord T>
std::string CsvHelper::ConvertToCsvString(const std::vector<T>& listData, std::string_view split,
                                          std::string_view filterString) {
    if (listData.empty())
        return {};
    auto included = [&](std::string_view name) { return filterString.find(name) == std::string_view::npos; };
    std::string names, types;
    ForEachCsvField<T>([&](const auto& field) {
        if (!included(field.name))
            return;
        using M = std::remove_cvref_t<decltype(std::declval<T>().*(field.member))>;
        if (!names.empty()) {
            names += split;
            types += split;
        }
        names += field.name;
        types += CellTypeWord<M>();
    });
    std::string& out = WriterBuffer();
    out.clear();
    out += names;
    out += "\r\n";
    out += types;
    for (const T& record : listData) {
        out += "\r\n";
        bool first = true;
        ForEachCsvField<T>([&](const auto& field) {
            if (!included(field.name))
                return;
            if (!first)
                out += split;
            first = false;
            AppendValue(out, CellText(record.*(field.member)), split);
        });
    }
    return out;
}

template <CsvRecord T> bool CsvHelper::IsCsvStringValid(std::string_view csvData, std::string& errorReason) {
    size_t pieces = 1;
    for (char c : csvData)
        pieces += c == CsvTable::CR ? 1 : 0;
    if (pieces < 3) {
        errorReason = "数据数量不够";
        return false;
    }
    const std::string_view header = csvData.substr(0, csvData.find(CsvTable::CR));
    bool valid = true;
    ForEachCsvField<T>([&](const auto& field) {
        if (valid && header.find(field.name) == std::string_view::npos) {
            errorReason = "缺少字段" + std::string(field.name);
            valid = false;
        }
    });
    if (valid)
        errorReason.clear();
    return valid;
}

} // namespace QevUtils::EasyCSV
