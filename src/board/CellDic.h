#pragma once
// A dictionary from cell to ball that iterates in insertion order ("dictionary order"), with O(1)
// lookups, insertion and removal, and per-line ball counts for the line queries of the board.
#include <algorithm>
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
        for (int c = head_; c != -1; c = next_[c])
            f(c, slot_[c]);
    }
    // Entries whose line is `fromLine` or below, in insertion order; cheap on a deep board, where only
    // the last lines are visited.
    template <class F> void ForEachFromLine(int fromLine, F&& f) const {
        if (fromLine <= 1) {
            ForEach(f);
            return;
        }
        const int last = MaxLine();
        if (fromLine > last)
            return;
        std::array<int16_t, BoardGrid::CellCount> cells;
        int n = 0;
        for (int c = BoardGrid::CellIndex(fromLine, 1);
             c < BoardGrid::CellCount && BoardGrid::Hang(c) <= last; ++c) {
            if (slot_[c])
                cells[static_cast<size_t>(n++)] = static_cast<int16_t>(c);
        }
        std::sort(cells.begin(), cells.begin() + n, [this](int a, int b) { return seq_[a] < seq_[b]; });
        for (int i = 0; i < n; ++i)
            f(cells[static_cast<size_t>(i)], slot_[cells[static_cast<size_t>(i)]]);
    }
    // Occupied cells of a line as bits (bit i = column i + 1).
    uint16_t LineMask(int hang) const { return hang >= 1 && hang <= BoardGrid::lineNum ? masks_[hang] : 0; }
    // Whether some entry satisfies `f`, stopping at the first.
    template <class F> bool Any(F&& f) const {
        for (int c = head_; c != -1; c = next_[c]) {
            if (f(c, slot_[c]))
                return true;
        }
        return false;
    }
    int LineCount(int hang) const { return hang >= 1 && hang <= BoardGrid::lineNum ? lines_[hang] : 0; }
    // The highest line number holding a ball (the lowest occupied line); 0 when empty.
    int MaxLine() const;

private:
    std::array<Chess*, BoardGrid::CellCount> slot_{};
    std::array<int16_t, BoardGrid::CellCount> prev_{};
    std::array<int16_t, BoardGrid::CellCount> next_{};
    std::array<int16_t, BoardGrid::lineNum + 1> lines_{};
    std::array<uint16_t, BoardGrid::lineNum + 2> masks_{};
    std::array<uint32_t, BoardGrid::CellCount> seq_{};
    uint32_t nextSeq_ = 0;
    int head_ = -1;
    int tail_ = -1;
    int count_ = 0;
};
