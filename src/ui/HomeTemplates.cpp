#include "ui/HomeTemplates.h"

#include <string>

#include "art/MapPainter.h"
#include "components/UIFrameIndex.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "redpacket/domestic/DomesticStart.h"
#include "ui/BackKeyButton.h"
#include "ui/CashPanels.h"
#include "ui/UIMain.h"
#include "ui/UIManager.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"
#include "ui/domestic/DomesticPanel.h"

using engine::Node;
using engine::Vec2;
using namespace UiKit;

namespace ui {

namespace {

constexpr float kButtonSide = 150;
const engine::Color kSea = engine::Color::FromHex("#2B93DA");

UIFrameIndex& Frames(Node& n, std::initializer_list<const char*> sprites) {
    UIFrameIndex& f = n.AddComponent<UIFrameIndex>();
    for (const char* s : sprites)
        f.sprites.push_back(UiArt::Get(s));
    f.lockedSize = true;
    return f;
}

// One level button: the state picture, its number, three stars above and the pin of the current level.
void LevelButton(Node* lvRoot, int k, Vec2 spot) {
    Node* b = Anchored(lvRoot, "level_" + std::to_string(k + 1), {0, 0}, spot, {kButtonSide, kButtonSide});
    LvItem& item = b->AddComponent<LvItem>();
    Picture(*b, "map_node_grey", Colors::Grey(), Colors::White(), true);
    b->AddComponent<engine::ui::Button>();
    Frames(*b, {"map_node_current", "map_node_open", "map_node_grey"});
    item.fiItemState = b->id();

    LabelStyle number;
    number.size = 50;
    number.outline = 4;
    item.txtLv =
        LabelNode(b, "txtLv", std::to_string(k + 1), number, {0.5f, 0.5f}, {0, 8}, {120, 70}).node()->id();

    // The stars sit under the button, the middle one lowest, as if hung from it.
    Node* stars = Anchored(b, "starRoot", {0.5f, 0}, {0, -12}, {150, 50});
    for (int s = 0; s < 3; ++s) {
        engine::ui::Image& star =
            PictureNode(stars, "star" + std::to_string(s), "star_small_off", Colors::Gold(), {0.5f, 0.5f},
                        {-46.0f + 46.0f * s, s == 1 ? -8.0f : 0.0f}, {48, 48});
        Frames(*star.node(), {"star_small_off", "star_small_on"});
    }
    item.starRoot = stars->id();

    engine::ui::Image& pin =
        PictureNode(b, "nowLevel", "map_pin", Colors::Red(), {0.5f, 1}, {0, 70}, {84, 112});
    item.nowLevel = pin.node()->id();
    pin.node()->SetActive(false);
}

// A block of the map: its painted stretch of the bay and its four level buttons.
void BuildPackage(Node& root, int templateIndex) {
    engine::ui::RectTransform& rt = engine::ui::AddRect(root);
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({Art::MapPainter::kBlockWidth, Art::MapPainter::BlockHeight(templateIndex)});
    engine::ui::Image& picture = Picture(root, "package_" + std::to_string(templateIndex), kSea);
    picture.raycastTarget = false;
    Package& package = root.AddComponent<Package>();
    // Where the path leaves the block at its top: on the map's top block, the journey's end for now.
    engine::ui::Image& flag =
        PictureNode(&root, "Finish", "map_flag", Colors::Red(), {0.5f, 1}, {40, -100}, {160, 180});
    package.finish = flag.node()->id();
    flag.node()->SetActive(false);
    Node* lvRoot = Stretched(&root, "LvRoot");
    package.trsLvRoot = lvRoot->id();
    const auto spots = Art::MapPainter::LevelSpots(templateIndex);
    for (int k = 0; k < 4; ++k)
        LevelButton(lvRoot, k, spots[static_cast<std::size_t>(k)]);
}

template <int T> void BuildPackageT(Node& root) {
    BuildPackage(root, T);
}

Node* RoundButton(Node* parent, std::string name, Vec2 anchor, Vec2 pos, const char* face,
                  engine::Color color, const char* icon) {
    return MakeButton(parent, std::move(name), anchor, pos, {kButtonSide + 20, kButtonSide + 20}, "",
                      ButtonStyle::Face(face, color, icon));
}

// The red badge at a button's top-right corner.
Node* Badge(Node* button) {
    engine::ui::Image& badge =
        PictureNode(button, "tip", "badge_count", Colors::Red(), {1, 1}, {-22, -22}, {64, 64});
    LabelStyle s;
    s.size = 44;
    LabelNode(badge.node(), "Mark", "!", s, {0.5f, 0.5f}, {0, 2}, {50, 56});
    badge.node()->SetActive(false);
    return badge.node();
}

void BuildMain(Node& root) {
    BackKeyButton::Set(root, ""); // the home screen: back on the bare map leaves the game
    engine::ui::AddRect(root).StretchToParent();
    UIMain& main = root.AddComponent<UIMain>();

    // The map: a scrolling view over the whole screen.
    Node* view = Stretched(&root, "MapView");
    engine::ui::Image& sea = view->AddComponent<engine::ui::Image>();
    sea.color = kSea; // under the blocks, and what a drag lands on
    view->AddComponent<engine::ui::RectMask>();
    engine::ui::ScrollRect& scroll = view->AddComponent<engine::ui::ScrollRect>();
    engine::ui::RecyclingListView& list = view->AddComponent<engine::ui::RecyclingListView>();
    list.defaultItemHeight = Art::MapPainter::kBlockHeight;
    list.buffer = 100;
    Node* content = engine::ui::CreateUiNode(root.world(), "Content", view);
    scroll.content = content->id();
    scroll.decelerationRate = 0.1f;
    main.mListView = view->id();

    // Profile (settings) at the top left.
    RoundButton(&root, "iconBtn", {0, 1}, {120, -130}, "button_round_blue", Colors::Blue(), "icon_settings");

    // Along the bottom: tasks, play (with the level it starts), sign-in.
    Node* task = RoundButton(&root, "taskBtn", {0, 0}, {130, 170}, "button_round_orange", Colors::Orange(),
                             "icon_task");
    main.taskTip = Badge(task)->id();
    Node* sign = RoundButton(&root, "signInBtn", {1, 0}, {-130, 170}, "button_round_green", Colors::Green(),
                             "icon_signin");
    main.signInTip = Badge(sign)->id();
    Node* play = MakeButton(&root, "gameBtn", {0.5f, 0}, {0, 170}, {500, 180}, "",
                            ButtonStyle::Face("button_green", Colors::Green(), "icon_play"));
    if (Node* icon = play->Find("Icon")) {
        if (auto* irt = icon->GetComponent<engine::ui::RectTransform>()) {
            irt->SetAnchoredPosition({-170, 4});
            irt->SetSizeDelta({90, 90});
        }
    }
    LabelStyle lv;
    lv.size = 64;
    lv.outline = 4;
    lv.outlineColor = engine::Color::FromHex("#1E7A2E");
    main.LvText = LabelNode(play, "LvText", "", lv, {0.5f, 0.5f}, {40, 8}, {340, 110}).node()->id();

    // The cash side: balance, withdrawal bar and the gift buttons (hidden while cash rewards are off).
    ui::BuildTopRoot(root, false);
    // The domestic edition's balance panel, under the cash bar.
    if (redpacket::DomesticRuntime::Active())
        ui::BuildDomesticHome(root);
}

} // namespace

void RegisterHomeTemplates(UIManager& manager) {
    static constexpr void (*kBlocks[Art::MapPainter::kBlockTemplates])(Node&) = {
        BuildPackageT<0>, BuildPackageT<1>, BuildPackageT<2>, BuildPackageT<3>, BuildPackageT<4>,
        BuildPackageT<5>, BuildPackageT<6>, BuildPackageT<7>, BuildPackageT<8>};
    for (int t = 0; t < Art::MapPainter::kBlockTemplates; ++t) {
        const std::string name = "package_" + std::to_string(t);
        if (!engine::Prefabs::Has(name))
            engine::Prefabs::Register(name, kBlocks[t]);
    }
    manager.AddTemplate<UIMain>("UIMain", BuildMain);
}

} // namespace ui
