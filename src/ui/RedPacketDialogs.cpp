/*
 * Builds and runs four pop-up dialogs: an offer, a gift, a reward and a notice.
 * RegisterRedPacketTemplates ties each class to a builder that lays out the nodes and stores their
 * ids; Init then opens the window and fills its texts, and OnBtnClick picks the action by the
 * clicked node's name. RpOfferLogic and OSGameManager are called for the videos and the money. A
 * level-end offer and the reward window are linked by one static callback: the offer's Close(true)
 * stores it and the reward's Close hands it on to run with the pop-out.
 */
#include "ui/RedPacketDialogs.h"

#include "components/UIPopAnimate.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/events/GlobalEvent.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "redpacket/OSEvents.h"
#include "redpacket/OSGameManager.h"
#include "redpacket/RpOfferLogic.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "ui/BackKeyButton.h"
#include "ui/CashPanels.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using engine::Node;
using engine::Vec2;
using namespace UiKit;

namespace {

constexpr float kTouchLock = 0.2f;

std::function<void()>& AfterClaim() {
    static std::function<void()> fn;
    // Emptied on the game reset, so a step left by a reward that was not claimed does not run
    // afterwards.
    static const bool kept = engine::ProcessState::Register(
        "red packet after-claim step", [] { AfterClaim() = nullptr; }, engine::ResetOrder::kGame);
    (void)kept;
    return fn;
}

void Lock() {
    if (UIManager* m = UIManager::Instance())
        m->LockUserTouch(kTouchLock);
}

void Click() {
    App::Services().PlaySound("btn_click");
}

} // namespace

// ---- shared ----

void RedPacketDialogBase::Start() {
    UIManager::AddBtnListener(*node());
}

void RedPacketDialogBase::Open() {
    Lock();
    if (UIPopAnimate* p = pop())
        p->PopStart();
}

// Callers put follow-up work in `then`, so it must not get lost: with an animation PopEnd takes it
// over, without one it runs at once.
void RedPacketDialogBase::PopOut(std::function<void()> then) {
    Lock();
    if (UIPopAnimate* p = pop())
        p->PopEnd(std::move(then));
    else if (then)
        then();
}

void RedPacketDialogBase::ShowLater(engine::NodeId buttonId, float delay, float fade) {
    // The button is hidden by alpha while its node stays active, so it is also made
    // non-interactable until the fade is done. A delay of 3 and a fade of 1 make it clickable
    // after 4 s. The CanvasGroup added on a first call is found again by later ones, and an id
    // that no longer resolves is skipped.
    Node* b = node()->world().Resolve(buttonId);
    if (!b)
        return;
    auto* button = b->GetComponent<engine::ui::Button>();
    engine::ui::CanvasGroup* group = b->GetComponent<engine::ui::CanvasGroup>();
    if (!group)
        group = &b->AddComponent<engine::ui::CanvasGroup>();
    engine::Tweens::Kill(b);
    group->alpha = 0;
    if (button)
        button->SetInteractable(false);
    engine::ui::UiTween::FadeGroup(engine::Tweens::Main(), *group, 1.0f, fade).Delay(delay).OnDone([button] {
        if (button)
            button->SetInteractable(true);
    });
}

void RedPacketDialogBase::SetText(engine::NodeId id, std::string text) const {
    Node* n = node()->world().Resolve(id);
    if (auto* t = n ? n->GetComponent<engine::ui::Text>() : nullptr)
        t->text = std::move(text);
}

// ---- offer ----

void UIRepackgeNew::Init(E_RBPopUpType inType, std::function<void()> inAction, std::function<void()> func) {
    Open();
    // Stored until a button is used: type and m_func decide what Close does, and action is handed
    // to ClickOfferAds on each press of "BtnAd".
    type = inType;
    action = std::move(inAction);
    m_func = std::move(func);
    ShowLater(noBtn, kNoButtonDelay, 1.0f);
    SetText(NumText, RpOfferLogic::OfferAmountText());
    if (OSGameManager* shell = OSGameManager::I())
        shell->RefreshLogoPath();
}

// "BtnAd" leaves the window open here. Only "noBtn" closes it from this method, with isAd false
// because no video was watched.
void UIRepackgeNew::OnBtnClick(Node& trsTarget) {
    const std::string& name = trsTarget.name();
    if (name == "BtnAd") {
        RpOfferLogic::ClickOfferAds(action);
    } else if (name == "noBtn") {
        RpOfferLogic::ClickOfferNo();
        Close(false);
    }
}

