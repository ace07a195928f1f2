#pragma once
// The game flow's delayed calls on the engine's scheduler and frame clock (the window, and headless runs
// that step a World).
#include "engine/scene/World.h"
#include "foundation/time/GameTimers.h"

class EngineTimers final : public IGameTimers {
public:
    explicit EngineTimers(engine::World& world) : world_(world) {}

    void Invoke(const void* owner, std::string_view name, float delay, std::function<void()> fn) override;
    void CancelInvoke(const void* owner) override;
    void CancelInvoke(const void* owner, std::string_view name) override;
    bool IsInvoking(const void* owner, std::string_view name) const override;
    double Time() const override;
    int64_t FrameCount() const override;

private:
    engine::World& world_;
};
