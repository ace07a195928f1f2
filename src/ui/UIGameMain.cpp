/*
 * Drives the in-level screen: score, shots, star bar, prop bar and tutorial hints. Init starts the
 * level session and resets the display; from then on the events bound in Subscribe refresh single
 * parts from the game data. Clicks on props and on the exchange button go the other way, to the
 * board, or to a video offer when a prop cannot be used. The prop bar stays hidden after Init
 * until ShowPropRoot or the prop hint brings it in. Update only times the shooting hints of the
 * first two levels.
 */
#include "ui/UIGameMain.h"

#include "audio/E_AudioType.h"
#include "board/BoardManager.h"
#include "components/UIBhvAmn.h"
#include "components/UISwitchChild.h"
#include "engine/scene/Prefabs.h"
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
#include "game/DataManager.h"
#include "game/GameCtrl.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "game/GameServices.h"
#include "game/ScreenFlags.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "ui/ComboTip.h"
#include "ui/GuidePanels.h"
#include "ui/UIGameAddProp.h"
#include "ui/UIGameSetting.h"
#include "ui/UIManager.h"
#include "ui/UiBurst.h"
#include "ui/UiText.h"

using engine::Node;
using QevEvents::GlobalEvent;
using QevEvents::GlobalEvents;

namespace {
// The order behind btn_1 to btn_4 and behind the count and switcher arrays: btn_3 stands for
// Colouring, and so do txtPropArr[2] and childPropArr[2].
constexpr std::array<E_PropType, 4> kProps{E_PropType::Bomb, E_PropType::Laser, E_PropType::Colouring,
                                           E_PropType::Flash};
}

// Null both when the id does not resolve and when the node lacks the component, so callers need a
// single test.
template <class T> T* UIGameMain::Get(engine::NodeId id) const {
    Node* n = node()->world().Resolve(id);
    return n ? n->GetComponent<T>() : nullptr;
}

void UIGameMain::SetText(engine::NodeId id, std::string text) const {
    if (auto* t = Get<engine::ui::Text>(id))
        t->text = std::move(text);
}

// A missing mark gives a default Vec3, which the caller cannot tell from a mark that really stands
// there.
engine::Vec3 UIGameMain::MarkPosition(engine::NodeId mark) const {
    Node* n = node()->world().Resolve(mark);
    return n ? n->position() : engine::Vec3{};
}

void UIGameMain::Awake() {
    // Kept for the layout but never shown in this edition.
    if (Node* random = node()->world().Resolve(RandomBallBtn))
        random->SetActive(false);
}

void UIGameMain::Start() {
    UIManager::AddBtnListener(*node());
}

// One list serves both binding and unbinding, chosen by `on`, so a handler added here is also
// removed.
void UIGameMain::Subscribe(bool on) {
    auto apply = [on](std::string_view name, auto* owner, auto handler) {
        GlobalEvent::SetListener(on, name, owner, handler);
    };
    apply(GlobalEvents::ShowGuidePanel, this, &UIGameMain::ShowGuidePanel);
    apply(GlobalEvents::Data_StarProgress_Dirty, this, &UIGameMain::DataStarProgressDirty);
    apply(GlobalEvents::Data_Score_Dirty, this, &UIGameMain::RefreshScore);
    apply(GlobalEvents::PropData_Dirty, this, &UIGameMain::RefreshPropData);
    apply(GlobalEvents::Refresh_BallNum, this, &UIGameMain::RefreshBallNum);
    apply(GlobalEvents::Use_Prop_Evt, this, &UIGameMain::OnUseProp);
    apply(GlobalEvents::Use_PropEnd_Evt, this, &UIGameMain::OnUsePropEnd);
    apply(GlobalEvents::ShowPropRootMoveTween, this, &UIGameMain::ShowPropRoot);
    apply(GlobalEvents::UIComboTip, this, &UIGameMain::OnComboTip);
    apply(GlobalEvents::Game_Map, this, &UIGameMain::Close);
    apply(GlobalEvents::ShowEditor, this, &UIGameMain::Close);
    apply(GlobalEvents::Refresh_Language, this, &UIGameMain::RefreshLevelText);
}

