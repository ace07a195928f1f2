/*
 * Runs the red packet dialogs: withdrawal and its history, level packets, login and device alerts,
 * app offers, sharing, the calendar request and the saving pot. A dialog fills its labels from
 * RBManager and opens through the UIAlertOpen beside it, which locks touches and plays the pop
 * animation; clicks arrive in OnBtnClick and are told apart by node name. Answers from the service
 * come later, so their callbacks hold a node id and look the dialog up again instead of keeping a
 * pointer. Money is carried as whole fen and becomes text at the moment it is shown.
 */
#include "ui/domestic/DomesticDialogs.h"

#include <cmath>

#include "components/UIPopAnimate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "redpacket/NativeAdDialogs.h"
#include "redpacket/domestic/RBCtrl.h"
#include "redpacket/domestic/RBEventManager.h"
#include "redpacket/domestic/RBEvents.h"
#include "redpacket/domestic/RBManager.h"
#include "sdk/domestic/DomesticDevice.h"
#include "ui/BackKeyButton.h"
#include "ui/TemplateParts.h"
#include "ui/UILoader.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"
#include "ui/domestic/UIMoneySelectionTab.h"

using engine::Node;
using engine::Vec2;
using namespace UiKit;
using QevNative::Ads::FenText;

namespace ui {
// Accepts either a key or a finished sentence, such as a message from the service. This works
// because UiText::Get returns what it cannot find: a sentence unknown to the tables comes back as
// it went in.
std::string DomesticText(const std::string& keyOrText) {
    return UiText::Get(keyOrText);
}
} // namespace ui

namespace {

// Does nothing when there is no window manager, so dialogs can call it without checking.
void Lock(float seconds = UIAlertOpen::kTouchLock) {
    if (UIManager* m = UIManager::Instance())
        m->LockUserTouch(seconds);
}

std::string Yuan(int64_t fen) {
    return "¥" + FenText(fen);
}

} // namespace

// ---- UIAlertOpen ----

void UIAlertOpen::Open() {
    // Marks the dialog as open before the animation starts. It makes no SetActive call of its own,
    // while Close switches the node off at the end, so whoever reopens a dialog has to see to it
    // that the node is active.
    if (IsShowNativeAd)
        NativeAdDialogs::Instance().Open(this);
    isOpen = true;
    Lock();
    if (UIPopAnimate* p = GetComponent<UIPopAnimate>())
        p->PopStart();
}

// The open flag drops at once, but the callback and the switching off wait for the end of the pop
// animation; without a UIPopAnimate both happen immediately. Code that must run after the dialog
// has gone from view belongs in the callback, not after the call.
void UIAlertOpen::Close(std::function<void()> call) {
    if (IsShowNativeAd)
        NativeAdDialogs::Instance().Close(this);
    isOpen = false;
    Lock();
    // The id is captured instead of this, because the node may be destroyed while the animation
    // runs. Resolve then finds nothing and the last step is skipped.
    engine::NodeId self = node()->id();
    auto done = [self, call = std::move(call)] {
        // The callback runs before the world is looked up, since it may change the scene, as the
        // one of UIReloginAlert does.
        if (call)
            call();
        if (engine::World* w = engine::World::Current())
            if (Node* n = w->Resolve(self))
                n->SetActive(false);
    };
    if (UIPopAnimate* p = GetComponent<UIPopAnimate>())
        p->PopEnd(done);
    else
        done();
}

// ---- shared ----

void DomesticDialog::Start() {
    // The OnBtnClick methods below compare node names, so renaming a button in its template cuts
    // it off from its action.
    UIManager::AddBtnListener(*node());
}

UIAlertOpen* DomesticDialog::alert() const {
    return GetComponent<UIAlertOpen>();
}

void DomesticDialog::OpenAlert() {
    // Moves the dialog behind its siblings in the order, which puts it on top of windows opened
    // earlier.
    node()->SetAsLastSibling();
    if (UIAlertOpen* a = alert())
        a->Open();
}

// The callback runs even when there is no UIAlertOpen on the node, so a caller's follow-up work is
// not lost; in that case the node is not switched off.
void DomesticDialog::CloseAlert(std::function<void()> then) {
    if (UIAlertOpen* a = alert())
        a->Close(std::move(then));
    else if (then)
        then();
}

