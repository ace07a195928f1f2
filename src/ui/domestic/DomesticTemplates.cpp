// The layouts of the domestic dialogs, built in code.
#include "components/UIFrameIndex.h"
#include "components/UIPopAnimate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BackKeyButton.h"
#include "ui/TemplateParts.h"
#include "ui/UIManager.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"
#include "ui/domestic/DomesticDialogs.h"
#include "ui/domestic/UIMoneySelectionTab.h"

using engine::Node;
using engine::Vec2;
using namespace UiKit;

namespace ui {

namespace {

// Gives each face made here the same last argument, 50, so that a builder names just what differs:
// the face, the colour and perhaps an icon.
ButtonStyle Face(const char* face, engine::Color color, const char* icon = "") {
    return ButtonStyle::Face(face, color, icon, 50);
}

// Places a block of running text by its distance `y` from the middle of the content. It starts as
// an ordinary key label and is then switched to wrapping and to plain weight. The label is
// returned so that a builder can keep its node id when the dialog's component has to reach the
// text.
engine::ui::Text& Body(Node* content, const char* name, const char* key, float y, float height = 220) {
    engine::ui::Text& t = KeyLabel(content, name, key, Ink(44), {0.5f, 0.5f}, {0, y}, {720, height});
    t.wrap = true;
    t.bold = false;
    return t;
}

// A dialog root with its panel, the shared opening and the named close button for the back key.
template <class T>
T& Dialog(Node& root, Vec2 size, const char* titleKey, const char* backButton, DialogParts& d,
          bool nativeAd = false) {
    // `d` is filled before anything else, because the builders hang their parts on `d.content` as
    // soon as this returns.
    d = MakeDialog(root, size, titleKey, "ribbon_red");
    // The flag is off by default; the red packet offer, the download reward and the saving pot
    // pass true.
    root.AddComponent<UIAlertOpen>().IsShowNativeAd = nativeAd;
    T& component = root.AddComponent<T>();
    // Just the name is handed over, as the button does not exist yet: the builder makes it after
    // this call. A button renamed in a builder must therefore be renamed in its Dialog call too,
    // or the back key has no button to stand for.
    BackKeyButton::Set(root, backButton);
    return component;
}

// Lays out the withdrawal dialog from top to bottom: balance, fixed options, larger amounts, then
// the two action buttons. Nodes that change later are stored in the component by id, so it needs
// no lookup by name for them.
void BuildWithdraw(Node& root) {
    DialogParts d;
    UIRBWithdraw& w = Dialog<UIRBWithdraw>(root, {900, 1420}, "rb_withdraw_title", "closeBtn", d);
    CloseButton(d.content);
    LabelStyle balance = Ink(50);
    balance.color = Colors::Red();
    w.txtBalance =
        LabelNode(d.content, "txtBalance", "", balance, {0.5f, 1}, {0, -190}, {760, 80}).node()->id();
    for (int i = 0; i < UIRBWithdraw::kOptionSlots; ++i) {
        // Three options a row, from the top centre: the remainder picks the column and the whole
        // division the row. Option 4 gives 4 % 3 - 1 = 0 and 4 / 3 = 1, so it sits at x 0, y -500.
        const Vec2 at{(i % 3 - 1) * 260.0f, -330.0f - (i / 3) * 170.0f};
        Node* b = MakeButton(d.content, "btnOption" + std::to_string(i), {0.5f, 1}, at, {230, 140}, "¥0.00",
                             Face("button_orange", Colors::Orange()));
        Node* mark = Anchored(b, "Selected", {1, 1}, {-20, -20}, {56, 56});
        // The mark lies over the button's corner, so it must not take the tap meant for the
        // button.
        Picture(*mark, "icon_check", Colors::Green()).raycastTarget = false;
        // Pushed in loop order, so options[i] is the button named "btnOption" plus i.
        w.options.push_back(b->id());
    }
    // The larger amounts: a tab row under the options.
    KeyLabel(d.content, "txtLarge", "rb_withdraw_large", Ink(40), {0.5f, 1}, {0, -640}, {760, 60});
    // This row may hold nothing but the tabs, in order of amount: UIMoneySelectionTab takes a
    // child's position as its index into kAmounts.
    Node* row = Anchored(d.content, "UIMoneySelectionTab", {0.5f, 1}, {0, -750}, {840, 120});
    for (int i = 0; i < 4; ++i) {
        // The centres fall at -315, -105, 105 and 315, even about the middle of the 840 wide row;
        // tabs 190 wide leave gaps of 20.
        Node* tab = MakeButton(row, "tab" + std::to_string(i), {0.5f, 0.5f}, {-315.0f + i * 210, 0},
                               {190, 110}, "¥0", Face("button_orange", Colors::Orange()));
        // The first tab carries a "new" mark.
        Node* mark = Anchored(tab, "New", {1, 1}, {-12, -12}, {44, 44});
        // All four tabs get the mark, and UIMoneySelectionTab::Start then hides it on the others.
        // Start finds it as the tab's second child, so it has to be added right after the button's
        // own label.
        Picture(*mark, "badge_count", Colors::Red()).raycastTarget = false;
        UIFrameIndex& frames = tab->AddComponent<UIFrameIndex>();
        // The order matters: UpdateTabState sets frame 0 for an unpicked tab and frame 1 for the
        // picked one.
        frames.sprites = {UiArt::Get("button_orange"), UiArt::Get("button_green")};
        frames.lockedSize = true;
    }
    // Added once the tabs are in place, since its Start walks the children to write the amounts
    // and set the first selection.
    row->AddComponent<UIMoneySelectionTab>();
    w.tabRow = row->id();
    w.txtSelected =
        LabelNode(d.content, "txtSelected", "", Ink(40), {0.5f, 1}, {0, -860}, {760, 60}).node()->id();
    KeyButton(d.content, "btnWithdrawNow", {0, 330}, {520, 150}, "rb_withdraw_btn",
              Face("button_green", Colors::Green()));
    KeyButton(d.content, "btnHistory", {0, 150}, {420, 120}, "rb_history_btn",
              Face("button_blue", Colors::Blue()));
}

// Builds the history as a fixed set of kRows blank lines plus a message for an empty list, so
// showing records means filling labels that exist and not creating nodes.
void BuildWithdrawRecord(Node& root) {
    DialogParts d;
    UIRBWithdrawRecord& r = Dialog<UIRBWithdrawRecord>(root, {900, 1100}, "rb_history_title", "closeBtn", d);
    CloseButton(d.content);
    r.txtEmpty =
        KeyLabel(d.content, "txtEmpty", "rb_history_empty", Ink(44), {0.5f, 0.5f}, {0, 0}, {720, 100})
            .node()
            ->id();
    // Rows step down by 110 and are 90 high, which leaves 20 between them: row 3 sits at y -530.
    // rows[i] is the i-th line from the top.
    for (int i = 0; i < UIRBWithdrawRecord::kRows; ++i) {
        LabelStyle row = Ink(40);
        row.bold = false;
        r.rows.push_back(LabelNode(d.content, "row" + std::to_string(i), "", row, {0.5f, 1},
                                   {0, -200.0f - i * 110.0f}, {780, 90})
                             .node()
                             ->id());
    }
}

// One layout serves two offers, the pass-level packet and the open-a-packet one, so the title is
// given to the component to set.
void BuildPassLvRedBag(Node& root) {
    DialogParts d;
    UIRBPassLvRedBag& bag =
        Dialog<UIRBPassLvRedBag>(root, {860, 1080}, "rb_passlv_title", "btnClose", d, true);
    bag.imageTitle = d.title->id();
    if (auto* key = d.title->GetComponent<KeyText>())
        key->key.clear(); // the offer names itself (pass-level or open-a-packet)
    PictureNode(d.content, "Packet", "redpacket_big", Colors::Red(), {0.5f, 0.5f}, {0, 60}, {380, 460});
    KeyButton(d.content, "btnOpen", {0, 190}, {520, 150}, "rb_open_btn",
              Face("button_green", Colors::Green(), "icon_video"));
    // Made by hand under the name "btnClose", the one given to Dialog for the back key. Its id is
    // kept below because the component controls when the button appears.
    Node* close = MakeButton(d.content, "btnClose", {1, 1}, {-30, -40}, {120, 120}, "",
                             Face("button_round_red", Colors::Red(), "icon_close"));
    close->AddComponent<engine::ui::CanvasGroup>(); // the face and its cross fade in together
    bag.goBtnClose = close->id();
}

// The back key stands for the corner "btnClose" and not for "btnBack", so leaving with it does not
// count as choosing to log in again.
void BuildRelogin(Node& root) {
    DialogParts d;
    UIReloginAlert& a = Dialog<UIReloginAlert>(root, {860, 760}, "rb_relogin_title", "btnClose", d);
    MakeButton(d.content, "btnClose", {1, 1}, {-30, -40}, {120, 120}, "",
               Face("button_round_red", Colors::Red(), "icon_close"));
    // The key supplies a first text; the id lets the component put another message in its place.
    a.txtInfo = Body(d.content, "txtInfo", "rb_relogin_expired", 40).node()->id();
    KeyButton(d.content, "btnBack", {0, 130}, {460, 140}, "rb_relogin_btn",
              Face("button_green", Colors::Green()));
}

// The same arrangement as BuildRelogin, with its own default message and a plain OK button. The
// back key again maps to the corner button.
void BuildLoginFail(Node& root) {
    DialogParts d;
    UILoginFailAlert& a = Dialog<UILoginFailAlert>(root, {860, 760}, "rb_loginfail_title", "btnClose", d);
    MakeButton(d.content, "btnClose", {1, 1}, {-30, -40}, {120, 120}, "",
               Face("button_round_red", Colors::Red(), "icon_close"));
    a.txtInfo = Body(d.content, "txtInfo", "rb_login_failed", 40).node()->id();
    KeyButton(d.content, "btnBack", {0, 130}, {360, 140}, "btn_ok", Face("button_blue", Colors::Blue()));
}

// There is no corner button here, so "btnSure" is both the one way on and the back key's target.
// The component needs no node ids, and the reference from Dialog is dropped.
void BuildDeviceRisk(Node& root) {
    DialogParts d;
    Dialog<UIRBIIIegalDeviceTips>(root, {860, 760}, "rb_device_title", "btnSure", d);
    Body(d.content, "txtInfo", "rb_device_text", 40);
    KeyButton(d.content, "btnSure", {0, 130}, {360, 140}, "btn_ok", Face("button_blue", Colors::Blue()));
}

void BuildDownloadReward(Node& root) {
    DialogParts d;
    UIRBDownloadReward& r =
        Dialog<UIRBDownloadReward>(root, {860, 900}, "rb_download_title", "btnClose", d, true);
    MakeButton(d.content, "btnClose", {1, 1}, {-30, -40}, {120, 120}, "",
               Face("button_round_red", Colors::Red(), "icon_close"));
    // The gift is what the slot shows until another picture is set. The box is square, and keeping
    // the aspect stops a picture of another shape from being stretched to fill it.
    engine::ui::Image& icon = PictureNode(d.content, "imgIcon", "icon_gift", Colors::Gold(), {0.5f, 0.5f}, {0, 150},
                                          {UIRBDownloadReward::kIconSize, UIRBDownloadReward::kIconSize});
    icon.preserveAspect = true;
    r.imgIcon = icon.node()->id();
    // Built as a bare label and not with Body, because the description has no text key of its own.
    LabelStyle body = Ink(44);
    body.bold = false;
    r.txtDesc = LabelNode(d.content, "txtDesc", "", body, {0.5f, 0.5f}, {0, -40}, {720, 200}).node()->id();
    KeyButton(d.content, "btnInstall", {0, 130}, {460, 140}, "rb_install_btn",
              Face("button_green", Colors::Green()));
}

void BuildRecommended(Node& root) {
    DialogParts d;
    UIRBGameRecommended& g =
        Dialog<UIRBGameRecommended>(root, {900, 1000}, "rb_recommend_title", "closeBtn", d);
    CloseButton(d.content);
    // Builds kSlots identical cards, 200 apart and 170 high: card 2 is at y -660. The children
    // have the same names on every card, so they must be looked up inside their own item.
    for (int i = 0; i < UIRBGameRecommended::kSlots; ++i) {
        Node* item =
            Anchored(d.content, "item" + std::to_string(i), {0.5f, 1}, {0, -260.0f - i * 200.0f}, {780, 170});
        Picture(*item, "panel_inset", Colors::CreamDeep()).raycastTarget = false;
        PictureNode(item, "imgIcon", "icon_gift", Colors::Gold(), {0, 0.5f}, {90, 0},
                    {UIRBGameRecommended::kIconSize, UIRBGameRecommended::kIconSize})
            .preserveAspect = true;
        LabelStyle name = Ink(44);
        name.align = engine::TextAlign::Left;
        LabelNode(item, "txtName", "", name, {0, 0.5f}, {380, 0}, {340, 80});
        // The slot number goes into the button's name, which tells the cards' buttons apart when
        // one is tapped. The label is read from the text table while building, unlike the
        // KeyButton labels, which are given a key.
        MakeButton(item, "btnItem" + std::to_string(i), {1, 0.5f}, {-130, 0}, {220, 110},
                   UiText::Get("rb_install_state"), Face("button_green", Colors::Green()));
        g.items.push_back(item->id());
    }
}

// Two share targets, one above the other, with the back key tied to the corner button so that it
// shares nothing.
void BuildShare(Node& root) {
    DialogParts d;
    Dialog<UIRBShare>(root, {860, 760}, "rb_share_title", "btnClose", d);
    MakeButton(d.content, "btnClose", {1, 1}, {-30, -40}, {120, 120}, "",
               Face("button_round_red", Colors::Red(), "icon_close"));
    KeyButton(d.content, "btnWx", {0, 330}, {520, 140}, "rb_share_friends",
              Face("button_green", Colors::Green()));
    KeyButton(d.content, "btnShare", {0, 150}, {520, 140}, "rb_share_moments",
              Face("button_blue", Colors::Blue()));
}

// As in the device dialog, "btnSure" also answers the back key. The text sits at -20 and not at
// the usual 40, to leave room for the calendar picture above it.
void BuildCalendar(Node& root) {
    DialogParts d;
    Dialog<UICalendarRequest>(root, {860, 760}, "rb_calendar_title", "btnSure", d);
    PictureNode(d.content, "Icon", "icon_calendar", Colors::Blue(), {0.5f, 1}, {0, -220}, {140, 140});
    Body(d.content, "txtInfo", "rb_calendar_text", -20);
    KeyButton(d.content, "btnSure", {0, 130}, {360, 140}, "btn_ok", Face("button_blue", Colors::Blue()));
}

// Shows the pot's amount and two ways to act on it. The zeros in the amount and in the claim
// button are starting values; both ids are kept so that the component can replace them.
void BuildSavingPot(Node& root) {
    DialogParts d;
    UIRBSavingPot& pot = Dialog<UIRBSavingPot>(root, {860, 1060}, "rb_savingpot_title", "btnClose", d, true);
    MakeButton(d.content, "btnClose", {1, 1}, {-30, -40}, {120, 120}, "",
               Face("button_round_red", Colors::Red(), "icon_close"));
    PictureNode(d.content, "Coin", "icon_coin", Colors::Gold(), {0.5f, 0.5f}, {0, 250}, {150, 150});
    LabelStyle money = Ink(90);
    money.color = Colors::GoldDeep();
    pot.txtMoney =
        LabelNode(d.content, "txtMoney", "0", money, {0.5f, 0.5f}, {0, 110}, {600, 110}).node()->id();
    // The height is cut from the default 220 to 120 to clear the amount above: the centres are 120
    // apart and the half heights, 55 and 60, add up to 115.
    Body(d.content, "txtInfo", "rb_savingpot_text", -10, 120);
    // Yesterday's coins are claimed here, today's wait in the pot for tomorrow.
    pot.btnYesterday = MakeButton(d.content, "btnYesterday", {0.5f, 0}, {0, 300}, {640, 130},
                                  UiText::Fill(UiText::Get("rb_yesterday_btn"), {"0"}),
                                  Face("button_orange", Colors::Orange(), "icon_coin"))
                           ->id();
    KeyButton(d.content, "btnNextDay", {0, 130}, {460, 140}, "rb_nextday_btn",
              Face("button_green", Colors::Green()));
}

} // namespace

// The builders are local to this file, so this is how the window manager gets at them. Each line's
// type has to be the one its builder passes to Dialog, and a new dialog needs a line of its own
// here.
void RegisterDomesticTemplates(UIManager& manager) {
    manager.AddTemplate<UIRBWithdraw>("UIRBWithdraw", BuildWithdraw);
    manager.AddTemplate<UIRBWithdrawRecord>("UIRBWithdrawRecord", BuildWithdrawRecord);
    manager.AddTemplate<UIRBPassLvRedBag>("UIRBPassLvRedBag", BuildPassLvRedBag);
    manager.AddTemplate<UIReloginAlert>("UIReloginAlert", BuildRelogin);
    manager.AddTemplate<UILoginFailAlert>("UILoginFailAlert", BuildLoginFail);
    manager.AddTemplate<UIRBIIIegalDeviceTips>("UIRBIIIegalDeviceTips", BuildDeviceRisk);
    manager.AddTemplate<UIRBDownloadReward>("UIRBDownloadReward", BuildDownloadReward);
    manager.AddTemplate<UIRBGameRecommended>("UIRBGameRecommended", BuildRecommended);
    manager.AddTemplate<UIRBShare>("UIRBShare", BuildShare);
    manager.AddTemplate<UICalendarRequest>("UICalendarRequest", BuildCalendar);
    manager.AddTemplate<UIRBSavingPot>("UIRBSavingPot", BuildSavingPot);
}

} // namespace ui
