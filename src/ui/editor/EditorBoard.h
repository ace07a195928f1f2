#pragma once
// The level editor's grid as data: the fixed grid geometry, the brushes (index, map character, picture,
// key), cell keys and positions, and the map text in and out. The text is the level table's `map`
// column: 11 characters per line from the top line down, trailing empty cells left off.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace ui::editor {

inline constexpr int lineNum = 50;  // rows of the grid
inline constexpr int vertiNum = 11; // cells of an odd row (even rows have 10)
inline constexpr float D = 96.3f;   // distance between neighbouring cell centres, panel units
inline constexpr float Offsetverti = 0.8660254f;
inline constexpr engine::Vec2 startPos{-527.0f, 2455.0f}; // top-left reference point of the grid
inline constexpr int kCellCount = lineNum * vertiNum;     // every key, the even rows' missing 11th too
inline constexpr int kBrushCount = 34;
inline constexpr int kEmptyBrush = 0;

// ---- brushes
char BrushChar(int brush);                // '0' for the empty brushes and out of range
int BrushOfChar(char c);                  // the picture index of a map character; 0 for '0' and unknown ones
std::string_view BrushPicture(int brush); // the ball picture ("" for the empty brushes)
bool BrushHasCloud(int brush);            // drawn under a cloud (the cloud placeholder too)
bool BrushIsRandom(int brush);            // the random-colour ball, marked "?"
// The brush a release of `key` selects while `current` is selected: the plain brush of its pair, the
// cloud brush when the plain one is already selected; nothing for keys without a brush.
std::optional<int> BrushAfterKey(engine::Key key, int current);
// The key that selects a brush (its plain pair member), Key::None for the brushes without one.
engine::Key KeyOfBrush(int brush);
// The brush keys in the order they are looked at.
const std::vector<engine::Key>& codeList();

// ---- cells
struct CellPos {
    int row = 1; // 1-based
    int col = 1; // 1-based
    bool operator==(const CellPos&) const = default;
};
bool CellExists(CellPos p);
std::string CellKey(CellPos p); // "row_col"
// All 550 keys, rows 1..50 and columns 1..11 in row-major order (the missing cells too).
const std::vector<std::string>& KeyList();
engine::Vec2 CellLocalPosition(CellPos p);
// The cell under a point of the grid node (nearest row, halves to even; clamped into the grid).
CellPos CellAt(engine::Vec2 local);

// ---- map text
// `cells`: one character per key of KeyList (missing cells are ignored).
std::string ExportMap(std::string_view cells);

struct ReadResult {
    bool ok = false;
    std::string cells; // kCellCount characters in KeyList order, when ok
    std::string map;   // the whole map in the table format (up to the board's 80 lines)
    int linesCut = 0;  // lines with balls beyond the grid's last row, left out
    int lines = 0;     // lines of the map text (trailing empty lines not counted)
    std::string error; // why the text is no map (empty, a bad character, longer than any board)
};
// Text from the clipboard or the entry field: a map run or lines split by '/' or line breaks.
ReadResult ReadMap(std::string_view text);

} // namespace ui::editor