// The session has to start first: the shot count and the level title written further down are read
// from the game data.
void UIGameMain::Init() {
    // Shot count, top bar, tutorial flag, the level itself and the player's last started level.
    App::GameCtrl().StartLevelSession();
    SetText(ScoreText, "0");
    if (auto* bar = Get<engine::ui::Image>(imgStarPg)) {
        // A fill still running from the level before would go on writing over the reset value.
        engine::Tweens::Kill(bar->node());
        bar->SetFillAmount(0);
    }
    if (Node* stars = node()->world().Resolve(starRoot)) {
        // The first child of a star is its lit picture, the same one DataStarProgressDirty turns
        // on.
        for (int i = 0; i < stars->childCount(); ++i) {
            if (Node* lit = stars->child(i)->child(0))
                lit->SetActive(false);
        }
    }
    RefreshBallNum();
    // Hides the bar at once: it jumps to the hidden mark with alpha 0.
    PropClickAni(true, false);
    if (Node* swap = node()->world().Resolve(exchangeBtnTrans))
        swap->SetActive(false);
    RefreshLevelText();
    // A prop hint still up (a level left or restarted before a touch) gives the buttons back first.
    if (Node* g = node()->world().Resolve(m_UsePropGuide)) {
        if (auto* guide = g->GetComponent<UsePropGuide>())
            guide->ResetBtnTween();
    }
    for (engine::NodeId id : {m_ShootBallGuide, m_ShootRefringenceBallGuide, m_UsePropGuide}) {
        if (Node* g = node()->world().Resolve(id))
            g->SetActive(false);
    }
    RefreshPropData();
    OverSeaSDK::OverSeaSDKManager::I().showBanner();
}

void UIGameMain::RefreshLevelText() {
    // A board from the editor is no level of the table: the title says it is a test play.
    SetText(LvText, App::ScreenFlags().TryPlayFlag ? UiText::Get("editor_play")
                                                   : UiText::Format("level_key", App::GameData().lv() + 1));
}

void UIGameMain::RefreshScore() {
    SetText(ScoreText, std::to_string(App::GameData().score()));
}

void UIGameMain::RefreshBallNum() {
    SetText(BallNumText, std::to_string(App::GameData().ballNum()));
}

void UIGameMain::OnBtnClick(Node& trsTarget) {
    const std::string& name = trsTarget.name();
    if (name == "pausebtn") {
        if (UIManager* m = UIManager::Instance()) {
            if (UIGameSetting* s = m->OpenWindow<UIGameSetting>())
                s->Init();
        }
        App::Services().PlaySound(E_AudioType::Click);
    } else if (name.size() == 5 && name.rfind("btn_", 0) == 0 && name[4] >= '1' && name[4] <= '4') {
        // The test above lets only '1' to '4' through, so the index stays within 0 to 3: btn_2
        // gives 1, Laser.
        PropClick(kProps[static_cast<size_t>(name[4] - '1')]);
    } else if (name == "exchangeBtn") {
        if (BoardManager* board = BoardManager::Instance())
            board->ClickExchangeBtn();
        App::Services().PlaySound(E_AudioType::Exchange);
    }
}

// An accepted tap has three outcomes: a prop that cannot be used opens the video offer, the prop
// already in use is cancelled, and any other is put to use. While the game cannot be operated the
// tap is dropped without sound or burst.
void UIGameMain::PropClick(E_PropType Ptype) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->CanOperate())
        return;
    const int index = static_cast<int>(Ptype);
    // The type can also arrive through Use_Prop_Evt, so it is checked before it serves as a child
    // index.
    if (index < 0 || index > 3)
        return;
    if (Node* buttons = node()->world().Resolve(PropBtnTrans)) {
        // The prop buttons sit one place after their enum value: value 2 is child 3.
        if (Node* button = buttons->child(index + 1)) {
            if (auto* burst = button->GetComponentInChildren<UiBurst>())
                burst->Play();
        }
    }
    App::Services().PlaySound(E_AudioType::Click);
    if (!App::DataManager().IsCanUseProp(Ptype)) {
        if (UIManager* m = UIManager::Instance()) {
            if (UIGameAddProp* offer = m->OpenWindow<UIGameAddProp>())
                offer->Init(Ptype);
        }
        return;
    }
    BoardManager* board = BoardManager::Instance();
    if (!board)
        return;
    if (App::GameData().usePropType == Ptype)
        board->CancelUseProp();
    else
        board->UseProp(Ptype);
}

