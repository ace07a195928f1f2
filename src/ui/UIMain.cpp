/*
 * Runs the home screen's map and the badges and buttons around it. Init builds the list on its
 * first run, refreshes the built rows on later ones, and then scrolls to the player. For a row the
 * list needs, a callback picks a template and its Package gives level indexes to the LvItem
 * buttons, which read stars and progress from the saved data. An open level button and the play
 * button both store the chosen level in the game data and raise Game_Start, and UIMain closes
 * itself on that event.
 */
#include "ui/UIMain.h"

#include <algorithm>
#include <cmath>

#include "audio/E_AudioType.h"
#include "components/UIFrameIndex.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "game/GameServices.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "ui/UIManager.h"
#include "ui/UiText.h"

using engine::Node;
using engine::NodeId;
using QevEvents::GlobalEvent;
using QevEvents::GlobalEvents;

namespace {

Node* Resolve(const engine::Component& c, NodeId id) {
    return c.node()->world().Resolve(id);
}

// How high the pin over the current level bobs, and how long one way takes.
constexpr float kPinBob = 18.0f;
constexpr float kPinBobTime = 0.5f;

} // namespace

// ---- LvItem ----

void LvItem::Start() {
    UIManager::AddBtnListener(*node());
}

// A button can be refreshed again for another level, so each picture is set in both directions, on
// and off. Both level fields are written first because state() compares them.
void LvItem::Refresh(int level) {
    mRecordMaxLv = UIMain::CurrentLevel();
    mLv = level;
    node()->SetName("level_" + std::to_string(level + 1));
    if (Node* t = Resolve(*this, txtLv)) {
        if (auto* text = t->GetComponent<engine::ui::Text>())
            text->SetText(std::to_string(level + 1));
    }
    const int stars = App::DataManager().GetStarByLv(mLv);
    Node* starsNode = Resolve(*this, starRoot);
    if (starsNode) {
        for (int k = 0; k < starsNode->childCount(); ++k) {
            // With 2 stars, children 0 and 1 get frame 1 and child 2 gets frame 0.
            if (auto* f = starsNode->child(k)->GetComponent<UIFrameIndex>())
                f->SetIndex(k < stars ? 1 : 0);
        }
    }
    const E_LvState s = state();
    if (Node* f = Resolve(*this, fiItemState)) {
        // The enum's value is the frame number, so reordering E_LvState would change the pictures.
        if (auto* frames = f->GetComponent<UIFrameIndex>())
            frames->SetIndex(static_cast<int>(s));
    }
    if (starsNode)
        starsNode->SetActive(s != E_LvState::No);
    if (Node* pin = Resolve(*this, nowLevel)) {
        const bool current = s == E_LvState::Ing;
        pin->SetActive(current);
        // A pin that already bobs is left alone: a new tween would take the height in mid-bob as
        // its base. Caught at 10 above its place, it would swing between 10 and 28 instead of 0
        // and 18.
        if (current && !engine::Tweens::IsTweening(pin)) {
            auto* rt = pin->GetComponent<engine::ui::RectTransform>();
            const float y = rt ? rt->anchoredPosition().y : 0.0f;
            engine::Tweens::To([rt] { return rt->anchoredPosition().y; },
                               [rt](float v) {
                                   rt->SetAnchoredPosition({rt->anchoredPosition().x, v});
                               },
                               y + kPinBob, kPinBobTime)
                .Loops(-1, engine::LoopMode::Yoyo)
                .Id(pin);
        }
    }
}

// Compares with the current level as it was at the last Refresh. With 5 as current, level index 4
// is Over, 5 is Ing and 6 is No.
LvItem::E_LvState LvItem::state() const {
    if (mLv > mRecordMaxLv)
        return E_LvState::No;
    if (mLv < mRecordMaxLv)
        return E_LvState::Over;
    return E_LvState::Ing;
}

// Counts what is shown, not what is saved: a hidden star row, as on a locked level, gives 0.
int LvItem::litStars() const {
    Node* starsNode = Resolve(*this, starRoot);
    if (!starsNode || !starsNode->activeSelf())
        return 0;
    int lit = 0;
    for (int k = 0; k < starsNode->childCount(); ++k) {
        if (auto* f = starsNode->child(k)->GetComponent<UIFrameIndex>())
            lit += f->index() == 1 ? 1 : 0;
    }
    return lit;
}

