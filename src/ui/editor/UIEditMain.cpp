/*
 * Runs the grid panel: it makes the cells, turns them into map text and back, and handles buttons,
 * brush keys, painting and scrolling. The drawing lives in the cells themselves, found through
 * chessDic by "row_col" key, and the map text is put together from them when it is needed. A held
 * pointer goes through Paint to the cell under it, which takes the brush in btnIndex. The buttons,
 * the wheel and Fit share scroll_ and gridScale_, which PlaceGrid applies to the grid node.
 */
#include "ui/editor/UIEditMain.h"

#include <algorithm>
#include <cmath>

#include "audio/E_AudioType.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Device.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"
#include "ui/editor/EditorBoard.h"
#include "ui/editor/EditorChess.h"
#include "ui/editor/EditorScene.h"
#include "ui/editor/UIlevel.h"

using engine::Input;
using engine::Node;
using engine::Vec2;
using namespace ui::editor;

namespace {

constexpr float kWheelStep = 160.0f; // grid units per wheel notch
// At most this much of the grid is shown across and down at scale 1, so cells stay large enough to aim
// at on a phone and a wide window still shows many rows.
constexpr float kGridWidth = 1075.0f;
constexpr float kRowsShownAtLeast = 14.0f;

// Null when the node is gone or has no rect, so callers have one pointer to test.
engine::ui::RectTransform* Rect(engine::World& w, engine::NodeId id) {
    Node* n = w.Resolve(id);
    return n ? n->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void RowNumber(Node& grid, int row) {
    UiKit::LabelStyle style;
    style.size = 30;
    style.color = engine::Color{1, 1, 1, 0.55f};
    style.bold = true;
    // Half a cell wide and centred a quarter cell in, the label fills -527 to about -479, the gap
    // at the start of an even row.
    const Vec2 at{startPos.x + D / 4, CellLocalPosition({row, 1}).y};
    UiKit::LabelNode(&grid, "row_" + std::to_string(row), std::to_string(row), style, {0.5f, 0.5f}, at,
                     {D / 2, D / 2})
        .raycastTarget = false;
}

} // namespace

// ---- life

void UIEditMain::Start() {
    UIManager::AddBtnListener(*node());
    // createLevel may have built the board before this first frame; a second InitBoard would make
    // the cells twice.
    if (chessDic.empty())
        InitBoard();
    ChooseSelectBg(kEmptyBrush);
}

void UIEditMain::InitBoard() {
    engine::World& w = node()->world();
    Node* grid = w.Resolve(boadGrid);
    if (!grid)
        return;
    for (int h = 1; h <= lineNum; ++h) {
        for (int l = 1; l <= vertiNum; ++l) {
            const CellPos p{h, l};
            // Even rows lack the 11th cell, so the 550 keys give 525 cells: 25 rows of 11 and 25
            // of 10.
            if (!CellExists(p))
                continue;
            Node* cell = engine::ui::CreateUiNode(w, CellKey(p), grid);
            auto* rt = cell->GetComponent<engine::ui::RectTransform>();
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetAnchoredPosition(CellLocalPosition(p));
            EditorChess::Make(*cell, D);
            chessDic[CellKey(p)] = cell->id();
        }
        // Even rows start half a cell in: their number fits there, to match the lines of the map text.
        if (h % 2 == 0)
            RowNumber(*grid, h);
    }
}

void UIEditMain::Reset() {
    if (Node* grid = node()->world().Resolve(boadGrid)) {
        for (int i = grid->childCount() - 1; i >= 0; --i)
            engine::Destroy(grid->child(i)); // the cells and the row numbers
    }
    // An empty chessDic is how Start and createLevel tell that the board has to be built.
    chessDic.clear();
}

EditorChess* UIEditMain::Cell(const std::string& key) const {
    const auto it = chessDic.find(key);
    if (it == chessDic.end())
        return nullptr;
    Node* n = node()->world().Resolve(it->second);
    return n ? n->GetComponent<EditorChess>() : nullptr;
}

// ---- map text

std::string UIEditMain::CellsText() const {
    std::string cells;
    cells.reserve(kCellCount);
    for (const std::string& key : KeyList()) {
        const EditorChess* c = Cell(key);
        // A key without a cell still adds a '0', because characters are matched to keys by
        // position: "2_11" is character 21, counted from 0, and leaving it out would shift what
        // follows.
        cells.push_back(c && !c->BallStr.empty() ? c->BallStr[0] : '0');
    }
    return cells;
}

std::string UIEditMain::MapText() const {
    return ExportMap(CellsText());
}

bool UIEditMain::createLevel(std::string_view levelData) {
    // The grid is not touched until the text has been read, so a bad map costs no drawing. The
    // error "empty" has a message of its own; others are put into the general one.
    const ReadResult read = ReadMap(levelData);
    if (!read.ok) {
        Say(read.error == "empty" ? UiText::Get("editor_paste_empty")
                                  : UiText::Format("editor_bad_map", {read.error}),
            true);
        return false;
    }
    if (chessDic.empty())
        InitBoard(); // a map given before the panel's first frame
    // A good result holds one character per key in this order, so one index serves for both. Cells
    // that are '0' in the map are set too, which wipes what was drawn there.
    const std::vector<std::string>& keys = KeyList();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (EditorChess* c = Cell(keys[i]))
            c->SetBrush(BrushOfChar(read.cells[i]));
    }
    // Lines left out give a warning but no failure: the rows that fit are loaded and true is
    // returned.
    if (read.linesCut > 0) {
        Say(UiText::Format("editor_lines_cut", {std::to_string(read.lines), std::to_string(lineNum),
                                                std::to_string(read.linesCut)}),
            true);
        engine::Log::Warn("Editor: the pasted map has {} lines; {} beyond line {} were left out", read.lines,
                          read.linesCut, lineNum);
    } else {
        Say(UiText::Format("editor_pasted", read.lines, lineNum), false);
    }
    return true;
}