void UIRepackgeNew::Close(bool isAd) {
    Click();
    PopOut();
    // Only a PassLv offer has a waiting step to continue; for OpenRB and Box, Close ends here and
    // m_func is not called.
    if (type != E_RBPopUpType::PassLv)
        return;
    // Taken out and cleared before it runs, so a second Close finds nothing to run, and a step
    // that opens this offer again can store a new m_func without it being wiped. The explicit null
    // is needed because a moved-from std::function has an unspecified value.
    std::function<void()> done = std::move(m_func);
    m_func = nullptr;
    if (!done)
        return;
    // Paid by the offer's video: the win dialog waits until the reward has been claimed.
    if (isAd)
        UIGetRpNew::RunAfterClaim(std::move(done));
    else
        done();
}

// Each NodeId field has to go through the map. A new field needs its own line here, or a copied
// dialog would keep the id of the source's node.
void UIRepackgeNew::RemapRefs(const engine::NodeMap& map) {
    noBtn = map.Map(noBtn);
    NumText = map.Map(NumText);
}

// ---- welcome gift ----

void UINewHandGift::Init(std::function<void()> inAction) {
    Open();
    action = std::move(inAction);
    // noBtn holds the id of the node named "closeBtn", so the close button appears with the same 3
    // s delay as the offer's "noBtn".
    ShowLater(noBtn, UIRepackgeNew::kNoButtonDelay, 1.0f);
    SetText(NumText, RpOfferLogic::OfferAmountText());
    SetText(titleTxt, UiText::Get(RpOfferLogic::NewHandGiftTitleKey()));
}

void UINewHandGift::OnBtnClick(Node& trsTarget) {
    const std::string& name = trsTarget.name();
    if (name == "BtnAd") {
        RpOfferLogic::ClickGiftAds();
    } else if (name == "closeBtn") {
        Close();
        RpOfferLogic::ClickGiftNo();
    }
}

void UINewHandGift::Close() {
    Click();
    PopOut();
}

void UINewHandGift::RemapRefs(const engine::NodeMap& map) {
    noBtn = map.Map(noBtn);
    NumText = map.Map(NumText);
    titleTxt = map.Map(titleTxt);
}

// ---- reward ----

void UIGetRpNew::RunAfterClaim(std::function<void()> fn) {
    // Static, so an offer can leave its step before any reward window is open. There is a single
    // slot: a second call replaces a step that is still waiting.
    AfterClaim() = std::move(fn);
}

void UIGetRpNew::Init(const std::string& coinNum, const std::string& moneyNum) {
    // Init may be called again while the window is open. The new amounts then go into the same
    // tally, and the claim button is hidden again for 2 s plus 1 s of fade. Without a shell the
    // unit falls back to "Rp".
    Open();
    tally.Add(coinNum, moneyNum);
    SetText(numTex, tally.CoinText());
    OSGameManager* shell = OSGameManager::I();
    SetText(RpNumTex, tally.MoneyText(shell ? shell->unit : std::string("Rp")));
    ShowLater(getRewardBtn, kClaimDelay, 1.0f);
}

void UIGetRpNew::OnBtnClick(Node& trsTarget) {
    const std::string& name = trsTarget.name();
    if (name == "getBtn") {
        // A claim empties the tally; otherwise the next Init on this window would add its amounts
        // to a reward that was already claimed.
        tally.Reset();
        Close();
    } else if (name == "txBtn") {
        OverSeaSDK::OverSeaSDKManager::I().ShowDialog(OverSeaSDK::E_FirstWithdrawState::FirstWithdraw);
        tally.Reset();
        Close();
    } else if (name == "doubleBtn") {
        // Neither resets the tally nor closes, so the next reward adds to the one shown. Click is
        // called here because the other buttons get their sound from Close.
        Click();
        if (OSGameManager* shell = OSGameManager::I())
            shell->OSPlayRewardedVideo(true, nullptr);
    }
}

