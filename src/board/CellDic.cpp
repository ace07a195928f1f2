/*
 * Threads the occupied slots into a doubly linked list by cell number, and keeps the line counts
 * and masks in step with it so that line queries need no walk over the balls.
 */
#include "board/CellDic.h"

bool CellDic::Add(int cell, Chess* ball) {
    if (cell < 0 || cell >= BoardGrid::CellCount || !ball || slot_[cell])
        return false;
    slot_[cell] = ball;
    prev_[cell] = static_cast<int16_t>(tail_);
    next_[cell] = -1;
    if (tail_ != -1)
        next_[tail_] = static_cast<int16_t>(cell);
    else
        head_ = cell;
    tail_ = cell;
    ++count_;
    ++lines_[BoardGrid::Hang(cell)];
    masks_[BoardGrid::Hang(cell)] |= static_cast<uint16_t>(1u << (BoardGrid::Lie(cell) - 1));
    // Clear leaves nextSeq_ running; ForEachFromLine sorts by these numbers to get back insertion
    // order.
    seq_[cell] = ++nextSeq_;
    return true;
}

void CellDic::Remove(int cell) {
    if (!Contains(cell))
        return;
    const int p = prev_[cell], n = next_[cell];
    if (p != -1)
        next_[p] = static_cast<int16_t>(n);
    else
        head_ = n;
    if (n != -1)
        prev_[n] = static_cast<int16_t>(p);
    else
        tail_ = p;
    // next_[cell] keeps its old link, so a ForEach callback may remove the cell it is visiting and
    // the walk goes on.
    slot_[cell] = nullptr;
    --count_;
    --lines_[BoardGrid::Hang(cell)];
    masks_[BoardGrid::Hang(cell)] &= static_cast<uint16_t>(~(1u << (BoardGrid::Lie(cell) - 1)));
}

void CellDic::Clear() {
    slot_.fill(nullptr);
    lines_.fill(0);
    masks_.fill(0);
    // The link arrays need no reset, because Add writes both links of a cell.
    head_ = tail_ = -1;
    count_ = 0;
}

std::vector<int> CellDic::Keys() const {
    std::vector<int> keys;
    keys.reserve(static_cast<size_t>(count_));
    for (int c = head_; c != -1; c = next_[c])
        keys.push_back(c);
    return keys;
}

int CellDic::MaxLine() const {
    if (count_ == 0)
        return 0;
    for (int h = BoardGrid::lineNum; h >= 1; --h) {
        if (masks_[h])
            return h;
    }
    return 0;
}
