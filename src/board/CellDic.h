#pragma once
// A dictionary from cell to ball that iterates in insertion order ("dictionary order"), with O(1)
// lookups, insertion and removal, and per-line ball counts for the line queries of the board.
#include <array>
#include <cstdint>
#include <vector>

#include "board/BoardGrid.h"

class Chess;

class CellDic {
public:
    CellDic() { Clear(); }

    Chess* Get(int cell) const { return cell >= 0 && cell < BoardGrid::CellCount ? slot_[cell] : nullptr; }
    bool Contains(int cell) const { return Get(cell) != nullptr; }
    int Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // Adds unless the cell is already held; false when it was.
    bool Add(int cell, Chess* ball);
    // Removes the cell if present.
    void Remove(int cell);
    void Clear();

    // Cells in insertion order.
    std::vector<int> Keys() const;
    template <class F> void ForEach(F&& f) const {
        for (int c = head_; c != -1; c = next_[c]) f(c, slot_[c]);
    }
    int LineCount(int hang) const { return hang >= 1 && hang <= BoardGrid::lineNum ? lines_[hang] : 0; }
    // The highest line number holding a ball (the lowest occupied line); 0 when empty.
    int MaxLine() const;

private:
    std::array<Chess*, BoardGrid::CellCount> slot_{};
    std::array<int16_t, BoardGrid::CellCount> prev_{};
    std::array<int16_t, BoardGrid::CellCount> next_{};
    std::array<int16_t, BoardGrid::lineNum + 1> lines_{};
    int head_ = -1;
    int tail_ = -1;
    int count_ = 0;
};
