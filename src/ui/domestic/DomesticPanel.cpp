/*
 * Builds the red-packet balance panel for the in-game screen and for the home map, and runs the
 * components on it: balance and gain effect, withdrawal hint, head picture, saving-pot bubble,
 * open-a-packet button. The data lives in RBManager and RBCtrl; the components read it again when
 * an RBEvents message arrives, and some also when enabled, so the two panels need no link to each
 * other. Listeners are added in OnEnable and dropped in OnDisable, with a flag against registering
 * twice. Taps reach RBInfoRoot::OnBtnClick by node name and open dialogs through the window
 * manager. DomesticScreens opens the controller's dialogs and caches the textures it makes from
 * encoded pictures.
 */
#include "ui/domestic/DomesticPanel.h"

#include "engine/core/Log.h"
#include "engine/render/IRenderBackend.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "redpacket/domestic/RBCtrl.h"
#include "redpacket/domestic/RBEventManager.h"
#include "redpacket/domestic/RBEvents.h"
#include "redpacket/domestic/RBManager.h"
#include "sdk/domestic/WeChatDataManager.h"
#include "ui/TemplateParts.h"
#include "ui/UIAdLoadingTip.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"
#include "ui/domestic/DomesticDialogs.h"

using engine::Node;
using engine::Vec2;
using namespace UiKit;
using QevNative::RedPacket::WeChatDataManager;

namespace {

// An id that resolves to no node, or to a node without a Text, is passed over silently, so a panel
// may lack a part. `self` only lends its world for the lookup and must not be null.
void SetTextOf(Node* self, engine::NodeId id, std::string text) {
    Node* n = self->world().Resolve(id);
    if (auto* t = n ? n->GetComponent<engine::ui::Text>() : nullptr)
        t->text = std::move(text);
}

void SetShownOf(Node* self, engine::NodeId id, bool shown) {
    if (Node* n = self->world().Resolve(id))
        n->SetActive(shown);
}

// Gives null when there is no manager, so callers test the result before they call Open on it.
template <class T> T* Window() {
    UIManager* m = UIManager::Instance();
    return m ? m->OpenWindow<T>() : nullptr;
}

void OpenLoginFail(const std::string& msg) {
    if (auto* fail = Window<UILoginFailAlert>())
        fail->Open(msg);
}

// An iconURL with this prefix carries, after it, the name the head picture is made from; see
// LoadWechatHead.
constexpr const char* kHeadScheme = "standin://head/";

// The first character of a UTF-8 name ("?" for none).
std::string FirstLetter(const std::string& name) {
    if (name.empty())
        return "?";
    // The first byte is taken as it is, then the continuation bytes, whose top two bits are 10.
    // For the three-byte character E6 9D 8E, end goes 1, 2, 3 and the whole character is cut out;
    // for "Ann" the first "n" stops it at 1. Cutting at one byte would leave broken UTF-8.
    size_t end = 1;
    while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        ++end;
    return name.substr(0, end);
}

} // namespace

// ---- balance panel ----

void RBInfoRoot::Start() {
    // Until this is set, OnEnable leaves the coin target and the balance alone, as Start sees to
    // both itself.
    started = true;
    if (RBCtrl* ctrl = RBCtrl::I())
        ctrl->trsRedBagRoot = trsImgIcon;
    UIManager::AddBtnListener(*node());
    SetShownOf(node(), goWithdrawTip, false);
    // A white install never gets as far as the balance or the withdrawal request.
    if (RBManager::I().IsWhite()) {
        node()->SetActive(false);
        return;
    }
    // The request's callback holds no pointer to the panel: it only dispatches the event, and
    // whichever panels are listening then answer through OnWithdrawState.
    RefreshRedBagNum();
    // The options decide the hint: ask for them once the panel is up.
    RBManager::I().FristRequestWithdrawData(
        [] { RBEventManager::Dispatcher(RBEvents::RequestWithDrawTaskState_Succ); });
}

void RBInfoRoot::OnEnable() {
    // The panel shown (the map's or the level's) is where flying coins land, and shows what the
    // other one may have changed meanwhile.
    if (started) {
        if (RBCtrl* ctrl = RBCtrl::I())
            ctrl->trsRedBagRoot = trsImgIcon;
        RefreshRedBagNum();
    }
    // The refresh above runs on each enable after Start; only the registration below is held back
    // when it is already in place.
    if (listening)
        return;
    listening = true;
    RBEventManager::Addlistener(RBEvents::RB_Refresh, this, &RBInfoRoot::RefreshRedBagNum);
    RBEventManager::Addlistener(RBEvents::RequestWithDrawTaskState_Succ, this, &RBInfoRoot::OnWithdrawState);
}

