/*
 * Holds the one optional observer that Raise reaches through Notify before dispatching an event.
 * Its reset is registered once, on first use, and an empty observer is skipped.
 */
#include "game/GameEvents.h"

#include "engine/core/ProcessState.h"

namespace GameEvents {
namespace {
RaiseObserver& Observer() {
    static RaiseObserver observer;
    static const bool kept = engine::ProcessState::Register(
        "GameEvents observer", [] { Observer() = nullptr; }, engine::ResetOrder::kGame);
    (void)kept;
    return observer;
}
} // namespace

void SetRaiseObserver(RaiseObserver observer) {
    Observer() = std::move(observer);
}

void Notify(std::string_view name, const std::string& payload) {
    if (Observer())
        Observer()(name, payload);
}

} // namespace GameEvents