// An id that resolves to nothing, or to a node without a Text, is passed over silently. A label
// that stays blank therefore points to a missing id in the template.
void DomesticDialog::SetText(engine::NodeId id, std::string text) const {
    Node* n = node()->world().Resolve(id);
    if (auto* t = n ? n->GetComponent<engine::ui::Text>() : nullptr)
        t->text = std::move(text);
}

void DomesticDialog::SetShown(engine::NodeId id, bool shown) const {
    if (Node* n = node()->world().Resolve(id))
        n->SetActive(shown);
}

void DomesticDialog::Click() {
    App::Services().PlaySound("click");
}

// ---- withdrawal ----

void UIRBWithdraw::Open() {
    // Shows what the manager already holds, then draws again when the service has answered, so the
    // dialog is not blank in between. The selection goes back to the first option on every
    // opening.
    OpenAlert();
    selectionIndex = 0;
    tabPicked = false;
    Refresh();
    // The history first, then the options: both fresh from the service.
    engine::NodeId self = node()->id();
    RBManager::I().FristRequestWithdrawData([self] {
        engine::World* w = engine::World::Current();
        Node* n = w ? w->Resolve(self) : nullptr;
        if (auto* dialog = n ? n->GetComponent<UIRBWithdraw>() : nullptr)
            dialog->Refresh();
        // Sent even if the dialog has been destroyed meanwhile, because other listeners may wait
        // for the new data.
        RBEventManager::Dispatcher(RBEvents::RequestWithDrawTaskState_Succ);
    });
}

// Redraws the whole dialog from the manager's data and the two selection fields, so handlers
// change selectionIndex or tabPicked first and then call this.
void UIRBWithdraw::Refresh() {
    RBManager& m = RBManager::I();
    shown = m.GetWithDrawListDataTrue();
    SetText(txtBalance,
            UiText::Fill(UiText::Get("rb_balance"), {std::to_string(m.coins()), Yuan(m.moneyFen())}));
    // The list may have become shorter than the old selection: with three entries left, index 3
    // falls back to 0. For an empty list the index is 0 as well, which is why its uses check for
    // an empty list first.
    if (selectionIndex >= static_cast<int>(shown.size()))
        selectionIndex = 0;
    for (size_t i = 0; i < options.size(); ++i) {
        Node* b = node()->world().Resolve(options[i]);
        if (!b)
            continue;
        // Surplus buttons are hidden; with two entries, buttons 0 and 1 stay. Entries beyond the
        // number of buttons are not shown.
        b->SetActive(i < shown.size());
        if (i >= shown.size())
            continue;
        if (Node* label = b->Find("Label"))
            if (auto* t = label->GetComponent<engine::ui::Text>())
                t->text = Yuan(shown[i].curMoney);
        // No option is marked while a tab is picked, so the player sees a single choice.
        if (Node* mark = b->Find("Selected"))
            mark->SetActive(!tabPicked && static_cast<int>(i) == selectionIndex);
    }
    // The tabs always keep a position; it shows as picked only while the tabs are what is asked for.
    if (UIMoneySelectionTab* t = tabs())
        t->UpdateTabState(t->selectionIndex, tabPicked);
    // The label has two uses: for a tab it shows the amount picked, for an option how many
    // withdrawals are left today.
    if (tabPicked)
        SetText(txtSelected, Yuan(PickedFen()));
    else if (shown.empty())
        SetText(txtSelected, "");
    else
        SetText(txtSelected,
                UiText::Fill(UiText::Get("rb_withdraw_left"),
                             {std::to_string(shown[static_cast<size_t>(selectionIndex)].remainTimes)}));
}

UIMoneySelectionTab* UIRBWithdraw::tabs() const {
    Node* row = node()->world().Resolve(tabRow);
    return row ? row->GetComponent<UIMoneySelectionTab>() : nullptr;
}

// Zero means there is nothing to withdraw, and the withdraw button then does nothing. The index is
// used without a range check here, which relies on Refresh having corrected it.
int UIRBWithdraw::PickedFen() const {
    if (tabPicked) {
        const UIMoneySelectionTab* t = tabs();
        return t ? t->SelectedFen() : 0;
    }
    if (shown.empty())
        return 0;
    return shown[static_cast<size_t>(selectionIndex)].curMoney;
}