void RBInfoRoot::OnDisable() {
    if (!listening)
        return;
    listening = false;
    RBEventManager::RemoveTarget(this);
}

void RBInfoRoot::OnWithdrawState() {
    if (RBManager::I().IsWhite())
        return;
    // The panel is drawn at 1.4 times its size while the manager's isOpen is false, and at normal
    // size once it is true.
    node()->SetLocalScale(engine::Vec3{1, 1, 1} * (RBManager::I().isOpen ? 1.0f : 1.4f));
    Init();
    RefreshRedBagNum();
}

void RBInfoRoot::Init() {
    // With no options, the earlier threshold and hint text stay as they are.
    const auto options = RBManager::I().GetWithDrawListDataTrue();
    if (options.empty())
        return;
    // Options are priced in fen and the balance is counted in coins, at 100 coins to the fen: a
    // first option of 30 fen sets the threshold to 3000 coins. Update compares redbagNum with
    // this.
    mMinWithdrawNum = options.front().curMoney * 100;
    SetTextOf(node(), txtWithdrawTip,
              UiText::Fill(UiText::Get("rb_withdraw_hint"),
                           {"¥" + RBManager::SwitchCentsToMoney(options.front().curMoney)}));
}

// The gain is worked out from the number last shown, not taken from an event: going from 120 to
// 150 plays "+30", while a drop or an unchanged balance only rewrites the text. redbagNum is
// stored before the effect starts, so calling this again with the same balance plays nothing.
void RBInfoRoot::RefreshRedBagNum() {
    RBManager& m = RBManager::I();
    const int now = m.coins();
    const int gained = now - redbagNum;
    redbagNum = now;
    if (gained > 0)
        EffectGainRedBag(gained);
    SetTextOf(node(), txtRedBag,
              UiText::Fill(UiText::Get("rb_balance"),
                           {std::to_string(now), "¥" + RBManager::SwitchCentsToMoney(m.moneyFen())}));
}

void RBInfoRoot::EffectGainRedBag(int dirtyValue) {
    if (Node* bomb = node()->world().Resolve(goMoneyBomb)) {
        bomb->SetActive(true);
        Invoke("MoneyBomb", kGainTime, [this] { SetShownOf(node(), goMoneyBomb, false); });
    }
    Node* tip = node()->world().Resolve(goFlyTipRoot);
    if (!tip)
        return;
    // Ends the rise and fade of an earlier gain first. Left running, they would go on moving and
    // fading the label, and the old OnDone would hide the new number too early.
    engine::Tweens::Kill(tip);
    tip->SetActive(true);
    tip->SetLocalPosition({0, 0, 0});
    SetTextOf(tip, tip->id(), "+" + std::to_string(dirtyValue));
    auto* group = tip->GetComponent<engine::ui::CanvasGroup>();
    if (group)
        group->alpha = 1;
    // The tween is tagged with the label, as the fade below is, so the Kill above catches both
    // when the next gain comes.
    engine::TweenLocalMoveY(*tip, kGainRise, kGainTime).Id(tip).OnDone([this] {
        SetShownOf(node(), goFlyTipRoot, false);
    });
    // The number stays fully opaque for the first half of the rise and fades out over the second,
    // reaching zero as the rise ends.
    if (group)
        engine::ui::UiTween::FadeGroup(engine::Tweens::Main(), *group, 0, kGainTime / 2)
            .Delay(kGainTime / 2)
            .Id(tip);
}

void RBInfoRoot::Update() {
    RBManager& m = RBManager::I();
    // The hint blinks only while the manager is open and the balance reaches the first option;
    // otherwise it is hidden on each frame, and the blink's timer and index wait where they are.
    if (!m.isOpen || redbagNum < mMinWithdrawNum) {
        SetShownOf(node(), goWithdrawTip, false);
        return;
    }
    // Every kBlinkSeconds the index moves on by one: odd values show the hint, even ones hide it.
    if (time <= 0) {
        time = kBlinkSeconds;
        SetShownOf(node(), goWithdrawTip, index % 2 == 1);
        ++index;
    } else {
        time -= engine::Time::deltaTime();
    }
}

void RBInfoRoot::OpenWithdraw() {
    if (auto* w = Window<UIRBWithdraw>())
        w->Open();
}

