#pragma once
// A cell position in a table; (-1, -1) when nothing was found.

namespace QevUtils::EasyCSV {

struct CsvTableCoords {
    int row = -1;
    int column = -1;

    CsvTableCoords() = default;
    CsvTableCoords(int row_, int column_) : row(row_), column(column_) {}
    void Set(int row_, int column_) {
        row = row_;
        column = column_;
    }
    bool operator==(const CsvTableCoords&) const = default;
};

} // namespace QevUtils::EasyCSV