void LvItem::OnBtnClick(Node&) {
    OnBtnLv();
}

void LvItem::OnBtnLv() {
    App::Services().PlaySound(E_AudioType::Click);
    // Asks for the current level afresh instead of using the one kept by Refresh, so the lock
    // follows the saved data at the time of the click.
    if (mLv > UIMain::CurrentLevel()) {
        App::Services().ShowMsg(UiText::Get("locked"));
        return;
    }
    // Stored before the event is raised, so that a listener reading the level gets this one.
    App::GameData().mLv = mLv;
    GameEvents::Raise(GlobalEvents::Game_Start);
}

void LvItem::RemapRefs(const engine::NodeMap& map) {
    fiItemState = map.Map(fiItemState);
    starRoot = map.Map(starRoot);
    nowLevel = map.Map(nowLevel);
    txtLv = map.Map(txtLv);
}

// ---- Package ----

void Package::Refresh(int packageIndex) {
    mPackageIndex = packageIndex;
    RefreshSelf();
}

// The child count n serves as the block size: with four buttons, block 3 gets level indexes 12 to
// 15, named level_13 to level_16. A template with another number of children would give levels
// that overlap or skip those of its neighbours.
void Package::RefreshSelf() {
    Node* root = Resolve(*this, trsLvRoot);
    if (!root)
        return;
    const int n = root->childCount();
    for (int k = 0; k < n; ++k) {
        if (auto* item = root->child(k)->GetComponent<LvItem>())
            item->Refresh(k + n * mPackageIndex);
    }
}

void Package::ShowFinish(bool show) {
    if (Node* flag = Resolve(*this, finish))
        flag->SetActive(show);
}

void Package::RemapRefs(const engine::NodeMap& map) {
    trsLvRoot = map.Map(trsLvRoot);
    finish = map.Map(finish);
}

// ---- UIMain ----

int UIMain::CurrentLevel() {
    // Passing the last level stores one past it ("all passed"); the last level then stays current.
    return std::min(App::DataManager().Lv(), ConfigManager::LevelCount - 1);
}

// From level number 5 on, the first two levels of a block show that block and the last two show
// the one above. Numbers 5 and 6 give c = 2, r = 1 or 2, so block 1; 7 and 8 give c = 2, r = 3 or
// 0, so block 2. Numbers 1 to 4 stay at block 0. The result can lie above the top block, so
// ScrollToPlayer clamps it.
int UIMain::BlockToShow(int savedLevel) {
    const int n = savedLevel + 1;
    if (n <= 4)
        return 0;
    const int c = (n + 3) / 4;
    const int r = n % 4;
    return r == 0 || r == 3 ? c : c - 1;
}

// Blocks 2 to 7 use templates 3 to 8, block 8 uses 1, block 9 uses 2, and block 10 starts again at
// 3. Template 0 is kept for the bottom of the map and does not come back in the cycle.
int UIMain::TemplateIndex(int block) {
    if (block <= 0)
        return 0;
    if (block == 1)
        return 2;
    static constexpr int kCycle[8] = {3, 4, 5, 6, 7, 8, 1, 2};
    return kCycle[(block - 2) % 8];
}

std::string UIMain::TemplateName(int block) {
    return "package_" + std::to_string(TemplateIndex(block));
}

// Rounds up so that leftover levels still get a block: 10 levels in fours make 2.5, so 3 blocks.
int UIMain::BlockCount() const {
    const int levels = ConfigManager::LevelCount;
    if (ItemLevelCount >= static_cast<float>(levels))
        return 1;
    return static_cast<int>(std::ceil(static_cast<float>(levels) / ItemLevelCount));
}

engine::ui::RecyclingListView* UIMain::list() const {
    Node* n = Resolve(*this, mListView);
    return n ? n->GetComponent<engine::ui::RecyclingListView>() : nullptr;
}

void UIMain::Start() {
    UIManager::AddBtnListener(*node());
}

