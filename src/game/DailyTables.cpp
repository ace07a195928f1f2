/*
 * Turns the daily task list and the sign-in table into answers about progress, completion and
 * badges, and drives the two daily records from start-up through each frame. The DailyTables
 * functions only read what they are given; the Daily functions fetch the shared TimeRecord and
 * TaskManager from App and change them. Daily::Init has to run before Daily::Update and
 * ClaimSignIn, which work on the records it loads.
 */
#include "game/DailyTables.h"

#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/DataManager.h"
#include "game/GameEvents.h"

using QevEvents::GlobalEvents;

namespace {

using S = SignInItemData;
using T = E_SignAwardType;
constexpr S kDay1[] = {{T::Bomb, 2}};
constexpr S kDay2[] = {{T::Laser, 2}};
constexpr S kDay3[] = {{T::Colouring, 4}};
constexpr S kDay4[] = {{T::Flash, 2}};
constexpr S kDay5[] = {{T::Laser, 2}};
constexpr S kDay6[] = {{T::Bomb, 2}};
constexpr S kDay7[] = {{T::Bomb, 2}, {T::Laser, 2}, {T::Colouring, 2}, {T::Flash, 2}};
// Row i holds day i + 1. The spans view constants with static lifetime, so a span handed out by
// SignInRewards stays valid.
constexpr std::array<std::span<const S>, TimeRecord::signMaxDay> kSignIn{kDay1, kDay2, kDay3, kDay4,
                                                                         kDay5, kDay6, kDay7};

// The prop a reward kind grants (Other for kinds that grant none).
E_PropType PropOf(E_SignAwardType type) {
    switch (type) {
    case T::Bomb:
        return E_PropType::Bomb;
    case T::Laser:
        return E_PropType::Laser;
    case T::Colouring:
        return E_PropType::Colouring;
    case T::Flash:
        return E_PropType::Flash;
    // Other, BaseRP and RP end here; ClaimSignIn skips them, so they add nothing to the props.
    default:
        return E_PropType::Other;
    }
}

} // namespace

namespace DailyTables {

std::span<const SignInItemData> SignInRewards(int day) {
    // Outside the cycle the span is empty, so a loop over it does nothing.
    if (day < 1 || day > static_cast<int>(kSignIn.size()))
        return {};
    return kSignIn[static_cast<size_t>(day - 1)];
}

int GetSignInIconIndex(E_SignAwardType type) {
    const int t = static_cast<int>(type);
    // Laser (2) gives 1 and RP (6) gives 5; Bomb shares frame 0 with unknown kinds.
    return t >= 2 && t <= 6 ? t - 1 : 0;
}

int TaskProgress(const TaskInfo& task, const TaskData& data) {
    switch (task.m_TaskType) {
    case E_TaskType::logIn:
        return data.logIn;
    case E_TaskType::passLevel:
        return data.passLevelNum;
    case E_TaskType::onLine:
        return data.onLineTime;
    case E_TaskType::gatherBall:
        return data.gatherBallNum;
    case E_TaskType::advAward:
        return data.advAwardNum;
    default:
        return 0;
    }
}

int TaskTarget(const TaskInfo& task) {
    return task.m_TaskType == E_TaskType::advAward ? task.m_AwardCount : task.m_NeedNum;
}

bool IsTaskComplete(const TaskInfo& task, const TaskData& data) {
    if (task.m_TaskType == E_TaskType::advAward)
        return true;
    // Without this case a progress of 0 would pass as complete for a task whose m_NeedNum is 0.
    if (task.m_TaskType == E_TaskType::other)
        return false;
    return TaskProgress(task, data) >= task.m_NeedNum;
}

bool CanShowTaskTip(const TaskManager& tasks) {
    for (const TaskInfo& task : AllTask) {
        // The advAward task always counts as complete, so the badge stays on until that award is
        // received too.
        if (!tasks.IsReceiveTeskAwardEnd(task.m_TaskId) && IsTaskComplete(task, tasks.DayTaskData()))
            return true;
    }
    return false;
}

bool CanShowSignInTip(const TimeRecord& time) {
    return !time.IsSignedToday() && time.GetSignState(time.signDays() + 1) == E_SignState::Signing;
}

} // namespace DailyTables

namespace Daily {

void Init() {
    App::TimeRecord().Init();
    App::TaskManager().Init();
    // Runs after both loads, so the reset replaces the task record just read.
    if (App::TimeRecord().isFirstLoginToday())
        App::TaskManager().ResetData();
}

void Update(float dt) {
    TimeRecord& time = App::TimeRecord();
    TaskManager& tasks = App::TaskManager();
    if (time.CheckNewDay()) {
        // Reset before the raises, so that badges recomputed in response see the new day's
        // counters.
        tasks.ResetData();
        GameEvents::Raise(GlobalEvents::Refresh_TaskTip);
        GameEvents::Raise(GlobalEvents::Refresh_SignInTip);
    }
    time.CheckSave();
    tasks.CheckSave(dt);
}

E_SignClaim ClaimSignIn(int day) {
    TimeRecord& time = App::TimeRecord();
    // signDays() + 2 is the 1-based number of the next day to sign: 5 gives day 7, still allowed,
    // while 6 gives 8 and ends the cycle.
    if (time.signDays() + 2 > TimeRecord::signMaxDay)
        return E_SignClaim::CycleComplete;
    // GetSignState counts days from 0, hence the day - 1.
    const E_SignState state = time.GetSignState(day - 1);
    if (state != E_SignState::Signing)
        return state == E_SignState::Signed ? E_SignClaim::AlreadySigned : E_SignClaim::NotYet;
    DataManager& data = App::DataManager();
    for (const SignInItemData& reward : DailyTables::SignInRewards(time.signDays() + 2)) {
        const E_PropType prop = PropOf(reward.m_Type);
        if (prop != E_PropType::Other)
            data.PropDirty(prop, reward.m_Num, true);
    }
    // PropDirty has already raised this event per reward, so day 7 raises it five times in all.
    GameEvents::Raise(GlobalEvents::PropData_Dirty);
    time.SignDirty();
    return E_SignClaim::Signed;
}

} // namespace Daily