// The names tested here must match those BuildPanel gives its buttons; a renamed button would
// click and do nothing.
void RBInfoRoot::OnBtnClick(Node& trsTarget) {
    App::Services().PlaySound("click");
    const std::string& name = trsTarget.name();
    RBManager& m = RBManager::I();
    if (name == "btnWithdraw" || name == "btnHeader") {
        const bool withdraw = name == "btnWithdraw";
        // Once logged in, a tap on the head picture does nothing more, while the withdraw button
        // opens its dialog directly.
        if (m.IsWeChatLogin()) {
            if (withdraw)
                OpenWithdraw();
            return;
        }
        // The login can end after this panel has gone, so the callback keeps the node's id and
        // looks the panel up again instead of holding `this`. The event is sent either way, so a
        // panel that is listening still updates; the withdrawal opens only if this one exists and
        // btnWithdraw began the login.
        engine::NodeId self = node()->id();
        m.WxLogin(
            [self, withdraw] {
                RBEventManager::Dispatcher(RBEvents::RequestWithDrawTaskState_Succ); // the head picture shows
                engine::World* w = engine::World::Current();
                Node* n = w ? w->Resolve(self) : nullptr;
                if (auto* panel = n ? n->GetComponent<RBInfoRoot>() : nullptr; panel && withdraw)
                    panel->OpenWithdraw();
            },
            OpenLoginFail);
    } else if (name == "btnPig") {
        if (auto* pot = Window<UIRBSavingPot>())
            pot->Open();
    } else if (name == "btnShareOpen") {
        if (auto* share = Window<UIRBShare>())
            share->Open();
    } else if (name == "btnRecommend") {
        if (auto* rec = Window<UIRBGameRecommended>())
            rec->Open();
    } else if (name == "btnCalendar") {
        if (auto* cal = Window<UICalendarRequest>())
            cal->Open();
    } else if (name == "btnOpenRB") {
        RBCtrl* ctrl = RBCtrl::I();
        // Below the full interval, or without a controller, the player gets the "wait" tip instead
        // of the offer.
        if (!ctrl || ctrl->rbConstOpenInterval() < RBCtrl::kOpenIntervalMax) {
            RBManager::ShowTip("rb_openrb_wait");
            return;
        }
        if (auto* bag = Window<UIRBPassLvRedBag>())
            bag->Open(UIRBPassLvRedBag::E_RBPopUpType::OpenRB, true);
    }
}

// Each node id the component holds passes through the map. A new NodeId field needs its line here,
// or it keeps the id from before the mapping.
void RBInfoRoot::RemapRefs(const engine::NodeMap& map) {
    goMoneyBomb = map.Map(goMoneyBomb);
    goFlyTipRoot = map.Map(goFlyTipRoot);
    trsImgIcon = map.Map(trsImgIcon);
    txtRedBag = map.Map(txtRedBag);
    txtWithdrawTip = map.Map(txtWithdrawTip);
    goWithdrawTip = map.Map(goWithdrawTip);
}

// ---- the level's panel beside the map's ----

void DomesticPanelPlace::OnEnable() {
    if (listening)
        return;
    listening = true;
    QevEvents::GlobalEvent::Addlistener(QevEvents::GlobalEvents::Refresh_RBTopRoot, this,
                                        &DomesticPanelPlace::OnTopRoot);
}

void DomesticPanelPlace::OnDisable() {
    if (!listening)
        return;
    listening = false;
    // GlobalEvent takes the same event, object and method that were registered, unlike
    // RBEventManager::RemoveTarget, which is given the object alone.
    QevEvents::GlobalEvent::Removelistener(QevEvents::GlobalEvents::Refresh_RBTopRoot, this,
                                           &DomesticPanelPlace::OnTopRoot);
}

void DomesticPanelPlace::RemapRefs(const engine::NodeMap& map) {
    panel = map.Map(panel);
}

// The level's panel shows when the event says a level is on, and stays hidden on a white install
// whatever the event says.
void DomesticPanelPlace::OnTopRoot(bool isGame) {
    SetShownOf(node(), panel, isGame && !RBManager::I().IsWhite());
}

// ---- head picture ----

void UIBtnHeader::OnEnable() {
    // The player may have logged in on the other panel (the map's or the level's) meanwhile.
    LoadWechatHead();
    if (listening)
        return;
    listening = true;
    RBEventManager::Addlistener(RBEvents::RequestWithDrawTaskState_Succ, this, &UIBtnHeader::LoadWechatHead);
}

void UIBtnHeader::OnDisable() {
    if (!listening)
        return;
    listening = false;
    RBEventManager::RemoveTarget(this);
}

