#include "game/GameEvents.h"

namespace GameEvents {
namespace {
RaiseObserver& Observer() {
    static RaiseObserver observer;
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