void UIRBWithdraw::PickTab(int position) {
    UIMoneySelectionTab* t = tabs();
    if (!t || position < 0 || position >= t->node()->childCount())
        return;
    // The row answers the same click; selecting here first keeps the order of the two answers moot.
    t->UpdateTabState(t->selectionIndex, false);
    // Switching the old position off before the new one on also works when both are the same:
    // picking tab 2 again ends with tab 2 on.
    t->UpdateTabState(position, true);
    tabPicked = true;
    Refresh();
}

void UIRBWithdraw::OnBtnClick(Node& trsTarget) {
    const std::string& name = trsTarget.name();
    Click();
    if (name == "closeBtn") {
        CloseAlert();
    } else if (name == "btnHistory") {
        if (UIManager* m = UIManager::Instance())
            if (auto* history = m->OpenWindow<UIRBWithdrawRecord>())
                history->Open();
    } else if (name == "btnWithdrawNow") {
        const int fen = PickedFen();
        // Without an amount no request is sent to the service.
        if (fen <= 0)
            return;
        engine::NodeId self = node()->id();
        RBManager::I().WxWithDraw(
            [self, fen] {
                // The amount was captured when the button was pressed, so the message names what
                // was asked for even if the selection has changed since. The tip and the final
                // event do not depend on the dialog still being there.
                RBManager::ShowTip(UiText::Fill(UiText::Get("rb_withdraw_done"), {Yuan(fen)}));
                engine::World* w = engine::World::Current();
                Node* n = w ? w->Resolve(self) : nullptr;
                if (auto* dialog = n ? n->GetComponent<UIRBWithdraw>() : nullptr)
                    dialog->Open();
                RBEventManager::Dispatcher(RBEvents::RB_Refresh);
            },
            fen, QevNative::Ads::WxWithDrawType::LimitCount);
    } else if (name.rfind("btnOption", 0) == 0) {
        // The name starts with "btnOption", which is 9 characters long, and the rest is the index:
        // "btnOption2" gives 2. An index past the end of the list is set back to 0 by Refresh.
        selectionIndex = std::atoi(name.c_str() + 9);
        tabPicked = false;
        Refresh();
    } else if (name.rfind("tab", 0) == 0) {
        // The same scheme with the 3 characters of "tab": "tab1" gives position 1, and PickTab
        // rejects positions the row does not have.
        PickTab(std::atoi(name.c_str() + 3));
    }
}

// Exchanges the stored ids for their counterparts in the map. A new NodeId field has to be added
// here too, or it would go on pointing at the old node. The other RemapRefs methods below follow
// the same rule.
void UIRBWithdraw::RemapRefs(const engine::NodeMap& map) {
    txtBalance = map.Map(txtBalance);
    txtSelected = map.Map(txtSelected);
    tabRow = map.Map(tabRow);
    for (auto& o : options)
        o = map.Map(o);
}

void UIRBWithdrawRecord::Open() {
    OpenAlert();
    const auto& records = RBManager::I().GetTxRecordData();
    SetShown(txtEmpty, records.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        // The newest first.
        const bool has = i < records.size();
        SetShown(rows[i], has);
        if (has) {
            // Reads the list from its end: with 5 records, row 0 takes records[4] and row 1 takes
            // records[3]. If there are more records than rows, those at the front are left out.
            const auto& r = records[records.size() - 1 - i];
            SetText(rows[i], r.date + "   " + Yuan(r.money) + "   " + ui::DomesticText(r.state));
        }
    }
}

void UIRBWithdrawRecord::OnBtnClick(Node& trsTarget) {
    Click();
    if (trsTarget.name() == "closeBtn")
        CloseAlert();
}

void UIRBWithdrawRecord::RemapRefs(const engine::NodeMap& map) {
    txtEmpty = map.Map(txtEmpty);
    for (auto& r : rows)
        r = map.Map(r);
}

// ---- pass-level red packet ----

void UIRBPassLvRedBag::Open(E_RBPopUpType inType, bool isShowCloseBtn, std::function<void()> closed) {
    // The type is stored first because it decides the sound and title here, the advert placement
    // in OnBtnClick and the bookkeeping in Close.
    type = inType;
    onClosed = std::move(closed);
    App::Services().PlaySound(type == E_RBPopUpType::PassLv ? "passLvRBPopUp" : "constRBPopUp");
    SetText(imageTitle, UiText::Get(type == E_RBPopUpType::PassLv ? "rb_passlv_title" : "rb_openrb_title"));
    OpenAlert();
    RBCtrl* ctrl = RBCtrl::I();
    // With a controller the close button is left to its delayed display. Without one there is
    // nothing to time the delay, so the button is shown at once and the window can still be
    // closed.
    if (isShowCloseBtn && ctrl)
        ctrl->DelayShowObject(*this, goBtnClose, kCloseButtonDelay);
    else
        SetShown(goBtnClose, isShowCloseBtn);
}

