/*
 * Counts the day's task progress in one record and keeps it in the preferences. Init loads it, the
 * progress methods change it in memory and mark it dirty, and CheckSave writes it at most once a
 * call, however many changes came before.
 */
#include "game/TaskManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/SaveManager.h"

void TaskManager::Init() {
    mData = TaskData{};
    time_min = 0;
    const std::string text = SaveManager::LoadText(SAVE_KEY, TypeName);
    engine::Log::Info("LOAD JSON:{}{}:{}", SAVE_KEY, TypeName, text);
    if (text.empty())
        return;
    // Text that does not parse leaves the fresh record from above in place.
    if (auto loaded =
            SaveManager::LoadFromJson<TaskData>(SaveManager::EntryKey<TaskData>(SAVE_KEY, TypeName), text))
        mData = std::move(*loaded);
}

void TaskManager::ResetData() {
    mData = TaskData{};
    time_min = 0;
    mIsDirty = true;
}

void TaskManager::AddTaskProgress(E_TaskType taskType) {
    switch (taskType) {
    case E_TaskType::passLevel:
        ++mData.passLevelNum;
        break;
    case E_TaskType::onLine:
        ++mData.onLineTime;
        break;
    case E_TaskType::gatherBall:
        ++mData.gatherBallNum;
        break;
    case E_TaskType::advAward:
        ++mData.advAwardNum;
        break;
    default:
        break;
    }
    mIsDirty = true;
}

void TaskManager::AddonLineTime(float time) {
    // Counting stops at 15 minutes. A NaN must be refused too, since once added it would stay in
    // time_min and no minute would ever complete.
    if (mData.onLineTime >= StopOnLineTime || !std::isfinite(time) || time <= 0)
        return;
    time_min += time;
    if (time_min >= 60.0f) {
        time_min = 0;
        ++mData.onLineTime;
        mIsDirty = true;
    }
}

void TaskManager::SetReceiveTeskAwardEnd(int key) {
    // Each id is stored once, even if it is reported again.
    if (!IsReceiveTeskAwardEnd(key))
        mData.receiveTeskAwardList.push_back(key);
    mIsDirty = true;
}

bool TaskManager::IsReceiveTeskAwardEnd(int key) const {
    const auto& list = mData.receiveTeskAwardList;
    return std::find(list.begin(), list.end(), key) != list.end();
}

void TaskManager::CheckSave(float dt) {
    // Time is added first, so a minute completed by this call is written by it too.
    AddonLineTime(dt);
    if (!mIsDirty)
        return;
    mIsDirty = false;
    SaveManager::Save(SAVE_KEY, TypeName, mData);
}