void UIGameMain::OnUseProp(E_PropType type) {
    // The event takes the same path as a tap, so the same checks apply, and sending it for the
    // prop already in use cancels that prop.
    PropClick(type);
}

// With isMove the bar goes to mark 1 and fades to 0, which hides it; without, it goes to mark 0
// and fades to 1. isWait spreads this over kPropBarTime, otherwise the duration is 0.
void UIGameMain::PropClickAni(bool isMove, bool isWait) {
    const float d = isWait ? kPropBarTime : 0.0f;
    Node* bar = node()->world().Resolve(propBtnRoot);
    Node* mark = node()->world().Resolve(propBtnMovePos[isMove ? 1 : 0]);
    if (!bar)
        return;
    // Stops an earlier slide, so that two tweens do not pull the bar towards different marks.
    engine::Tweens::Kill(bar);
    if (auto* group = bar->GetComponent<engine::ui::CanvasGroup>()) {
        engine::ui::UiTween::FadeGroup(engine::Tweens::Main(), *group, isMove ? 0.0f : 1.0f, d);
        // With no duration the end value is also written directly, so it holds as soon as the call
        // returns. The position below is treated the same way.
        if (d == 0)
            group->alpha = isMove ? 0.0f : 1.0f;
    }
    if (mark) {
        engine::TweenMove(*bar, mark->position(), d).Ease(engine::EaseType::OutBack);
        if (d == 0)
            bar->SetPosition(mark->position());
    }
}

// The counterpart of the hiding in Init: the bar slides in and the exchange button, switched off
// there, comes back.
void UIGameMain::ShowPropRoot() {
    PropClickAni(false, true);
    if (Node* swap = node()->world().Resolve(exchangeBtnTrans))
        swap->SetActive(true);
}

void UIGameMain::RefreshPropData() {
    const bool infinite = App::InfiniteProp();
    for (size_t i = 0; i < kProps.size(); ++i) {
        const int count = App::DataManager().GetPropNumByType(kProps[i]);
        SetText(txtPropArr[i], infinite ? "∞" : std::to_string(count));
        // Index 1 is the usable look and 0 the empty one. A count of 0 gives 0, unless props are
        // infinite.
        if (auto* sw = Get<UISwitchChild>(childPropArr[i]))
            sw->SetIndex(infinite || count > 0 ? 1 : 0);
    }
}

void UIGameMain::DataStarProgressDirty(int starIndex) {
    if (auto* bar = Get<engine::ui::Image>(imgStarPg)) {
        engine::Tweens::Kill(bar->node());
        engine::ui::UiTween::Fill(engine::Tweens::Main(), *bar, App::GameData().starProgress(), kStarBarTime);
    }
    Node* stars = node()->world().Resolve(starRoot);
    // starIndex is the last star reached, counted from 0: a value of 1 covers the first two stars.
    // Starting from 0 each time also lights a star that was passed over when the progress jumped.
    for (int i = 0; stars && i <= starIndex && i < stars->childCount(); ++i) {
        Node* lit = stars->child(i)->child(0);
        // A star already lit is left alone, so its animation does not play again until Init has
        // put the star out.
        if (!lit || lit->activeSelf())
            continue;
        lit->SetActive(true);
        if (auto* amn = lit->GetComponent<UIBhvAmn>())
            amn->Act(nullptr);
    }
}