void UIBtnHeader::LoadWechatHead() {
    const auto& profile = WeChatDataManager::Instance().weChatData;
    // Being logged in is not enough: without a picture address the login label stays, as there is
    // nothing to show in its place.
    const bool loggedIn = RBManager::I().IsWeChatLogin() && !profile.iconURL.empty();
    SetShownOf(node(), txtLogin, !loggedIn);
    SetShownOf(node(), imgHeader, loggedIn);
    if (!loggedIn)
        return;
    std::string name = profile.wechatname;
    // The name after the prefix replaces the WeChat name, for both the colour and the letter. For
    // an address made of the prefix and "Ann", the disc takes the colour of "Ann" and shows "A".
    // An address of another form is only logged, and the WeChat name is used.
    if (profile.iconURL.rfind(kHeadScheme, 0) == 0)
        name = profile.iconURL.substr(std::string_view(kHeadScheme).size());
    else
        engine::Log::Info("UIBtnHeader: no picture download on this platform: {}", profile.iconURL);
    // The stand-in account's picture is made here: a disc of the name's colour with its first letter.
    Node* img = node()->world().Resolve(imgHeader);
    if (auto* image = img ? img->GetComponent<engine::ui::Image>() : nullptr)
        image->color = ui::HeadColour(name);
    SetTextOf(node(), txtInitial, FirstLetter(name));
    WeChatDataManager::Instance().CacheHeadTexture = profile.iconURL;
}

void UIBtnHeader::RemapRefs(const engine::NodeMap& map) {
    imgHeader = map.Map(imgHeader);
    txtInitial = map.Map(txtInitial);
    txtLogin = map.Map(txtLogin);
}

// ---- saving-pot tip ----

void UIPigTip::Start() {
    // Hides the bubble before the first reading, which shows it again only if there are coins for
    // tomorrow.
    Show(false);
    ReadTomorrowCoins();
}

void UIPigTip::OnEnable() {
    if (listening)
        return;
    listening = true;
    RBEventManager::Addlistener(RBEvents::ADRBSucc, this, &UIPigTip::ReadTomorrowCoins);
    RBEventManager::Addlistener(RBEvents::RB_Refresh, this, &UIPigTip::ReadTomorrowCoins);
}

void UIPigTip::OnDisable() {
    if (!listening)
        return;
    listening = false;
    RBEventManager::RemoveTarget(this);
}

// Changes what is shown without touching the timers, so a refresh that finds coins shows the
// bubble at once, even in the hidden part of its cycle.
void UIPigTip::ReadTomorrowCoins() {
    coin = RBManager::I().GetTomorrowCoins();
    Show(coin > 0);
    if (coin > 0)
        SetTextOf(node(), txtMoney, "+" + std::to_string(coin));
}

void UIPigTip::Show(bool shown) {
    // The bubble has two faces and index picks one: even for the coins, odd for the hint. Hiding
    // the bubble hides both.
    SetShownOf(node(), goRoot, shown);
    SetShownOf(node(), goMoneyRoot, shown && index % 2 == 0);
    SetShownOf(node(), goTipRoot, shown && index % 2 == 1);
}

void UIPigTip::Update() {
    Step(engine::Time::deltaTime());
}

// Runs the bubble's cycle: hidden for 2 seconds, shown for 5, then the index moves on so that the
// next showing has the other face. With both timers at zero, the last branch starts the hidden
// wait. From index 0 the coins show first, the hint about seven seconds later, then the coins
// again. With no coins the cycle stands still.
void UIPigTip::Step(float dt) {
    if (coin <= 0)
        return;
    if (hideTime > 0) {
        hideTime -= dt;
        if (hideTime <= 0) {
            showTime = 5;
            Show(true);
        }
    } else if (showTime > 0) {
        showTime -= dt;
        if (showTime <= 0) {
            Show(false);
            ++index;
        }
    } else {
        hideTime = 2;
    }
}

void UIPigTip::RemapRefs(const engine::NodeMap& map) {
    goRoot = map.Map(goRoot);
    goMoneyRoot = map.Map(goMoneyRoot);
    goTipRoot = map.Map(goTipRoot);
    txtMoney = map.Map(txtMoney);
}

// ---- QQ, white installs ----

void UIQQInfoSetting::Refresh() {
    RBManager& m = RBManager::I();
    const std::string qq = m.GetQQ();
    // Needs both a number and the manager's switch; the text is written only when the line is
    // shown.
    const bool shown = !qq.empty() && m.isShowQQ;
    SetShownOf(node(), goRoot, shown);
    if (shown)
        SetTextOf(node(), txtQQ, UiText::Fill(UiText::Get("rb_qq_text"), {qq}));
}

