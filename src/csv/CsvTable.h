#pragma once
// One comma-separated table held as rows of cell strings, with lookups by column name and row id.
//
// The dialect: a double quote opens and closes quoted mode, a doubled quote inside quotes is one quote,
// separators and line breaks inside quotes belong to the cell; CR LF, LF and CR all end a line; no
// trimming. At the end of the text a last line whose last cell is empty is not added as a row (shipped
// tables end with a line break; a dropped line is logged).
#include "csv/CsvTableCoords.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace QevUtils::EasyCSV {

// Lookup by std::string_view without making a string.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using StringIndex = std::unordered_map<std::string, int, StringHash, std::equal_to<>>;

class CsvTable {
public:
    enum class LineBreak { None = 0, CRLF = 1, LF = 2, CR = 3 };

    static constexpr char DEFAULT_SEPARATOR = ',';
    static constexpr char ESCAPE_CHAR = '"';
    static constexpr char CR = '\r';
    static constexpr char LF = '\n';
    static constexpr std::string_view CRLF = "\r\n";
    static constexpr int DEFAULT_COLUMN_COUNT = 50;
    static constexpr int DEFAULT_ROW_COUNT = 999;

    using Row = std::vector<std::string>;

    CsvTable(std::string name, std::string_view data, bool resolveColumnName, bool firstColumnIsID);

    void Append(std::string_view data) { InsertData(RowCount(), data); }
    // Parses `data` and inserts its rows at `row` (clamped to [0, RowCount]); registers their ids.
    void InsertData(int row, std::string_view data);

    int RowCount() const { return static_cast<int>(m_RawDataList.size()); }
    const std::string& Name() const { return m_Name; }
    const std::vector<Row>& RawDataList() const { return m_RawDataList; }
    LineBreak DetectedLineBreak() const { return m_LineBreak; }

    // The row registered for `id`; -1 when lookups by id are off for this table or the id is unknown.
    int GetRowByID(std::string_view id) const;
    int GetColumnByName(std::string_view columnName) const;

    // The cell text; "" for anything out of range or unknown.
    std::string Read(int row, int column) const;
    std::string Read(int row, std::string_view columnName) const;
    std::string Read(std::string_view id, std::string_view columnName) const;
    std::string Read(std::string_view id, int column) const;

    void Write(int row, int column, std::string_view value);
    void Write(int row, std::string_view columnName, std::string_view value);
    void Write(std::string_view id, std::string_view columnName, std::string_view value);
    void Write(std::string_view id, int column, std::string_view value);

    void RemoveValue(int row, int column);
    void RemoveValue(int row, std::string_view columnName);
    void RemoveRow(int row);
    void RemoveColumn(int column);
    void RemoveColumn(std::string_view columnName);

    CsvTableCoords FindValue(std::string_view value, CsvTableCoords start) const;
    CsvTableCoords FindValue(std::string_view value) const { return FindValue(value, {0, 0}); }

    // The table as text; every row ends with the line break and is padded to the widest row.
    std::string GetData(LineBreak lineBreak = LineBreak::None, char separator = DEFAULT_SEPARATOR);
    static std::string GetLinkBreak(LineBreak lineBreak);

    // The parsing separator shared by all tables.
    static void Init(char separator) { s_Separator = separator; }

private:
    void ResolveColumnName();
    void ResolveRowID(int row);
    // Appends the rows of `data` to `rows`; returns how many. `firstRow` is their index in the table.
    int Parse(std::string_view data, int firstRow, std::vector<Row>& rows);
    void DetectLineBreak(std::string_view data);
    void WarnRowWidths(int firstRow, int count) const;

    static inline char s_Separator = DEFAULT_SEPARATOR;

    LineBreak m_LineBreak = LineBreak::None;
    std::string m_Name;
    std::vector<Row> m_RawDataList;
    std::string stringBuilder;
    StringIndex columnNameDict;
    StringIndex rowIdDict;
    bool m_FirstColumnIsID = false;
    bool m_ResolveColumnName = false;
};

} // namespace QevUtils::EasyCSV
