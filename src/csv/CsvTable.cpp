/*
 * Parses separated text into rows of cell strings, serves reads and edits on them, and turns them
 * back into text. Text enters through InsertData, which has Parse build the rows and then
 * registers each new row under its first cell; column names are taken from row 0, once, in the
 * constructor. Lookups by name or id only translate to an index, -1 for a miss, and the overloads
 * taking indexes do the bounds checks. Parse and GetData build their text in the same scratch
 * string, and parsing uses one separator shared by all tables.
 */
#include "csv/CsvTable.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace QevUtils::EasyCSV {

namespace {
// Rows whose width differs from the header's are logged one line each, up to this many per text.
constexpr int kMaxWidthWarnings = 10;

// A namespace-scope constant, so the registration runs during static initialisation. The callback
// puts the shared parsing separator back to the default after some code has changed it with Init.
const bool gSeparatorKept = engine::ProcessState::Register(
    "csv separator", [] { CsvTable::Init(CsvTable::DEFAULT_SEPARATOR); }, engine::ResetOrder::kFoundation);

// The -1 of a failed lookup fails here like any other bad index, which is why callers can pass
// lookup results on unchecked.
bool InRange(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}
} // namespace

// Append has to come before ResolveColumnName, which reads row 0. The flags are already set by
// then, so the first text also gets its row widths checked. A table built from empty text has no
// row 0 and therefore no column names.
CsvTable::CsvTable(std::string name, std::string_view data, bool resolveColumnName, bool firstColumnIsID)
    : m_Name(std::move(name)), m_FirstColumnIsID(firstColumnIsID), m_ResolveColumnName(resolveColumnName) {
    stringBuilder.reserve(static_cast<size_t>(DEFAULT_ROW_COUNT) * DEFAULT_COLUMN_COUNT);
    m_RawDataList.reserve(DEFAULT_ROW_COUNT);
    columnNameDict.reserve(DEFAULT_COLUMN_COUNT);
    rowIdDict.reserve(DEFAULT_ROW_COUNT);
    Append(data);
    if (m_ResolveColumnName && RowCount() > 0)
        ResolveColumnName();
}

void CsvTable::InsertData(int row, std::string_view data) {
    if (data.empty())
        return;
    // The first text that contains a line break settles the table's style; later texts do not
    // change it. Only GetData uses it, as its default, since Parse accepts every style.
    if (m_LineBreak == LineBreak::None)
        DetectLineBreak(data);
    row = std::clamp(row, 0, RowCount());
    int count = 0;
    if (row == RowCount()) {
        // Appending, the usual case: parse straight into the table.
        count = Parse(data, row, m_RawDataList);
    } else {
        // Parse appends to the vector it is given, so rows for the middle are collected apart and
        // moved in with one insert. The table index still goes along, for the row numbers in
        // warnings.
        std::vector<Row> parsed;
        count = Parse(data, row, parsed);
        m_RawDataList.insert(m_RawDataList.begin() + row, std::make_move_iterator(parsed.begin()),
                             std::make_move_iterator(parsed.end()));
    }
    // Text can be non-empty and still give no row: a lone separator leaves a last line whose last
    // cell is empty, and Parse drops it.
    if (count == 0)
        return;
    rowIdDict.reserve(rowIdDict.size() + static_cast<size_t>(count));
    // Ids are registered whatever m_FirstColumnIsID says; GetRowByID applies that flag. A header
    // in row 0 is registered too, under its first cell.
    for (int i = row; i < row + count; ++i)
        ResolveRowID(i);
    if (m_ResolveColumnName)
        WarnRowWidths(row, count);
}

// CRLF has to be tried first, because text with CR LF pairs also contains CR and LF alone. The
// search covers the whole text, quoted cells included.
void CsvTable::DetectLineBreak(std::string_view data) {
    if (data.find(CRLF) != std::string_view::npos)
        m_LineBreak = LineBreak::CRLF;
    else if (data.find(CR) != std::string_view::npos)
        m_LineBreak = LineBreak::CR;
    else if (data.find(LF) != std::string_view::npos)
        m_LineBreak = LineBreak::LF;
}

