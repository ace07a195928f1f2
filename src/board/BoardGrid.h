#pragma once
// The board's fixed grid: 80 offset lines of 11 and 10 cells, the cell key "hang_lie", the cell
// centres relative to the grid origin, the point-to-cell rounding and the neighbour sets.
// Cells are numbered 0..839 internally (line by line, left to right); the key text is the
// identity the rest of the game sees.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace BoardGrid {

using engine::Vec3;

constexpr int lineNum = 80;
constexpr int vertiNum = 11;
constexpr int maxShowLineNum = 10;
constexpr float D = 0.88f;
constexpr float Offsetverti = 0.8660254f;
constexpr float HalfD = 0.44f;
constexpr float OffsetD = 0.35f;
constexpr float LinePitch = D * Offsetverti;
constexpr int CellCount = 840;
constexpr int NoCell = -1;

constexpr int GetLineNum() {
    return lineNum;
}
constexpr int GetVertiNum() {
    return vertiNum;
}
constexpr float GetD() {
    return D;
}
constexpr int GetMaxShowLineNum() {
    return maxShowLineNum;
}
constexpr float GetOffsetD() {
    return OffsetD;
}

constexpr int LineLength(int hang) {
    return (hang & 1) ? 11 : 10;
}
constexpr bool Exists(int hang, int lie) {
    return hang >= 1 && hang <= lineNum && lie >= 1 && lie <= LineLength(hang);
}
constexpr int CellIndex(int hang, int lie) {
    if (!Exists(hang, lie))
        return NoCell;
    return ((hang - 1) / 2) * 21 + ((hang & 1) ? 0 : 11) + (lie - 1);
}
// Cells come in pairs of lines: 11 cells of an odd line, then 10 of the even line below it.
constexpr int Hang(int cell) {
    if (cell < 0 || cell >= CellCount)
        return 0;
    return 2 * (cell / 21) + (cell % 21 < 11 ? 1 : 2);
}
constexpr int Lie(int cell) {
    if (cell < 0 || cell >= CellCount)
        return 0;
    const int r = cell % 21;
    return r < 11 ? r + 1 : r - 10;
}
// "12_10"; empty text for NoCell.
const std::string& CellKey(int cell);
std::string CellKey(int hang, int lie);
// Key text to cell; NoCell when the text is not the key of an existing cell.
int ParseKey(std::string_view key);

// Round to nearest, halves to the even integer.
double RoundHalfEven(double v);

// Centre of (hang, lie) for the grid origin O; the cell need not exist.
Vec3 ToGetLocalPosFromXY(int hang, int lie, Vec3 origin);
Vec3 CellCentre(int cell, Vec3 origin);

struct CellPos {
    int hang = 0;
    int lie = 0;
    int cell = NoCell;
};
// The cell of a world point; always an existing cell.
CellPos ToXYFromBallPos(Vec3 p, Vec3 origin);

namespace detail {
struct CellInfo {
    uint8_t n6 = 0, n18 = 0, n36 = 0, n17 = 0;
    std::array<int16_t, 6> near6{};
    std::array<int16_t, 18> near18{};
    std::array<int16_t, 36> near36{};
    std::array<int16_t, 17> near17{};
};
// Built once when the program starts.
extern const std::array<CellInfo, CellCount> kCells;
} // namespace detail

// Neighbour sets of existing cells, without the centre, occupied or not.
inline std::span<const int16_t> Near6(int cell) {
    const detail::CellInfo& ci = detail::kCells[static_cast<size_t>(cell)];
    return {ci.near6.data(), ci.n6};
}
inline std::span<const int16_t> Near18(int cell) {
    const detail::CellInfo& ci = detail::kCells[static_cast<size_t>(cell)];
    return {ci.near18.data(), ci.n18};
}
inline std::span<const int16_t> Near36(int cell) {
    const detail::CellInfo& ci = detail::kCells[static_cast<size_t>(cell)];
    return {ci.near36.data(), ci.n36};
}
inline std::span<const int16_t> Near17(int cell) {
    const detail::CellInfo& ci = detail::kCells[static_cast<size_t>(cell)];
    return {ci.near17.data(), ci.n17};
}

// Horizontal place in half pitches.
constexpr int HalfStep(int hang, int lie) {
    return (hang & 1) ? 2 * (lie - 1) + 1 : 2 * (lie - 1) + 2;
}
int GridDistance(int cellA, int cellB);

} // namespace BoardGrid
