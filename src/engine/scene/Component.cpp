/*
 * Turns changes of a component's flags and its node's activity into OnEnable and OnDisable calls,
 * and hands delayed calls and routines to the World with the component as their owner. SyncEnabled
 * compares the wanted state with the last one sent, so calling it again without a change sends
 * nothing. Calls that go through world() need an attached component, because it reads node_
 * unchecked.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

World& Component::world() const {
    return node_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (node_)
        SyncEnabled();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy();
}

void Component::SyncEnabled() {
    bool want = awoken_ && enabled_ && !destroyHandled_ && node_->activeInHierarchy();
    if (want == enableNotified_)
        return;
    // Stored before the hook runs: if OnEnable calls SetEnabled(false), the nested call sees true
    // here and sends the matching OnDisable.
    enableNotified_ = want;
    if (want) {
        if (!started_)
            world().QueueStart(this);
        OnEnable();
    } else {
        OnDisable();
    }
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
    world().scheduler().Invoke(this, std::move(name), delay, std::move(fn));
}

void Component::CancelInvoke() {
    world().scheduler().CancelInvoke(this);
}
void Component::CancelInvoke(const std::string& name) {
    world().scheduler().CancelInvoke(this, name);
}
bool Component::IsInvoking(const std::string& name) const {
    return world().scheduler().IsInvoking(this, name);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ is not tested, so a disabled component on an active node can still start routines.
    if (!node_ || !node_->activeInHierarchy() || destroyHandled_) {
        Log::Warn("StartRoutine refused: node '{}' is not active", node_ ? node_->name() : std::string("?"));
        return {};
    }
    return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    world().routines().Stop(handle);
}
void Component::PauseRoutine(RoutineHandle handle) {
    world().routines().Pause(handle);
}
void Component::ResumeRoutine(RoutineHandle handle) {
    world().routines().Resume(handle);
}
bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return world().routines().IsRunning(handle);
}

} // namespace engine