// One table serves both adding and removing, so the two cannot drift apart. A new event needs a
// single line here.
void UIMain::Subscribe(bool on) {
    auto apply = [on](std::string_view name, auto* owner, auto handler) {
        GlobalEvent::SetListener(on, name, owner, handler);
    };
    apply(GlobalEvents::Game_Start, this, &UIMain::Close);
    apply(GlobalEvents::Refresh_TaskTip, this, &UIMain::RefreshTaskTip);
    apply(GlobalEvents::Refresh_SignInTip, this, &UIMain::RefreshSignInTip);
    apply(GlobalEvents::Refresh_Language, this, &UIMain::RefreshLevelText);
}

void UIMain::Init() {
    GameEvents::Raise(GlobalEvents::Refresh_RBTopRoot, false);
    if (GameManager* gm = GameManager::Instance())
        gm->SetGameStatus(GameState::other);
    // The list comes before the scroll, because ScrollToPlayer does nothing until the view is
    // initialized.
    BuildOrRefreshList();
    ScrollToPlayer();
    RefreshLevelText();
    RefreshTaskTip();
    RefreshSignInTip();
    engine::Log::Info("Home: the map opens at level {}", App::DataManager().Lv() + 1);
    OverSeaSDK::OverSeaSDKManager::I().showBanner();
}

void UIMain::BuildOrRefreshList() {
    engine::ui::RecyclingListView* view = list();
    if (!view) {
        engine::Log::Error("UIMain: no level list");
        return;
    }
    // Later openings refresh the rows that exist now; a row built afterwards reads the saved data
    // through Package::Refresh.
    if (!mIsFrist && view->initialized()) {
        for (const auto& [row, item] : view->BuiltItems()) {
            if (auto* p = item->GetComponent<Package>())
                p->RefreshSelf();
        }
        return;
    }
    // Cleared only once the list has been found, so a call that failed above still leads to a full
    // build next time.
    mIsFrist = false;
    const int blocks = BlockCount();
    view->Init(blocks, [blocks](engine::ui::RecyclingListView& l, int row) -> Node* {
        // With 10 blocks, row 0 is block 9 and row 9 is block 0.
        const int block = blocks - 1 - row;
        Node* item = l.NewItem(TemplateName(block));
        if (!item)
            return nullptr;
        item->SetName(std::to_string(block));
        if (auto* p = item->GetComponent<Package>()) {
            p->Refresh(block);
            // Set for each block, true or false, so the flag does not depend on what the item
            // showed before.
            p->ShowFinish(block == blocks - 1);
        }
        return item;
    });
}

void UIMain::ScrollToPlayer() {
    engine::ui::RecyclingListView* view = list();
    if (!view || !view->initialized())
        return;
    const int block = std::min(BlockToShow(CurrentLevel()), BlockCount() - 1);
    const int row = RowOfBlock(block);
    // The map runs upwards, so its start is the view's bottom: the block's bottom stands kBlockOffset
    // above it.
    float viewHeight = 0;
    if (auto* rt = view->node()->GetComponent<engine::ui::RectTransform>())
        viewHeight = rt->size().y;
    // A view 1920 high and a block 600 high give 1920 - 800 - 600 = 520.
    const float offset = viewHeight - kBlockOffset - view->HeightOf(row);
    // Momentum left from an earlier swipe would otherwise carry the map away from its new place.
    if (auto* scroll = view->scrollRect())
        scroll->StopMovement();
    view->MoveToIndex(row, offset);

    Node* content = view->content();
    auto* rt = content ? content->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt)
        return;
    // A scroll-in still running from an earlier opening would go on writing the position, so it
    // ends before the new one starts.
    engine::Tweens::Kill(content);
    // The map glides up into place: from 250 units lower, or 150 for the top block (the map's top end
    // stays in view instead of being pushed past it).
    const engine::Vec2 at = rt->anchoredPosition();
    // The place MoveToIndex chose is saved before the map is shifted down, so the glide ends
    // exactly there.
    const float to = at.y;
    rt->SetAnchoredPosition({at.x, at.y - (block == BlockCount() - 1 ? 150.0f : 250.0f)});
    engine::Tweens::To([rt] { return rt->anchoredPosition().y; },
                       [rt](float v) {
                           rt->SetAnchoredPosition({rt->anchoredPosition().x, v});
                       },
                       to, kScrollInTime)
        .Id(content);
}

