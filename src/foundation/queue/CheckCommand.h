#pragma once
// One step of a CoroutineQueue: an action handed the command itself, which later declares the step
// finished with Complete (or ends the whole series with Break).
#include "engine/scene/Node.h"
#include "engine/time/Routine.h"

#include <functional>
#include <memory>

namespace QevUtils {

class CoroutineQueue;
class CheckCommand;
// Commands are shared: a dialog's close callback may keep one and complete it long after it started.
using CheckCommandPtr = std::shared_ptr<CheckCommand>;

class CheckCommand : public std::enable_shared_from_this<CheckCommand> {
public:
    using Action = std::function<void(const CheckCommandPtr& command)>;

    CheckCommand(CoroutineQueue* queue, Action action);

    // Runs the action with this command; a command without an action is complete at once.
    void DoAction();
    void Complete() { isComplete = true; }
    // Completes after `seconds` of game time (not when the queue's object is gone by then).
    void DelayComplete(float seconds);
    void Break() {
        isComplete = true;
        isBreak = true;
    }
    // Starts a routine on the owning queue's object, so that it ends with the queue.
    engine::RoutineHandle StartRoutine(engine::Routine routine);

    // The queue that owns the command; null once that queue is gone.
    CoroutineQueue* windowQueue() const;

    bool isComplete = false;
    bool isBreak = false;
    Action action;

private:
    engine::NodeId queueNode_;
};

} // namespace QevUtils
