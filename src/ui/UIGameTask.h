#pragma once
// The daily task list: one pooled TaskItem row per task of the fixed list, in order, each with its
// progress bar and a button named "taskBtn" + the task's id; "closeBtn" closes the list.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"
#include "game/DailyTables.h"
#include "ui/ListeningComponent.h"
#include "ui/PopWindow.h"

class TaskItem : public engine::ComponentT<TaskItem>, public engine::ui::IButtonClickReceiver {
public:
    enum BtnState { Collectable = 0, NotComplete = 1, Collected = 2 };

    engine::NodeId title;
    engine::NodeId bar;       // image filled horizontally
    engine::NodeId barStr;    // "3/5"
    engine::NodeId btn;       // the row's button, named "taskBtn" + the task id
    engine::NodeId btnTrans;  // index switcher of the button's look (BtnState)
    engine::NodeId IconTrans; // index switcher of the task icon
    int m_taskId = 0;
    bool isAccomplish = false;
    TaskInfo m_TaskInfo{};

    void RefreshInfo(const TaskInfo& info, int taskIndex);
    void OnBtnClick(engine::Node& trsTarget) override;
    int btnState() const;

    void Awake() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void RefreshBarStr(int now, int need);
    void RefreshTitle();
    void RefreshBtn();
    void Collect();
};

class UIGameTask : public engine::ComponentT<UIGameTask, ListeningComponent>,
                   public engine::ui::IButtonClickReceiver,
                   public PopWindow<UIGameTask> {
public:
    static constexpr const auto& AllTask = DailyTables::AllTask;

    engine::NodeId TaskList; // holds the rows
    engine::NodeId taskPool; // BhvEasyPool of TaskItem rows

    void Init();
    void RefreshTaskList();
    void ResetPool();
    void Close();
    void OnBtnClick(engine::Node& trsTarget) override;

    void Start() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void Subscribe(bool on) override;
};