// ---- buttons

void UIEditMain::ClickCopyBtn() {
    const std::string map = MapText();
    engine::Device::Get().SetClipboardText(map);
    Say(map.empty() ? UiText::Get("editor_copied_empty")
                    : UiText::Format("editor_copied", static_cast<int>(map.size())),
        false);
}

void UIEditMain::ClickPasteBtn() {
    const std::string text = engine::Device::Get().GetClipboardText();
    // Read before clearing: a text that is no map leaves the grid as it was.
    if (!ReadMap(text).ok) {
        // Called for its error message alone; it returns before it changes a cell.
        createLevel(text);
        return;
    }
    // Cleaning comes first, so that createLevel's message replaces the one about clearing.
    ClickCleanBtn();
    createLevel(text);
}

void UIEditMain::ClickCleanBtn() {
    for (auto& [key, id] : chessDic) {
        if (Node* n = node()->world().Resolve(id))
            n->GetComponent<EditorChess>()->SetBrush(kEmptyBrush);
    }
    Say(UiText::Get("editor_cleared"), false);
}

void UIEditMain::ClickBackBtn() {
    if (UIManager* m = UIManager::Instance())
        m->OpenWindow<UIlevel>();
    // Hidden, not destroyed, so the cells keep their brushes; OnEditorBackKey passes over hidden
    // panels.
    node()->SetActive(false);
}

void UIEditMain::ClickTryPlayBtn() {
    const std::string map = MapText();
    if (map.empty()) {
        Say(UiText::Get("editor_nothing_to_play"), true);
        return;
    }
    // The text had to be taken first: Reset empties chessDic, and MapText would then find no
    // balls.
    Reset();
    StartTestPlay(map);
}

void UIEditMain::ClickMoveBtn(bool isUp) {
    // A click during a scroll is dropped, so a running move keeps its start and target.
    if (isTween)
        return;
    // Up shows the rows above; the grid never scrolls past its first or last row.
    const float target = std::clamp(scroll_ + (isUp ? -kScrollStep : kScrollStep) * gridScale_, scrollMin_,
                                    std::max(scrollMin_, scrollMax_));
    if (target == scroll_)
        return;
    isTween = true;
    tweenFrom_ = scroll_;
    tweenTo_ = target;
    tweenTime_ = 0;
}