void UIQQInfoSetting::RemapRefs(const engine::NodeMap& map) {
    txtQQ = map.Map(txtQQ);
    goRoot = map.Map(goRoot);
}

// Runs on each enable, so nodes switched on by other code in the meantime are hidden again on a
// white install.
void UIRBIBUState::OnEnable() {
    const bool white = RBManager::I().IsWhite();
    for (engine::NodeId id : goArr)
        SetShownOf(node(), id, !white);
}

void UIRBIBUState::RemapRefs(const engine::NodeMap& map) {
    for (auto& id : goArr)
        id = map.Map(id);
}

// ---- open-a-red-packet button ----

void TrsRedBagBtn::Start() {
    // Hands the controller the burst node, not the button itself, as its trsOpenRBBtn.
    if (RBCtrl* ctrl = RBCtrl::I())
        ctrl->trsOpenRBBtn = psBombRedBag;
    SetShownOf(node(), psBombRedBag, false);
    Node* bar = node()->world().Resolve(imgPg);
    if (auto* image = bar ? bar->GetComponent<engine::ui::Image>() : nullptr)
        image->SetFillAmount(0);
    // The bar starts empty and this first call fills it to the current counter, without waiting
    // for the counter to change.
    OnProgress();
    Wobble(trsRedBagL, 5, 15, true);
    Wobble(trsRedBagR, -7, -16, false);
}

// Loops a swing on one half of the packet; a half that resolves to no node is skipped. One round
// is 12 turns of 0.25 s between angles a and b (3 s), a squash to half height and a spring back
// (0.25 s each) and a 0.2 s rest: 3.7 s in all.
void TrsRedBagBtn::Wobble(engine::NodeId half, float a, float b, bool burst) {
    Node* n = node()->world().Resolve(half);
    if (!n)
        return;
    using engine::EaseType;
    engine::SequenceHandle seq = engine::Tweens::NewSequence();
    for (int i = 0; i < 12; ++i)
        seq.Append(engine::TweenLocalRotate(*n, {0, 0, i % 2 == 0 ? a : b}, 0.25f).Ease(EaseType::InOutSine));
    seq.Append(engine::TweenScale(*n, engine::Vec3{1, 0.5f, 1}, 0.25f).Ease(EaseType::InBack));
    if (burst) {
        // The loop lives in the tween system, not in this component, so the callback keeps an id
        // and looks the button up on each round. It comes between the squash and the spring back,
        // so the burst appears as the packet pops open.
        engine::NodeId self = node()->id();
        seq.AppendCallback([self] {
            engine::World* w = engine::World::Current();
            Node* me = w ? w->Resolve(self) : nullptr;
            // The burst greets a full counter: the packet can be opened.
            if (auto* btn = me ? me->GetComponent<TrsRedBagBtn>() : nullptr)
                SetShownOf(me, btn->psBombRedBag, RBCtrl::I() && RBCtrl::I()->rbConstOpenIntervalPg >= 1.0f);
        });
    }
    seq.Append(engine::TweenScale(*n, engine::Vec3{1, 1, 1}, 0.25f).Ease(EaseType::OutBack));
    seq.AppendInterval(0.2f);
    // The loop has no end of its own; the tag is what lets OnDestroy stop it through Kill.
    seq.Loops(engine::kLoopForever).Id(n);
}

void TrsRedBagBtn::OnDestroy() {
    for (engine::NodeId id : {trsRedBagL, trsRedBagR})
        if (Node* n = node()->world().Resolve(id))
            engine::Tweens::Kill(n);
}

void TrsRedBagBtn::OnEnable() {
    if (listening)
        return;
    listening = true;
    RBEventManager::Addlistener(RBEvents::RBConstOpenRBPg_Dirty, this, &TrsRedBagBtn::OnProgress);
}

void TrsRedBagBtn::OnDisable() {
    if (!listening)
        return;
    listening = false;
    RBEventManager::RemoveTarget(this);
}

void TrsRedBagBtn::OnProgress() {
    // A second after the counter moves, the bar follows it in half a second.
    Invoke("Progress", kProgressDelay, [this] {
        // The counter is read when the delay is over, not when the event came, so the bar heads
        // for the newest value. The burst is set here too, beside Wobble's callback, and goes away
        // once the counter is below full.
        RBCtrl* ctrl = RBCtrl::I();
        const float pg = ctrl ? ctrl->rbConstOpenIntervalPg : 0.0f;
        Node* n = node()->world().Resolve(imgPg);
        if (auto* image = n ? n->GetComponent<engine::ui::Image>() : nullptr)
            engine::ui::UiTween::Fill(engine::Tweens::Main(), *image, pg, kProgressTime);
        SetShownOf(node(), psBombRedBag, pg >= 1.0f);
    });
}