void UIGetRpNew::Close() {
    Click();
    OSGameManager* shell = OSGameManager::I();
    // Settled before the pop-out starts, since the flight begins at the dialog's own position; the
    // callback below keeps a copy of the result.
    const bool flying = shell && FlyCoins(*shell);
    PopOut([flying] {
        // The level-end queue goes on (the win dialog); without a flight the balance rises now.
        std::function<void()> next = std::move(AfterClaim());
        // Cleared before the step runs, so a step that calls RunAfterClaim itself does not have
        // its new entry wiped.
        AfterClaim() = nullptr;
        if (next)
            next();
        if (!flying)
            QevEvents::GlobalEvent::Dispatcher(OSEvents::OnFreshRealMoneyNum);
    });
    // Starts right after the PopOut call and does not depend on its callback. guideAC is taken out
    // and nulled before the call, so the guide runs once and may set a new one itself.
    if (shell && shell->guideAC) {
        engine::Log::Info("The first-withdrawal guide starts");
        auto guide = std::move(shell->guideAC);
        shell->guideAC = nullptr;
        guide();
    } else {
        engine::Log::Info("No first-withdrawal guide");
    }
}

bool UIGetRpNew::FlyCoins(OSGameManager& shell) {
    // From a little below the dialog's middle into the coin of the balance panel on screen.
    const engine::NodeId targetId = cash::ArabicLayout() ? shell.trsFRedBagRoot : shell.trsRedBagRoot;
    // Returning false makes Close send the balance event itself, because without a visible target
    // no coin would land to send it.
    Node* target = world().Resolve(targetId);
    if (!target || !target->activeInHierarchy())
        return false;
    const engine::Vec3 from = node()->position() - engine::Vec3{0, kFlyDrop, 0};
    return shell.FlyItem(from, target->position(), shell.trsEffectRoot, nullptr, UIRBFlyItem::SpawnType::Explode,
                         [] { QevEvents::GlobalEvent::Dispatcher(OSEvents::OnFreshRealMoneyNum); });
}

void UIGetRpNew::RemapRefs(const engine::NodeMap& map) {
    numTex = map.Map(numTex);
    RpNumTex = map.Map(RpNumTex);
    getRewardBtn = map.Map(getRewardBtn);
}

// ---- notice ----

void UINotifyInform::Init(const std::string& msg) {
    Open();
    SetText(txt, msg);
}

void UINotifyInform::OnBtnClick(Node& trsTarget) {
    if (trsTarget.name() == "btnClose")
        PopOut();
}

void UINotifyInform::RemapRefs(const engine::NodeMap& map) {
    txt = map.Map(txt);
}

// ---- layouts ----