void UIRBPassLvRedBag::OnBtnClick(Node& trsTarget) {
    Click();
    const std::string& name = trsTarget.name();
    if (name == "btnClose") {
        Close(false);
    } else if (name == "btnOpen") {
        // The window is not closed here; playing the video is only requested.
        RBManager::I().PlayCoinVideo(
            type == E_RBPopUpType::PassLv ? RBAdType::RedBag_PassLv : RBAdType::RedBag_Open, nullptr);
    }
}

// UIAlertOpen drops its open flag as soon as closing begins, so a second call during the animation
// stops here. That keeps the callback and the card advert from happening twice.
void UIRBPassLvRedBag::Close(bool isAd) {
    if (UIAlertOpen* a = alert(); a && !a->opened())
        return;
    // Type and callback are taken into locals because the closing code runs after the animation,
    // when a new Open may already have overwritten the fields. The member is then set to null,
    // since a moved-from std::function has no defined content.
    const E_RBPopUpType closedType = type;
    std::function<void()> closed = std::move(onClosed);
    onClosed = nullptr;
    CloseAlert([closedType, isAd, closed] {
        RBCtrl* ctrl = RBCtrl::I();
        if (ctrl && closedType == E_RBPopUpType::PassLv)
            ctrl->passLvPopUpState = true;
        // The interval is set to 0 only if three things agree: an "open" packet, closed by way of
        // an advert, and that advert being the one for this placement.
        if (ctrl && closedType == E_RBPopUpType::OpenRB && isAd &&
            RBManager::I().IsTargetAd(RBAdType::RedBag_Open))
            ctrl->SetRbConstOpenInterval(0);
        // Leaving without an advert brings up the card advert, and the caller's callback comes
        // after it.
        if (!isAd)
            RBManager::I().ShowCardAd(1, true);
        if (closed)
            closed();
    });
}

void UIRBPassLvRedBag::OnEnable() {
    // The flag keeps the listener from being added twice if OnEnable runs again without an
    // OnDisable in between.
    if (listening)
        return;
    listening = true;
    RBEventManager::Addlistener(RBEvents::ADRB_PlayStart, this, &UIRBPassLvRedBag::OnPlayStart);
}

void UIRBPassLvRedBag::OnDisable() {
    if (!listening)
        return;
    listening = false;
    // Drops the registrations made for this object, so that no event reaches the window while it
    // is disabled.
    RBEventManager::RemoveTarget(this);
}

void UIRBPassLvRedBag::RemapRefs(const engine::NodeMap& map) {
    goBtnClose = map.Map(goBtnClose);
    imageTitle = map.Map(imageTitle);
}

// ---- login alerts ----

void UIReloginAlert::Open(const std::string& msgTip) {
    // An empty message selects the default key; anything else may be a key or a finished text, and
    // DomesticText handles both.
    SetText(txtInfo, ui::DomesticText(msgTip.empty() ? "rb_relogin_expired" : msgTip));
    OpenAlert();
}

void UIReloginAlert::OnBtnClick(Node& trsTarget) {
    Click();
    const std::string& name = trsTarget.name();
    if (name != "btnBack" && name != "btnClose")
        return;
    // The game starts again from its loading screen; the player signs in again from the panel.
    CloseAlert([] { engine::SceneManager::LoadScene(ui::kLoadingScene); });
}

void UIReloginAlert::RemapRefs(const engine::NodeMap& map) {
    txtInfo = map.Map(txtInfo);
}

void UILoginFailAlert::Open(const std::string& msgTip) {
    SetText(txtInfo, ui::DomesticText(msgTip.empty() ? "rb_login_failed" : msgTip));
    OpenAlert();
}

// Unlike the relogin alert, this one just closes and leaves the player in the current scene.
void UILoginFailAlert::OnBtnClick(Node& trsTarget) {
    Click();
    const std::string& name = trsTarget.name();
    if (name == "btnBack" || name == "btnClose")
        CloseAlert();
}

