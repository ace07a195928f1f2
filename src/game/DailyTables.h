#pragma once
// The fixed daily task list and the seven-day sign-in reward table, and the rules read from them: when
// a task is complete, when the task badge is due, and collecting a day's sign-in reward.
#include <array>
#include <span>

#include "game/TaskManager.h"
#include "game/TimeRecord.h"

struct TaskInfo {
    int m_TaskId;
    E_TaskType m_TaskType;
    int m_NeedNum;    // target of the counter
    int m_AwardCount; // clicks the click-to-claim task needs
};

enum class E_SignAwardType { Other = 0, Bomb = 1, Laser = 2, Colouring = 3, Flash = 4, BaseRP = 5, RP = 6 };

struct SignInItemData {
    E_SignAwardType m_Type;
    int m_Num;
};

namespace DailyTables {

// In display order.
inline constexpr std::array<TaskInfo, 5> AllTask{{
    {1, E_TaskType::logIn, 1, 0},
    {2, E_TaskType::passLevel, 5, 0},
    {3, E_TaskType::onLine, 15, 0},
    {4, E_TaskType::gatherBall, 200, 0},
    {5, E_TaskType::advAward, 0, 10},
}};

// The rewards of day n (1-based) of the cycle.
std::span<const SignInItemData> SignInRewards(int day);
// Which icon frame a reward kind uses (the four props first, then the two cash kinds; unknown kinds 0).
int GetSignInIconIndex(E_SignAwardType type);

// Today's counter of a task and its target (the click-to-claim task counts clicks against m_AwardCount).
int TaskProgress(const TaskInfo& task, const TaskData& data);
int TaskTarget(const TaskInfo& task);
// Whether the task may be collected: its counter reached the target (the click-to-claim task always).
bool IsTaskComplete(const TaskInfo& task, const TaskData& data);
// Some task is collectable and not yet collected (the home screen's task badge).
bool CanShowTaskTip(const TaskManager& tasks);
// The sign-in badge: today's day of the cycle can still be signed.
bool CanShowSignInTip(const TimeRecord& time);

} // namespace DailyTables

enum class E_SignClaim { Signed, CycleComplete, AlreadySigned, NotYet };

namespace Daily {

// Start-up: both records loaded; a first start of the day gives a fresh task record.
void Init();
// Every frame: a new day begun while playing starts a fresh task record too; online time; saving.
void Update(float dt);
// The sign-in of day `day` (1-based), when it is the day that can be signed now: its props are added to
// the player's props ("PropData_Dirty") and the day is recorded as signed. Nothing changes otherwise.
E_SignClaim ClaimSignIn(int day);

} // namespace Daily
