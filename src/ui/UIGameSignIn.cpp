/*
 * Draws the sign-in calendar, claims a day when its button is clicked, and then shows the rewards
 * of that day in a tip that closes by itself. A click travels from the button to the SignInItem
 * above it, and that item's day goes to Daily::ClaimSignIn, whose result decides between a message
 * and the full refresh. TimeRecord holds the signed state, so the items keep none and are redrawn
 * from it on opening, after a claim and on a language change. The tip fills its list with pooled
 * rows and must hand the old ones back before it takes new ones.
 */
#include "ui/UIGameSignIn.h"

#include <string>

#include "audio/E_AudioType.h"
#include "components/BhvSine.h"
#include "components/UIPopAnimate.h"
#include "components/UISwitchChild.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEvents.h"
#include "foundation/pool/BhvEasyPool.h"
#include "game/App.h"
#include "game/GameEvents.h"
#include "game/GameServices.h"
#include "game/TipManager.h"
#include "ui/NodeRefs.h"
#include "ui/UIManager.h"
#include "ui/UiText.h"

using engine::Node;
using QevEvents::GlobalEvent;
using QevEvents::GlobalEvents;

using NodeRefs::NodeOf;


// ---- one day ----

void SignInItem::Refresh(E_SignState state) {
    // Only the day that can be signed now gets the signing colour; a day still to come shares the
    // colour of a signed one.
    const engine::Color color =
        engine::Color::FromHex(state == E_SignState::Signing ? kSigningColor : kSignedColor);
    if (auto* t = NodeRefs::On<engine::ui::Text>(*this, dayText)) {
        t->text = UiText::Format("day_1", day);
        t->color = color;
    }
    if (Node* b = NodeOf(*this, SignInBtn))
        b->SetLocalScale({1, 1, 1});
    if (Node* stamp = NodeOf(*this, SignInEnd))
        stamp->SetActive(state == E_SignState::Signed);
    // The stamp stands for the reward once it is collected.
    if (Node* icon = NodeOf(*this, Icon))
        icon->SetActive(state != E_SignState::Signed);
    // A day that stops bobbing is put back to scale 1, so no size from the middle of the movement
    // remains.
    if (auto* s = NodeRefs::On<BhvSine>(*this, sine)) {
        s->SetEnabled(state == E_SignState::Signing);
        if (!s->enabled())
            s->node()->SetLocalScale({1, 1, 1});
    }
    if (auto* bg = NodeRefs::On<UISwitchChild>(*this, Daybg))
        bg->SetIndex(state == E_SignState::Signing ? 1 : 0);
    if (day == TimeRecord::signMaxDay)
        return; // the last day keeps its own picture
    const auto rewards = DailyTables::SignInRewards(day);
    if (rewards.empty())
        return;
    // The calendar shows just the first reward of the day, as picture and number; the tip lists
    // them all.
    if (auto* icon = NodeRefs::On<UISwitchChild>(*this, Icon))
        icon->SetIndex(DailyTables::GetSignInIconIndex(rewards.front().m_Type));
    if (auto* num = NodeRefs::On<engine::ui::Text>(*this, IconNum)) {
        num->text = "x" + std::to_string(rewards.front().m_Num);
        num->color = color;
    }
}

void SignInItem::RemapRefs(const engine::NodeMap& map) {
    for (engine::NodeId* id : {&dayText, &sine, &Daybg, &SignInBtn, &Icon, &IconNum, &SignInEnd})
        *id = map.Map(*id);
}

// ---- calendar ----

void UIGameSignIn::Start() {
    UIManager::AddBtnListener(*node());
}

void UIGameSignIn::Subscribe(bool on) {
    GlobalEvent::SetListener(on, GlobalEvents::Refresh_Language, this, &UIGameSignIn::RefreshDays);
}

void UIGameSignIn::Init() {
    if (UIPopAnimate* p = pop())
        p->PopStart();
    RefreshDays();
}

void UIGameSignIn::RefreshDays() {
    Node* root = NodeOf(*this, dayRoot);
    if (!root)
        return;
    const TimeRecord& time = App::TimeRecord();
    // GetSignState takes the child's index from 0, while SignInItem::day counts from 1. The
    // children must therefore stand in day order: child 2 has to be the item with day 3, or the
    // state drawn and the day claimed would differ.
    for (int i = 0; i < root->childCount(); ++i) {
        if (auto* item = root->child(i)->GetComponent<SignInItem>())
            item->Refresh(time.GetSignState(i));
    }
}

void UIGameSignIn::ClickSignInBtn(int day) {
    App::Services().PlaySound(E_AudioType::Click);
    // Only Signed goes on to the refresh and the tip. A completed cycle returns without a message,
    // the other two refusals explain themselves.
    switch (Daily::ClaimSignIn(day)) {
    case E_SignClaim::CycleComplete:
        return;
    case E_SignClaim::AlreadySigned:
        App::TipManager().ShowMsg(UiText::Get("task_3"));
        return;
    case E_SignClaim::NotYet:
        App::TipManager().ShowMsg(UiText::Get("day_insufficient"));
        return;
    case E_SignClaim::Signed:
        break;
    }
    App::TipManager().ShowMsg(UiText::Get("signin_end_tip"));
    GameEvents::Raise(GlobalEvents::Refresh_SignInTip);
    RefreshDays();
    // signDays() is read after the claim, and the added 1 turns it into the day number the tip
    // looks rewards up by: a value of 2 lists day 3.
    if (UIManager* m = UIManager::Instance())
        m->Show<UIGameSignInTip>(App::TimeRecord().signDays() + 1);
    ClickCloseBtn();
}

