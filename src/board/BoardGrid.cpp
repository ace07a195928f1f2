/*
 * Holds the geometry of the staggered ball grid: neighbour tables for each cell, text keys, and
 * conversions between cells and positions. The tables are worked out once from line parity and
 * grid distance, so later lookups need no search. Positions and cells convert both ways with the
 * same offsets, and the two directions must change together.
 */
#include "board/BoardGrid.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace BoardGrid {
namespace {

// Steps between two cells. Each line crossed also covers one half step sideways, and what remains
// is walked along a line at two half steps per cell: dh = 1 and du = 5 give 1 + 2 = 3.
int Distance(int ha, int la, int hb, int lb) {
    int dh = std::abs(ha - hb);
    int du = std::abs(HalfStep(ha, la) - HalfStep(hb, lb));
    int extra = (du - dh) / 2;
    return dh + (extra > 0 ? extra : 0);
}

detail::CellInfo Build(int h, int l) {
    detail::CellInfo ci;
    // Adjacent cells in the fixed order the landing rule relies on.
    const int odd[6][2] = {{-1, -1}, {1, -1}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    // An even cell l touches columns l and l + 1 of the lines beside it, an odd one l - 1 and l.
    // The first two entries are therefore the right diagonals in even lines and the left ones in
    // odd lines.
    const int even[6][2] = {{-1, 1}, {1, 1}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    const auto& offs = (h & 1) ? odd : even;
    for (const auto& o : offs) {
        int n = CellIndex(h + o[0], l + o[1]);
        // Places off the board are skipped, so border cells have shorter lists and the counts must
        // be used when reading them. The direct neighbours also open the two larger lists.
        if (n != NoCell) {
            ci.near6[ci.n6++] = static_cast<int16_t>(n);
            ci.near18[ci.n18++] = static_cast<int16_t>(n);
            ci.near36[ci.n36++] = static_cast<int16_t>(n);
        }
    }
    // Rings 2 and 3, line by line, left to right.
    for (int ring = 2; ring <= 3; ++ring) {
        for (int dh = -ring; dh <= ring; ++dh) {
            int hh = h + dh;
            if (hh < 1 || hh > lineNum)
                continue;
            for (int ll = 1; ll <= LineLength(hh); ++ll) {
                // Away from the borders ring 2 has 12 cells and ring 3 has 18, which brings the
                // lists to 6 + 12 = 18 and 18 + 18 = 36.
                if (Distance(h, l, hh, ll) != ring)
                    continue;
                const int n = CellIndex(hh, ll);
                if (ring == 2)
                    ci.near18[ci.n18++] = static_cast<int16_t>(n);
                ci.near36[ci.n36++] = static_cast<int16_t>(n);
            }
        }
    }
    // Upward cone: own line and the three above, |du| <= k + 2.
    const int u = HalfStep(h, l);
    // The cone widens by one half step on each side per line: at most 2, 4, 5 and 6 cells for k =
    // 0 to 3, 17 in all. The cell itself is left out.
    for (int k = 0; k <= 3; ++k) {
        int hh = h - k;
        if (hh < 1)
            break;
        for (int ll = 1; ll <= LineLength(hh); ++ll) {
            int du = std::abs(HalfStep(hh, ll) - u);
            if (du <= k + 2 && !(k == 0 && ll == l))
                ci.near17[ci.n17++] = static_cast<int16_t>(CellIndex(hh, ll));
        }
    }
    return ci;
}

std::array<detail::CellInfo, CellCount> BuildAll() {
    std::array<detail::CellInfo, CellCount> cells;
    for (int c = 0; c < CellCount; ++c)
        cells[static_cast<size_t>(c)] = Build(Hang(c), Lie(c));
    return cells;
}

const std::array<std::string, CellCount>& Keys() {
    // Made on the first call and kept for the whole run, so references handed out by CellKey stay
    // valid.
    static const std::array<std::string, CellCount> keys = [] {
        std::array<std::string, CellCount> k;
        for (int c = 0; c < CellCount; ++c)
            k[static_cast<size_t>(c)] = std::to_string(Hang(c)) + "_" + std::to_string(Lie(c));
        return k;
    }();
    return keys;
}

} // namespace

namespace detail {
// Filled during static initialisation; the initialiser of a static in another source file must not
// rely on it.
const std::array<CellInfo, CellCount> kCells = BuildAll();
} // namespace detail

const std::string& CellKey(int cell) {
    static const std::string empty;
    return cell >= 0 && cell < CellCount ? Keys()[static_cast<size_t>(cell)] : empty;
}

std::string CellKey(int hang, int lie) {
    return std::to_string(hang) + "_" + std::to_string(lie);
}

// Both numbers must use up all the text on their side of the first underscore, so "3_4x" and
// "3_4_5" give NoCell.
int ParseKey(std::string_view key) {
    auto us = key.find('_');
    if (us == std::string_view::npos || us == 0 || us + 1 >= key.size())
        return NoCell;
    int h = 0, l = 0;
    auto r1 = std::from_chars(key.data(), key.data() + us, h);
    auto r2 = std::from_chars(key.data() + us + 1, key.data() + key.size(), l);
    if (r1.ec != std::errc() || r1.ptr != key.data() + us)
        return NoCell;
    if (r2.ec != std::errc() || r2.ptr != key.data() + key.size())
        return NoCell;
    int c = CellIndex(h, l);
    // Keys are written without leading zeros; anything else is not a key.
    return c != NoCell && CellKey(c) == key ? c : NoCell;
}

double RoundHalfEven(double v) {
    double r = std::round(v);
    // std::round takes halves away from zero, so exact halves are redone on half the value: 2.5
    // gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(v - std::trunc(v)) == 0.5)
        r = 2.0 * std::round(v / 2.0);
    return r;
}

Vec3 ToGetLocalPosFromXY(int hang, int lie, Vec3 origin) {
    // Even lines sit half a ball further right than odd ones. Lines count downwards, so y falls as
    // hang grows, and z is 0 whatever the origin holds.
    float x = (hang & 1) ? origin.x + HalfD + static_cast<float>(lie - 1) * D
                         : origin.x + D + static_cast<float>(lie - 1) * D;
    float y = origin.y - HalfD - static_cast<float>(hang - 1) * LinePitch;
    return {x, y, 0};
}

Vec3 CellCentre(int cell, Vec3 origin) {
    return ToGetLocalPosFromXY(Hang(cell), Lie(cell), origin);
}

CellPos ToXYFromBallPos(Vec3 p, Vec3 origin) {
    // Single precision as the grid positions are floats; rounding halves to even.
    float t = (origin.y - p.y - HalfD) / (Offsetverti * D);
    // The line comes first because its parity decides the column offset and whether there are 11
    // or 10 columns.
    int h = static_cast<int>(RoundHalfEven(static_cast<double>(t))) + 1;
    int l;
    if (h & 1) {
        float q = (p.x - origin.x - HalfD) / D;
        l = static_cast<int>(RoundHalfEven(static_cast<double>(q))) + 1;
        l = l < 1 ? 1 : (l > 11 ? 11 : l);
    } else {
        float q = (p.x - origin.x - D) / D;
        l = static_cast<int>(RoundHalfEven(static_cast<double>(q))) + 1;
        l = l < 1 ? 1 : (l > 10 ? 10 : l);
    }
    // Clamped only after the column is found, so a point beyond the grid still lands on a border
    // cell.
    h = h < 1 ? 1 : (h > lineNum ? lineNum : h);
    // Clamping an odd line 81 to the even line 80 would leave column 11, which line 80 lacks.
    if (l > LineLength(h))
        l = LineLength(h);
    return {h, l, CellIndex(h, l)};
}

// Counts steps on the grid alone, whether or not balls lie between the two cells.
int GridDistance(int a, int b) {
    return Distance(Hang(a), Lie(a), Hang(b), Lie(b));
}

} // namespace BoardGrid
