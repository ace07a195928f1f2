/*
 * Builds the node trees of the editor's two panels and hands the builders to the window manager.
 * Each builder fills its root, adds the panel component and lays out buttons and texts, storing in
 * the component the ids of nodes it needs later. Node names matter as much as ids:
 * UIEditMain::OnBtnClick tells the buttons of the grid panel apart by name. Positions are offsets
 * from an anchor, with y growing upward.
 */
#include "ui/editor/EditorTemplates.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/BackKeyButton.h"
#include "ui/TemplateParts.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"
#include "ui/editor/EditorBoard.h"
#include "ui/editor/EditorChess.h"
#include "ui/editor/UIEditMain.h"
#include "ui/editor/UIlevel.h"

using engine::Node;
using engine::Vec2;
using engine::ui::RectTransform;
using namespace UiKit;
using ui::Ink;
using ui::KeyLabel;

namespace {

constexpr float kTopBar = 210;    // buttons across the top
constexpr float kStatusRow = 80;  // the status line under them
// Holds three brush rows of 104 and the 30 below them, 342 in all, which leaves 88 at the top for
// the arrows and the help line.
constexpr float kBottomBar = 430; // the brush rows and the help line
constexpr int kBrushesPerRow = 12;
constexpr float kBrushCell = 86;
constexpr float kBrushRowHeight = 104;

const engine::Color kBackdrop = engine::Color::FromHex("#123B6E");
const engine::Color kBar = engine::Color::FromHex("#0C2C55");
const engine::Color kPaper = engine::Color::FromHex("#1D5493");

// A node stretched across its parent's width, `height` tall, at the top (`top`) or the bottom.
Node* Band(Node* parent, std::string name, float height, float fromEdge, bool top) {
    Node* n = engine::ui::CreateUiNode(parent->world(), std::move(name), parent);
    RectTransform& rt = *n->GetComponent<RectTransform>();
    // Anchors at 0 and 1 across with a width delta of 0 take the parent's full width. The pivot
    // sits on the same edge as the anchors, so fromEdge is the gap to that edge: the status row,
    // 210 from the top and 80 tall, covers 210 to 290.
    rt.SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    rt.SetPivot({0.5f, top ? 1.0f : 0.0f});
    rt.SetSizeDelta({0, height});
    rt.SetAnchoredPosition({0, top ? -fromEdge : fromEdge});
    return n;
}

void Fill(Node& n, engine::Color c) {
    auto& image = n.AddComponent<engine::ui::Image>();
    image.color = c;
}

Node* LabeledButton(Node* parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, std::string key,
                    const ButtonStyle& style) {
    Node* b = MakeButton(parent, std::move(name), anchor, pos, size, UiText::Get(key), style);
    // The text lookup above must read the key first, because here it is moved into the KeyText
    // component.
    if (Node* l = b->Find("Label"))
        l->AddComponent<KeyText>().key = std::move(key);
    return b;
}

LabelStyle Line(int size, engine::Color color = Colors::White()) {
    LabelStyle s;
    s.size = size;
    s.color = color;
    s.bold = false;
    return s;
}

// The key that chooses a brush, as printed on it: the letter, twice for the cloud version.
std::string KeyCaption(int brush) {
    const engine::Key key = ui::editor::KeyOfBrush(brush);
    if (key == engine::Key::None)
        return "";
    std::string name(engine::KeyName(key));
    // Tested before the doubling, so this name is never written twice.
    if (key == engine::Key::Space)
        return "Space";
    // A cloud brush shares its key with the plain one, and the doubled letter tells the two
    // captions apart. The last brush, number 33, is kept out of the doubling even if it has a
    // cloud.
    const bool cloud = ui::editor::BrushHasCloud(brush) && brush != ui::editor::kBrushCount - 1;
    return cloud ? name + name : name;
}

void BrushButtons(Node* bar, UIEditMain& main) {
    // Rounded up: (34 + 11) / 12 gives 3 rows, the last one holding 10 brushes.
    const int rows = (ui::editor::kBrushCount + kBrushesPerRow - 1) / kBrushesPerRow;
    Node* grid = Anchored(bar, "btnGrid", {0.5f, 0}, {0, 30},
                          {kBrushesPerRow * kBrushCell, rows * kBrushRowHeight}, {0.5f, 0});
    main.btnGrid = grid->id();
    for (int i = 0; i < ui::editor::kBrushCount; ++i) {
        // Columns are centred on the grid and rows go down from its top. Brush 33 is row 2, column
        // 9: x = 9.5 * 86 - 516 = 301 and y = -2.5 * 104 = -260.
        const int row = i / kBrushesPerRow, col = i % kBrushesPerRow;
        const Vec2 at{(col + 0.5f) * kBrushCell - kBrushesPerRow * kBrushCell / 2,
                      -(row + 0.5f) * kBrushRowHeight};
        // UIEditMain::OnBtnClick reads the number after the underscore back as the brush index.
        Node* b = Anchored(grid, "brush_" + std::to_string(i), {0.5f, 1}, at,
                           {kBrushCell - 6, kBrushRowHeight - 6});
        Fill(*b, engine::Color{1, 1, 1, 0.08f});
        b->AddComponent<engine::ui::Button>();
        Node* ball = Anchored(b, "Ball", {0.5f, 1}, {0, -38}, {62, 62});
        // The same component as in the grid, so a button shows just what its brush paints.
        EditorChess::Make(*ball, 62).SetBrush(i);
        LabelStyle caption = Line(24, Colors::Gold());
        caption.bold = true;
        LabelNode(b, "Key", KeyCaption(i), caption, {0.5f, 0}, {0, 16}, {kBrushCell - 8, 30}).raycastTarget =
            false;
    }
    // Made after the buttons, so that child i of the grid is brush i, which
    // UIEditMain::ChooseSelectBg counts on. That method moves the ring into the chosen button and
    // stretches it there.
    engine::ui::Image& ring = PictureNode(grid, "selectBg", "", Colors::Gold(), {0.5f, 0.5f}, {0, 0},
                                          {kBrushCell, kBrushRowHeight});
    ring.color = engine::Color{1.0f, 0.78f, 0.23f, 0.55f};
    ring.raycastTarget = false;
    main.selectBg = ring.node()->id();
}

void BuildEditMain(Node& root) {
    engine::ui::AddRect(root).StretchToParent();
    Fill(root, kBackdrop);
    UIEditMain& main = root.AddComponent<UIEditMain>();
    // Names the back button made below; the two strings have to stay the same.
    BackKeyButton::Set(root, "backBtn");

    // The painting area between the bars, clipping the grid.
    Node* area = Stretched(&root, "viewport");
    // Keeps the area clear of the bars: 430 from the bottom and 290 from the top.
    area->GetComponent<RectTransform>()->SetOffsetMin({0, kBottomBar});
    area->GetComponent<RectTransform>()->SetOffsetMax({0, -(kTopBar + kStatusRow)});
    Fill(*area, kPaper);
    area->AddComponent<engine::ui::RectMask>();
    main.viewport = area->id();
    // A point without size in the middle of the area: the cells are placed from this centre, and
    // UIEditMain::Fit measures the scroll range from it.
    main.boadGrid = Anchored(area, "boadGrid", {0.5f, 0.5f}, {0, 0}, {0, 0})->id();

    Node* top = Band(&root, "TopBar", kTopBar, 0, true);
    Fill(*top, kBar);
    // Two rows, so each label has room to be read in every language: the way back and the clipboard
    // above, clearing and the test play below.
    const Vec2 size{320, 88};
    // Three buttons of 320 set 340 apart leave gaps of 20 and take 1000 across; the two below sit
    // half a column to either side. Rows 50 above and below the centre leave 12 between buttons 88
    // high.
    const float column = 340, row = 50;
    LabeledButton(top, "backBtn", {0.5f, 0.5f}, {-column, row}, size, "editor_back",
                  ButtonStyle::Face("button_blue", Colors::Blue(), "", 44));
    LabeledButton(top, "copyBtn", {0.5f, 0.5f}, {0, row}, size, "editor_copy",
                  ButtonStyle::Face("button_green", Colors::Green(), "", 44));
    LabeledButton(top, "pasteBtn", {0.5f, 0.5f}, {column, row}, size, "editor_paste",
                  ButtonStyle::Face("button_green", Colors::Green(), "", 44));
    LabeledButton(top, "cleanBtn", {0.5f, 0.5f}, {-column / 2, -row}, size, "editor_clear",
                  ButtonStyle::Face("button_orange", Colors::Orange(), "", 44));
    LabeledButton(top, "playBtn", {0.5f, 0.5f}, {column / 2, -row}, size, "editor_play",
                  ButtonStyle::Face("button_purple", Colors::Purple(), "", 44));

    Node* status = Band(&root, "StatusRow", kStatusRow, kTopBar, true);
    Fill(*status, kBar);
    // Empty until UIEditMain::Say writes to it through this id.
    main.msgText = LabelNode(status, "msgText", "", Line(36), {0.5f, 0.5f}, {0, 0}, {1000, 64}).node()->id();

    Node* bottom = Band(&root, "BottomBar", kBottomBar, 0, false);
    Fill(*bottom, kBar);
    BrushButtons(bottom, main);
    // The arrows are symbols and need no text key. Their inner edges lie 375 from the centre, and
    // the help line, 720 wide, ends at 360.
    const ButtonStyle arrow = ButtonStyle::Face("button_blue", Colors::Blue(), "", 44);
    MakeButton(bottom, "upBtn", {0.5f, 1}, {-450, -46}, {150, 76}, "\xE2\x96\xB2", arrow);  // ▲
    MakeButton(bottom, "downBtn", {0.5f, 1}, {450, -46}, {150, 76}, "\xE2\x96\xBC", arrow); // ▼
    main.KeyCodeText = KeyLabel(bottom, "KeyCodeText", "editor_keys", Line(32, Colors::CreamDeep()),
                                {0.5f, 1}, {0, -46}, {720, 70})
                           .node()
                           ->id();
}

engine::ui::InputField& TextField(Node* parent) {
    Node* box = Anchored(parent, "inputField", {0.5f, 0.5f}, {0, 330}, {960, 420});
    Picture(*box, "panel_inset", Colors::CreamDeep());
    engine::ui::InputField& field = box->AddComponent<engine::ui::InputField>();
    LabelStyle typed = Ink(38);
    typed.bold = false;
    // The typed text keeps its size of 38 however long the map is.
    typed.bestFit = false;
    engine::ui::Text& text = LabelNode(box, "Text", "", typed, {0.5f, 0.5f}, {0, 0}, {900, 380});
    text.align = engine::TextAlign::Left;
    text.valign = engine::TextVAlign::Top;
    text.font = engine::FontFamily::Latin;
    // Copied after the changes above, so the hint has the same size and weight and differs in
    // colour alone.
    LabelStyle hint = typed;
    hint.color = Colors::Grey();
    engine::ui::Text& placeholder =
        KeyLabel(box, "Placeholder", "editor_field_hint", hint, {0.5f, 0.5f}, {0, 0}, {900, 380});
    placeholder.wrap = true; // longer than the box in many languages
    field.textComponent = text.node()->id();
    field.placeholder = placeholder.node()->id();
    return field;
}

void BuildLevel(Node& root) {
    engine::ui::AddRect(root).StretchToParent();
    Fill(root, kBackdrop);
    UIlevel& level = root.AddComponent<UIlevel>();
    BackKeyButton::Set(root, ""); // the entry panel is where the editor starts: nothing to go back to
    LabelStyle title;
    title.size = 90;
    title.outline = 4;
    KeyLabel(&root, "Title", "editor_title", title, {0.5f, 1}, {0, -200}, {900, 140});
    level.inputField = TextField(&root).node()->id();
    level.msgText = LabelNode(&root, "msgText", "", Line(36, Colors::Red()), {0.5f, 0.5f}, {0, 70}, {960, 80})
                        .node()
                        ->id();
    const ButtonStyle small = ButtonStyle::Face("button_blue", Colors::Blue(), "", 46);
    LabeledButton(&root, "pasteBtn", {0.5f, 0.5f}, {-240, -60}, {420, 130}, "editor_paste", small);
    LabeledButton(&root, "cleanBtn", {0.5f, 0.5f}, {240, -60}, {420, 130}, "editor_clear",
                  ButtonStyle::Face("button_orange", Colors::Orange(), "", 46));
    // The three large buttons step down by 190 and are 160 high, which leaves 30 between them.
    LabeledButton(&root, "editBtn", {0.5f, 0.5f}, {0, -260}, {660, 160}, "editor_open",
                  ButtonStyle::Face("button_green", Colors::Green(), "", 56));
    LabeledButton(&root, "tryPlayBtn", {0.5f, 0.5f}, {0, -450}, {660, 160}, "editor_play",
                  ButtonStyle::Face("button_purple", Colors::Purple(), "", 56));
    LabeledButton(&root, "gameBtn", {0.5f, 0.5f}, {0, -640}, {660, 160}, "editor_levels",
                  ButtonStyle::Face("button_blue", Colors::Blue(), "", 56));
}

} // namespace

namespace ui::editor {

void RegisterEditorTemplates(UIManager& manager) {
    // Registered by panel type; the scene's controller opens its windows with these same types.
    manager.AddTemplate<UIlevel>("UIlevel", BuildLevel);
    manager.AddTemplate<UIEditMain>("UIEditMain", BuildEditMain);
}

} // namespace ui::editor