void UILoginFailAlert::RemapRefs(const engine::NodeMap& map) {
    txtInfo = map.Map(txtInfo);
}

// ---- device risk ----

void UIRBIIIegalDeviceTips::Open() {
    OpenAlert();
}

void UIRBIIIegalDeviceTips::OnBtnClick(Node& trsTarget) {
    // One button is handled and it quits the game, so there is no branch for merely dismissing the
    // notice.
    if (trsTarget.name() != "btnSure")
        return;
    Click();
    // The app quits as it does on the back key outside a level.
    node()->world().RequestQuit();
    CloseAlert();
}

// ---- download reward ----

void UIRBDownloadReward::Open() {
    const auto& app = RBManager::I().GetApkInfo();
    // Without app data the name is left empty and the icon below is not touched, but the dialog
    // opens all the same.
    SetText(txtDesc, UiText::Fill(UiText::Get("rb_download_text"), {app ? app->appName : std::string()}));
    Node* icon = node()->world().Resolve(imgIcon);
    if (auto* image = icon ? icon->GetComponent<engine::ui::Image>() : nullptr; image && app)
        RBManager::I().LoadBase64Img(*image, app->iconData, {kIconSize, kIconSize});
    OpenAlert();
}

void UIRBDownloadReward::BtnInstall() {
    // Has to come before Close, whose callback clears the app data.
    RBManager::I().StartTargetApk();
    Close();
}

void UIRBDownloadReward::Close() {
    // The data is dropped once the dialog has closed, also when the player declines the install.
    CloseAlert([] { RBManager::I().ClearApkInfo(); });
}

void UIRBDownloadReward::OnBtnClick(Node& trsTarget) {
    Click();
    const std::string& name = trsTarget.name();
    if (name == "btnInstall")
        BtnInstall();
    else if (name == "btnClose")
        Close();
}

void UIRBDownloadReward::RemapRefs(const engine::NodeMap& map) {
    txtDesc = map.Map(txtDesc);
    imgIcon = map.Map(imgIcon);
}

// ---- recommended apps ----

bool UIRBGameRecommended::Open() {
    apps = RBManager::I().GetDLApkInfo();
    // With nothing to recommend, the node is switched off and false tells the caller that no
    // dialog came up. OpenAlert is not reached, so touches are not locked.
    if (apps.empty()) {
        node()->SetActive(false);
        return false;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const bool has = i < apps.size();
        SetShown(items[i], has);
        Node* item = node()->world().Resolve(items[i]);
        if (!has || !item)
            continue;
        if (Node* n = item->Find("txtName"))
            if (auto* t = n->GetComponent<engine::ui::Text>())
                t->text = apps[i].appName;
        if (Node* n = item->Find("imgIcon"))
            if (auto* image = n->GetComponent<engine::ui::Image>())
                RBManager::I().LoadBase64Img(*image, apps[i].iconData, {kIconSize, kIconSize});
        // The button's name carries the row number, and OnBtnClick reads it back, so the template
        // has to name the button of row 0 "btnItem0".
        if (Node* b = item->Find("btnItem" + std::to_string(i)))
            if (Node* l = b->Find("Label"))
                if (auto* t = l->GetComponent<engine::ui::Text>())
                    t->text = UiText::Get(apps[i].state == 1 ? "rb_open_game" : "rb_install_state");
    }
    OpenAlert();
    return true;
}

void UIRBGameRecommended::Close() {
    CloseAlert();
}

void UIRBGameRecommended::OnBtnClick(Node& trsTarget) {
    Click();
    const std::string& name = trsTarget.name();
    if (name == "closeBtn") {
        Close();
        return;
    }
    if (name.rfind("btnItem", 0) != 0)
        return;
    // Skips the 7 characters of "btnItem", so "btnItem2" gives 2. As an unsigned value a negative
    // number would become huge, and the bound check below catches it as well.
    const size_t i = static_cast<size_t>(std::atoi(name.c_str() + 7));
    if (i >= apps.size())
        return;
    // The same test chose the label in Open, so the button does what it says: state 1 opens the
    // app, any other state installs it.
    if (apps[i].state == 1)
        QevNative::DomesticDevice::Get().OpenApp(apps[i].appName);
    else
        QevNative::DomesticDevice::Get().InstallApp(apps[i].appName);
    RBManager::I().Service().OnDLApkClicked(apps[i].appName);
}

