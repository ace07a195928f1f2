#pragma once
// Rotation of a rectangular grid (rows of equal length) by a multiple of 90 degrees.
#include "engine/core/Log.h"

#include <vector>

namespace QevUtils {

struct ArrayTool {
    template <class T> using Grid = std::vector<std::vector<T>>;

    // 90 is clockwise, 270 (or -90) counter-clockwise. Other angles, and rows of unequal length, are
    // logged and return the grid unchanged.
    template <class T> static Grid<T> Rotate2D(const Grid<T>& grid, int degrees);
};

template <class T> ArrayTool::Grid<T> ArrayTool::Rotate2D(const Grid<T>& grid, int degrees) {
    if (degrees % 90 != 0) {
        engine::Log::Error("Invalid input; degrees must be a multiple of 90");
        return grid;
    }
    const int turn = ((degrees % 360) + 360) % 360;
    if (turn == 0 || grid.empty())
        return grid;
    const size_t rows = grid.size();
    const size_t cols = grid.front().size();
    for (const auto& row : grid) {
        if (row.size() != cols) {
            engine::Log::Error("ArrayTool.Rotate2D: rows of unequal length; grid returned unchanged");
            return grid;
        }
    }
    if (turn == 180) {
        Grid<T> out(rows, std::vector<T>(cols));
        for (size_t i = 0; i < rows; ++i)
            for (size_t j = 0; j < cols; ++j)
                out[rows - 1 - i][cols - 1 - j] = grid[i][j];
        return out;
    }
    Grid<T> out(cols, std::vector<T>(rows));
    for (size_t i = 0; i < cols; ++i) {
        for (size_t j = 0; j < rows; ++j) {
            out[i][j] = turn == 90 ? grid[rows - 1 - j][i] : grid[j][cols - 1 - i];
        }
    }
    return out;
}

} // namespace QevUtils