void TrsRedBagBtn::RemapRefs(const engine::NodeMap& map) {
    trsRedBagL = map.Map(trsRedBagL);
    trsRedBagR = map.Map(trsRedBagR);
    imgPg = map.Map(imgPg);
    psBombRedBag = map.Map(psBombRedBag);
}

// ---- the controller's dialogs ----

void DomesticScreens::OpenReloginAlert(const std::string& msg) {
    if (auto* a = Window<UIReloginAlert>())
        a->Open(msg);
}

void DomesticScreens::OpenIllegalDeviceTips() {
    if (auto* a = Window<UIRBIIIegalDeviceTips>())
        a->Open();
}

void DomesticScreens::OpenDownloadReward() {
    if (auto* a = Window<UIRBDownloadReward>())
        a->Open();
}

// Destroys the textures this object made, so the renderer must outlive it. Without a renderer none
// were made.
DomesticScreens::~DomesticScreens() {
    if (!renderer_)
        return;
    for (const auto& [key, sprite] : pictures_)
        renderer_->DestroyTexture(sprite.texture);
}

// Turns encoded image bytes into a sprite, loading equal bytes only once. Gives nothing when there
// is no renderer or the load fails; callers must handle the empty result.
std::optional<engine::Sprite> DomesticScreens::MakePicture(std::span<const uint8_t> encoded) {
    if (!renderer_) {
        engine::Log::Warn("DomesticScreens: nothing draws pictures here; none made");
        return std::nullopt;
    }
    // The key joins a hash over every byte with the length, so the encoded data need not be kept
    // to recognise a picture.
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : encoded)
        h = (h ^ b) * 1099511628211ull;
    const auto key = std::make_pair(h, encoded.size());
    // A cached sprite counts only while the renderer still holds its texture; otherwise the
    // picture is loaded again and its entry overwritten.
    if (auto it = pictures_.find(key); it != pictures_.end() && renderer_->IsAlive(it->second.texture))
        return it->second;
    const engine::TextureId id = renderer_->LoadTexture(encoded);
    // A failed load is not stored, so the next call with the same bytes tries again.
    if (id.empty())
        return std::nullopt;
    return pictures_[key] = engine::Sprite::Whole(id, renderer_->TextureSize(id));
}

void DomesticScreens::SetAdLoading(bool open) {
    if (open)
        UIAdLoadingTip::Show();
    else
        UIAdLoadingTip::Hide();
}

// ---- building ----

