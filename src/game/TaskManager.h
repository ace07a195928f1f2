#pragma once
// The daily task record: today's login, first level passes, minutes online, balls dropped, clicks on the
// click-to-claim task, and the ids of the tasks collected today. A fresh record starts each day. Saved
// as JSON under "TaskManagerTaskData", written by the game controller's per-frame check when dirty.
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

enum class E_TaskType { other = 0, logIn = 1, passLevel = 2, onLine = 3, gatherBall = 4, advAward = 5 };

struct TaskData {
    int logIn = 1; // a fresh record counts today's login
    int passLevelNum = 0;
    int onLineTime = 0; // whole minutes, at most StopOnLineTime
    int gatherBallNum = 0;
    int advAwardNum = 0;
    std::vector<int> receiveTeskAwardList;
};
BB_JSON_FIELDS(TaskData, logIn, passLevelNum, onLineTime, gatherBallNum, advAwardNum, receiveTeskAwardList)

class TaskManager {
public:
    static constexpr std::string_view SAVE_KEY = "TaskManager";
    static constexpr std::string_view TypeName = "TaskData";
    static constexpr int StopOnLineTime = 15; // minutes

    void Init();
    void ResetData();
    void AddTaskProgress(E_TaskType taskType);
    // Playing time in seconds; each full minute counts, up to StopOnLineTime.
    void AddonLineTime(float time);
    void SetReceiveTeskAwardEnd(int key);
    bool IsReceiveTeskAwardEnd(int key) const;
    const TaskData& DayTaskData() const { return mData; }
    // Counts `dt` seconds online, then writes the record when dirty.
    void CheckSave(float dt);
    bool IsDirty() const { return mIsDirty; }

private:
    TaskData mData;
    bool mIsDirty = false;
    float time_min = 0; // seconds towards the next minute online (not saved)
};
