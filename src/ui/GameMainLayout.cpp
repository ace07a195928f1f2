/*
 * Builds the in-game screen and the tip pools as node trees in code, and stores the ids of their
 * nodes in the components that will use them. BuildGameMain makes one column and passes it, with
 * the UIGameMain component, to one part builder after another. The prop guide reads ids the bottom
 * part has stored, so it must be built after it. Lit stars, combo words, guides and pool templates
 * are completed first and then set inactive. Positions are canvas units from an anchor on the
 * parent, with {0.5, 0} its bottom middle and {0.5, 1} its top middle.
 */
#include "ui/GameMainLayout.h"

#include <array>
#include <string>

#include "components/UIBhvAmn.h"
#include "components/UIPopAnimate.h"
#include "components/UISwitchChild.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "foundation/pool/BhvEasyPool.h"
#include "ui/CashPanels.h"
#include "ui/ComboTip.h"
#include "ui/FloatTips.h"
#include "ui/GuidePanels.h"
#include "ui/UIGameMain.h"
#include "ui/UIManager.h"
#include "ui/UiBurst.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using engine::Node;
using engine::Vec2;
using namespace UiKit;

namespace ui {

namespace {

// Canvas units. The top bar's 1064 is laid out against this and leaves 8 at either side, so a new
// width means new part sizes too.
constexpr float kColumnWidth = 1080;

// A node without a picture, wanted for its position alone; the 10 x 10 size has no visible effect.
Node* Mark(Node* parent, const char* name, Vec2 anchor, Vec2 pos) {
    return Anchored(parent, name, anchor, pos, {10, 10});
}

// Returned by value, so a caller can change the colour or outline of its own copy before making
// the label.
LabelStyle White(int size, float outline = 4) {
    LabelStyle s;
    s.size = size;
    s.outline = outline;
    s.outlineColor = engine::Color::FromHex("#1B2F6B");
    return s;
}

// Gives the node a single scale step from `from` to 1 over `time` seconds. A `from` above 1 makes
// it shrink into place (the stars use 2.2), one below 1 makes it grow (the prop guide's hand uses
// 0.6).
UIBhvAmn& PopIn(Node& n, float from, float time) {
    UIBhvAmn& amn = n.AddComponent<UIBhvAmn>();
    UIBhvAmnItem grow;
    grow.actionType = E_ActionType::Scale;
    grow.from = {from, from, 1};
    grow.to = {1, 1, 1};
    grow.runTime = time;
    grow.joinType = E_UIBhvAmn::Append;
    amn.bhvItemArr = {grow};
    return amn;
}

// Fills in LvText, imgStarPg, starRoot and ScoreText on the screen. The level text starts empty
// and the score at "0".
void BuildTopBar(Node* column, UIGameMain& screen) {
    Node* bar = Anchored(column, "TopBar", {0.5f, 1}, {0, -8}, {1064, 262}, {0.5f, 1});
    // Unlike the other panels here, the bar's picture is a raycast target, so touches on it are
    // taken by the bar.
    Picture(*bar, "top_bar", engine::Color{0.10f, 0.22f, 0.52f, 0.82f}).raycastTarget = true;

    MakeButton(bar, "pausebtn", {0, 1}, {98, -124}, {136, 136}, "", [] {
        ButtonStyle b;
        b.face = "button_round_blue";
        b.faceColor = Colors::Blue();
        b.icon = "icon_pause";
        return b;
    }());

    screen.LvText = LabelNode(bar, "LvText", "", White(60, 5), {0.5f, 1}, {0, -64}, {460, 82}).node()->id();

    // The star bar: a track, its fill, and the three stars at the stage thresholds 0.1, 0.5 and 1.0.
    Node* track = Anchored(bar, "StarBar", {0.5f, 1}, {0, -168}, {520, 44});
    Picture(*track, "bar_frame", engine::Color{0.05f, 0.1f, 0.3f, 0.9f}).raycastTarget = false;
    Node* fillNode = Stretched(track, "Fill", 7);
    engine::ui::Image& fill = Picture(*fillNode, "bar_fill", Colors::Gold());
    // A filled image shows a share of its picture, so progress is set through the fill amount and
    // the node keeps its size. It starts at 0, an empty bar.
    fill.type = engine::ui::ImageType::Filled;
    fill.fillMethod = engine::ui::FillMethod::Horizontal;
    fill.fillOrigin = static_cast<int>(engine::ui::FillOriginHorizontal::Left);
    fill.SetFillAmount(0);
    fill.raycastTarget = false;
    screen.imgStarPg = fillNode->id();
    // A zero-size node at the track's left end, which makes each star's x its distance along the
    // track.
    Node* stars = Anchored(track, "Stars", {0, 0.5f}, {0, 0}, {0, 0});
    const std::array<float, 3> at{0.1f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const float side = i == 2 ? 96.0f : 80.0f;
        // The x is the threshold times the track's width of 520: 52, 260, and 520 less 20 = 500,
        // which draws the larger last star back from the track's end. If StarBar's width changes,
        // the 520 here must change with it.
        engine::ui::Image& socket = PictureNode(
            stars, "Star" + std::to_string(i), "star_off", engine::Color{0.3f, 0.35f, 0.6f, 1}, {0.5f, 0.5f},
            {at[static_cast<size_t>(i)] * 520 - (i == 2 ? 20.0f : 0.0f), 0}, {side, side});
        engine::ui::Image& lit =
            PictureNode(socket.node(), "Lit", "star_on", Colors::Gold(), {0.5f, 0.5f}, {0, 0}, {side, side});
        // The lit star has its socket's size and lies over it as a child, so activating this one
        // node covers the dark star. It stays inactive until the star is earned.
        PopIn(*lit.node(), 2.2f, 0.3f);
        lit.node()->SetActive(false);
    }
    screen.starRoot = stars->id();

    Node* scoreBox = Anchored(bar, "ScoreBox", {1, 1}, {-150, -124}, {250, 150});
    Picture(*scoreBox, "panel_dark", engine::Color{0.05f, 0.1f, 0.3f, 0.6f}).raycastTarget = false;
    engine::ui::Text& title =
        LabelNode(scoreBox, "Title", UiText::Get("score_key"), White(34, 3), {0.5f, 1}, {0, -34}, {220, 50});
    // The label already has its text; the component remembers the key it came from. Both must name
    // the same key, or the two would disagree.
    title.node()->AddComponent<KeyText>().key = "score_key";
    LabelStyle score = White(56, 4);
    score.color = Colors::Gold();
    screen.ScoreText =
        LabelNode(scoreBox, "ScoreText", "0", score, {0.5f, 0}, {0, 48}, {230, 70}).node()->id();
}

// `p` runs from 0 to 3 and indexes the icons, the colours and the screen's two prop arrays without
// a check. The node's name counts from 1, so prop 0 is "btn_1".
Node* PropButton(Node* parent, int p, Vec2 pos, UIGameMain& screen) {
    static constexpr std::array<const char*, 4> kIcons{"prop_bomb", "prop_laser", "prop_colouring",
                                                       "prop_flash"};
    static constexpr std::array<const char*, 4> kColors{"#F4504E", "#3A9BF4", "#A463F2", "#FFC83A"};
    ButtonStyle style;
    style.face = "button_round_orange";
    style.faceColor = Colors::Cream();
    Node* b = MakeButton(parent, "btn_" + std::to_string(p + 1), {0.5f, 0.5f}, pos, {138, 138}, "", style);
    PictureNode(b, "Icon", kIcons[static_cast<size_t>(p)],
                engine::Color::FromHex(kColors[static_cast<size_t>(p)]), {0.5f, 0.5f}, {0, 4}, {104, 104});
    // Badge: a green "+" when none is left (the offer), else the count.
    Node* state = Anchored(b, "State", {1, 0}, {-14, 16}, {66, 66});
    Node* add = Anchored(state, "Add", {0.5f, 0.5f}, {0, 0}, {66, 66});
    Picture(*add, "button_round_green", Colors::Green()).raycastTarget = false;
    PictureNode(add, "Plus", "icon_plus", Colors::White(), {0.5f, 0.5f}, {0, 2}, {40, 40});
    Node* count = Anchored(state, "Count", {0.5f, 0.5f}, {0, 0}, {66, 66});
    Picture(*count, "button_round_red", Colors::Red()).raycastTarget = false;
    screen.txtPropArr[static_cast<size_t>(p)] =
        LabelNode(count, "Num", "0", White(38, 2), {0.5f, 0.5f}, {0, 2}, {60, 56}).node()->id();
    // The switch goes by child order: Add is child 0 and Count child 1, so swapping their creation
    // above would swap the badges. Index 0 matches the count of "0" the label starts with.
    UISwitchChild& sw = state->AddComponent<UISwitchChild>();
    sw.SetIndex(0);
    screen.childPropArr[static_cast<size_t>(p)] = state->id();
    Node* burst = Anchored(b, "Burst", {0.5f, 0.5f}, {0, 0}, {10, 10});
    UiBurst& fx = burst->AddComponent<UiBurst>();
    fx.distance = 110;
    fx.size = 34;
    fx.count = 8;
    // Called after distance, size and count are set, so that the burst is built with these values
    // and not its defaults.
    fx.Build();
    return b;
}

void BuildBottom(Node* column, UIGameMain& screen) {
    // Marks the board takes its launcher, holder and borders from.
    screen.paokouTrans = Mark(column, "paokouTrans", {0.5f, 0}, {0, 285})->id();
    // The same anchor and position as exchangeBtn below, so the waiting ball lies in the middle of
    // the button that swaps it. Move both together.
    screen.nextBallTrans = Mark(column, "nextBallTrans", {0.5f, 0}, {-250, 215})->id();
    screen.ExchangePos_1 = Mark(column, "ExchangePos_1", {0.5f, 0}, {-160, 300})->id();
    screen.ExchangePos_2 = Mark(column, "ExchangePos_2", {0.5f, 0}, {-110, 170})->id();
    screen.CancelTrans = Mark(column, "CancelTrans", {0.5f, 0}, {0, 400})->id();
    // A negative y from the bottom anchor: this mark lies 120 units below the column's edge, out
    // of view.
    screen.RemoveTrans = Mark(column, "RemoveTrans", {0.5f, 0}, {0, -120})->id();
    // The top bar starts 8 below the column's top and is 262 high, so it ends at 270; this mark
    // leaves 5 units under it. A taller bar needs both top marks lowered.
    screen.TopBorderTrans = Mark(column, "TopBorderTrans", {0.5f, 1}, {0, -275})->id();
    screen.ViewTopTrans = Mark(column, "ViewTopTrans", {0.5f, 1}, {0, -275})->id();

    Node* ballNum = Anchored(column, "BallNum", {0.5f, 0}, {0, 92}, {210, 96});
    Picture(*ballNum, "panel_dark", engine::Color{0.05f, 0.1f, 0.3f, 0.85f}).raycastTarget = false;
    PictureNode(ballNum, "Icon", "icon_balls", Colors::Blue(), {0, 0.5f}, {48, 0}, {62, 62});
    screen.BallNumText =
        LabelNode(ballNum, "BallNumText", "0", White(56, 3), {0.5f, 0.5f}, {28, 2}, {130, 80}).node()->id();

    Node* swap = Anchored(column, "exchangeBtn", {0.5f, 0}, {-250, 215}, {176, 176});
    // Alpha 0 draws nothing, but the image gives the button an area of 176 x 176 to be touched.
    engine::ui::Image& hit = swap->AddComponent<engine::ui::Image>();
    hit.color = engine::Color{1, 1, 1, 0};
    swap->AddComponent<engine::ui::Button>();
    screen.exchangeBtnTrans = swap->id();

    Node* random = Anchored(column, "RandomBallBtn", {0.5f, 0}, {250, 215}, {120, 120});
    random->AddComponent<engine::ui::Image>().color = Colors::Purple();
    random->AddComponent<engine::ui::Button>();
    screen.RandomBallBtn = random->id();

    // The prop bar: shown at its mark, hidden below the screen.
    Node* shown = Mark(column, "PropShown", {1, 0}, {-200, 190});
    // The bar is 330 high, so with its centre on this mark its top edge is at -260 + 165 = -95,
    // fully below the column.
    Node* hidden = Mark(column, "PropHidden", {1, 0}, {-200, -260});
    // The order matters: index 0 is the shown place, index 1 the hidden one. The bar itself is
    // created with the shown mark's anchor and position.
    screen.propBtnMovePos = {shown->id(), hidden->id()};
    Node* bar = Anchored(column, "PropBar", {1, 0}, {-200, 190}, {340, 330});
    bar->AddComponent<engine::ui::CanvasGroup>();
    screen.propBtnRoot = bar->id();
    // The buttons have a node of their own inside the bar because the prop guide is given both:
    // this node and the bar it belongs to.
    Node* buttons = Anchored(bar, "PropBtnTrans", {0.5f, 0.5f}, {0, 0}, {340, 330});
    Node* back = Stretched(buttons, "Back");
    Picture(*back, "panel_dark", engine::Color{0.05f, 0.1f, 0.3f, 0.55f}).raycastTarget = false;
    // Two rows of two. The 138-wide buttons stand 156 apart, which leaves 18 between them.
    const std::array<Vec2, 4> at{Vec2{-78, 76}, Vec2{78, 76}, Vec2{-78, -80}, Vec2{78, -80}};
    for (int p = 0; p < 4; ++p)
        PropButton(buttons, p, at[static_cast<size_t>(p)], screen);
    screen.PropBtnTrans = buttons->id();
}

// ComboTip sits on the holder, which stays active, while the visible part is the child Tip that
// starts inactive. Putting the component on Tip would switch it off together with the words.
void BuildComboTip(Node* column, UIGameMain& screen) {
    Node* holder = Anchored(column, "ComboTip", {0.5f, 0.5f}, {0, 260}, {10, 10});
    ComboTip& combo = holder->AddComponent<ComboTip>();
    Node* tip = Anchored(holder, "Tip", {0.5f, 0.5f}, {0, 0}, {640, 220});
    engine::ui::Image& img = tip->AddComponent<engine::ui::Image>();
    img.color = engine::Color{1, 1, 1, 0};
    img.raycastTarget = false;
    tip->AddComponent<engine::ui::CanvasGroup>();
    LabelStyle words = White(110, 8);
    words.color = Colors::Gold();
    words.outlineColor = engine::Color::FromHex("#8A2A7B");
    combo.label = LabelNode(tip, "Words", "", words, {0.5f, 0.5f}, {0, 0}, {900, 160}).node()->id();
    combo.trsTip = tip->id();
    tip->SetActive(false);
    screen.comboTip = holder->id();
}

// Works for a guide type that has the fields text, pic, picPos0 and picPos1. The hand and both
// marks use the same bottom-middle anchor, so the hand starts exactly on "From" and `handTo` is
// measured from the same point.
template <class Guide>
Node* BuildShootGuide(Node* column, const char* name, const char* key, Vec2 handFrom, Vec2 handTo) {
    Node* g = Stretched(column, name);
    g->AddComponent<engine::ui::CanvasGroup>();
    Guide& guide = g->AddComponent<Guide>();
    Node* panel = Anchored(g, "Panel", {0.5f, 0}, {0, 560}, {860, 130});
    Picture(*panel, "panel_dark", engine::Color{0.05f, 0.1f, 0.3f, 0.75f}).raycastTarget = false;
    LabelStyle s = White(48, 4);
    engine::ui::Text& text = LabelNode(panel, "Text", UiText::Get(key), s, {0.5f, 0.5f}, {0, 4}, {800, 100});
    text.node()->AddComponent<KeyText>().key = key;
    guide.text = text.node()->id();
    guide.picPos0 = Mark(g, "From", {0.5f, 0}, handFrom)->id();
    guide.picPos1 = Mark(g, "To", {0.5f, 0}, handTo)->id();
    engine::ui::Image& hand =
        PictureNode(g, "Hand", "guide_hand", Colors::White(), {0.5f, 0}, handFrom, {150, 170});
    hand.node()->SetLocalScale({0.8f, 0.8f, 1});
    guide.pic = hand.node()->id();
    // The callback captures the panel's id by value, so it holds no reference to this function's
    // local variables.
    UIPopAnimate::AddToWindow(*g, [panel = panel->id()](UIPopAnimate& pop) {
        pop.content = panel;
        pop.animatePopIn = UIPopAnimate::ANIMATE_STATE::MOVE_UP;
        pop.easeValuePopIn = 0.05f;
        pop.speedPopIn = 0.35f;
        pop.easePopIn = engine::EaseType::OutBack;
    });
    g->SetActive(false);
    return g;
}

// Needs BuildBottom to have run: propBtnRoot and PropBtnTrans are copied here, and before that
// they would be unset ids.
Node* BuildPropGuide(Node* column, UIGameMain& screen) {
    Node* g = Stretched(column, "UsePropGuide");
    g->AddComponent<engine::ui::CanvasGroup>();
    UsePropGuide& guide = g->AddComponent<UsePropGuide>();
    // The negative margin carries the dark picture far outside the column, to shade a wide window
    // as well. It is no raycast target, so it does not take touches itself.
    Node* dim = Stretched(g, "Dark", -2000);
    engine::ui::Image& d = dim->AddComponent<engine::ui::Image>();
    d.color = engine::Color{0.02f, 0.02f, 0.1f, 0.55f};
    d.shadesBars = true;
    d.raycastTarget = false;
    Node* panel = Anchored(g, "Panel", {0.5f, 0}, {0, 620}, {860, 130});
    Picture(*panel, "panel_dark", engine::Color{0.05f, 0.1f, 0.3f, 0.85f}).raycastTarget = false;
    engine::ui::Text& text =
        LabelNode(panel, "Text", UiText::Get("guide_prop"), White(48, 4), {0.5f, 0.5f}, {0, 4}, {800, 100});
    text.node()->AddComponent<KeyText>().key = "guide_prop";
    guide.propText = text.node()->id();
    // Created after the dark picture and therefore drawn over it, so buttons placed under this
    // node stand out bright. The hand comes later still and is drawn over them.
    Node* lifted = Stretched(g, "PropBtnTransPanel_Guide");
    guide.PropBtnTransPanel_Guide = lifted->id();
    guide.PropBtnTransPanel = screen.propBtnRoot;
    guide.PropBtnTrans = screen.PropBtnTrans;
    engine::ui::Image& hand =
        PictureNode(g, "Hand", "guide_hand", Colors::White(), {1, 0}, {-300, 330}, {140, 160});
    PopIn(*hand.node(), 0.6f, 0.4f);
    UIPopAnimate::AddToWindow(*g, [panel = panel->id()](UIPopAnimate& pop) {
        pop.content = panel;
        pop.animatePopIn = UIPopAnimate::ANIMATE_STATE::SCALE;
        pop.speedPopIn = 0.3f;
        pop.easePopIn = engine::EaseType::OutBack;
    });
    g->SetActive(false);
    return g;
}

} // namespace

void BuildGameMain(Node& root) {
    engine::ui::AddRect(root).StretchToParent();
    UIGameMain& screen = root.AddComponent<UIGameMain>();
    // A portrait column: the whole screen on a phone, the middle of a wide window.
    Node* column = Anchored(&root, "Column", {0.5f, 0}, {0, 0}, {kColumnWidth, 0}, {0.5f, 0});
    // Anchoring to both the bottom and the top makes the height follow the root: a size delta of 0
    // means exactly the parent's height, while the width stays fixed at 1080.
    column->GetComponent<engine::ui::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 1});
    column->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({kColumnWidth, 0});
    BuildTopBar(column, screen);
    BuildTopRoot(*column, true); // the cash side of the top bar (hidden while cash rewards are off)
    BuildBottom(column, screen);
    BuildComboTip(column, screen);
    screen.m_ShootBallGuide =
        BuildShootGuide<ShootBallGuide>(column, "ShootBallGuide", "guide_shoot", {120, 470}, {60, 1150})
            ->id();
    screen.m_ShootRefringenceBallGuide =
        BuildShootGuide<ShootRefringenceBallGuide>(column, "ShootRefringenceBallGuide", "guide_bank",
                                                   {120, 470}, {-420, 980})
            ->id();
    screen.m_UsePropGuide = BuildPropGuide(column, screen)->id();
}

