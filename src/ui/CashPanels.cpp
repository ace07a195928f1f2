/*
 * Keeps the cash part of the top bar in step with the cash service: coin balance, withdrawal
 * progress, timed gift, and the guide raised at the threshold. The components hold node ids filled
 * in by the builders at the end and reach the nodes through small helpers that skip an absent
 * part. Global events drive them: one decides again what is visible and in which language layout,
 * others bring new amounts. Clicks arrive by object name, so the names in the builders and in the
 * OnBtnClick handlers must match. The gift cool-down lives outside the components, so home and
 * level bars share one timer.
 */
#include "ui/CashPanels.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "redpacket/OSEvents.h"
#include "redpacket/OSGameManager.h"
#include "redpacket/RpRewardTally.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "ui/BackKeyButton.h"
#include "ui/RewardEffects.h"
#include "ui/UIManager.h"
#include "ui/UiBurst.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using engine::Node;
using engine::Vec2;
using engine::Vec3;
using QevEvents::GlobalEvent;
using QevEvents::GlobalEvents;
using namespace UiKit;

namespace {

// The balance block is smaller in a level: it sits under the pause button, left of the star bar.
constexpr float kGameScale = 0.8f;
constexpr float kGameButtonScale = 0.56f;

OverSeaSDK::IOverSeaRPWrapper& Service() {
    return OverSeaSDK::OverSeaSDKManager::I();
}

bool CashOn() {
    return OSGameManager::CashRewardsOn();
}

// Null both when the id resolves to no node and when the node has no T. SetTextOf and SetFill
// build on this, so an id that was never set, such as moneyStyleTex in the panels built below, is
// passed over without effect.
template <class T> T* Get(const engine::Component& c, engine::NodeId id) {
    Node* n = c.world().Resolve(id);
    return n ? n->GetComponent<T>() : nullptr;
}

void SetTextOf(const engine::Component& c, engine::NodeId id, std::string text) {
    if (auto* t = Get<engine::ui::Text>(c, id))
        t->text = std::move(text);
}

void SetShown(const engine::Component& c, engine::NodeId id, bool on) {
    if (Node* n = c.world().Resolve(id))
        n->SetActive(on);
}

// The service's progress can go past the threshold: 1.3 is drawn as a full bar, while
// RefreshRedBagNum still tests the unclamped value.
void SetFill(const engine::Component& c, engine::NodeId id, double progress) {
    if (auto* img = Get<engine::ui::Image>(c, id))
        img->SetFillAmount(static_cast<float>(std::clamp(progress, 0.0, 1.0)));
}

void ClickSound() {
    App::Services().PlaySound("click");
}

bool RewardDialogOpen() {
    UIManager* m = UIManager::Instance();
    return m && m->IsWindowOpen<UIGetRpNew>();
}

// A red-packet dialog is in front: the guide would cover it, so it waits for the reward dialog.
bool GuideMustWait() {
    UIManager* m = UIManager::Instance();
    // A pending welcome gift counts as a dialog in front even before its window is open, so the
    // guide can't slip in ahead of it.
    if (const OSGameManager* shell = OSGameManager::I(); shell && shell->welcomeGiftPending())
        return true;
    return m && (m->IsWindowOpen<UIGetRpNew>() || m->IsWindowOpen<UINewHandGift>() ||
                 m->IsWindowOpen<UIRepackgeNew>());
}

// The gift button's cool-down: when it ends on the game clock (shared by the home and the game bar).
struct GiftCooldown {
    // Stays true after the time has run out until some top bar's ShowCooldown clears it, so endsAt
    // has to be compared as well.
    bool isOpenBoxTime = false;
    // A moment on engine::Time::time(), not a remaining time; it means nothing while isOpenBoxTime
    // is false.
    double endsAt = 0;
};
GiftCooldown& Cooldown() {
    static GiftCooldown c;
    // A static, so the reset is registered once, at the first call. The reset assigns the default
    // state, which is no cool-down.
    static const bool kept = engine::ProcessState::Register(
        "gift button cool-down", [] { Cooldown() = {}; }, engine::ResetOrder::kGame);
    (void)kept;
    return c;
}

} // namespace

namespace cash {

bool ArabicLayout() {
    return Service().GetLanguage() == kArabicLanguage;
}

std::string CooldownText(double seconds) {
    // Zero, negative and NaN input give "00:00". The upper bound keeps the cast in the range of
    // long. Fractions are cut, so 0.4 seconds also reads "00:00" while the button is still
    // resting.
    const long whole = seconds > 0 ? static_cast<long>(std::min(seconds, 359999.0)) : 0;
    char buf[48];
    // Minutes don't roll over into hours: 3725 seconds becomes "62:05", and the upper bound gives
    // "5999:59".
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", whole / 60, whole % 60);
    return buf;
}

} // namespace cash