void UIGameMain::OnComboTip() {
    BoardManager* board = BoardManager::Instance();
    // The tip reads the combo from the board, so without a board nothing is shown.
    if (auto* tip = Get<ComboTip>(comboTip); tip && board)
        tip->Show(board->comboIndex());
}

// The level picks the hint: 0 and 1 have a shooting hint each, 2 has the prop hint, and later
// levels have none. A test play shows none, whatever lv says.
void UIGameMain::ShowGuidePanel(bool ishow) {
    if (App::ScreenFlags().TryPlayFlag)
        return;
    const int lv = App::GameData().lv();
    engine::World& world = node()->world();
    if (lv == 0 || lv == 1) {
        Node* g = world.Resolve(lv == 0 ? m_ShootBallGuide : m_ShootRefringenceBallGuide);
        auto* guide = g ? g->GetComponent<ShootGuideBase>() : nullptr;
        if (!guide)
            return;
        if (ishow) {
            g->SetActive(true);
            guide->TweenEffect();
        } else {
            // The effect is stopped while the hint is still active, the reverse of the order used
            // to show it.
            guide->StopEffect();
            g->SetActive(false);
        }
    } else if (lv == 2) {
        Node* g = world.Resolve(m_UsePropGuide);
        auto* guide = g ? g->GetComponent<UsePropGuide>() : nullptr;
        if (!guide)
            return;
        if (ishow) {
            // The hint points at the buttons: the bar shows at once, wherever its entrance was.
            PropClickAni(false, false);
            g->SetActive(true);
            guide->TweenBtn();
        } else {
            guide->ResetBtnTween();
            g->SetActive(false);
        }
    }
}

void UIGameMain::Update() {
    GameManager* gm = GameManager::Instance();
    // Waiting time counts only in the idle state; in other states the counter stands still.
    if (!gm || gm->GameStatus() != GameState::idle)
        return;
    const int lv = App::GameData().lv();
    if (lv != 0 && lv != 1)
        return;
    ScreenFlags& flags = App::ScreenFlags();
    flags.LastShowGuideTime += engine::Time::deltaTime();
    Node* hand = node()->world().Resolve(lv == 0 ? m_ShootBallGuide : m_ShootRefringenceBallGuide);
    // UIGameMain only ever adds to this time, so it stays above the delay until it is set back
    // elsewhere. The activeSelf test keeps the effect from being restarted on every frame
    // meanwhile.
    if (flags.LastShowGuideTime > DelayShowGuideTime && hand && !hand->activeSelf())
        ShowGuidePanel(true);
}

// Also bound to Game_Map and ShowEditor, so leaving for the map or the editor closes the screen
// without a direct call.
void UIGameMain::Close() {
    if (auto* tip = Get<ComboTip>(comboTip))
        tip->Hide();
    node()->SetActive(false);
}

// Sets the win status directly, without looking at the score or the board.
void UIGameMain::PassLv() {
    if (GameManager* gm = GameManager::Instance())
        gm->SetGameStatus(GameState::win);
}

// Each NodeId member has to be mapped here, in one of the arrays or in the list; one left out
// would keep its old id.
void UIGameMain::RemapRefs(const engine::NodeMap& map) {
    for (auto& id : txtPropArr)
        id = map.Map(id);
    for (auto& id : childPropArr)
        id = map.Map(id);
    for (auto& id : propBtnMovePos)
        id = map.Map(id);
    for (engine::NodeId* id :
         {&LvText,         &ScoreText,     &BallNumText,      &PropBtnTrans,     &starRoot,
          &imgStarPg,      &propBtnRoot,   &exchangeBtnTrans, &paokouTrans,      &nextBallTrans,
          &TopBorderTrans, &ViewTopTrans,  &CancelTrans,      &RemoveTrans,      &ExchangePos_1,
          &ExchangePos_2,  &RandomBallBtn, &comboTip,         &m_ShootBallGuide, &m_ShootRefringenceBallGuide,
          &m_UsePropGuide}) {
        *id = map.Map(*id);
    }
}
