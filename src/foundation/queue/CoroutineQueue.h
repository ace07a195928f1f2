#pragma once
// Runs steps one after another, each taking as long as it needs (typically: open a dialog, wait until
// it is closed). Main thread only.
//
//   CoroutineQueue::Global()->Push(ShowRedPacket).Push(ShowWin).DoCommand();
//
// The runner, a routine on the queue's object: take the first command, run its action, wait until it is
// complete (checked once per frame, never in the frame the command started), wait for the end of that
// frame, stop the series on Break; when the queue is empty wait one more frame and end. So at most one
// command starts per frame. Pause freezes the runner; Resume continues it as if the wait under way had
// finished (a runner frozen while waiting for a command goes on to the next one).
#include "foundation/queue/CheckCommand.h"
#include "foundation/utils/SingletonComponent.h"

#include <deque>
#include <vector>

namespace QevUtils {

class CoroutineQueue : public SingletonComponent<CoroutineQueue> {
public:
    // The shared queue, on its own persistent object.
    static CoroutineQueue* Global() { return Instance(); }
    // The queue on the component's object, added there when missing.
    static CoroutineQueue* Get(engine::Component& component);

    CoroutineQueue& Push(CheckCommand::Action action);
    CoroutineQueue& Push(const std::vector<CheckCommand::Action>& actions);
    // Starts the runner. While a runner is still working through a series the call is refused (logged):
    // the commands just pushed run in that series. A runner only waiting out its last frame is restarted.
    CoroutineQueue& DoCommand();
    // Empties the queue; a command under way still finishes.
    void Clear() { actionList.clear(); }
    // Empties the queue and stops the runner.
    void Stop();
    void Pause();
    void Resume();

    size_t Count() const { return actionList.size(); }
    bool IsRunning() const;
    bool IsPaused() const;

    void OnDestroy() override;

private:
    engine::Routine Run();

    std::deque<CheckCommandPtr> actionList;
    engine::RoutineHandle curRunner;
    bool runnerInTail_ = false; // the runner left its loop and waits its last frame
};

} // namespace QevUtils
