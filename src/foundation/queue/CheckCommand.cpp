/*
 * Runs one queued step and finds its queue through the id of the queue's node, looked up again at
 * each use, so a command may outlive its queue. Delays and routines are started on the queue's
 * component, and without it they only log a warning.
 */
#include "foundation/queue/CheckCommand.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "foundation/queue/CoroutineQueue.h"

namespace QevUtils {

CheckCommand::CheckCommand(CoroutineQueue* queue, Action action_)
    : action(std::move(action_)),
      queueNode_(queue && queue->node() ? queue->node()->id() : engine::NodeId{}) {}

void CheckCommand::DoAction() {
    if (!action) {
        isComplete = true;
        return;
    }
    // shared_from_this needs a command already owned by a shared_ptr, as Push creates it.
    action(shared_from_this());
}

CoroutineQueue* CheckCommand::windowQueue() const {
    engine::World* world = engine::World::Current();
    engine::Node* node = world ? world->Resolve(queueNode_) : nullptr;
    return node ? node->GetComponent<CoroutineQueue>() : nullptr;
}

void CheckCommand::DelayComplete(float seconds) {
    CoroutineQueue* queue = windowQueue();
    if (!queue) {
        engine::Log::Warn("CheckCommand.DelayComplete: the command's queue is gone; nothing to complete");
        return;
    }
    // The weak pointer keeps the timer from prolonging the command's life; if the command is gone
    // by then, the callback does nothing.
    std::weak_ptr<CheckCommand> self = weak_from_this();
    queue->Invoke("DelayComplete", seconds, [self] {
        if (auto command = self.lock())
            command->Complete();
    });
}

engine::RoutineHandle CheckCommand::StartRoutine(engine::Routine routine) {
    CoroutineQueue* queue = windowQueue();
    if (!queue) {
        engine::Log::Warn("CheckCommand.StartRoutine: the command's queue is gone");
        return {};
    }
    return queue->StartRoutine(std::move(routine));
}

} // namespace QevUtils