void UIMain::Update() {
    // A finger on the map takes over from the scroll-in.
    engine::ui::RecyclingListView* view = list();
    engine::ui::ScrollRect* scroll = view ? view->scrollRect() : nullptr;
    if (scroll && scroll->isDragging() && engine::Tweens::IsTweening(view->content()))
        engine::Tweens::Kill(view->content());
}

void UIMain::RefreshLevelText() {
    Node* n = Resolve(*this, LvText);
    auto* text = n ? n->GetComponent<engine::ui::Text>() : nullptr;
    if (text)
        text->SetText(UiText::Format("level_key", {std::to_string(App::ConfigManager().GameData_lv() + 1)}));
}

// Killing the tween leaves the badge at whatever angle it had reached, so the rotation is put back
// to zero.
void UIMain::StopWobble(NodeId badge) {
    Node* n = Resolve(*this, badge);
    if (!n)
        return;
    engine::Tweens::Kill(n);
    n->SetLocalEulerAngles({0, 0, 0});
}

// Stops the old wobble even when the badge stays on; repeated refreshes would otherwise stack
// endless sequences on one node.
void UIMain::RefreshBadge(NodeId badge, bool waiting) {
    StopWobble(badge);
    Node* n = Resolve(*this, badge);
    if (!n)
        return;
    n->SetActive(waiting);
    if (!waiting)
        return;
    constexpr float kSwing = 20.0f, kStep = 0.15f;
    engine::SequenceHandle wobble = engine::Tweens::NewSequence();
    // Even steps turn to +20 degrees and odd ones to -20. Six steps take 0.9 s, the return to zero
    // 0.075 s and the pause 3 s, so the wobble repeats about every 4 s.
    for (int i = 0; i < 6; ++i)
        wobble.Append(engine::TweenLocalRotate(*n, {0, 0, i % 2 == 0 ? kSwing : -kSwing}, kStep));
    wobble.Append(engine::TweenLocalRotate(*n, {0, 0, 0}, kStep / 2));
    wobble.AppendInterval(3.0f);
    wobble.Loops(-1).Id(n);
}

void UIMain::RefreshTaskTip() {
    // An empty function counts as nothing waiting; calling it untested would throw.
    RefreshBadge(taskTip, badgeWaiting && badgeWaiting(ui::HomeBadge::Task));
}

void UIMain::RefreshSignInTip() {
    RefreshBadge(signInTip, badgeWaiting && badgeWaiting(ui::HomeBadge::SignIn));
}

// The wobbles loop without end, so they are stopped here before the screen is hidden. Init starts
// them again through the badge refreshes.
void UIMain::Close() {
    StopWobble(taskTip);
    StopWobble(signInTip);
    if (Node* view = Resolve(*this, mListView)) {
        if (auto* l = view->GetComponent<engine::ui::RecyclingListView>())
            engine::Tweens::Kill(l->content());
    }
    node()->SetActive(false);
}

void UIMain::OnGameBtnClick() {
    App::GameData().mLv = App::DataManager().Lv();
    GameEvents::Raise(GlobalEvents::Game_Start);
}

void UIMain::OnTaskBtnClick() {
    ui::OpenHomeDialog(ui::kTaskWindow);
}

void UIMain::OnSignInBtnClick() {
    ui::OpenHomeDialog(ui::kSignInWindow);
}

void UIMain::OnIconBtnClick() {
    ui::OpenHomeDialog(ui::kUserSettingWindow);
}

void UIMain::OnBtnClick(Node& target) {
    const std::string& name = target.name();
    if (name == "gameBtn")
        OnGameBtnClick();
    else if (name == "taskBtn")
        OnTaskBtnClick();
    else if (name == "signInBtn")
        OnSignInBtnClick();
    else if (name == "iconBtn")
        OnIconBtnClick();
    else
        return; // the level buttons answer their own clicks
    // Reached by the four buttons named above. LvItem::OnBtnLv plays its own click, so a level
    // button does not sound twice.
    App::Services().PlaySound(E_AudioType::Click);
}

void UIMain::RemapRefs(const engine::NodeMap& map) {
    mListView = map.Map(mListView);
    LvText = map.Map(LvText);
    taskTip = map.Map(taskTip);
    signInTip = map.Map(signInTip);
}
