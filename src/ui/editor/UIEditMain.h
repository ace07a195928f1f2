#pragma once
// The editor panel: the 50-row grid of EditorChess cells painted with the pointer (hold and drag), the
// brush row (a tap or a brush key chooses; a second press of the key gives the cloud version), and the
// buttons "copyBtn" (map text to the clipboard), "pasteBtn", "cleanBtn", "playBtn" (test play),
// "upBtn" / "downBtn" (scroll; the wheel scrolls too) and "backBtn" (to the entry panel); Ctrl+C and
// Ctrl+V copy and paste too. A status line
// says what happened, and why when a pasted text was no map or did not fit.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"

class EditorChess;

class UIEditMain : public engine::ComponentT<UIEditMain>, public engine::ui::IButtonClickReceiver {
public:
    static constexpr float kScrollStep = 500.0f;
    static constexpr float kScrollSeconds = 0.5f;

    // Scene references (set by the template).
    engine::NodeId viewport;    // the painting area, clipping the grid
    engine::NodeId boadGrid;    // the node the cells are placed under
    engine::NodeId selectBg;    // the highlight of the selected brush
    engine::NodeId btnGrid;     // the brush buttons; child i is brush i
    engine::NodeId KeyCodeText; // the help line
    engine::NodeId msgText;     // the status line

    std::unordered_map<std::string, engine::NodeId> chessDic;
    int btnIndex = 0;
    int InputIndex = 0;
    bool isTween = false;

    // Writes the map text onto the grid; bad text keeps the grid and says why. True when it was written.
    bool createLevel(std::string_view levelData);
    bool Init(std::string_view levelData) { return createLevel(levelData); }
    // The grid's map text, as copied.
    std::string MapText() const;
    // One character per cell key, in key-list order ('0' for the missing cells).
    std::string CellsText() const;
    EditorChess* Cell(const std::string& key) const;

    void ClickCopyBtn();
    void ClickPasteBtn();
    void ClickCleanBtn();
    void ClickBackBtn();
    void ClickTryPlayBtn();
    void ClickMoveBtn(bool isUp);
    void ChooseSelectBg(int index);
    // Every cell is taken away and the cell map emptied.
    void Reset();

    void ShowBackFromTestPlay();
    const std::string& message() const { return message_; }
    bool messageIsWarning() const { return warning_; }
    float scroll() const { return scroll_; }

    void OnBtnClick(engine::Node& target) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void InitBoard();
    void Paint();
    void ReadBrushKeys();
    void Fit();
    void PlaceGrid();
    void Say(std::string text, bool warning);

    std::string message_;
    bool warning_ = false;
    float scroll_ = 0;    // grid node's y in the painting area (units of the area)
    float scrollMin_ = 0; // row 1 at the top
    float scrollMax_ = 0; // row 50 at the bottom
    float gridScale_ = 1;
    float tweenFrom_ = 0, tweenTo_ = 0, tweenTime_ = 0;
    bool fitted_ = false;
};
