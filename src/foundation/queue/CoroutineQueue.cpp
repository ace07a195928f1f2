/*
 * Works through a deque of commands with one routine on the queue's object. Push only appends;
 * DoCommand starts Run, which takes commands from the front and waits for each to complete.
 * Commands pushed while that loop is active are picked up by it, and runnerInTail_ tells DoCommand
 * when the loop is over and a new runner is needed.
 */
#include "foundation/queue/CoroutineQueue.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace QevUtils {

CoroutineQueue* CoroutineQueue::Get(engine::Component& component) {
    engine::Node* node = component.node();
    if (!node)
        return nullptr;
    if (auto* queue = node->GetComponent<CoroutineQueue>())
        return queue;
    return &node->AddComponent<CoroutineQueue>();
}

CoroutineQueue& CoroutineQueue::Push(CheckCommand::Action action) {
    actionList.push_back(std::make_shared<CheckCommand>(this, std::move(action)));
    return *this;
}

CoroutineQueue& CoroutineQueue::Push(const std::vector<CheckCommand::Action>& actions) {
    for (const auto& action : actions)
        Push(action);
    return *this;
}

CoroutineQueue& CoroutineQueue::DoCommand() {
    if (IsRoutineRunning(curRunner)) {
        if (!runnerInTail_) {
            engine::Log::Debug("CoroutineQueue: runner already working; pushed commands join its series");
            return *this;
        }
        // In its last frame the runner no longer looks at actionList, so commands pushed now would
        // stay there unless a new runner replaced it.
        StopRoutine(curRunner);
    }
    curRunner = StartRoutine(Run());
    return *this;
}

void CoroutineQueue::Stop() {
    actionList.clear();
    StopRoutine(curRunner);
    curRunner = {};
}

void CoroutineQueue::Pause() {
    if (curRunner.valid())
        PauseRoutine(curRunner);
}

void CoroutineQueue::Resume() {
    if (curRunner.valid())
        ResumeRoutine(curRunner);
}

bool CoroutineQueue::IsRunning() const {
    return IsRoutineRunning(curRunner);
}

bool CoroutineQueue::IsPaused() const {
    // The node is checked before world() is used, so a queue without a node reports false.
    return curRunner.valid() && node() && world().routines().IsPaused(curRunner);
}

void CoroutineQueue::OnDestroy() {
    actionList.clear();
    SingletonComponent<CoroutineQueue>::OnDestroy();
}

engine::Routine CoroutineQueue::Run() {
    // A runner stopped during its last frame never reaches the reset at the end, so the flag is
    // also cleared here.
    runnerInTail_ = false;
    while (!actionList.empty()) {
        CheckCommandPtr command = actionList.front();
        actionList.pop_front();
        // A command that completes inside its own action in frame 100 is passed in frame 101 at
        // the earliest.
        const int64_t startFrame = engine::Time::frameCount();
        command->DoAction();
        // Checked once per frame, first in a later frame than the one the command started in. A named
        // awaitable holding a plain pointer (the local keeps the command alive): g++ 12 destroys captures
        // of temporaries inside co_await expressions twice.
        CheckCommand* current = command.get();
        engine::WaitUntil completed(
            [current, startFrame] { return engine::Time::frameCount() > startFrame && current->isComplete; });
        co_await completed;
        co_await engine::EndOfFrame();
        // Break also sets isComplete, which is what ends the wait above; the commands still queued
        // are then dropped.
        if (command->isBreak) {
            actionList.clear();
            break;
        }
    }
    runnerInTail_ = true;
    co_await engine::NextFrame();
    runnerInTail_ = false;
}

} // namespace QevUtils