// ---- balance panels ----

void BalancePanelBase::RemapRefs(const engine::NodeMap& map) {
    // A NodeId field left out of this list would keep its old value after a remap, so a new
    // reference has to be added here too.
    for (engine::NodeId* id : {&panel, &trsFRedBagRoot, &txtFRB, &goMoneyBomb, &goFlyTipRoot, &moneyStyleTex})
        *id = map.Map(*id);
}

void BalancePanelBase::Start() {
    RegisterLanding();
    UIManager::AddBtnListener(*node());
    if (node()->activeInHierarchy())
        RefreshRedBagNum();
    RefreshFromIBU();
}

// The first registration belongs to Start. Later enables repeat it, so of several panels with the
// same layout the one enabled last receives the flying coins.
void BalancePanelBase::OnEnable() {
    if (started())
        RegisterLanding(); // the panel on screen is where the coins go
    ListeningComponent::OnEnable();
}

void BalancePanelBase::Subscribe(bool on) {
    GlobalEvent::SetListener(on, GlobalEvents::RefreshFromIbuChange, this, &BalancePanelBase::RefreshFromIBU);
    GlobalEvent::SetListener(on, OSEvents::OnFreshRealMoneyNum, this, &BalancePanelBase::OnBalance);
    GlobalEvent::SetListener(on, OSEvents::RequestWithDrawTaskState_Succ, this, &BalancePanelBase::OnBalance);
}

// Each layout writes its own field of the shell, so the two panels under one rbRoot don't
// overwrite each other's landing place.
void BalancePanelBase::RegisterLanding() {
    OSGameManager* shell = OSGameManager::I();
    if (!shell)
        return;
    (arabic() ? shell->trsFRedBagRoot : shell->trsRedBagRoot) = trsFRedBagRoot;
}

// Asks about `panel`, not the component's own node, which stays active when the balance is hidden.
// A hidden parent also makes this false.
bool BalancePanelBase::shown() const {
    Node* p = world().Resolve(panel);
    return p && p->activeInHierarchy();
}

void BalancePanelBase::RefreshFromIBU() {
    // Both panels run this for the same event with opposite arabic() values, so at most one of the
    // two shows: with "ar_eg" it is FRBInfoRoot, with another language RpInfoRoot, and with cash
    // off neither.
    const bool on = CashOn() && cash::ArabicLayout() == arabic();
    SetShown(*this, panel, on);
    if (OSGameManager* shell = OSGameManager::I())
        SetTextOf(*this, moneyStyleTex, shell->unit);
    // Sent by the Arabic panel whether or not it is visible, so the pair makes one report per
    // refresh and not two.
    if (arabic())
        Service().Report(std::string("ibu_") + (CashOn() ? "True" : "False"));
    // Has to come after SetShown above: EffectGainRedBag checks that the panel is visible and
    // would drop the gain otherwise.
    if (on)
        RefreshRedBagNum();
}

// The early return leaves redbagNum alone, so the next refresh after the dialog shows everything
// gained since then in one step.
void BalancePanelBase::RefreshRedBagNum() {
    // While the reward dialog is up its coins are still to fly here: the balance rises as they land.
    if (RewardDialogOpen())
        return;
    const double coins = Service().GetUserCoin();
    const std::string money = Service().GetUserMoney();
    // Only a rise is celebrated; after spending, the text simply drops. The gain is cut to whole
    // coins: from 120 to 150.6 the difference is 30.6 and the tip shows 30.
    if (coins > redbagNum)
        EffectGainRedBag(static_cast<int>(std::trunc(coins - redbagNum)));
    // Stored even when the effect was skipped because the panel is hidden, so an old gain isn't
    // played when the panel appears later.
    redbagNum = coins;
    OSGameManager* shell = OSGameManager::I();
    SetTextOf(*this, txtFRB, BalanceText(RpRewardTally::FormatNumber(coins), shell ? shell->unit : "", money));
}

void BalancePanelBase::EffectGainRedBag(int dirtyValue) {
    if (!shown())
        return;
    ++gainsShown;
    if (auto* burst = Get<RBBhvParticle>(*this, goMoneyBomb))
        burst->Play("");
    if (auto* tip = Get<UIFlyTipRoot>(*this, goFlyTipRoot))
        tip->Fly(dirtyValue);
}

