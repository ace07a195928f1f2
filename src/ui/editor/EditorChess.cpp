/*
 * Builds and repaints one cell from a brush index. Make puts the ball, the second half and the
 * cloud under the cell's node and shows the empty state. SetBrush then changes the brush and its
 * map character together and calls ShowPicture, which works the look out again from the brush
 * alone. The parts are kept as node ids and looked up at each repaint.
 */
#include "ui/editor/EditorChess.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"
#include "ui/editor/EditorBoard.h"

using namespace ui::editor;

namespace {
const engine::Color kEmptySlot{1, 1, 1, 0.22f};
// The ball shows through the cloud: the designer sees what is under it.
constexpr float kCloudAlpha = 0.62f;
} // namespace

EditorChess& EditorChess::Make(engine::Node& cell, float size) {
    auto& rt = *cell.GetComponent<engine::ui::RectTransform>();
    rt.SetSizeDelta({size, size});
    auto& image = cell.AddComponent<engine::ui::Image>();
    // Pointer hits pass by the pictures: UIEditMain::Paint works out the cell from the pointer's
    // position, and on a brush button the ball must not take the click.
    image.raycastTarget = false;
    EditorChess& chess = cell.AddComponent<EditorChess>();
    // The two-colour ball: its picture is one half; the other half, turned round, in a second colour.
    engine::ui::Image& half = UiKit::PictureNode(&cell, "OtherHalf", "double_blue", UiKit::Colors::Blue(),
                                                 {0.5f, 0.5f}, {0, 0}, {size, size});
    half.raycastTarget = false;
    // Minus one on both axes is a half turn about the centre, so one picture serves for both
    // halves.
    half.node()->SetLocalScale({-1, -1, 1});
    half.node()->SetActive(false);
    chess.otherHalf_ = half.node()->id();
    engine::ui::Image& cloud = UiKit::PictureNode(&cell, "Cloud", "ball_cloud", UiKit::Colors::White(),
                                                  {0.5f, 0.5f}, {0, 0}, {size * 1.1f, size * 1.1f});
    cloud.raycastTarget = false;
    cloud.color.a = kCloudAlpha;
    cloud.node()->SetActive(false);
    chess.cloud_ = cloud.node()->id();
    chess.ShowPicture();
    return chess;
}

void EditorChess::SetBrush(int brush) {
    // An index outside 0 to 33 becomes the empty brush, so -1 or 34 clears the cell.
    if (brush < 0 || brush >= kBrushCount)
        brush = kEmptyBrush;
    brush_ = brush;
    BallStr = std::string(1, BrushChar(brush));
    ShowPicture();
}

void EditorChess::ShowPicture() {
    engine::World& w = node()->world();
    if (auto* image = node()->GetComponent<engine::ui::Image>()) {
        const std::string_view picture = BrushPicture(brush_);
        const engine::Sprite s = UiArt::Get(picture.empty() ? "ball_select" : picture);
        image->sprite = s;
        image->color = picture.empty() ? kEmptySlot : engine::Color::White();
        // The tints are tried in order and the last match stays: a random ball gets its own tint,
        // but plain grey when its picture is not there.
        if (BrushIsRandom(brush_))
            image->color = engine::Color::FromHex("#C9CEDA");
        if (!s.valid() && !picture.empty())
            image->color = UiKit::Colors::Grey();
    }
    if (engine::Node* half = w.Resolve(otherHalf_))
        half->SetActive(BrushChar(brush_) == 'z' || BrushChar(brush_) == 'Z');
    if (engine::Node* cloud = w.Resolve(cloud_))
        cloud->SetActive(BrushHasCloud(brush_));
    engine::Node* mark = w.Resolve(mark_);
    // The mark is made the first time this cell shows the random ball; later brushes just switch
    // it on or off.
    if (BrushIsRandom(brush_) && !mark) {
        UiKit::LabelStyle style;
        style.size = 52;
        style.color = UiKit::Colors::Ink();
        const auto size = node()->GetComponent<engine::ui::RectTransform>()->sizeDelta();
        mark = UiKit::LabelNode(node(), "Mark", "?", style, {0.5f, 0.5f}, {0, 0}, size).node();
        mark_ = mark->id();
    }
    if (mark)
        mark->SetActive(BrushIsRandom(brush_));
}
