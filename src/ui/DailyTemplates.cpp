/*
 * Builds the node trees of four windows in code, plus a pair of toggle buttons.
 * RegisterDailyTemplates hands the builders to the window manager; each one makes the dialog
 * frame, adds the window's component to the root and stores the ids of the nodes it made in that
 * component's fields. Lists are not filled here: one row is built, switched off and given to a
 * pool as the node to clone. Where a node shows one of several looks, the order of its children
 * gives the index its meaning.
 */
#include "ui/DailyTemplates.h"

#include <array>
#include <string>

#include "components/BhvSine.h"
#include "components/UIFrameIndex.h"
#include "components/UISwitchChild.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/pool/BhvEasyPool.h"
#include "game/DailyTables.h"
#include "ui/BackKeyButton.h"
#include "ui/TemplateParts.h"
#include "ui/UIGameSignIn.h"
#include "ui/UIGameTask.h"
#include "ui/UIManager.h"
#include "ui/UIUserSetting.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using engine::Node;
using engine::Vec2;
using namespace UiKit;

namespace ui {

namespace {

// Reward pictures in icon-index order: bomb, laser, colouring, flash, coins, red packet.
constexpr std::array<const char*, 6> kRewardIcons{"prop_bomb",  "prop_laser", "prop_colouring",
                                                  "prop_flash", "icon_coin",  "icon_redpacket"};
// Task pictures in icon-index order: login, levels, minutes online, balls, click-to-claim.
constexpr std::array<const char*, 5> kTaskIcons{"icon_calendar", "star_on", "icon_clock", "icon_balls",
                                                "icon_gift"};

// A node whose children are pictures switched by one index (the first shown).
Node* PictureSwitch(Node* parent, std::string name, const char* const* sprites, size_t count, Vec2 pos,
                    Vec2 size) {
    // Child i carries picture i, so the order of the caller's array becomes the index that
    // UISwitchChild takes. The pictures share one centre and size, so a switch changes the image
    // without moving it.
    Node* n = Anchored(parent, std::move(name), {0.5f, 0.5f}, pos, size);
    for (size_t i = 0; i < count; ++i)
        PictureNode(n, sprites[i], sprites[i], Colors::Gold(), {0.5f, 0.5f}, {0, 0}, size);
    n->AddComponent<UISwitchChild>().SetIndex(0);
    return n;
}

// A transparent button over `size`, named `name`.
Node* HitButton(Node* parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
    Node* b = Anchored(parent, std::move(name), anchor, pos, size);
    engine::ui::Image& hit = b->AddComponent<engine::ui::Image>();
    // Alpha 0 hides the image, which stays in place as the surface that touches land on.
    hit.color = engine::Color{1, 1, 1, 0};
    b->AddComponent<engine::ui::Button>();
    return b;
}

LabelStyle Count(int size) {
    LabelStyle s = Ink(size);
    s.outline = 4;
    s.outlineColor = engine::Color::White();
    return s;
}

// ---- sign-in calendar ----

// The parts every day has; the reward picture and count are added by the caller.
SignInItem& DayTile(Node* days, int day, Vec2 pos, Vec2 size) {
    // The button is nested in the tile, and the background and title in the button. Whatever else
    // a day shows also goes under the button, which callers find again through item.SignInBtn.
    // Days count from 1.
    Node* tile = Anchored(days, "Day" + std::to_string(day), {0.5f, 0.5f}, pos, size);
    SignInItem& item = tile->AddComponent<SignInItem>();
    item.day = day;
    Node* button = HitButton(tile, "SignInBtn" + std::to_string(day), {0.5f, 0.5f}, {0, 0}, size);
    item.SignInBtn = button->id();
    // The pulse sits on the button and not on the tile, so everything inside the button scales
    // together while the tile keeps its place in the grid. It is built disabled, so a day stands
    // still until something enables it.
    item.sine = button->id();
    BhvSine& sine = button->AddComponent<BhvSine>();
    sine.SetMovement(BhvSine::Movement::scale);
    sine.period = 1.2f;
    sine.SetMagnitude(0.05f);
    sine.SetEnabled(false);

    // Added before the title and the reward, so it draws behind them. Index 0 is Normal and index
    // 1 is Today; neither picture takes touches, which leaves them to the button.
    Node* bg = Stretched(button, "Daybg");
    Picture(*Stretched(bg, "Normal"), "panel", Colors::Cream()).raycastTarget = false;
    Picture(*Stretched(bg, "Today"), "panel", Colors::Gold(), engine::Color::FromHex("#FFE08A"))
        .raycastTarget = false;
    bg->AddComponent<UISwitchChild>().SetIndex(0);
    item.Daybg = bg->id();

    LabelStyle title = Ink(46);
    title.color = engine::Color::FromHex(SignInItem::kSignedColor);
    item.dayText = LabelNode(button, "dayText", UiText::Format("day_1", day), title, {0.5f, 1}, {0, -40},
                             {size.x - 30, 60})
                       .node()
                       ->id();
    return item;
}

// The "signed" stamp over a day, last so it draws on top.
void Stamp(SignInItem& item, Node* button, float side) {
    Node* stamp = Anchored(button, "SignInEnd", {0.5f, 0.5f}, {0, -10}, {side, side});
    Picture(*Stretched(stamp, "Dim"), "panel", Colors::Ink(), engine::Color{0.2f, 0.2f, 0.35f, 0.0f});
    PictureNode(stamp, "Seal", "signin_stamp", Colors::Green(), {0.5f, 0.5f}, {0, 0}, {side, side});
    stamp->SetActive(false);
    item.SignInEnd = stamp->id();
}

void BuildSignIn(Node& root) {
    BackKeyButton::Set(root, "closeBtn");
    DialogParts d = MakeDialog(root, {980, 1340}, "signin_title");
    UIGameSignIn& calendar = root.AddComponent<UIGameSignIn>();
    Node* c = d.content;
    CloseButton(c);
    // A point of zero size at the top centre, so the y values of the tiles count downwards from
    // the content's top edge.
    Node* days = Anchored(c, "dayRoot", {0.5f, 1}, {0, 0}, {0, 0});
    calendar.dayRoot = days->id();
    const Vec2 tileSize{280, 340};
    for (int i = 0; i < 6; ++i) {
        // Three columns 300 apart and two rows 370 apart; with tiles of 280 by 340 that leaves
        // gaps of 20 and 30. Day 5 has i = 4, so column 1 and row 1, and lands at (0, -740).
        const Vec2 at{-300.0f + 300.0f * static_cast<float>(i % 3),
                      -370.0f - 370.0f * static_cast<float>(i / 3)};
        SignInItem& item = DayTile(days, i + 1, at, tileSize);
        Node* button = days->world().Resolve(item.SignInBtn);
        // Only days 1 to 6 get Icon and IconNum. Day 7 leaves both ids at their defaults, so code
        // that walks all days has to allow for that.
        item.Icon =
            PictureSwitch(button, "Icon", kRewardIcons.data(), kRewardIcons.size(), {0, 0}, {150, 150})->id();
        LabelStyle num = Count(48);
        num.color = engine::Color::FromHex(SignInItem::kSignedColor);
        item.IconNum = LabelNode(button, "IconNum", "", num, {0.5f, 0}, {0, 52}, {200, 64}).node()->id();
        Stamp(item, button, 190);
    }
    // Day 7: the big day, every prop at once.
    SignInItem& last = DayTile(days, 7, {0, -1130}, {880, 300});
    Node* button = days->world().Resolve(last.SignInBtn);
    for (int p = 0; p < 4; ++p) {
        // The centres fall at -285, -95, 95 and 285, even around the middle. p also picks from
        // kRewardIcons, whose first four entries are the props, so reordering that array changes
        // what this day shows.
        const float x = -285.0f + 190.0f * static_cast<float>(p);
        PictureNode(button, std::string("Prop") + std::to_string(p), kRewardIcons[static_cast<size_t>(p)],
                    Colors::Gold(), {0.5f, 0.5f}, {x, -15}, {130, 130});
        LabelNode(button, std::string("Num") + std::to_string(p), "x2", Count(40), {0.5f, 0.5f},
                  {x + 50, -85}, {110, 56});
    }
    Stamp(last, button, 200);
}

// ---- the reward tip ----

void BuildSignInTip(Node& root) {
    BackKeyButton::Set(root, "closeBtn");
    DialogParts d = MakeDialog(root, {900, 960}, "signin_tip_title");
    UIGameSignInTip& tip = root.AddComponent<UIGameSignInTip>();
    Node* c = d.content;
    CloseButton(c);
    // Places of the title, the light and the list: one reward, or the seventh day's four.
    const auto places = [&](const char* name, float titleY, float lightY, float listY) {
        // Each call makes a named parent with three children of zero size that serve purely as
        // positions, and returns the parent's id.
        Node* list = Anchored(c, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Anchored(list, "TitlePos", {0.5f, 0.5f}, {0, titleY}, {0, 0});
        Anchored(list, "LightPos", {0.5f, 0.5f}, {0, lightY}, {0, 0});
        Anchored(list, "ListPos", {0.5f, 0.5f}, {0, listY}, {0, 0});
        return list->id();
    };
    // The "signed in" message rises through the panel's middle and rests there: the list sits below its
    // path and the title above where it stops, just under the ribbon.
    tip.PosList_1 = places("PosList_1", 300, -160, -190);
    // Both sets hold the same heights, and the title, light and list below are built at them too
    // (300, -160 and -190), so a change to one of these numbers concerns all three places.
    tip.PosList_2 = places("PosList_2", 300, -160, -190);
    tip.imgLight = PictureNode(c, "imgLight", "reward_rays", engine::Color{1, 0.9f, 0.5f, 0.6f}, {0.5f, 0.5f},
                               {0, -160}, {560, 560})
                       .node()
                       ->id();
    LabelStyle t = Ink(52);
    tip.title = KeyLabel(c, "title", "signin_tip_got", t, {0.5f, 0.5f}, {0, 300}, {760, 70}).node()->id();
    Node* list = Anchored(c, "itemList", {0.5f, 0.5f}, {0, -190}, {0, 0});
    tip.itemList = list->id();

    Node* poolNode = Anchored(c, "itemPool", {0.5f, 0.5f}, {0, 0}, {0, 0});
    Node* row = Anchored(poolNode, "signInAwardItem", {0.5f, 0.5f}, {0, 0}, {190, 240});
    signInAwardItem& item = row->AddComponent<signInAwardItem>();
    item.Icon =
        PictureSwitch(row, "Icon", kRewardIcons.data(), kRewardIcons.size(), {0, 20}, {170, 170})->id();
    item.iconNum = LabelNode(row, "iconNum", "", Count(54), {0.5f, 0}, {0, 20}, {190, 70}).node()->id();
    // The row is the source of the clones and not a reward itself; left active, it would show in
    // the panel.
    row->SetActive(false);
    QevUtils::BhvEasyPool& pool = poolNode->AddComponent<QevUtils::BhvEasyPool>();
    pool.cloneObject = row->id();
    // Enough for the largest reward, the four props of day 7.
    pool.initCacheSize = 4;
    tip.itemPool = poolNode->id();
}

// ---- the task list ----

Node* TaskRow(Node* poolNode) {
    Node* row = Anchored(poolNode, "TaskItem", {0.5f, 1}, {0, 0}, {860, 180}, {0.5f, 1});
    TaskItem& item = row->AddComponent<TaskItem>();
    Picture(*row, "panel", Colors::Cream()).raycastTarget = false;
    const char* const* icons = kTaskIcons.data();
    // Like PictureSwitch, but anchored to the row's left edge, where PictureSwitch fixes the
    // anchor at the centre. The children follow kTaskIcons, so the order of that array is the icon
    // index.
    Node* icon = Anchored(row, "IconTrans", {0, 0.5f}, {95, 0}, {120, 120});
    for (size_t i = 0; i < kTaskIcons.size(); ++i)
        PictureNode(icon, icons[i], icons[i], Colors::Gold(), {0.5f, 0.5f}, {0, 0}, {120, 120});
    icon->AddComponent<UISwitchChild>().SetIndex(0);
    item.IconTrans = icon->id();

    // The row is 860 wide: the icon ends at 155, title and bar take 195 to 615, and the button
    // begins at 635. Widening one of them soon runs into the next.
    engine::ui::Text& title = LabelNode(row, "title", "", Ink(40), {0, 1}, {405, -50}, {420, 56});
    title.align = engine::TextAlign::Left;
    item.title = title.node()->id();
    PictureNode(row, "barFrame", "bar_frame", Colors::Ink(), {0, 0}, {405, 56}, {420, 50});
    // The fill is 412 by 42, centred in the 420 by 50 frame, so 4 units of frame show on each
    // side. As a Filled image growing from the left, its visible length is set by the fill amount
    // alone, without resizing the node. It comes after the frame and before the text so that it
    // draws between them.
    engine::ui::Image& fill =
        PictureNode(row, "bar", "bar_fill", Colors::Gold(), {0, 0}, {405, 56}, {412, 42});
    fill.preserveAspect = false;
    fill.type = engine::ui::ImageType::Filled;
    fill.fillMethod = engine::ui::FillMethod::Horizontal;
    fill.fillOrigin = static_cast<int>(engine::ui::FillOriginHorizontal::Left);
    fill.SetFillAmount(0);
    item.bar = fill.node()->id();
    LabelStyle barText = Count(34);
    item.barStr = LabelNode(row, "barStr", "", barText, {0, 0}, {405, 58}, {400, 44}).node()->id();

    Node* btn = HitButton(row, "taskBtn", {1, 0.5f}, {-120, 0}, {210, 110});
    item.btn = btn->id();
    // The children in order are Claim (0), Going (1) and Done (2), and the index set at the end
    // starts the row on Going. The touch area is their parent, so it stays active whichever look
    // is shown.
    Node* looks = Stretched(btn, "btnTrans");
    MakeButton(looks, "Claim", {0.5f, 0.5f}, {0, 0}, {210, 110}, UiText::Get("btn_claim"),
               ButtonStyle::Face("button_green", Colors::Green(), "", 44));
    MakeButton(looks, "Going", {0.5f, 0.5f}, {0, 0}, {210, 110}, UiText::Get("task_going"),
               ButtonStyle::Face("button_grey", Colors::Grey(), "", 40));
    Node* done = Anchored(looks, "Done", {0.5f, 0.5f}, {0, 0}, {210, 110});
    PictureNode(done, "Check", "icon_check", Colors::Green(), {0.5f, 0.5f}, {-60, 0}, {70, 70}).color =
        Colors::Green();
    LabelStyle doneText = Ink(40);
    doneText.color = Colors::Green();
    LabelNode(done, "Label", UiText::Get("task_done"), doneText, {0.5f, 0.5f}, {30, 0}, {140, 60});
    // The looks are pictures only: the hit button takes the touch.
    for (Node* look : {looks->child(0), looks->child(1)}) {
        // Done is left out of this loop because it is a plain node without a Button, and the
        // results of GetComponent are used here without a check.
        look->GetComponent<engine::ui::Button>()->SetEnabled(false);
        look->GetComponent<engine::ui::Image>()->raycastTarget = false;
    }
    looks->AddComponent<UISwitchChild>().SetIndex(1);
    item.btnTrans = looks->id();
    return row;
}

void BuildTask(Node& root) {
    BackKeyButton::Set(root, "closeBtn");
    DialogParts d = MakeDialog(root, {960, 1260}, "task_title");
    UIGameTask& tasks = root.AddComponent<UIGameTask>();
    Node* c = d.content;
    CloseButton(c);
    tasks.TaskList = Anchored(c, "TaskList", {0.5f, 1}, {0, -190}, {0, 0})->id();
    Node* poolNode = Anchored(c, "taskPool", {0.5f, 1}, {0, -190}, {0, 0});
    Node* row = TaskRow(poolNode);
    row->SetActive(false);
    QevUtils::BhvEasyPool& pool = poolNode->AddComponent<QevUtils::BhvEasyPool>();
    pool.cloneObject = row->id();
    // One cached row for each entry of AllTask, so the size follows the table when tasks are
    // added.
    pool.initCacheSize = static_cast<int>(DailyTables::AllTask.size());
    tasks.taskPool = poolNode->id();
}

// ---- home settings ----

Node* LanguageRow(Node* content, float y) {
    // The dropdown's node is returned, not the row, because that is the id the settings component
    // keeps. Measured from the row's left edge, the globe ends at 128 and the dropdown spans 140
    // to 680.
    Node* row = Anchored(content, "languageRow", {0.5f, 1}, {0, y}, {700, 130});
    Picture(*row, "panel_inset", Colors::CreamDeep()).raycastTarget = false;
    // The globe says what the choice is; the names need the width.
    PictureNode(row, "Icon", "icon_globe", Colors::Blue(), {0, 0.5f}, {80, 0}, {96, 96});
    Node* dd = Anchored(row, "dropdown", {1, 0.5f}, {-290, 0}, {540, 96});
    Picture(*dd, "panel", Colors::Cream());
    engine::ui::Dropdown& drop = dd->AddComponent<engine::ui::Dropdown>();
    engine::ui::Text& caption = LabelNode(dd, "caption", "English", Ink(42), {0.5f, 0.5f}, {0, 0}, {500, 70});
    drop.captionText = caption.node()->id();
    // All fifteen fit on the screen below the row.
    drop.itemHeight = 60;
    drop.textColor = Colors::Ink();
    drop.selectedColor = engine::Color::FromHex("#FFE08A");
    return dd;
}

void BuildUserSetting(Node& root) {
    BackKeyButton::Set(root, "closeBtn");
    DialogParts d = MakeDialog(root, {880, 1300}, "user_setting_title");
    UIUserSetting& setting = root.AddComponent<UIUserSetting>();
    Node* c = d.content;
    // The title ribbon counts taps for the hidden channel switch.
    HitButton(c, "imgTitleBg", {0.5f, 1}, {0, -10}, {620, 130});
    CloseButton(c);
    // The three switches and the language row step down by 150 each, so a row inserted among them
    // shifts those that follow.
    setting.scMusic = SwitchRow(c, "scMusic", "music_key", "icon_music_on", -210)->id();
    setting.scSound = SwitchRow(c, "scSound", "sound_key", "icon_sound_on", -360)->id();
    setting.scShake = SwitchRow(c, "scShake", "shake_key", "icon_vibration", -510)->id();
    setting.dropdown = LanguageRow(c, -660)->id();
    KeyButton(c, "serviceBtn", {0, 400}, {640, 130}, "btn_service",
              ButtonStyle::Face("button_blue", Colors::Blue(), "", 48));
    KeyButton(c, "privacyBtn", {0, 255}, {640, 130}, "btn_privacy",
              ButtonStyle::Face("button_blue", Colors::Blue(), "", 48));
    LabelStyle version = Ink(36);
    version.color = engine::Color{0.35f, 0.3f, 0.55f, 1};
    version.bold = false;
    setting.txtVersion = LabelNode(c, "txtVersion", "", version, {0.5f, 0}, {0, 150}, {600, 50}).node()->id();
    // Built inactive, so it stays out of sight until something activates the node kept in goRP.
    Node* rp = MakeButton(c, "Rp", {0, 0}, {110, 120}, {140, 90}, "RP",
                          ButtonStyle::Face("button_red", Colors::Red(), "", 40));
    rp->SetActive(false);
    setting.goRP = rp->id();
}

} // namespace

Node* BuildSettingButtons(Node* parent) {
    Node* pair = Anchored(parent, "UISettingButton", {1, 1}, {-170, -90}, {300, 120});
    UISettingButton& buttons = pair->AddComponent<UISettingButton>();
    const auto toggle = [&](const char* name, float x, const char* off, const char* on) {
        Node* b = MakeButton(pair, name, {0.5f, 0.5f}, {x, 0}, {120, 120}, "",
                             ButtonStyle::Face("button_round_blue", Colors::Blue()));
        engine::ui::Image& icon =
            PictureNode(b, "Frame", on, Colors::White(), {0.5f, 0.5f}, {0, 4}, {76, 76});
        UIFrameIndex& frames = icon.node()->AddComponent<UIFrameIndex>();
        // Index 0 is off and index 1 is on, the same order as the arguments. The picture node
        // itself is made with the on sprite, so it has a picture before any index is set.
        frames.sprites = {UiArt::Get(off), UiArt::Get(on)};
        frames.lockedSize = true;
        return b->id();
    };
    buttons.mToggleMusic = toggle("mToggleMusic", -70, "icon_music_off", "icon_music_on");
    buttons.mToggleSound = toggle("mToggleSound", 70, "icon_sound_off", "icon_sound_on");
    return pair;
}

void RegisterDailyTemplates(UIManager& manager) {
    // The type argument repeats the component that the builder adds to the root, and the two have
    // to stay matched.
    manager.AddTemplate<UIGameSignIn>("UIGameSignIn", BuildSignIn);
    manager.AddTemplate<UIGameSignInTip>("UIGameSignInTip", BuildSignInTip);
    manager.AddTemplate<UIGameTask>("UIGameTask", BuildTask);
    manager.AddTemplate<UIUserSetting>("UIUserSetting", BuildUserSetting);
}

} // namespace ui