void UIRBGameRecommended::RemapRefs(const engine::NodeMap& map) {
    for (auto& item : items)
        item = map.Map(item);
}

// ---- share, calendar ----

void UIRBShare::Open() {
    OpenAlert();
}

void UIRBShare::OnBtnClick(Node& trsTarget) {
    Click();
    const std::string& name = trsTarget.name();
    // The two share buttons leave the dialog open, so the player can use both before closing it.
    if (name == "btnWx")
        RBManager::I().ShareFriends();
    else if (name == "btnShare")
        RBManager::I().ShareMoments();
    else if (name == "btnClose")
        CloseAlert();
}

void UICalendarRequest::Open() {
    OpenAlert();
}

void UICalendarRequest::OnBtnClick(Node& trsTarget) {
    // Checked before the click sound, so other nodes stay silent here, while most dialogs above
    // play the sound first.
    if (trsTarget.name() != "btnSure")
        return;
    Click();
    RBManager::I().RequestCalendarPermission();
    CloseAlert();
}

// ---- saving pot ----

void UIRBSavingPot::Open() {
    OpenAlert();
    SetText(txtMoney, "0");
    target = RBManager::I().GetTomorrowCoins();
    // Zero starts the count in Update; a negative value means that no count is running.
    elapsed = 0;
    RefreshYesterday();
}

void UIRBSavingPot::RefreshYesterday() {
    const int coins = RBManager::I().GetYesterdayRewardCoins();
    // Without coins from yesterday the claim button is hidden. After a successful claim this
    // method runs again and takes the button away if nothing is left.
    SetShown(btnYesterday, coins > 0);
    Node* b = node()->world().Resolve(btnYesterday);
    if (Node* label = b ? b->Find("Label") : nullptr)
        if (auto* t = label->GetComponent<engine::ui::Text>())
            t->text = UiText::Fill(UiText::Get("rb_yesterday_btn"), {std::to_string(coins)});
}

void UIRBSavingPot::ClaimYesterday() {
    Lock(kClaimTouchLock);
    // Read before the request, so the message can name the amount even though the manager's figure
    // may have changed when the answer arrives.
    const int coins = RBManager::I().GetYesterdayRewardCoins();
    engine::NodeId self = node()->id();
    // A failure is the manager's to tell (its message); the balance stays as it was.
    RBManager::I().ReceiveAllYesterdayCoins([self, coins](const QevNative::Ads::CoinsChangeData&) {
        RBManager::ShowTip(UiText::Fill(UiText::Get("rb_yesterday_done"), {std::to_string(coins)}));
        // The claimed coins fly into the balance, which rises as they land.
        RBManager::I().FlyGainToBalance();
        engine::World* w = engine::World::Current();
        Node* n = w ? w->Resolve(self) : nullptr;
        if (auto* pot = n ? n->GetComponent<UIRBSavingPot>() : nullptr)
            pot->RefreshYesterday();
    });
}

void UIRBSavingPot::Update() {
    if (elapsed < 0)
        return;
    elapsed += engine::Time::deltaTime();
    // Progress from 0 to 1. During the delay the quotient is negative and is clamped to 0, so the
    // label stays at "0"; after the count time it stays at 1.
    const float t = std::clamp((elapsed - kCountDelay) / kCountTime, 0.0f, 1.0f);
    // For a target of 500, half the time shows 250, and at progress 1 the label shows the exact
    // target. The product is taken in double because float cannot hold every whole number above
    // 16777216.
    SetText(txtMoney,
            std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(target) * t))));
    // Ends the count after the final value has been written, so later frames return at once.
    if (t >= 1.0f)
        elapsed = -1;
}

void UIRBSavingPot::OnBtnClick(Node& trsTarget) {
    Click();
    const std::string& name = trsTarget.name();
    if (name == "btnClose" || name == "btnNextDay") {
        // Stops the count, so the label does not go on changing while the dialog closes.
        elapsed = -1;
        CloseAlert();
    } else if (name == "btnYesterday") {
        ClaimYesterday();
    }
}

void UIRBSavingPot::RemapRefs(const engine::NodeMap& map) {
    txtMoney = map.Map(txtMoney);
    btnYesterday = map.Map(btnYesterday);
}