int CsvTable::Parse(std::string_view data, int firstRow, std::vector<Row>& rows) {
    const size_t before = rows.size();
    const char sep = s_Separator;
    // One table lookup per character replaces four comparisons. The index is cast to unsigned char
    // because a char above 127 may be negative.
    std::array<bool, 256> special{};
    for (char c : {sep, ESCAPE_CHAR, CR, LF})
        special[static_cast<unsigned char>(c)] = true;
    auto isSpecial = [&](char c) { return special[static_cast<unsigned char>(c)]; };

    // The member buffer keeps its capacity from cell to cell. For a quoted cell `text` is a view
    // into it, so the text must be copied into the row before the next cell overwrites the buffer.
    std::string& cell = stringBuilder;
    Row row;
    const char* p = data.data();
    const char* const end = p + data.size();
    int unclosedRow = -1; // the row holding a quote that is never closed

    while (true) {
        // Start of a cell. Most cells hold no quote: they are taken straight from the text.
        const char* start = p;
        while (p < end && !isSpecial(*p))
            ++p;
        bool quoted = false;
        std::string_view text(start, static_cast<size_t>(p - start));
        if (p < end && *p == ESCAPE_CHAR) {
            quoted = true;
            cell.assign(text);
            int quotes = 0; // quote characters seen in this cell; odd = inside quotes
            while (p < end) {
                const char c = *p;
                // For "a""b" the first quote opens, the second closes, the third finds an even
                // count of 2 and adds a literal quote while reopening, and the fourth closes: the
                // cell is a"b. The very first quote adds nothing because the count is still 0.
                if (c == ESCAPE_CHAR) {
                    // A quote right after a closing quote inside a cell is a literal quote.
                    if (quotes > 0 && quotes % 2 == 0)
                        cell.push_back(ESCAPE_CHAR);
                    ++quotes;
                    ++p;
                } else if (quotes % 2 == 1) {
                    // Inside quotes only another quote matters, so separators and line breaks are
                    // copied along with the rest up to it, or to the end of the text.
                    const void* q = std::memchr(p, ESCAPE_CHAR, static_cast<size_t>(end - p));
                    const char* stop = q ? static_cast<const char*>(q) : end;
                    cell.append(p, stop);
                    p = stop;
                } else if (isSpecial(c)) {
                    break; // separator or line break outside quotes
                } else {
                    const char* run = p;
                    while (p < end && !isSpecial(*p))
                        ++p;
                    cell.append(run, p);
                }
            }
            // The count can be odd only when the text has run out, since a separator or line break
            // ends the cell only outside quotes. So at most one row is ever noted.
            if (quotes % 2 == 1)
                unclosedRow = firstRow + static_cast<int>(rows.size() - before);
            text = cell;
        }
        if (p == end) {
            // The last cell: kept when it has text; otherwise the pending line is dropped.
            if (!text.empty()) {
                row.emplace_back(text);
                rows.push_back(std::move(row));
            } else if (!row.empty() || quoted) {
                engine::Log::Warn(
                    "CSV table \"{}\": the last line (row {}) has no line break after its empty "
                    "last cell and is not read; end the text with a line break",
                    m_Name, firstRow + static_cast<int>(rows.size() - before));
            }
            break;
        }
        row.emplace_back(text);
        const char terminator = *p++;
        if (terminator == sep)
            continue;
        // CR LF counts as one line end; without this step the LF would end an additional row
        // holding one empty cell.
        if (terminator == CR && p < end && *p == LF)
            ++p;
        const size_t width = row.size();
        rows.push_back(std::move(row));
        row = Row();
        // The moved-from row is replaced by a fresh one, with room for as many cells as the line
        // before had.
        row.reserve(width);
        if (p == end)
            break; // a final line break adds no empty row
    }
    if (unclosedRow >= 0) {
        engine::Log::Warn("CSV table \"{}\": row {} opens a quote that is never closed; the rest of the text "
                          "is in its last cell",
                          m_Name, unclosedRow);
    }
    cell.clear();
    return static_cast<int>(rows.size() - before);
}