void UIGameSignIn::ClickCloseBtn() {
    if (UIPopAnimate* p = pop())
        p->PopEnd();
}

void UIGameSignIn::OnBtnClick(Node& trsTarget) {
    const std::string& name = trsTarget.name();
    constexpr std::string_view kDayButton = "SignInBtn";
    if (name == "closeBtn") {
        App::Services().PlaySound(E_AudioType::Click);
        ClickCloseBtn();
    } else if (name.starts_with(kDayButton)) {
        // The name only tells that this is a day button. The day itself comes from the item's
        // field, so the digit at the end of the name is not read.
        if (auto* item = trsTarget.GetComponentInParent<SignInItem>())
            ClickSignInBtn(item->day);
    }
}

void UIGameSignIn::RemapRefs(const engine::NodeMap& map) {
    dayRoot = map.Map(dayRoot);
}

// ---- the tip ----

void signInAwardItem::Set(const SignInItemData& reward) {
    if (auto* icon = NodeRefs::On<UISwitchChild>(*this, Icon))
        icon->SetIndex(DailyTables::GetSignInIconIndex(reward.m_Type));
    if (auto* t = NodeRefs::On<engine::ui::Text>(*this, iconNum))
        t->text = "x" + std::to_string(reward.m_Num);
}

void signInAwardItem::RemapRefs(const engine::NodeMap& map) {
    iconNum = map.Map(iconNum);
    Icon = map.Map(Icon);
}

void UIGameSignInTip::Start() {
    UIManager::AddBtnListener(*node());
}

void UIGameSignInTip::Init(int signDay) {
    shownDay_ = signDay;
    if (UIPopAnimate* p = pop())
        p->PopStart();
    // The last day has its own layout. With seven days, day 7 is above 6 and takes PosList_2,
    // while day 6 still takes PosList_1.
    PlaceFrom(signDay > TimeRecord::signMaxDay - 1 ? PosList_2 : PosList_1);
    RefreshList(signDay);
    // A timer left from an earlier showing would close this one too soon, so it is dropped before
    // the full kShowTime starts again.
    CancelInvoke("PopOut");
    Invoke("PopOut", kShowTime, [this] { ClickCloseBtn(); });
}

// Moves the three parts to the marks under posList, matched by child order: title, light, item
// list. With fewer than three marks nothing moves.
void UIGameSignInTip::PlaceFrom(engine::NodeId posList) {
    Node* places = NodeOf(*this, posList);
    if (!places || places->childCount() < 3)
        return;
    const engine::NodeId parts[3] = {title, imgLight, itemList};
    for (int i = 0; i < 3; ++i) {
        Node* part = NodeOf(*this, parts[i]);
        auto* to = places->child(i)->GetComponent<engine::ui::RectTransform>();
        auto* rt = part ? part->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (rt && to)
            rt->SetAnchoredPosition(to->anchoredPosition());
    }
}

void UIGameSignInTip::ResetPool() {
    Node* list = NodeOf(*this, itemList);
    auto* pool = NodeRefs::On<QevUtils::BhvEasyPool>(*this, itemPool);
    if (!list || !pool)
        return;
    // Counting down keeps the remaining indexes valid when Put takes a row out of the list.
    for (int i = list->childCount() - 1; i >= 0; --i)
        pool->Put(list->child(i));
}

void UIGameSignInTip::RefreshList(int signDay) {
    ResetPool();
    Node* list = NodeOf(*this, itemList);
    auto* pool = NodeRefs::On<QevUtils::BhvEasyPool>(*this, itemPool);
    if (!list || !pool)
        return;
    const auto rewards = DailyTables::SignInRewards(signDay);
    constexpr float kGap = 210.0f;
    // Centres the row of rewards on x = 0. Four rewards start at -210 * 3 / 2 = -315 and stand at
    // -315, -105, 105 and 315; a single one stands at 0.
    const float first = -kGap * static_cast<float>(rewards.size() - 1) / 2.0f;
    for (size_t i = 0; i < rewards.size(); ++i) {
        Node* row = pool->Get();
        if (!row)
            return;
        row->SetParent(list, false);
        if (auto* rt = row->GetComponent<engine::ui::RectTransform>())
            rt->SetAnchoredPosition({first + kGap * static_cast<float>(i), 0});
        if (auto* item = row->GetComponent<signInAwardItem>())
            item->Set(rewards[i]);
    }
}

void UIGameSignInTip::ClickCloseBtn() {
    // After a close by button the timer must not fire and pop the window out a second time.
    CancelInvoke("PopOut");
    if (UIPopAnimate* p = pop())
        p->PopEnd();
}

void UIGameSignInTip::OnBtnClick(Node& trsTarget) {
    if (trsTarget.name() == "closeBtn") {
        App::Services().PlaySound(E_AudioType::Click);
        ClickCloseBtn();
    }
}

void UIGameSignInTip::RemapRefs(const engine::NodeMap& map) {
    for (engine::NodeId* id : {&PosList_1, &PosList_2, &itemPool, &title, &imgLight, &itemList})
        *id = map.Map(*id);
}