namespace ui {

namespace {

LabelStyle Gold(int size) {
    LabelStyle s;
    s.size = size;
    s.color = Colors::Gold();
    s.outline = 5;
    s.outlineColor = engine::Color::FromHex("#7A1020");
    return s;
}

// The offers' buttons carry a little smaller labels than the game's dialogs.
ButtonStyle Face(const char* face, engine::Color color, const char* icon = "") {
    return ButtonStyle::Face(face, color, icon, 54);
}

// The red packet in the middle of an offer, with the amount on it.
engine::NodeId Packet(Node* content) {
    PictureNode(content, "Rays", "reward_rays", engine::Color{1, 0.85f, 0.4f, 0.4f}, {0.5f, 0.5f}, {0, 40},
                {640, 640});
    PictureNode(content, "Packet", "redpacket_big", Colors::Red(), {0.5f, 0.5f}, {0, 40}, {360, 440});
    // The amount is the largest a video can pay, and says so.
    engine::ui::Text& upTo =
        LabelNode(content, "UpTo", UiText::Get("offer_up_to"), Gold(40), {0.5f, 0.5f}, {0, 22}, {300, 56});
    upTo.node()->AddComponent<KeyText>().key = "offer_up_to";
    // The amount stays empty until an Init writes it through the returned id.
    return LabelNode(content, "NumText", "", Gold(80), {0.5f, 0.5f}, {0, -50}, {340, 110}).node()->id();
}

void BuildOffer(Node& root) {
    DialogParts d = MakeDialog(root, {860, 1080}, "redpacket_title");
    UIRepackgeNew& offer = root.AddComponent<UIRepackgeNew>();
    BackKeyButton::Set(root, "noBtn"); // declines, once the "no" has shown
    offer.NumText = Packet(d.content);
    // OnBtnClick compares the node names "BtnAd" and "noBtn", so a button renamed here would stop
    // reacting unless the comparison changes too.
    MakeButton(d.content, "BtnAd", {0.5f, 0}, {0, 190}, {520, 150}, UiText::Get("btn_open"),
               Face("button_green", Colors::Green(), "icon_video"));
    // A transparent face without a picture leaves only the words, so declining looks like plain
    // text at size 42.
    ButtonStyle plain = Face("", engine::Color{0, 0, 0, 0});
    plain.labelShade = false;
    plain.label.color = Colors::Ink();
    plain.label.size = 42;
    offer.noBtn =
        MakeButton(d.content, "noBtn", {0.5f, 0}, {0, 70}, {420, 80}, UiText::Get("btn_noneed"), plain)->id();
}

void BuildGift(Node& root) {
    DialogParts d = MakeDialog(root, {860, 1080}, "Surprise Gift");
    UINewHandGift& gift = root.AddComponent<UINewHandGift>();
    BackKeyButton::Set(root, "closeBtn");
    // Kept because Init writes a title chosen by RpOfferLogic on each opening.
    gift.titleTxt = d.title->id();
    d.title->GetComponent<KeyText>()->key.clear(); // the gift names itself (first or returning)
    gift.NumText = Packet(d.content);
    MakeButton(d.content, "BtnAd", {0.5f, 0}, {0, 190}, {520, 150}, UiText::Get("btn_open"),
               Face("button_green", Colors::Green(), "icon_video"));
    gift.noBtn = MakeButton(d.content, "closeBtn", {1, 1}, {-30, -40}, {120, 120}, "",
                            Face("button_round_red", Colors::Red(), "icon_close"))
                     ->id();
}

void BuildReward(Node& root) {
    DialogParts d = MakeDialog(root, {860, 1000}, "reward_title");
    UIGetRpNew& reward = root.AddComponent<UIGetRpNew>();
    // No close button: claiming is the way out that costs the player nothing.
    BackKeyButton::Set(root, "getBtn");
    PictureNode(d.content, "Rays", "reward_rays", engine::Color{1, 0.85f, 0.4f, 0.4f}, {0.5f, 0.5f}, {0, 120},
                {560, 560});
    PictureNode(d.content, "Coin", "icon_coin", Colors::Gold(), {0.5f, 0.5f}, {0, 150}, {200, 200});
    LabelStyle ink;
    ink.size = 90;
    ink.color = Colors::GoldDeep();
    ink.outline = 5;
    ink.outlineColor = engine::Color::White();
    reward.numTex = LabelNode(d.content, "numTex", "", ink, {0.5f, 0.5f}, {0, -20}, {700, 110}).node()->id();
    LabelStyle money;
    money.size = 52;
    money.color = Colors::Ink();
    reward.RpNumTex =
        LabelNode(d.content, "RpNumTex", "", money, {0.5f, 0.5f}, {0, -110}, {700, 70}).node()->id();
    // Only the claim button's id is kept, because only that button is delayed; "doubleBtn" can be
    // pressed from the start. The two sit 380 apart and are 330 wide, which leaves 50 between
    // them.
    reward.getRewardBtn = MakeButton(d.content, "getBtn", {0.5f, 0}, {-190, 150}, {330, 140},
                                     UiText::Get("btn_claim"), Face("button_orange", Colors::Orange()))
                              ->id();
    MakeButton(d.content, "doubleBtn", {0.5f, 0}, {190, 150}, {330, 140}, UiText::Get("btn_more"),
               Face("button_green", Colors::Green(), "icon_video"));
}

void BuildNotice(Node& root) {
    DialogParts d = MakeDialog(root, {860, 700}, "notice_title");
    UINotifyInform& notice = root.AddComponent<UINotifyInform>();
    BackKeyButton::Set(root, "btnClose");
    LabelStyle s;
    s.size = 46;
    s.color = Colors::Ink();
    s.bold = false;
    engine::ui::Text& t = LabelNode(d.content, "txt", "", s, {0.5f, 0.5f}, {0, 30}, {740, 300});
    // The message comes from the caller and can be of any length, so it breaks into lines within
    // the 740 wide box.
    t.wrap = true;
    notice.txt = t.node()->id();
    MakeButton(d.content, "btnClose", {0.5f, 0}, {0, 130}, {360, 140}, UiText::Get("btn_ok"),
               Face("button_blue", Colors::Blue()));
}

} // namespace

void RegisterRedPacketTemplates(UIManager& manager) {
    // Each type argument is the component that the paired builder adds to the root; keep the two
    // together when adding a dialog. The cash dialogs are registered through the same call.
    manager.AddTemplate<UIRepackgeNew>("UIRepackgeNew", BuildOffer);
    manager.AddTemplate<UINewHandGift>("UINewHandGift", BuildGift);
    manager.AddTemplate<UIGetRpNew>("UIGetRpNew", BuildReward);
    manager.AddTemplate<UINotifyInform>("UINotifyInform", BuildNotice);
    RegisterCashTemplates(manager);
}

} // namespace ui