void BalancePanelBase::OnBtnClick(Node& trsTarget) {
    if (arabic())
        ClickSound();
    if (trsTarget.name() != "btnWithdraw")
        return;
    Service().DestroyBanner();
    Service().LaunchCash();
}

// For coins "1200", unit "$" and money "0.12" this gives "1200≈$ 0.12".
std::string RpInfoRoot::BalanceText(const std::string& coins, const std::string& unit,
                                    const std::string& money) const {
    return coins + "≈" + unit + " " + money;
}

// Money comes first and the unit is left out: the same values as above give "0.12≈1200".
std::string FRBInfoRoot::BalanceText(const std::string& coins, const std::string& /*unit*/,
                                     const std::string& money) const {
    return money + "≈" + coins;
}

// ---- withdrawal bar ----

void UIWithdrawTipRoot::RemapRefs(const engine::NodeMap& map) {
    for (engine::NodeId* id :
         {&bar, &txtWithdrawValue_AR, &txtWithdrawValue_Normal, &imgWithdrawPg, &goARRoot, &goNormalRoot})
        *id = map.Map(*id);
}

void UIWithdrawTipRoot::Start() {
    UIManager::AddBtnListener(*node());
    // Settles visibility only. The amount stays empty and the bar at zero, as built, until the
    // first OnFreshRealMoneyNumWithParam arrives.
    RefreshFromIBU();
}

void UIWithdrawTipRoot::Subscribe(bool on) {
    GlobalEvent::SetListener(on, GlobalEvents::RefreshFromIbuChange, this,
                             &UIWithdrawTipRoot::RefreshFromIBU);
    GlobalEvent::SetListener(on, OSEvents::OnFreshRealMoneyNumWithParam, this,
                             &UIWithdrawTipRoot::RefreshRedBagNum);
}

void UIWithdrawTipRoot::RefreshFromIBU() {
    const bool on = CashOn();
    const bool ar = cash::ArabicLayout();
    SetShown(*this, bar, on);
    // At most one of the two roots is on. With cash off both are hidden, along with the bar around
    // them.
    SetShown(*this, goARRoot, on && ar);
    SetShown(*this, goNormalRoot, on && !ar);
}

void UIWithdrawTipRoot::RefreshRedBagNum(const std::string& /*distanceStr*/, const std::string& coinStr,
                                         double progress) {
    // Both layouts get the text, also the hidden one, so a change of language needs only
    // RefreshFromIBU to swap the roots and no new amount.
    SetTextOf(*this, txtWithdrawValue_AR, coinStr);
    SetTextOf(*this, txtWithdrawValue_Normal, coinStr);
    SetFill(*this, imgWithdrawPg, progress);
    // The guide needs cash on, progress of at least 1 and a stored flag of 0. ClickTXBtn sets the
    // flag to 2, but Close doesn't touch it, so a guide dismissed with "closeBtn" can come up
    // again at a later event.
    if (!CashOn() || progress < 1 || engine::PlayerPrefs::GetInt(cash::kTxguide, 0) != 0)
        return;
    // Captures copies because it may run long after this call, when the event's arguments are
    // gone. It doesn't capture `this` either, so it can outlive the bar.
    auto open = [coinStr, progress] {
        if (UIManager* m = UIManager::Instance())
            if (auto* guide = m->OpenWindow<FirstWithdrawGuide>())
                guide->Open(coinStr, progress);
    };
    // There is a single slot for a waiting guide: a later event overwrites it, and the guide then
    // opens with the newer amount. Without a shell nothing is kept, and the next event has to try
    // again.
    if (!GuideMustWait())
        open();
    else if (OSGameManager* shell = OSGameManager::I())
        shell->guideAC = open; // shown once the reward dialog closes
}

void UIWithdrawTipRoot::OnBtnClick(Node& trsTarget) {
    if (trsTarget.name() != "btnWithdraw")
        return;
    ClickSound();
    Service().DestroyBanner();
    Service().LaunchCash();
}

// ---- first-withdrawal guide ----

void FirstWithdrawGuide::RemapRefs(const engine::NodeMap& map) {
    for (engine::NodeId* id :
         {&txtWithdrawValue_AR, &txtWithdrawValue_Normal, &imgWithdrawPg, &goARRoot, &goNormalRoot})
        *id = map.Map(*id);
}

void FirstWithdrawGuide::Open(const std::string& coinStr, double progress) {
    RedPacketDialogBase::Open();
    ++opened;
    node()->SetAsLastSibling();
    // The layout is chosen when the guide opens, from the service's language at that moment; the
    // texts are filled in both roots as in the bar.
    const bool ar = cash::ArabicLayout();
    SetShown(*this, goARRoot, ar);
    SetShown(*this, goNormalRoot, !ar);
    SetTextOf(*this, txtWithdrawValue_AR, coinStr);
    SetTextOf(*this, txtWithdrawValue_Normal, coinStr);
    SetFill(*this, imgWithdrawPg, progress);
}

