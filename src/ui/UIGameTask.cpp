/*
 * Shows the daily tasks as a list of pooled rows and lets the player collect each reward. The
 * window returns its old rows to the pool, takes one row per entry of AllTask and hands it the
 * task; the row then works out its progress, title, icon and button look. Progress and the
 * collected marks live in TaskManager, while a row keeps only its task and whether that is
 * accomplished. Clicks on a row's button go straight to the row, and a collected reward is
 * announced through Refresh_TaskTip.
 */
#include "ui/UIGameTask.h"

#include <algorithm>
#include <string>

#include "audio/E_AudioType.h"
#include "components/UIPopAnimate.h"
#include "components/UISwitchChild.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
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
using NodeRefs::SetText;

namespace {
// Rows step down by this much in anchored units: index 0 sits at 0 and index 3 at -600.
constexpr float kRowPitch = 200.0f;
} // namespace

// ---- one row ----

void TaskItem::Awake() {
    // Rows are made by the pool after the window wired its buttons: each row answers its own button.
    engine::ui::ConnectClickReceivers(*node());
}

void TaskItem::RefreshInfo(const TaskInfo& info, int /*taskIndex*/) {
    // A pooled row may have shown another task before. The flag has to be cleared here because
    // RefreshBarStr can only set it, never take it back.
    isAccomplish = false;
    SetText(*this, barStr, "");
    SetText(*this, title, "");
    m_TaskInfo = info;
    m_taskId = info.m_TaskId;
    if (Node* button = node()->world().Resolve(btn))
        button->SetName("taskBtn" + std::to_string(m_taskId));
    const TaskData& data = App::TaskManager().DayTaskData();
    const E_TaskType type = info.m_TaskType;
    // A task of this type has no progress to show: its texts stay empty and only the button look
    // is set.
    if (type == E_TaskType::other) {
        RefreshBtn();
        return;
    }
    // This task can be collected from the start, as each click is itself a step of its progress.
    if (type == E_TaskType::advAward)
        isAccomplish = true;
    RefreshBarStr(DailyTables::TaskProgress(info, data), DailyTables::TaskTarget(info));
    RefreshTitle();
    // The type's value is one above its picture's index, so a type with value 1 shows picture 0.
    if (auto* icon = NodeRefs::On<UISwitchChild>(*this, IconTrans))
        icon->SetIndex(static_cast<int>(type) - 1);
    // Comes last, because btnState depends on the task id and on the flag that the progress step
    // may have set.
    RefreshBtn();
}

void TaskItem::RefreshTitle() {
    const TaskData& data = App::TaskManager().DayTaskData();
    switch (m_TaskInfo.m_TaskType) {
    case E_TaskType::logIn:
        SetText(*this, title, UiText::Get("task_title_1"));
        break;
    case E_TaskType::passLevel:
        SetText(*this, title, UiText::Format("task_title_2", m_TaskInfo.m_NeedNum));
        break;
    case E_TaskType::onLine:
        SetText(*this, title, UiText::Format("task_title_3", m_TaskInfo.m_NeedNum));
        break;
    case E_TaskType::gatherBall:
        SetText(*this, title, UiText::Format("task_title_4", m_TaskInfo.m_NeedNum));
        break;
    case E_TaskType::advAward:
        SetText(*this, title, UiText::Format("task_title_5", data.advAwardNum, m_TaskInfo.m_AwardCount));
        break;
    default:
        break;
    }
}

// Shows progress capped at the target and marks the task accomplished once it is reached. 7 of 5
// is shown as 5 of 5 with a full bar, 3 of 5 fills 0.6. A target of 0 counts as reached and fills
// the bar without dividing.
void TaskItem::RefreshBarStr(int now, int need) {
    int shown = now;
    if (now >= need) {
        isAccomplish = true;
        shown = need;
    }
    SetText(*this, barStr, UiText::Format("task_1", shown, need));
    if (auto* fill = NodeRefs::On<engine::ui::Image>(*this, bar))
        fill->SetFillAmount(need > 0 ? static_cast<float>(shown) / static_cast<float>(need) : 1.0f);
}

int TaskItem::btnState() const {
    // Collected is asked first, since a collected task is normally still accomplished and would
    // otherwise look collectable.
    if (App::TaskManager().IsReceiveTeskAwardEnd(m_taskId))
        return Collected;
    return isAccomplish ? Collectable : NotComplete;
}

