/*
 * Builds the node trees of six windows in code: win, fail, two offers, pause and advert loading.
 * RegisterWindowTemplates gives the manager one build function per window. A builder makes the
 * frame, adds the window's own component, sets what the back key does, creates the labels,
 * pictures and buttons, and stores in the component the ids of nodes it needs later. Fixed words
 * carry a KeyText with their key, so they can be looked up again when the language changes.
 * Heights are negative when counted down from a top anchor and positive when counted up from a
 * bottom one.
 */
#include "ui/WindowTemplates.h"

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
#include "engine/ui/Text.h"
#include "ui/BackKeyButton.h"
#include "ui/UIAdLoadingTip.h"
#include "ui/UIGameAddBall.h"
#include "ui/UIGameAddProp.h"
#include "ui/UIGameFail.h"
#include "ui/UIGameSetting.h"
#include "ui/UIGameWin.h"
#include "ui/DailyTemplates.h"
#include "ui/UIManager.h"
#include "ui/UiBurst.h"
#include "ui/TemplateParts.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using engine::Node;
using engine::Vec2;
using namespace UiKit;

namespace ui {

// The base style for dark text on the panels. Callers get their own copy and change single fields
// of it, as WhiteOutlined does; what is not set here keeps the LabelStyle default.
LabelStyle Ink(int size) {
    LabelStyle s;
    s.size = size;
    s.color = Colors::Ink();
    s.bold = true;
    return s;
}

// The round close button at the panel's top-right corner.
void CloseButton(Node* content) {
    // The anchor {1, 1} is the corner itself, and the negative offsets pull the button inwards.
    // The name matters: the windows here that call this also pass "closeBtn" to
    // BackKeyButton::Set, so a new name has to be given in both places.
    MakeButton(content, "closeBtn", {1, 1}, {-30, -40}, {120, 120}, "",
               ButtonStyle::Face("button_round_red", Colors::Red(), "icon_close"));
}

// A key-text label: localized now and again on every language change.
engine::ui::Text& KeyLabel(Node* parent, std::string name, std::string key, const LabelStyle& style,
                           Vec2 anchor, Vec2 pos, Vec2 size) {
    // The key has to be read here, before the next statement moves it into the KeyText; the other
    // way round, the lookup would use a moved-from string.
    engine::ui::Text& t = LabelNode(parent, std::move(name), UiText::Get(key), style, anchor, pos, size);
    t.node()->AddComponent<KeyText>().key = std::move(key);
    return t;
}

Node* KeyButton(Node* parent, std::string name, Vec2 pos, Vec2 size, std::string key,
                const ButtonStyle& style) {
    // The anchor is fixed at {0.5, 0}, so pos counts from the middle of the parent's bottom edge:
    // {-200, 140} means 200 to the left and 140 up.
    Node* b = MakeButton(parent, std::move(name), {0.5f, 0}, pos, size, UiText::Get(key), style);
    // The KeyText goes on the child that carries the words, not on the button. Without a child
    // named "Label" the button keeps the words it was built with and gets no KeyText.
    if (Node* l = b->Find("Label"))
        l->AddComponent<KeyText>().key = std::move(key);
    return b;
}

// Returns the switch node rather than the row, because the pause window stores the switch's id.
// The row is named after the switch, so "scMusicRow" contains "scMusic".
Node* SwitchRow(Node* content, const char* name, const char* key, const char* icon, float y) {
    Node* row = Anchored(content, std::string(name) + "Row", {0.5f, 1}, {0, y}, {700, 130});
    Picture(*row, "panel_inset", Colors::CreamDeep()).raycastTarget = false;
    PictureNode(row, "Icon", icon, Colors::Blue(), {0, 0.5f}, {80, 0}, {96, 96});
    engine::ui::Text& label =
        LabelNode(row, "Label", UiText::Get(key), Ink(50), {0, 0.5f}, {310, 0}, {300, 80});
    label.align = engine::TextAlign::Left;
    label.node()->AddComponent<KeyText>().key = key;
    Node* sw = Anchored(row, name, {1, 0.5f}, {-120, 0}, {190, 96});
    engine::ui::Image& hit = sw->AddComponent<engine::ui::Image>();
    // Alpha 0 keeps this image unseen while it covers the 190 x 96 area of the button; what the
    // player sees are the On and Off pictures below it in the tree.
    hit.color = engine::Color{1, 1, 1, 0};
    sw->AddComponent<engine::ui::Button>();
    // On is made first and so is child 0, with Off as child 1. The index set below refers to that
    // order, so a further picture has to come after these two.
    PictureNode(sw, "On", "toggle_on", Colors::Green(), {0.5f, 0.5f}, {0, 0}, {190, 96});
    PictureNode(sw, "Off", "toggle_off", Colors::Grey(), {0.5f, 0.5f}, {0, 0}, {190, 96});
    UISwitchChild& s = sw->AddComponent<UISwitchChild>();
    s.SetIndex(0);
    return sw;
}

namespace {

// The three empty star places of a result dialog, left, middle (higher and larger) and right.
void StarSockets(Node* content, const std::array<Vec2, 3>& at, const std::array<float, 3>& side) {
    // The two arrays run in parallel: socket i sits at at[i] and is a square of side[i]. Both must
    // list left, middle, right in that order.
    for (int i = 0; i < 3; ++i) {
        PictureNode(content, "Socket" + std::to_string(i), "star_off", Colors::CreamDeep(), {0.5f, 1}, at[i],
                    {side[i], side[i]});
    }
}

// ---- win ----

void BuildWin(Node& root) {
    DialogParts d = MakeDialog(root, {880, 1000}, "win_title");
    UIGameWin& win = root.AddComponent<UIGameWin>();
    BackKeyButton::Set(root, ""); // map or next: the player's choice, not the key's
    Node* c = d.content;

    // Built blank, with its id kept in the component as the handle for writing the text later. The
    // same pattern serves the other labels created with an empty text.
    win.LvText = LabelNode(c, "LvText", "", Ink(64), {0.5f, 1}, {0, -170}, {700, 90}).node()->id();

    // Empty sockets, the lit stars over them, and one sparkle burst per star.
    const std::array<Vec2, 3> at{Vec2{-230, -330}, Vec2{0, -300}, Vec2{230, -330}};
    const std::array<float, 3> side{190, 240, 190};
    StarSockets(c, at, side);
    // Both parents have no size and sit on the middle of the content's top edge. A child centred
    // on them therefore lands where a socket anchored to that edge does: Star1 at {0, -300} covers
    // Socket1 at {0, -300}. Giving a parent a size or an offset would shift the stars off their
    // sockets.
    Node* stars = Anchored(c, "Stars", {0.5f, 1}, {0, 0}, {0, 0});
    Node* bursts = Anchored(c, "StarBursts", {0.5f, 1}, {0, 0}, {0, 0});
    for (int i = 0; i < 3; ++i) {
        engine::ui::Image& star = PictureNode(stars, "Star" + std::to_string(i), "star_on", Colors::Gold(),
                                              {0.5f, 0.5f}, at[i], {side[i], side[i]});
        UIBhvAmn& amn = star.node()->AddComponent<UIBhvAmn>();
        UIBhvAmnItem grow;
        // The star shrinks from 2.4 times its size to its normal size, so it seems to drop onto
        // the socket. This is the one item with an explicit joinType; fade and turn keep the
        // default.
        grow.actionType = E_ActionType::Scale;
        grow.from = {2.4f, 2.4f, 1};
        grow.to = {1, 1, 1};
        grow.runTime = 0.32f;
        grow.joinType = E_UIBhvAmn::Append;
        UIBhvAmnItem fade;
        fade.actionType = E_ActionType::Alpha;
        // Just the third component differs between from and to: an Alpha item carries its value
        // there, here from 0 to 1.
        fade.from = {0, 0, 0};
        fade.to = {0, 0, 1};
        fade.runTime = 0.2f;
        UIBhvAmnItem turn;
        turn.actionType = E_ActionType::Rotate;
        turn.from = {0, 0, -40};
        turn.to = {0, 0, 40};
        turn.runTime = 0.32f;
        amn.bhvItemArr = {grow, fade, turn};
        // The stars start switched off, so a newly built window shows empty sockets until a star
        // is turned on.
        star.node()->SetActive(false);
        Node* b = Anchored(bursts, "Burst" + std::to_string(i), {0.5f, 0.5f}, at[i], {10, 10});
        UiBurst& burst = b->AddComponent<UiBurst>();
        // The reach grows with the star: 190 * 0.9 = 171 for the outer ones and 240 * 0.9 = 216
        // for the middle one. It is set before Build() is called.
        burst.distance = side[i] * 0.9f;
        burst.Build();
    }
    // The component gets the two parents, not the single stars. Child i of one belongs to child i
    // of the other, so both have to be filled in the same order.
    win.starRoot = stars->id();
    win.starpsRoot = bursts->id();

    Node* scoreBox = Anchored(c, "ScoreBox", {0.5f, 1}, {0, -570}, {640, 150});
    Picture(*scoreBox, "panel_inset", Colors::CreamDeep()).raycastTarget = false;
    KeyLabel(scoreBox, "ScoreTitle", "score_key", Ink(44), {0.5f, 1}, {0, -34}, {500, 60});
    LabelStyle score = Ink(70);
    score.color = Colors::GoldDeep();
    score.outline = 4;
    score.outlineColor = engine::Color::White();
    win.ScoreText = LabelNode(scoreBox, "ScoreText", "", score, {0.5f, 0}, {0, 50}, {560, 84}).node()->id();

    KeyButton(c, "mapBtn", {-200, 140}, {330, 150}, "btn_map",
              ButtonStyle::Face("button_blue", Colors::Blue(), "icon_map"));
    KeyButton(c, "nextBtn", {190, 140}, {380, 150}, "btn_next",
              ButtonStyle::Face("button_green", Colors::Green(), "icon_next"));
}

// ---- fail ----

void BuildFail(Node& root) {
    // The frame is 120 lower than that of the win window, since there is no score box. No lit
    // stars or bursts are built either, so the sockets stay empty.
    DialogParts d = MakeDialog(root, {880, 880}, "fail_title", "ribbon_red");
    UIGameFail& fail = root.AddComponent<UIGameFail>();
    BackKeyButton::Set(root, ""); // map or retry: the player's choice, not the key's
    Node* c = d.content;
    fail.LvText = LabelNode(c, "LvText", "", Ink(64), {0.5f, 1}, {0, -170}, {700, 90}).node()->id();
    // The stars the level would have given, unlit.
    const std::array<Vec2, 3> at{Vec2{-230, -360}, Vec2{0, -330}, Vec2{230, -360}};
    const std::array<float, 3> side{170, 220, 170};
    StarSockets(c, at, side);
    KeyButton(c, "mapBtn", {-200, 140}, {330, 150}, "btn_map",
              ButtonStyle::Face("button_blue", Colors::Blue(), "icon_map"));
    KeyButton(c, "againBtn", {190, 140}, {380, 150}, "btn_retry",
              ButtonStyle::Face("button_orange", Colors::Orange(), "icon_retry"));
}

// ---- offers ----

// Big numbers on the offer panels: coloured, with a white outline.
LabelStyle WhiteOutlined(int size, engine::Color color, int outline) {
    LabelStyle s = Ink(size);
    s.color = color;
    s.outline = outline;
    s.outlineColor = engine::Color::White();
    return s;
}

// What every offer ends with: a video for it, or a plain "no need".
void OfferButtons(Node* c) {
    // Both offers use this, which gives their components the same two button names to deal with,
    // advBtn and noneedBtn.
    KeyButton(c, "advBtn", {0, 230}, {520, 150}, "btn_free",
              ButtonStyle::Face("button_green", Colors::Green(), "icon_video"));
    // A face colour with alpha 0 leaves just the words of the refusal visible, so the label gets
    // dark ink and no shade instead of the look meant for a coloured button.
    ButtonStyle plain = ButtonStyle::Face("", engine::Color{0, 0, 0, 0});
    plain.label = Ink(44);
    plain.labelShade = false;
    KeyButton(c, "noneedBtn", {0, 90}, {420, 90}, "btn_noneed", plain);
}

// ---- refill offer ----

void BuildAddBall(Node& root) {
    DialogParts d = MakeDialog(root, {880, 1000}, "addball_title");
    UIGameAddBall& offer = root.AddComponent<UIGameAddBall>();
    BackKeyButton::Set(root, "closeBtn");
    Node* c = d.content;
    CloseButton(c);
    PictureNode(c, "BallPile", "icon_balls", Colors::Green(), {0.5f, 1}, {-70, -340}, {220, 220});
    offer.addBallNum = LabelNode(c, "addBallNum", "", WhiteOutlined(110, Colors::Green(), 6), {0.5f, 1},
                                 {170, -360}, {260, 140})
                           .node()
                           ->id();
    offer.advText_1 = LabelNode(c, "advText_1", "", Ink(46), {0.5f, 1}, {0, -540}, {760, 70}).node()->id();
    LabelStyle small = Ink(40);
    small.color = engine::Color{0.35f, 0.3f, 0.55f, 1};
    small.bold = false;
    offer.advText_2 = LabelNode(c, "advText_2", "", small, {0.5f, 1}, {0, -610}, {760, 60}).node()->id();
    OfferButtons(c);
}

// ---- prop offer ----

void BuildAddProp(Node& root) {
    DialogParts d = MakeDialog(root, {880, 980}, "addprop_title");
    UIGameAddProp& offer = root.AddComponent<UIGameAddProp>();
    BackKeyButton::Set(root, "closeBtn");
    Node* c = d.content;
    CloseButton(c);
    // Made before the prop pictures, so that the rays lie behind them.
    PictureNode(c, "Glow", "reward_rays", engine::Color{1, 0.9f, 0.5f, 0.5f}, {0.5f, 1}, {0, -350},
                {420, 420});
    // Holds the four prop pictures stacked on one spot, for the UISwitchChild to choose between.
    // The child order follows kProps: 0 bomb, 1 laser, 2 colouring, 3 flash. A fifth prop needs an
    // entry in both arrays and a higher loop bound, and it belongs at the end so that the existing
    // indices keep their meaning.
    Node* props = Anchored(c, "propState", {0.5f, 1}, {0, -350}, {280, 280});
    static constexpr std::array<const char*, 4> kProps{"prop_bomb", "prop_laser", "prop_colouring",
                                                       "prop_flash"};
    static constexpr std::array<const char*, 4> kColors{"#F4504E", "#3A9BF4", "#A463F2", "#FFC83A"};
    for (int i = 0; i < 4; ++i) {
        PictureNode(props, kProps[i], kProps[i], engine::Color::FromHex(kColors[i]), {0.5f, 0.5f}, {0, 0},
                    {230, 230});
    }
    props->AddComponent<UISwitchChild>();
    offer.propState = props->id();
    // The amount is a fixed text and no id of the label is kept, so if the number of props given
    // changes, this has to be changed by hand.
    LabelNode(c, "Count", "x3", WhiteOutlined(84, Colors::GoldDeep(), 5), {0.5f, 1}, {170, -450}, {200, 110});
    offer.advText_1 = LabelNode(c, "advText_1", "", Ink(46), {0.5f, 1}, {0, -600}, {760, 70}).node()->id();
    OfferButtons(c);
}

// ---- pause ----

void BuildSetting(Node& root) {
    // Tall enough for the three switches and the buttons, with no empty stretch between them.
    DialogParts d = MakeDialog(root, {860, 880}, "setting_title");
    UIGameSetting& setting = root.AddComponent<UIGameSetting>();
    BackKeyButton::Set(root, "closeBtn");
    Node* c = d.content;
    CloseButton(c);
    // The rows are 130 high and placed 160 apart (-210, -370, -530), which leaves a gap of 30
    // between them. A fourth row would need a taller dialog, as the buttons stand at the bottom.
    setting.scMusic = SwitchRow(c, "scMusic", "music_key", "icon_music_on", -210)->id();
    setting.scSound = SwitchRow(c, "scSound", "sound_key", "icon_sound_on", -370)->id();
    setting.scShake = SwitchRow(c, "scShake", "shake_key", "icon_vibration", -530)->id();
    KeyButton(c, "mapBtn", {-190, 140}, {330, 150}, "btn_map",
              ButtonStyle::Face("button_blue", Colors::Blue(), "icon_map"));
    KeyButton(c, "continueBtn", {180, 140}, {380, 150}, "btn_continue",
              ButtonStyle::Face("button_green", Colors::Green(), "icon_next"));
}

// ---- advert loading ----

void BuildAdLoading(Node& root) {
    // This window does not use MakeDialog, so the root has to get its own rectangle, stretched
    // over the parent, before the children are laid out inside it.
    engine::ui::AddRect(root).StretchToParent();
    UIAdLoadingTip& tip = root.AddComponent<UIAdLoadingTip>();
    BackKeyButton::Set(root, ""); // it ends with the video's outcome or its own time-out
    // Created first, so the spinner and the text are drawn over the dark layer and not dimmed by
    // it.
    Node* dark = Stretched(&root, "Dark");
    engine::ui::Image& dim = dark->AddComponent<engine::ui::Image>();
    dim.color = engine::Color{0.03f, 0.03f, 0.1f, 0.7f};
    dim.shadesBars = true;
    engine::ui::Image& ring =
        PictureNode(&root, "Spinner", "particle_ring", Colors::Gold(), {0.5f, 0.5f}, {0, 80}, {170, 170});
    tip.spinner = ring.node()->id();
    // Starts from a plain LabelStyle instead of Ink, whose dark colour would be hard to read on
    // the dark layer.
    LabelStyle s;
    s.size = 52;
    s.outline = 3;
    KeyLabel(&root, "Text", "ad_loading", s, {0.5f, 0.5f}, {0, -80}, {800, 80});
}

} // namespace

// Only hands over the build functions; no window is built by the functions of this file until the
// manager runs them. In each row the type, the name and the component added by the builder belong
// together, so a new window needs all three to agree. The daily windows are added to the same
// manager by their own function.
void RegisterWindowTemplates(UIManager& manager) {
    manager.AddTemplate<UIGameWin>("UIGameWin", BuildWin);
    manager.AddTemplate<UIGameFail>("UIGameFail", BuildFail);
    manager.AddTemplate<UIGameAddBall>("UIGameAddBall", BuildAddBall);
    manager.AddTemplate<UIGameAddProp>("UIGameAddProp", BuildAddProp);
    manager.AddTemplate<UIGameSetting>("UIGameSetting", BuildSetting);
    manager.AddTemplate<UIAdLoadingTip>("UIAdLoadingTip", BuildAdLoading);
    RegisterDailyTemplates(manager);
}

} // namespace ui