void UIEditMain::ChooseSelectBg(int index) {
    // The brush counts as chosen even when the ring or its button cannot be found.
    btnIndex = std::clamp(index, 0, kBrushCount - 1);
    engine::World& w = node()->world();
    Node* buttons = w.Resolve(btnGrid);
    Node* highlight = w.Resolve(selectBg);
    if (!buttons || !highlight || btnIndex >= buttons->childCount())
        return;
    highlight->SetParent(buttons->child(btnIndex), false);
    highlight->SetSiblingIndex(0);
    if (auto* rt = highlight->GetComponent<engine::ui::RectTransform>())
        rt->StretchToParent();
}

void UIEditMain::OnBtnClick(Node& target) {
    // The names come from BuildEditMain and must match it. "brush_12" is read from its seventh
    // character on, which gives 12.
    const std::string& name = target.name();
    if (name == "copyBtn")
        ClickCopyBtn();
    else if (name == "pasteBtn")
        ClickPasteBtn();
    else if (name == "cleanBtn")
        ClickCleanBtn();
    else if (name == "backBtn")
        ClickBackBtn();
    else if (name == "playBtn")
        ClickTryPlayBtn();
    else if (name == "upBtn" || name == "downBtn")
        ClickMoveBtn(name == "upBtn");
    else if (name.rfind("brush_", 0) == 0)
        ChooseSelectBg(std::atoi(name.c_str() + 6));
    App::Services().PlaySound(E_AudioType::Click);
}

void UIEditMain::ShowBackFromTestPlay() {
    Say(UiText::Get("editor_back_from_play"), false);
}

void UIEditMain::Say(std::string text, bool warning) {
    message_ = std::move(text);
    warning_ = warning;
    if (Node* n = node()->world().Resolve(msgText)) {
        if (auto* t = n->GetComponent<engine::ui::Text>()) {
            t->text = message_;
            t->color = warning ? UiKit::Colors::Red() : UiKit::Colors::White();
        }
    }
}

// ---- every frame

void UIEditMain::Update() {
    if (isTween) {
        // Eased out: at half the time (t = 0.5) the grid has gone 1 - 0.25 = 0.75 of the way, and
        // the cap at 1 stops a long frame from running past the target. The grid is placed before
        // the pointer is looked at, so painting uses its new position.
        tweenTime_ += engine::Time::deltaTime();
        const float t = std::min(1.0f, tweenTime_ / kScrollSeconds);
        const float eased = 1 - (1 - t) * (1 - t);
        scroll_ = tweenFrom_ + (tweenTo_ - tweenFrom_) * eased;
        isTween = t < 1;
        PlaceGrid();
    }
    engine::ui::RectTransform* area = Rect(node()->world(), viewport);
    // A quick click can go down and up within one frame: it paints its cell all the same.
    const bool held = Input::GetPointer() || Input::GetPointerDown();
    const bool inArea = area && area->ContainsScreenPoint(Input::PointerPosition());
    // Painting first, with the brush of the frame before; the keys are read in every frame except
    // while the pointer is held outside the grid.
    if (held && inArea)
        Paint();
    if (!held || inArea)
        ReadBrushKeys();
    const Vec2 wheel = Input::ScrollDelta();
    // Ignored during a tween, which would overwrite the change in the next frame. One notch is 160
    // grid units, nearly two rows of 83.4.
    if (wheel.y != 0 && inArea && !isTween) {
        scroll_ = std::clamp(scroll_ - wheel.y * kWheelStep * gridScale_, scrollMin_,
                             std::max(scrollMin_, scrollMax_));
        PlaceGrid();
    }
}

void UIEditMain::Paint() {
    engine::ui::RectTransform* grid = Rect(node()->world(), boadGrid);
    if (!grid)
        return;
    // CellAt clamps into the grid, so a point beside the board counts as an edge position; where
    // no cell exists, Cell returns null and nothing is painted.
    const CellPos p = CellAt(grid->ScreenToLocalPoint(Input::PointerPosition()));
    EditorChess* cell = Cell(CellKey(p));
    if (cell && cell->brush() != btnIndex)
        cell->SetBrush(btnIndex);
}