void FirstWithdrawGuide::ClickTXBtn() {
    Service().DestroyBanner();
    // Saved before the cash page is launched, so the guide counts as used even if the app is ended
    // while that page is in front.
    engine::PlayerPrefs::SetInt(cash::kTxguide, 2);
    engine::PlayerPrefs::Save();
    Service().LaunchCash();
    Close();
}

void FirstWithdrawGuide::Close() {
    // A balance event may have queued another guide while this one was waiting or open; dropping
    // it keeps the guide from opening a second time right after being closed.
    if (OSGameManager* shell = OSGameManager::I())
        shell->guideAC = nullptr;
    PopOut();
}

void FirstWithdrawGuide::OnBtnClick(Node& trsTarget) {
    if (trsTarget.name() == "btnTX")
        ClickTXBtn();
    else if (trsTarget.name() == "closeBtn")
        Close();
}

// ---- top bar ----

double TopRoot::BoxTimeLeft() {
    const GiftCooldown& c = Cooldown();
    // Zero stands both for no cool-down and for one that has run out but isn't cleared yet, which
    // is why ShowCooldown looks at the flag too.
    return c.isOpenBoxTime ? std::max(0.0, c.endsAt - engine::Time::time()) : 0.0;
}

void TopRoot::RemapRefs(const engine::NodeMap& map) {
    for (engine::NodeId* id :
         {&UIWithdrawTipRoot_, &rbRoot, &btnRBAd, &btnDaiLiang, &btnAD, &cashTaskBtn, &boxTimeBGg, &txtTime})
        *id = map.Map(*id);
    for (auto& p : pos)
        p = map.Map(p);
    for (auto& p : rbPos)
        p = map.Map(p);
}

void TopRoot::Start() {
    UIManager::AddBtnListener(*node());
    // Everything is built at its home position, so this call is what moves a level's bar into
    // place, using the mIsGame stored by BuildTopRoot.
    RefreshRBTopRoot(mIsGame);
    RefreshFromIBU();
    // Run at once, so a cool-down started on another top bar is visible here before the first
    // Update.
    ShowCooldown();
}

void TopRoot::Subscribe(bool on) {
    GlobalEvent::SetListener(on, GlobalEvents::RefreshFromIbuChange, this, &TopRoot::RefreshFromIBU);
    GlobalEvent::SetListener(on, GlobalEvents::Refresh_RBTopRoot, this, &TopRoot::RefreshRBTopRoot);
}

void TopRoot::RefreshFromIBU() {
    const bool on = CashOn();
    SetShown(*this, btnDaiLiang, on);
    // btnAD is the parent of the gift button and its timer, so hiding it hides both.
    SetShown(*this, btnAD, on);
    const OSGameManager* shell = OSGameManager::I();
    SetShown(*this, cashTaskBtn, on && shell && shell->IsShowOfferWall);
    RefreshWithdrawTipRoot();
}

void TopRoot::RefreshRBTopRoot(bool isGame) {
    mIsGame = isGame;
    const float scale = isGame ? kGameScale : 1.0f;
    // Marks share the anchors of what they place.
    auto moveTo = [this](engine::NodeId what, engine::NodeId markId, float s) {
        auto* rt = Get<engine::ui::RectTransform>(*this, what);
        auto* mark = Get<engine::ui::RectTransform>(*this, markId);
        if (!rt || !mark)
            return;
        // Copies the offset alone, so a mark with other anchors than the moved node would send it
        // to a different place on screen.
        rt->SetAnchoredPosition(mark->anchoredPosition());
        rt->node()->SetLocalScale({s, s, 1});
    };
    // The marks come in pairs of home and level, so g picks the second of each pair: in a level
    // the gift goes to pos[1], the games button to pos[3] and the offer wall to pos[5].
    const size_t g = isGame ? 1 : 0;
    moveTo(rbRoot, rbPos[g], scale);
    const float buttons = isGame ? kGameButtonScale : 1.0f;
    moveTo(btnAD, pos[0 + g], buttons);
    moveTo(btnDaiLiang, pos[2 + g], buttons);
    moveTo(cashTaskBtn, pos[4 + g], buttons);
    RefreshWithdrawTipRoot();
}