namespace ui {

// An FNV-1a hash of the name's bytes picks one of six colours, so a name has the same colour
// wherever it is drawn. An empty name leaves the start value, 2166136261, whose remainder by 6 is
// 1: green. Adding or reordering colours changes the ones players already have.
engine::Color HeadColour(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    static const engine::Color palette[] = {Colors::Blue(),   Colors::Green(), Colors::Purple(),
                                            Colors::Orange(), Colors::Red(),   Colors::SeaDeep()};
    return palette[h % std::size(palette)];
}

namespace {

ButtonStyle Small(const char* face, engine::Color color, const char* icon) {
    return ButtonStyle::Face(face, color, icon, 36);
}

void BuildOpenRedBag(Node* open);

// Where the panel stands: in a level, or on the home map.
enum class PanelPlace { Level, Home };

// In a level: bottom-left of the in-game screen, above the swap button, clear of the board and the
// launcher. On the home map: top-left, under the settings button and the cash bar's withdrawal bar,
// clear of the buttons down the right edge.
void BuildPanel(Node* screen, PanelPlace place) {
    const bool home = place == PanelPlace::Home;
    Node* panel = home ? Anchored(screen, "RBInfoRoot", {0, 1}, {250, -405}, {480, 230})
                       : Anchored(screen, "RBInfoRoot", {0, 0}, {250, 410}, {480, 230});
    // The panel takes the touches between its buttons: a tap on it is no shot at the board.
    Picture(*panel, "panel_dark", engine::Color{0.1f, 0.1f, 0.2f, 0.6f}).raycastTarget = true;
    RBInfoRoot& info = panel->AddComponent<RBInfoRoot>();
    // The panel lists itself here, so it switches itself off again each time it is enabled on a
    // white install; RBInfoRoot::Start checks only once.
    panel->AddComponent<UIRBIBUState>().goArr = {panel->id()};

    Node* header = MakeButton(panel, "btnHeader", {0, 1}, {55, -55}, {90, 90}, "",
                              Small("button_round_blue", Colors::Blue(), ""));
    UIBtnHeader& head = header->AddComponent<UIBtnHeader>();
    engine::ui::Image& disc =
        PictureNode(header, "imgHeader", "", Colors::Blue(), {0.5f, 0.5f}, {0, 0}, {76, 76});
    // The disc covers most of the button; taking no touches, it lets a tap on the picture reach
    // btnHeader.
    disc.raycastTarget = false;
    head.imgHeader = disc.node()->id();
    LabelStyle initial;
    initial.size = 44;
    head.txtInitial =
        LabelNode(disc.node(), "txtInitial", "", initial, {0.5f, 0.5f}, {0, 0}, {76, 76}).node()->id();
    LabelStyle login;
    login.size = 24;
    head.txtLogin =
        KeyLabel(header, "txtLogin", "rb_login_btn", login, {0.5f, 0.5f}, {0, 0}, {84, 50}).node()->id();

    info.trsImgIcon =
        PictureNode(panel, "imgIcon", "icon_coin", Colors::Gold(), {0, 1}, {128, -55}, {46, 46}).node()->id();
    // The gain: a burst over the coin and the coins rising from the balance (a holder that the rise moves).
    engine::ui::Image& bomb =
        PictureNode(panel, "goMoneyBomb", "reward_rays", Colors::Gold(), {0, 1}, {128, -55}, {110, 110});
    bomb.raycastTarget = false;
    bomb.node()->SetActive(false);
    info.goMoneyBomb = bomb.node()->id();
    // The holder fixes where the number starts: EffectGainRedBag puts the label back to local
    // zero, which is this holder's position, not the panel's corner.
    Node* flyHolder = Anchored(panel, "FlyTip", {0, 1}, {200, -20}, {200, 50});
    LabelStyle gain;
    gain.size = 34;
    gain.color = Colors::Gold();
    gain.outline = 3;
    engine::ui::Text& fly = LabelNode(flyHolder, "goFlyTipRoot", "", gain, {0.5f, 0.5f}, {0, 0}, {200, 50});
    fly.raycastTarget = false;
    // The fade in EffectGainRedBag works on this group's alpha; without the group the number would
    // rise and vanish with no fade.
    fly.node()->AddComponent<engine::ui::CanvasGroup>();
    fly.node()->SetActive(false);
    info.goFlyTipRoot = fly.node()->id();
    LabelStyle balance;
    balance.size = 32;
    balance.color = Colors::Gold();
    balance.align = engine::TextAlign::Left;
    info.txtRedBag = LabelNode(panel, "txtRedBag", "", balance, {0, 1}, {272, -55}, {236, 60}).node()->id();
    Node* tip = Anchored(panel, "goWithdrawTip", {0.5f, 0.5f}, {0, 0}, {460, 44});
    info.goWithdrawTip = tip->id();
    LabelStyle hint;
    hint.size = 26;
    info.txtWithdrawTip =
        LabelNode(tip, "txtWithdrawTip", "", hint, {0.5f, 0.5f}, {0, 0}, {460, 44}).node()->id();
    Node* withdraw = MakeButton(panel, "btnWithdraw", {0, 0}, {105, 45}, {190, 70},
                                UiText::Get("rb_withdraw_btn"), Small("button_green", Colors::Green(), ""));
    if (Node* l = withdraw->Find("Label"))
        l->AddComponent<KeyText>().key = "rb_withdraw_btn";

    Node* pig = MakeButton(panel, "btnPig", {0, 0}, {250, 45}, {66, 66}, "",
                           Small("button_round_orange", Colors::Orange(), "icon_coin"));
    // The component sits on the button and hides only the bubble below it. Were its own node
    // switched off, OnDisable would drop its listeners and it would miss the coins that should
    // bring the bubble back.
    UIPigTip& pigTip = pig->AddComponent<UIPigTip>();
    Node* bubble = Anchored(pig, "goRoot", {0.5f, 1}, {0, 22}, {140, 40});
    pigTip.goRoot = bubble->id();
    LabelStyle pot;
    pot.size = 24;
    pot.color = Colors::Gold();
    Node* moneyFace = Anchored(bubble, "goMoneyRoot", {0.5f, 0.5f}, {0, 0}, {140, 40});
    pigTip.goMoneyRoot = moneyFace->id();
    pigTip.txtMoney = LabelNode(moneyFace, "txtMoney", "", pot, {0.5f, 0.5f}, {0, 0}, {140, 40}).node()->id();
    Node* hintFace = Anchored(bubble, "goTipRoot", {0.5f, 0.5f}, {0, 0}, {160, 40});
    pigTip.goTipRoot = hintFace->id();
    KeyLabel(hintFace, "txtTip", "rb_pig_tip", pot, {0.5f, 0.5f}, {0, 0}, {160, 40});

    MakeButton(panel, "btnShareOpen", {0, 0}, {330, 45}, {66, 66}, "",
               Small("button_round_green", Colors::Green(), "icon_globe"));
    MakeButton(panel, "btnRecommend", {0, 0}, {410, 45}, {66, 66}, "",
               Small("button_round_blue", Colors::Purple(), "icon_gift"));

    // The open-a-red-packet counter fills while playing: its button is the level's.
    Node* open = home ? nullptr
                      : MakeButton(panel, "btnOpenRB", {1, 1}, {-45, -55}, {76, 76}, "",
                                   Small("button_round_red", Colors::Red(), "icon_redpacket"));
    // On the home map `open` is null and the call does nothing.
    BuildOpenRedBag(open);

    // The QQ contact: above the panel in a level, under it on the map (the cash bar is above there).
    Node* qq = home ? Anchored(panel, "QQInfo", {0.5f, 0}, {0, -24}, {460, 44})
                    : Anchored(panel, "QQInfo", {0.5f, 1}, {0, 24}, {460, 44});
    UIQQInfoSetting& qqInfo = qq->AddComponent<UIQQInfoSetting>();
    // The text has a root of its own for Refresh to hide, so the node with the component stays
    // active.
    Node* qqRoot = Anchored(qq, "goRoot", {0.5f, 0.5f}, {0, 0}, {460, 44});
    qqInfo.goRoot = qqRoot->id();
    LabelStyle qqStyle;
    qqStyle.size = 26;
    qqStyle.color = Colors::Ink();
    qqInfo.txtQQ = LabelNode(qqRoot, "txtQQ", "", qqStyle, {0.5f, 0.5f}, {0, 0}, {460, 44}).node()->id();
}

void BuildOpenRedBag(Node* open) {
    if (!open)
        return;
    TrsRedBagBtn& bagBtn = open->AddComponent<TrsRedBagBtn>();
    // The button's icon serves as the swinging left half, the one whose loop also sets off the
    // burst.
    if (Node* icon = open->Find("Icon"))
        bagBtn.trsRedBagL = icon->id();
    engine::ui::Image& ring = PictureNode(open, "imgPg", "", Colors::Gold(), {0.5f, 0}, {0, -6}, {76, 10});
    // A filled image draws only its fill amount, from 0 to 1, the same range as the counter's
    // progress that OnProgress hands it.
    ring.type = engine::ui::ImageType::Filled;
    ring.fillMethod = engine::ui::FillMethod::Horizontal;
    ring.raycastTarget = false;
    bagBtn.imgPg = ring.node()->id();
    engine::ui::Image& burst =
        PictureNode(open, "psBombRedBag", "reward_rays", Colors::Gold(), {0.5f, 0.5f}, {0, 0}, {120, 120});
    burst.raycastTarget = false;
    bagBtn.psBombRedBag = burst.node()->id();
}

} // namespace

// Sets up the controller in any case, and the level's panel only if there is an in-game screen.
// The controller is handed the DomesticScreens as a shared pointer; a null renderer is allowed and
// only means that no pictures are made.
void BuildDomesticParts(Node& gameRoot, Node* screenRoot, engine::NodeId effectRoot,
                        engine::IRenderBackend* renderer) {
    RBCtrl& ctrl = gameRoot.AddChild("RBCtrl")->AddComponent<RBCtrl>();
    ctrl.SetScreens(std::make_shared<DomesticScreens>(renderer));
    ctrl.trsEffectRoot = effectRoot;
    if (!screenRoot)
        return;
    // The panel must be built before the search below, which finds it by the name BuildPanel gives
    // it.
    BuildPanel(screenRoot, PanelPlace::Level);
    // The in-game screen stays under the home map: its panel steps aside while the map shows its own.
    // The switch sits on a node of its own that stays active, so it hears the level start again.
    if (Node* panel = screenRoot->Find("RBInfoRoot"))
        Anchored(screenRoot, "DomesticPanelPlace", {0, 0}, {0, 0}, {0, 0})->AddComponent<DomesticPanelPlace>().panel =
            panel->id();
}

// Needs no DomesticPanelPlace: this panel is a child of the home root. It looks for the controller
// through RBCtrl::I() and works without one.
void BuildDomesticHome(Node& homeRoot) {
    BuildPanel(&homeRoot, PanelPlace::Home);
}

} // namespace ui