void UIEditMain::ReadBrushKeys() {
    // Ctrl+C and Ctrl+V copy and paste as the buttons do; C and V then choose no brush.
    using engine::Key;
    // The letters act on release, so a Ctrl key let go in the same frame still counts as held.
    const auto held = [](Key k) { return Input::GetKey(k) || Input::GetKeyUp(k); };
    if (held(Key::LeftControl) || held(Key::RightControl)) {
        if (Input::GetKeyUp(Key::C))
            ClickCopyBtn();
        else if (Input::GetKeyUp(Key::V))
            ClickPasteBtn();
        return;
    }
    // The first released key in list order that has a brush wins, one per frame. For a brush with
    // a cloud version, the same key again goes from plain to cloud and back.
    for (engine::Key key : codeList()) {
        if (!Input::GetKeyUp(key))
            continue;
        if (const std::optional<int> brush = BrushAfterKey(key, btnIndex)) {
            InputIndex = *brush;
            ChooseSelectBg(*brush);
            return;
        }
    }
}

void UIEditMain::LateUpdate() {
    Fit();
}

// The grid as large as the painting area allows: its width, or enough rows down.
void UIEditMain::Fit() {
    engine::ui::RectTransform* area = Rect(node()->world(), viewport);
    if (!area)
        return;
    const Vec2 size = area->size();
    if (size.x <= 0 || size.y <= 0)
        return;
    // The smaller factor wins, so both limits hold: an area of 1080 by 1200 gives min(1.005,
    // 1.028) = 1.005, fitted to the width.
    const float scale = std::min(size.x / kGridWidth, size.y / (kRowsShownAtLeast * D * Offsetverti));
    const float top = startPos.y;
    // The top less one cell and 49 row steps of 83.4: 2455 - 96.3 - 4086.5 = -1727.8.
    const float bottom = startPos.y - D - D * (lineNum - 1) * Offsetverti;
    const float oldMin = scrollMin_;
    // At the minimum the grid's top edge meets the area's top; at the maximum the bottom edges
    // meet. With an area 1200 high and scale 1, the range is -1855 to 1127.8.
    scrollMin_ = size.y / 2 - scale * top;
    scrollMax_ = -size.y / 2 - scale * bottom;
    if (!fitted_) {
        scroll_ = scrollMin_; // the first rows in view
        fitted_ = true;
    } else if (scale != gridScale_) {
        // The distance from the top is scaled with the grid, so the same row stays at the upper
        // edge: 300 at scale 1 becomes 150 at 0.5.
        scroll_ = scrollMin_ + (scroll_ - oldMin) * scale / gridScale_;
    }
    gridScale_ = scale;
    // An area taller than the grid puts the maximum below the minimum; std::clamp needs ordered
    // limits, so the upper one is raised and the grid stays at its top.
    if (!isTween)
        scroll_ = std::clamp(scroll_, scrollMin_, std::max(scrollMin_, scrollMax_));
    PlaceGrid();
}

void UIEditMain::PlaceGrid() {
    Node* grid = node()->world().Resolve(boadGrid);
    if (!grid)
        return;
    // The scroll and scale fields reach the node here and nowhere else, so code that changes them
    // has to call PlaceGrid.
    grid->SetLocalScale({gridScale_, gridScale_, 1});
    if (auto* rt = grid->GetComponent<engine::ui::RectTransform>())
        rt->SetAnchoredPosition({0, scroll_});
}

void UIEditMain::RemapRefs(const engine::NodeMap& map) {
    // These are the six ids BuildEditMain stores; another template node kept by id would need its
    // own line here.
    viewport = map.Map(viewport);
    boadGrid = map.Map(boadGrid);
    selectBg = map.Map(selectBg);
    btnGrid = map.Map(btnGrid);
    KeyCodeText = map.Map(KeyCodeText);
    msgText = map.Map(msgText);
}