void CsvTable::WarnRowWidths(int firstRow, int count) const {
    if (RowCount() == 0)
        return;
    const size_t header = m_RawDataList.front().size();
    int warned = 0, more = 0;
    // Row 0 is the header itself and is never compared.
    for (int i = std::max(firstRow, 1); i < firstRow + count; ++i) {
        const size_t width = m_RawDataList[static_cast<size_t>(i)].size();
        if (width == header)
            continue;
        if (warned < kMaxWidthWarnings) {
            engine::Log::Warn("CSV table \"{}\": row {} has {} cells, the header has {}", m_Name, i, width,
                              header);
            ++warned;
        } else {
            ++more;
        }
    }
    if (more > 0)
        engine::Log::Warn("CSV table \"{}\": {} more rows differ in width from the header", m_Name, more);
}

// Unnamed columns are skipped. When a name occurs twice the later column wins: with "id,hp,hp", hp
// maps to 2.
void CsvTable::ResolveColumnName() {
    const Row& names = m_RawDataList.front();
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty())
            columnNameDict.insert_or_assign(names[i], static_cast<int>(i));
    }
}

// A row with an empty first cell gets no id, and a repeated id points to the row registered last.
// The range check matters for Write, which calls this even when an empty value created no row.
void CsvTable::ResolveRowID(int row) {
    if (!InRange(row, m_RawDataList.size()))
        return;
    const Row& cells = m_RawDataList[static_cast<size_t>(row)];
    if (cells.empty() || cells.front().empty())
        return;
    rowIdDict.insert_or_assign(cells.front(), row);
}

int CsvTable::GetRowByID(std::string_view id) const {
    if (!m_FirstColumnIsID)
        return -1;
    auto it = rowIdDict.find(id);
    return it == rowIdDict.end() ? -1 : it->second;
}

int CsvTable::GetColumnByName(std::string_view columnName) const {
    if (columnName.empty())
        return -1;
    auto it = columnNameDict.find(columnName);
    return it == columnNameDict.end() ? -1 : it->second;
}

std::string CsvTable::Read(int row, int column) const {
    if (!InRange(row, m_RawDataList.size()))
        return {};
    const Row& cells = m_RawDataList[static_cast<size_t>(row)];
    return InRange(column, cells.size()) ? cells[static_cast<size_t>(column)] : std::string{};
}

std::string CsvTable::Read(int row, std::string_view columnName) const {
    return Read(row, GetColumnByName(columnName));
}

std::string CsvTable::Read(std::string_view id, std::string_view columnName) const {
    return Read(GetRowByID(id), GetColumnByName(columnName));
}

std::string CsvTable::Read(std::string_view id, int column) const {
    return Read(GetRowByID(id), column);
}

// Non-empty values grow the table as needed: writing to row 5, column 3 of a table with two rows
// adds rows 2 to 5, where rows 2 to 4 have no cells and row 5 has four. Negative indexes are
// ignored.
void CsvTable::Write(int row, int column, std::string_view value) {
    if (row < 0 || column < 0)
        return;
    const auto r = static_cast<size_t>(row);
    const auto c = static_cast<size_t>(column);
    if (value.empty()) {
        // An empty value never creates cells.
        if (r < m_RawDataList.size() && c < m_RawDataList[r].size())
            m_RawDataList[r][c].clear();
    } else {
        if (m_RawDataList.size() <= r)
            m_RawDataList.resize(r + 1);
        Row& cells = m_RawDataList[r];
        if (cells.size() <= c)
            cells.resize(c + 1);
        cells[c].assign(value);
    }
    ResolveRowID(row);
}

void CsvTable::Write(int row, std::string_view columnName, std::string_view value) {
    const int column = GetColumnByName(columnName);
    if (column >= 0)
        Write(row, column, value);
}

void CsvTable::Write(std::string_view id, std::string_view columnName, std::string_view value) {
    const int row = GetRowByID(id);
    if (row >= 0)
        Write(row, columnName, value);
}

void CsvTable::Write(std::string_view id, int column, std::string_view value) {
    const int row = GetRowByID(id);
    if (row >= 0)
        Write(row, column, value);
}