void TaskItem::RefreshBtn() {
    if (auto* sw = NodeRefs::On<UISwitchChild>(*this, btnTrans))
        sw->SetIndex(btnState());
}

void TaskItem::OnBtnClick(Node& /*trsTarget*/) {
    if (!isAccomplish) {
        App::Services().PlaySound(E_AudioType::Click);
        App::TipManager().ShowMsg(UiText::Get("task_4"));
        return;
    }
    TaskManager& tasks = App::TaskManager();
    if (tasks.IsReceiveTeskAwardEnd(m_taskId)) {
        // Collected today already: nothing more to give.
        App::Services().PlaySound(E_AudioType::Click);
        App::TipManager().ShowMsg(UiText::Get("task_3"));
        return;
    }
    // Collect changes the state that btnState reads, so the button is redrawn after it.
    Collect();
    RefreshBtn();
    App::Services().PlaySound(E_AudioType::Click);
    App::TipManager().ShowMsg(UiText::Get("task_5"));
    GameEvents::Raise(GlobalEvents::Refresh_TaskTip);
}

// An ordinary task is marked collected at once. An advAward task first adds to its progress: with
// an m_AwardCount of 3 it stays collectable at 1 and 2, and is marked only when advAwardNum
// reaches 3. Its bar and title show that number, so both are drawn again.
void TaskItem::Collect() {
    TaskManager& tasks = App::TaskManager();
    if (m_TaskInfo.m_TaskType != E_TaskType::advAward) {
        tasks.SetReceiveTeskAwardEnd(m_taskId);
        return;
    }
    tasks.AddTaskProgress(E_TaskType::advAward);
    if (tasks.DayTaskData().advAwardNum >= m_TaskInfo.m_AwardCount)
        tasks.SetReceiveTeskAwardEnd(m_taskId);
    RefreshBarStr(tasks.DayTaskData().advAwardNum, m_TaskInfo.m_AwardCount);
    RefreshTitle();
}

void TaskItem::RemapRefs(const engine::NodeMap& map) {
    for (engine::NodeId* id : {&title, &bar, &barStr, &btn, &btnTrans, &IconTrans})
        *id = map.Map(*id);
}

// ---- the list ----

void UIGameTask::Start() {
    UIManager::AddBtnListener(*node());
}

void UIGameTask::Subscribe(bool on) {
    GlobalEvent::SetListener(on, GlobalEvents::Refresh_Language, this, &UIGameTask::RefreshTaskList);
}

void UIGameTask::Init() {
    if (UIPopAnimate* p = pop())
        p->PopStart();
    RefreshTaskList();
}

void UIGameTask::ResetPool() {
    Node* list = node()->world().Resolve(TaskList);
    auto* pool = NodeRefs::On<QevUtils::BhvEasyPool>(*this, taskPool);
    if (!list || !pool)
        return;
    // From the last child down, so that a row leaving the list does not shift one still to be
    // visited.
    for (int i = list->childCount() - 1; i >= 0; --i)
        pool->Put(list->child(i));
}

void UIGameTask::RefreshTaskList() {
    ResetPool();
    Node* list = node()->world().Resolve(TaskList);
    auto* pool = NodeRefs::On<QevUtils::BhvEasyPool>(*this, taskPool);
    if (!list || !pool)
        return;
    int index = 0;
    for (const TaskInfo& task : AllTask) {
        Node* row = pool->Get();
        // If the pool gives no row the list ends early, but the event below is still raised.
        if (!row)
            break;
        row->SetParent(list, false);
        if (auto* rt = row->GetComponent<engine::ui::RectTransform>())
            rt->SetAnchoredPosition({0, -kRowPitch * static_cast<float>(index)});
        if (auto* item = row->GetComponent<TaskItem>())
            item->RefreshInfo(task, index);
        ++index;
    }
    GameEvents::Raise(GlobalEvents::Refresh_TaskTip);
}

void UIGameTask::Close() {
    if (UIPopAnimate* p = pop())
        p->PopEnd();
}

void UIGameTask::OnBtnClick(Node& trsTarget) {
    if (trsTarget.name() == "closeBtn") {
        App::Services().PlaySound(E_AudioType::Click);
        Close();
    }
}

void UIGameTask::RemapRefs(const engine::NodeMap& map) {
    TaskList = map.Map(TaskList);
    taskPool = map.Map(taskPool);
}