// The prefab is registered once however often this runs, since the name is checked first; the
// manager passed in gets its template on each call.
void RegisterGameMainTemplate(UIManager& manager) {
    if (!engine::Prefabs::Has("UIGameMain"))
        engine::Prefabs::Register("UIGameMain", BuildGameMain);
    manager.AddTemplate<UIGameMain>("UIGameMain");
}

TipPools& BuildTipPools(Node& poolsParent, Node& msgRoot, Node& ballRoot) {
    TipPools& pools = poolsParent.AddComponent<TipPools>();
    pools.trsRoot = msgRoot.id();
    pools.trsRoot_ballStr = ballRoot.id();
    // Makes a pool node with its template as a child of the same name. The template is switched
    // off after `build` has added its parts, so it is not itself shown as a tip.
    auto makePool = [&](const char* name, auto build) {
        Node* poolNode = engine::ui::CreateUiNode(poolsParent.world(), name, &poolsParent);
        Node* tpl = engine::ui::CreateUiNode(poolsParent.world(), name, poolNode);
        build(*tpl);
        tpl->SetActive(false);
        auto& pool = poolNode->AddComponent<QevUtils::BhvEasyPool>();
        pool.cloneObject = tpl->id();
        pool.initCacheSize = 2;
        return poolNode->id();
    };
    pools.msgPool = makePool("UIMsgTip", [](Node& t) {
        auto& rt = *t.GetComponent<engine::ui::RectTransform>();
        rt.SetSizeDelta({600, 110});
        Picture(t, "panel_dark", engine::Color{0.05f, 0.05f, 0.2f, 0.82f}).raycastTarget = false;
        t.AddComponent<engine::ui::CanvasGroup>();
        MsgTip& tip = t.AddComponent<MsgTip>();
        // Must equal the name given to makePool, because a tip finds its way back to its pool by
        // this string. The same holds for the two ball texts below.
        tip.pool = "UIMsgTip";
        Node* text = Stretched(&t, "txtInfo", 10);
        Label(*text, "", White(46, 0));
        // The tip's box is fitted to its text, so the text must keep its own size and not be
        // fitted to the box in turn.
        text->GetComponent<engine::ui::Text>()->bestFit = false;
        tip.txtInfo = text->id();
    });
    // `tip` is a generic parameter because the two ball texts are different component types; the
    // caller adds the component and this fills it in. They differ in size and colour here, and in
    // timing in their constructors.
    auto ballText = [](Node& t, int size, engine::Color color, auto& tip, const char* pool) {
        t.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({300, 100});
        t.AddComponent<engine::ui::CanvasGroup>();
        tip.pool = pool;
        Node* text = Stretched(&t, "txtInfo");
        LabelStyle s = White(size, 5);
        s.color = color;
        s.bestFit = false;
        Label(*text, "", s);
        tip.txtInfo = text->id();
    };
    pools.ballStrPool = makePool("UIBallStrTip", [&](Node& t) {
        ballText(t, 52, Colors::Gold(), t.AddComponent<BallStrTip>(), "UIBallStrTip");
    });
    pools.ballTipPool = makePool("UIBallTip", [&](Node& t) {
        ballText(t, 76, Colors::White(), t.AddComponent<BallTip>(), "UIBallTip");
    });
    return pools;
}

} // namespace ui