// Erases the cell, so the cells after it move one column to the left. To blank a cell and keep the
// others in place, write an empty value instead.
void CsvTable::RemoveValue(int row, int column) {
    if (!InRange(row, m_RawDataList.size()))
        return;
    Row& cells = m_RawDataList[static_cast<size_t>(row)];
    if (InRange(column, cells.size()))
        cells.erase(cells.begin() + column);
}

void CsvTable::RemoveValue(int row, std::string_view columnName) {
    const int column = GetColumnByName(columnName);
    if (column >= 0)
        RemoveValue(row, column);
}

void CsvTable::RemoveRow(int row) {
    if (InRange(row, m_RawDataList.size()))
        m_RawDataList.erase(m_RawDataList.begin() + row);
}

void CsvTable::RemoveColumn(int column) {
    if (column < 0)
        return;
    // Rows too short to have the column stay as they are.
    for (Row& cells : m_RawDataList) {
        if (InRange(column, cells.size()))
            cells.erase(cells.begin() + column);
    }
}

void CsvTable::RemoveColumn(std::string_view columnName) {
    const int column = GetColumnByName(columnName);
    if (column < 0)
        return;
    RemoveColumn(column);
    columnNameDict.erase(columnNameDict.find(columnName));
}

// Searches row by row from `start`, that cell included, so a search for the next match must begin
// one column further: after {2, 1}, pass {2, 2}. The start column counts only in the first row
// searched. A start row past the end is clamped to the last row.
CsvTableCoords CsvTable::FindValue(std::string_view value, CsvTableCoords start) const {
    if (m_RawDataList.empty())
        return {};
    const int first = std::clamp(start.row, 0, RowCount() - 1);
    for (int r = first; r < RowCount(); ++r) {
        const Row& cells = m_RawDataList[static_cast<size_t>(r)];
        for (int c = r == first ? std::max(start.column, 0) : 0; c < static_cast<int>(cells.size()); ++c) {
            if (cells[static_cast<size_t>(c)] == value)
                return {r, c};
        }
    }
    return {};
}

std::string CsvTable::GetLinkBreak(LineBreak lineBreak) {
    switch (lineBreak) {
    case LineBreak::CRLF:
        return std::string(CRLF);
    case LineBreak::LF:
        return std::string(1, LF);
    case LineBreak::CR:
        return std::string(1, CR);
    case LineBreak::None:
        break;
    }
    return {};
}

// With no line break given, the detected one is used, then CR LF if no text had any. To read the
// result back, the shared parsing separator must equal `separator`.
std::string CsvTable::GetData(LineBreak lineBreak, char separator) {
    if (lineBreak == LineBreak::None)
        lineBreak = m_LineBreak;
    if (lineBreak == LineBreak::None)
        lineBreak = LineBreak::CRLF;
    const std::string lineEnd = GetLinkBreak(lineBreak);
    size_t width = 0;
    for (const Row& cells : m_RawDataList)
        width = std::max(width, cells.size());

    std::string& out = stringBuilder;
    out.clear();
    // The view below takes exactly four characters, leaving out the closing zero.
    const char special[] = {separator, CR, LF, ESCAPE_CHAR, '\0'};
    for (const Row& cells : m_RawDataList) {
        for (size_t c = 0; c < width; ++c) {
            if (c < cells.size() && !cells[c].empty()) {
                const std::string& cell = cells[c];
                const bool quoted = cell.find_first_of(std::string_view(special, 4)) != std::string::npos;
                if (quoted)
                    out.push_back(ESCAPE_CHAR);
                // Inner quotes are doubled, so a"b is written as "a""b", which Parse reads back as
                // a"b.
                for (char ch : cell) {
                    if (ch == ESCAPE_CHAR)
                        out.push_back(ESCAPE_CHAR);
                    out.push_back(ch);
                }
                if (quoted)
                    out.push_back(ESCAPE_CHAR);
            }
            // Every cell is followed by a separator and the last one is then taken off: cells a
            // and b in a table three wide give "a,b,". With width 0 nothing was added, so there is
            // nothing to take off.
            out.push_back(separator);
        }
        if (width > 0)
            out.pop_back();
        out += lineEnd;
    }
    // Returns a copy; the buffer itself is overwritten by the next parse or GetData call.
    return out;
}

} // namespace QevUtils::EasyCSV