void TopRoot::RefreshWithdrawTipRoot() {
    if (Node* bar = world().Resolve(UIWithdrawTipRoot_)) {
        // Scaled to zero and not deactivated: the node stays active, so its UIWithdrawTipRoot
        // keeps hearing balance events and can bring up the guide during a level as well.
        const float s = !mIsGame && CashOn() ? 1.0f : 0.0f;
        bar->SetLocalScale({s, s, 1});
    }
}

bool TopRoot::giftClickable() const {
    auto* b = Get<engine::ui::Button>(*this, btnRBAd);
    return b && b->interactable();
}

// The button and its timer plate are opposites: the plate shows exactly when the button is set not
// clickable.
void TopRoot::SetGiftClickable(bool on) {
    if (auto* b = Get<engine::ui::Button>(*this, btnRBAd))
        b->SetInteractable(on);
    SetShown(*this, boxTimeBGg, !on);
}

void TopRoot::OnBtnRBAdClick() {
    if (!giftClickable())
        return;
    ClickSound();
    const auto config = Service().gameConfigParam();
    // Without a configuration the interval is 0, and the callback below then starts no cool-down.
    const double interval = config ? config->hall_redPacket_interval : 0;
    UIManager* m = UIManager::Instance();
    UIRepackgeNew* offer = m ? m->OpenWindow<UIRepackgeNew>() : nullptr;
    if (offer) {
        // Whatever the video's outcome, the button rests for the configured time.
        offer->Init(UIRepackgeNew::E_RBPopUpType::Box, [interval] {
            // Runs when the offer calls back, not at the click, so the rest begins at that moment.
            // Called at time 100 with an interval of 60, it sets endsAt to 160; at 130.5 the bars
            // show "00:29". It holds only the interval, so it doesn't depend on this top bar still
            // existing.
            if (interval > 0) {
                Cooldown().isOpenBoxTime = true;
                Cooldown().endsAt = engine::Time::time() + interval;
            }
        }, nullptr);
    }
    Service().DestroyBanner();
}

void TopRoot::OnBtnDaiLiangClick() {
    ClickSound();
    Service().ShowDialog(OverSeaSDK::E_FirstWithdrawState::RecommendGame);
    Service().DestroyBanner();
}

void TopRoot::ClickCashTaskBtn() {
    Service().ShowOfferWall();
}

void TopRoot::OnBtnClick(Node& trsTarget) {
    // Names not listed here, such as "btnWithdraw" from the nested panels, fall through without
    // effect.
    const std::string& name = trsTarget.name();
    if (name == "btnRBAd")
        OnBtnRBAdClick();
    else if (name == "btnDaiLiang")
        OnBtnDaiLiangClick();
    else if (name == "cashTaskBtn")
        ClickCashTaskBtn();
}

void TopRoot::ShowCooldown() {
    GiftCooldown& c = Cooldown();
    const double left = BoxTimeLeft();
    // The flag is shared, so the first bar to get here after the end clears it for the others,
    // which then re-enable their own buttons on their next pass.
    if (c.isOpenBoxTime && left <= 0)
        c.isOpenBoxTime = false;
    SetGiftClickable(!c.isOpenBoxTime);
    if (c.isOpenBoxTime)
        SetTextOf(*this, txtTime, cash::CooldownText(left));
}

void TopRoot::Update() {
    // With cash off the display stands still but the timer doesn't, since endsAt is a fixed moment
    // and nothing is counted per frame.
    if (CashOn())
        ShowCooldown();
}

// ---- layouts ----

