/*
 * Holds the rules of the editor's board: what each brush writes, shows and answers to, where the
 * cells lie, and how a map turns into text and back. The functions work on constant tables and
 * keep nothing else between calls. Cells travel as a row-major string with vertiNum places a row;
 * even rows have one cell fewer and are shifted half a cell, which CellExists, CellAt and
 * ExportMap must all respect.
 */
#include "ui/editor/EditorBoard.h"

#include <array>
#include <cmath>

#include "board/MapText.h"

namespace ui::editor {

namespace {

// Brush index -> map character: 0 and 33 empty, 1/2 random, then each ball plain and under a cloud.
constexpr std::string_view kBrushChars = "0yYaAbBcCdDeEzZfFgGhHiIjJkKlLmMnN0";
// BrushChar checks a brush against kBrushCount alone, so the string must be exactly that long.
static_assert(kBrushChars.size() == kBrushCount);

// The picture of each plain/cloud pair, from brush 1 on in steps of two.
constexpr std::array<std::string_view, 16> kPairPictures{
    "ball_red",       "ball_red",    "ball_violet", "ball_green",     "ball_blue",  "ball_yellow",
    "double_red",     "ball_bomb",   "ball_laser",  "ball_colouring", "ball_flash", "ball_figure",
    "ball_colourful", "ball_arrows", "ball_stone",  "ball_ice"};

struct Binding {
    engine::Key key;
    int plain;
    int cloud; // the same as plain: no cloud toggle
};
// In the order the keys are looked at; F15 holds the brushes no key chooses yet.
const std::array<Binding, 18>& Bindings() {
    using K = engine::Key;
    static const std::array<Binding, 18> table{{{K::Space, 0, 0},
                                                {K::F15, 1, 2},
                                                {K::A, 3, 4},
                                                {K::F, 5, 6},
                                                {K::C, 7, 8},
                                                {K::D, 9, 10},
                                                {K::E, 11, 12},
                                                {K::W, 13, 14},
                                                {K::Z, 15, 16},
                                                {K::S, 17, 18},
                                                {K::F15, 19, 20},
                                                {K::F15, 21, 22},
                                                {K::F15, 23, 24},
                                                {K::F15, 25, 26},
                                                {K::F15, 27, 28},
                                                {K::X, 29, 30},
                                                {K::V, 31, 32},
                                                {K::Q, 33, 33}}};
    return table;
}

// A point midway between two cells thus goes to the even step: 0.5 gives 0, while 1.5 gives 2.
int Round(double v) {
    return static_cast<int>(std::nearbyint(v)); // the default rounding: halves go to the even neighbour
}

} // namespace

char BrushChar(int brush) {
    if (brush < 0 || brush >= kBrushCount)
        return '0';
    return kBrushChars[static_cast<size_t>(brush)];
}

// Both ends of the table are '0', so an empty cell always reads as brush 0 and never as the last
// brush. A character outside the table also gives 0.
int BrushOfChar(char c) {
    if (c == '0')
        return 0;
    for (int i = 1; i < kBrushCount; ++i) {
        if (kBrushChars[static_cast<size_t>(i)] == c)
            return i;
    }
    return 0;
}

std::string_view BrushPicture(int brush) {
    if (brush <= 0 || brush >= kBrushCount - 1)
        return {};
    // A plain brush and its clouded partner share an entry: 7 and 8 both give index 3,
    // "ball_green".
    return kPairPictures[static_cast<size_t>((brush - 1) / 2)];
}

// Clouded brushes are the even ones above 0; the last brush is odd but is counted with them.
bool BrushHasCloud(int brush) {
    return brush == kBrushCount - 1 || (brush > 0 && brush < kBrushCount - 1 && brush % 2 == 0);
}

bool BrushIsRandom(int brush) {
    return brush == 1 || brush == 2;
}

// Pressing a key picks its plain brush, and pressing it again switches to the cloud and back: A
// turns 10 into 3, 3 into 4 and 4 into 3. F15 is refused, since several rows of the table share it
// as a filler.
std::optional<int> BrushAfterKey(engine::Key key, int current) {
    if (key == engine::Key::None || key == engine::Key::F15)
        return std::nullopt;
    for (const Binding& b : Bindings()) {
        if (b.key == key)
            return current == b.plain ? b.cloud : b.plain;
    }
    return std::nullopt;
}

// The reverse lookup; a brush whose row holds the F15 filler is reported as having no key.
engine::Key KeyOfBrush(int brush) {
    for (const Binding& b : Bindings()) {
        if (b.plain == brush || b.cloud == brush)
            return b.key == engine::Key::F15 ? engine::Key::None : b.key;
    }
    return engine::Key::None;
}

// One entry for each binding, in table order, with the repeated F15 kept so that positions match
// the table.
const std::vector<engine::Key>& codeList() {
    static const std::vector<engine::Key> keys = [] {
        std::vector<engine::Key> k;
        for (const Binding& b : Bindings())
            k.push_back(b.key);
        return k;
    }();
    return keys;
}

bool CellExists(CellPos p) {
    if (p.row < 1 || p.row > lineNum || p.col < 1)
        return false;
    return p.col <= (p.row % 2 == 0 ? vertiNum - 1 : vertiNum);
}

std::string CellKey(CellPos p) {
    return std::to_string(p.row) + "_" + std::to_string(p.col);
}

// Includes the place that even rows lack, so that a key's index is (row - 1) * vertiNum + col - 1,
// the same as in a cell string.
const std::vector<std::string>& KeyList() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        k.reserve(kCellCount);
        for (int h = 1; h <= lineNum; ++h) {
            for (int l = 1; l <= vertiNum; ++l)
                k.push_back(CellKey({h, l}));
        }
        return k;
    }();
    return keys;
}

