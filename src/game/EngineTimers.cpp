/*
 * Forwards delayed calls to the scheduler of the World given at construction, while time and frame
 * count come from the engine's global clock. The World is held by reference and must outlive this
 * object.
 */
#include "game/EngineTimers.h"

#include "engine/time/Time.h"

void EngineTimers::Invoke(const void* owner, std::string_view name, float delay, std::function<void()> fn) {
    world_.scheduler().Invoke(owner, std::string(name), delay, std::move(fn));
}

void EngineTimers::CancelInvoke(const void* owner) {
    world_.scheduler().CancelInvoke(owner);
}

void EngineTimers::CancelInvoke(const void* owner, std::string_view name) {
    world_.scheduler().CancelInvoke(owner, std::string(name));
}

bool EngineTimers::IsInvoking(const void* owner, std::string_view name) const {
    return world_.scheduler().IsInvoking(owner, std::string(name));
}

double EngineTimers::Time() const {
    return engine::Time::time();
}

int64_t EngineTimers::FrameCount() const {
    return engine::Time::frameCount();
}