namespace ui {

namespace {

constexpr float kPanelWidth = 500;

LabelStyle Plain(int size, Color color = Colors::White(), float outline = 3) {
    LabelStyle s;
    s.size = size;
    s.color = color;
    s.outline = outline;
    s.outlineColor = Color::FromHex("#7A1020");
    return s;
}

ButtonStyle Round(const char* face, Color color, const char* icon) {
    ButtonStyle b;
    b.face = face;
    b.faceColor = color;
    b.icon = icon;
    return b;
}

// One balance panel: a dark pill with the coin icon, the balance, the unit and the withdraw button.
template <class Panel> Panel& BalancePanel(Node* rb, const char* name) {
    Node* holder = Anchored(rb, name, {0.5f, 0.5f}, {0, 0}, {kPanelWidth, 96});
    Panel& p = holder->AddComponent<Panel>();
    Node* panel = Stretched(holder, "Panel");
    p.panel = panel->id();
    // The backdrop must not catch taps; only the withdraw button on it should.
    Picture(*panel, "panel_dark", Color{0.35f, 0.04f, 0.10f, 0.85f}).raycastTarget = false;
    // Taken from the type because arabic() is protected and can't be asked from here.
    const bool ar = std::is_same_v<Panel, FRBInfoRoot>;
    // Arabic reads from the right: the coin sits on the right, the button on the left.
    const float side = ar ? -1.0f : 1.0f;
    engine::ui::Image& coin =
        PictureNode(panel, "trsFRedBagRoot", "icon_coin", Colors::Gold(), {0.5f, 0.5f}, {-208 * side, 0}, {72, 72});
    coin.raycastTarget = false;
    coin.preserveAspect = true;
    p.trsFRedBagRoot = coin.node()->id();
    LabelStyle balance = Plain(32, Colors::Gold(), 3);
    balance.align = ar ? engine::TextAlign::Right : engine::TextAlign::Left;
    p.txtFRB = LabelNode(panel, "txtFRB", "", balance, {0.5f, 0.5f}, {-60 * side, 2}, {222, 64}).node()->id();
    // (No unit label of its own: the unit is part of the balance text.)
    ButtonStyle withdraw = ButtonStyle::Face("button_green", Colors::Green(), "", 26);
    MakeButton(panel, "btnWithdraw", {0.5f, 0.5f}, {148 * side, 0}, {194, 76}, UiText::Get("btn_withdraw"), withdraw);
    if (Node* label = panel->FindRecursive("btnWithdraw")->FindRecursive("Label"))
        label->AddComponent<KeyText>().key = "btn_withdraw";
    // The burst and the gain text over the coin.
    Node* bomb = Anchored(panel, "goMoneyBomb", {0.5f, 0.5f}, {-208 * side, 0}, {10, 10});
    UiBurst& burst = bomb->AddComponent<UiBurst>();
    burst.sprite = "icon_coin";
    burst.color = Colors::Gold();
    burst.count = 8;
    burst.distance = 90;
    burst.size = 30;
    burst.duration = 0.5f;
    burst.Build();
    RBBhvParticle& particle = bomb->AddComponent<RBBhvParticle>();
    particle.particleType = E_RBParticleType::Visible;
    p.goMoneyBomb = bomb->id();
    Node* tipNode = Anchored(panel, "goFlyTipRoot", {0.5f, 0.5f}, {-60 * side, 74}, {260, 60});
    UIFlyTipRoot& tip = tipNode->AddComponent<UIFlyTipRoot>();
    tip.txtInfo = LabelNode(tipNode, "txtInfo", "", Plain(44, Colors::Gold(), 4), {0.5f, 0.5f}, {0, 0}, {260, 60})
                      .node()
                      ->id();
    tipNode->SetActive(false);
    p.goFlyTipRoot = tipNode->id();
    return p;
}

// The withdrawal bar: the threshold with a progress bar, in the normal and the Arabic layout.
void WithdrawBar(Node* topRoot, TopRoot& top) {
    Node* holder = Anchored(topRoot, "UIWithdrawTipRoot", {0, 1}, {480, -200}, {540, 110});
    UIWithdrawTipRoot& tip = holder->AddComponent<UIWithdrawTipRoot>();
    top.UIWithdrawTipRoot_ = holder->id();
    Node* bar = Stretched(holder, "Bar");
    tip.bar = bar->id();
    Picture(*bar, "panel_dark", Color{0.05f, 0.1f, 0.3f, 0.8f}).raycastTarget = false;
    Node* track = Anchored(bar, "Track", {0.5f, 0}, {-60, 34}, {360, 30});
    Picture(*track, "bar_frame", Color{0.05f, 0.1f, 0.3f, 0.9f}).raycastTarget = false;
    Node* fillNode = Stretched(track, "imgWithdrawPg", 5);
    engine::ui::Image& fill = Picture(*fillNode, "bar_fill", Colors::Green());
    fill.type = engine::ui::ImageType::Filled;
    fill.fillMethod = engine::ui::FillMethod::Horizontal;
    fill.SetFillAmount(0);
    fill.raycastTarget = false;
    tip.imgWithdrawPg = fillNode->id();
    // The title and the amount each have their half of the line over the track, so a language read
    // from the right, which turns the title's alignment around, never draws one over the other.
    constexpr float kHalf = 180;
    // Both layouts use the same child names, so the stored ids, and not a search by name, tell the
    // two amounts apart.
    auto layout = [&](const char* name, bool ar) {
        Node* root = Stretched(bar, name);
        // With halves of 180 the normal title is centred at -150 and the amount at 30, so they
        // cover -240 to -60 and -60 to 120. Together that is exactly the 360 of the track centred
        // at -60. The Arabic layout swaps the two.
        const float titleX = ar ? -60 + kHalf / 2 : -60 - kHalf / 2;
        const float valueX = ar ? -60 - kHalf / 2 : -60 + kHalf / 2;
        LabelStyle s = Plain(30);
        s.align = ar ? engine::TextAlign::Right : engine::TextAlign::Left;
        engine::ui::Text& goal =
            LabelNode(root, "Goal", UiText::Get("withdraw_title"), s, {0.5f, 1}, {titleX, -30}, {kHalf, 44});
        goal.node()->AddComponent<KeyText>().key = "withdraw_title";
        LabelStyle v = Plain(34, Colors::Gold());
        v.align = ar ? engine::TextAlign::Left : engine::TextAlign::Right;
        engine::ui::Text& value = LabelNode(root, "txtWithdrawValue", "", v, {0.5f, 1}, {valueX, -30}, {kHalf, 44});
        (ar ? tip.txtWithdrawValue_AR : tip.txtWithdrawValue_Normal) = value.node()->id();
        (ar ? tip.goARRoot : tip.goNormalRoot) = root->id();
    };
    layout("goNormalRoot", false);
    layout("goARRoot", true);
    MakeButton(bar, "btnWithdraw", {1, 0.5f}, {-70, 0}, {120, 84}, "",
               Round("button_round_green", Colors::Green(), "icon_coin"));
}

} // namespace

TopRoot& BuildTopRoot(Node& parent, bool isGame) {
    Node* root = Stretched(&parent, "TopRoot");
    TopRoot& top = root->AddComponent<TopRoot>();
    top.mIsGame = isGame;
    // Where things go. Home: the balance at the top left, the withdrawal bar under it, the three
    // buttons down the right edge. In a level: the balance under the pause button, the three buttons
    // small, in a row under the score, so none of it covers the board.
    const std::array<Vec2, 6> at{Vec2{-80, -90},  Vec2{-250, -238}, Vec2{-80, -210},
                                 Vec2{-170, -238}, Vec2{-80, -330}, Vec2{-90, -238}};
    // The marks are anchored at the top right like the buttons they place. In a level the buttons
    // stand 80 apart; scaled by 0.56 the gift is 61.6 wide and the others 56, which leaves a gap
    // of about 21 beside the gift and 24 between the others.
    for (size_t i = 0; i < at.size(); ++i)
        top.pos[i] = Anchored(root, "pos" + std::to_string(i), {1, 1}, at[i], {10, 10})->id();
    // Home: right of the settings button at the top left.
    const std::array<Vec2, 2> rbAt{Vec2{460, -80}, Vec2{214, -246}};
    for (size_t i = 0; i < rbAt.size(); ++i)
        top.rbPos[i] = Anchored(root, "rbPos" + std::to_string(i), {0, 1}, rbAt[i], {10, 10})->id();

    Node* rb = Anchored(root, "rbRoot", {0, 1}, rbAt[0], {kPanelWidth, 96});
    top.rbRoot = rb->id();
    // Both language panels sit on the same spot; RefreshFromIBU lets at most one of them show.
    BalancePanel<RpInfoRoot>(rb, "RpInfoRoot");
    BalancePanel<FRBInfoRoot>(rb, "FRBInfoRoot");
    WithdrawBar(root, top);

    // The timed gift: a red packet with its cool-down under it.
    Node* gift = Anchored(root, "btnAD", {1, 1}, at[0], {110, 110});
    top.btnAD = gift->id();
    Node* giftButton = MakeButton(gift, "btnRBAd", {0.5f, 0.5f}, {0, 0}, {110, 110}, "",
                                  Round("button_round_red", Colors::Red(), "icon_redpacket"));
    top.btnRBAd = giftButton->id();
    Node* timeBack = Anchored(gift, "boxTimeBGg", {0.5f, 0}, {0, -6}, {120, 44});
    Picture(*timeBack, "panel_dark", Color{0.05f, 0.05f, 0.1f, 0.85f}).raycastTarget = false;
    top.txtTime = LabelNode(timeBack, "txtTime", "", Plain(30, Colors::White(), 0), {0.5f, 0.5f}, {0, 0}, {120, 44})
                      .node()
                      ->id();
    timeBack->SetActive(false);
    top.boxTimeBGg = timeBack->id();

    top.btnDaiLiang = MakeButton(root, "btnDaiLiang", {1, 1}, at[2], {100, 100}, "",
                                 Round("button_round_blue", Colors::Blue(), "icon_globe"))
                          ->id();
    top.cashTaskBtn = MakeButton(root, "cashTaskBtn", {1, 1}, at[4], {100, 100}, "",
                                 Round("button_round_orange", Colors::Orange(), "icon_gift"))
                          ->id();
    // Nothing of it shows until the service says cash rewards are on.
    for (engine::NodeId id : {top.btnAD, top.btnDaiLiang, top.cashTaskBtn})
        root->world().Resolve(id)->SetActive(false);
    return top;
}

namespace {

void BuildGuide(Node& root) {
    DialogParts d = MakeDialog(root, {860, 900}, "first_withdraw_title");
    FirstWithdrawGuide& guide = root.AddComponent<FirstWithdrawGuide>();
    // Must name the button made at the end of this function. The back key then goes through Close,
    // so it leaves the stored guide flag as it is.
    BackKeyButton::Set(root, "closeBtn");
    PictureNode(d.content, "Rays", "reward_rays", Color{1, 0.85f, 0.4f, 0.4f}, {0.5f, 0.5f}, {0, 130}, {520, 520});
    PictureNode(d.content, "Coin", "icon_coin", Colors::Gold(), {0.5f, 0.5f}, {0, 150}, {190, 190});
    // The two layouts look the same here; `ar` only decides which of the guide's ids they fill.
    auto layout = [&](const char* name, bool ar) {
        Node* r = Stretched(d.content, name);
        LabelStyle s;
        s.size = 44;
        s.color = Colors::Ink();
        engine::ui::Text& reached =
            LabelNode(r, "Reached", UiText::Get("first_withdraw_tip"), s, {0.5f, 0.5f}, {0, -10}, {740, 60});
        reached.node()->AddComponent<KeyText>().key = "first_withdraw_tip";
        LabelStyle v;
        v.size = 70;
        v.color = Colors::GoldDeep();
        v.outline = 4;
        v.outlineColor = Color::White();
        engine::ui::Text& value = LabelNode(r, "txtWithdrawValue", "", v, {0.5f, 0.5f}, {0, -90}, {740, 90});
        (ar ? guide.txtWithdrawValue_AR : guide.txtWithdrawValue_Normal) = value.node()->id();
        (ar ? guide.goARRoot : guide.goNormalRoot) = r->id();
    };
    layout("goNormalRoot", false);
    layout("goARRoot", true);
    Node* track = Anchored(d.content, "Track", {0.5f, 0.5f}, {0, -170}, {600, 36});
    Picture(*track, "bar_frame", Color{0.05f, 0.1f, 0.3f, 0.9f}).raycastTarget = false;
    Node* fillNode = Stretched(track, "imgWithdrawPg", 5);
    engine::ui::Image& fill = Picture(*fillNode, "bar_fill", Colors::Green());
    fill.type = engine::ui::ImageType::Filled;
    fill.fillMethod = engine::ui::FillMethod::Horizontal;
    fill.raycastTarget = false;
    // No starting fill is set, since FirstWithdrawGuide::Open sets it each time.
    guide.imgWithdrawPg = fillNode->id();
    Node* tx = MakeButton(d.content, "btnTX", {0.5f, 0}, {0, 130}, {520, 150}, UiText::Get("btn_withdraw"),
                          ButtonStyle::Face("button_green", Colors::Green(), "", 58));
    // A hand keeps pointing at the withdraw button.
    Node* hint = Anchored(tx, "Hint", {0.5f, 0.5f}, {0, 0}, {10, 10});
    UIHanderMove& hand = hint->AddComponent<UIHanderMove>();
    engine::ui::Image& circle =
        PictureNode(hint, "Circle", "button_round_green", Color{1, 1, 1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    // The circle and the hand lie over "btnTX", so they must let taps through or the button
    // beneath couldn't be pressed there.
    circle.raycastTarget = false;
    engine::ui::Image& handPic =
        PictureNode(hint, "Hand", "guide_hand", Colors::White(), {0.5f, 0.5f}, {170, -90}, {130, 150});
    handPic.raycastTarget = false;
    hand.trsHander = handPic.node()->id();
    hand.trsCircle = circle.node()->id();
    hand.posEnd = {120, -50, 0};
    MakeButton(d.content, "closeBtn", {1, 1}, {-30, -40}, {120, 120}, "",
               Round("button_round_red", Colors::Red(), "icon_close"));
}

} // namespace

void RegisterCashTemplates(UIManager& manager) {
    // The withdrawal bar's OpenWindow<FirstWithdrawGuide>() relies on this registration; where it
    // gets no window back, it skips the guide.
    manager.AddTemplate<FirstWithdrawGuide>("FirstWithdrawGuide", BuildGuide);
}

} // namespace ui