// The centre of a cell. Column 1 lies D / 2 from the left edge in odd rows and D in even ones, and
// rows are D * Offsetverti apart.
engine::Vec2 CellLocalPosition(CellPos p) {
    const float shift = p.row % 2 == 0 ? D : D / 2;
    return {startPos.x + shift + D * static_cast<float>(p.col - 1),
            startPos.y - D / 2 - D * static_cast<float>(p.row - 1) * Offsetverti};
}

// Undoes CellLocalPosition. The row is settled and clamped first, because its parity decides the
// shift and the column limit. A point off the board gives a cell at the edge, so the result always
// exists.
CellPos CellAt(engine::Vec2 local) {
    CellPos p;
    p.row = Round((startPos.y - local.y - D / 2) / (D * Offsetverti)) + 1;
    if (p.row < 1)
        p.row = 1;
    if (p.row > lineNum)
        p.row = lineNum;
    if (p.row % 2 == 1) {
        p.col = std::min(Round((local.x - startPos.x - D / 2) / D) + 1, vertiNum);
    } else {
        p.col = std::min(Round((local.x - startPos.x - D) / D) + 1, vertiNum - 1);
    }
    if (p.col < 1)
        p.col = 1;
    return p;
}

std::string ExportMap(std::string_view cells) {
    // The characters of the cells that exist, in row-major order.
    std::string present;
    for (size_t i = 0; i < KeyList().size() && i < cells.size(); ++i) {
        const CellPos p{static_cast<int>(i) / vertiNum + 1, static_cast<int>(i) % vertiNum + 1};
        if (CellExists(p))
            present.push_back(cells[i]);
    }
    // Empty cells at the end are dropped; a board with nothing on it gives an empty text, which
    // ReadMap answers with the error "empty".
    const size_t last = present.find_last_not_of('0');
    if (last == std::string::npos)
        return {};
    std::string out;
    // The filler keeps later rows in step: after k = 20, the tenth cell of row 2, it takes index
    // 21, and row 3 starts at 22.
    for (size_t k = 0; k <= last; ++k) {
        out.push_back(present[k]);
        // One odd and one even row are 21 cells: the even row's missing 11th cell is written as '0'.
        if ((k + 1) % 21 == 0)
            out.push_back('0');
    }
    return out;
}

ReadResult ReadMap(std::string_view text) {
    ReadResult r;
    // Clipboards and fields often add spaces or a line break at the ends.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        r.error = "empty";
        return r;
    }
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    const MapText::ParseResult parsed = MapText::Parse(text);
    if (!parsed.ok) {
        r.error = parsed.error;
        return r;
    }
    const size_t last = parsed.map.find_last_not_of('0');
    // Counts up to the last line with something on it: with 11 places a line, a last ball at index
    // 25 gives 25 / 11 + 1 = 3.
    r.lines = last == std::string::npos ? 0 : static_cast<int>(last / vertiNum) + 1;
    r.linesCut = std::max(0, r.lines - lineNum);
    // The whole map is kept here, while `cells` is cut to the board and `linesCut` tells how many
    // lines did not fit.
    r.map = parsed.map;
    r.cells = parsed.map.substr(0, std::min<size_t>(parsed.map.size(), kCellCount));
    // A short map is filled up with empty cells, so `cells` has kCellCount characters whenever
    // `ok` is true.
    r.cells.resize(kCellCount, '0');
    r.ok = true;
    return r;
}

} // namespace ui::editor
