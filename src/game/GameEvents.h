#pragma once
// Raising the global events of the board and the level flow. Everything goes to the one dispatcher
// (QevEvents::GlobalEvent); a raise observer lets headless tools record every event in order.
#include <functional>
#include <string>
#include <string_view>

#include "board/BallKinds.h"
#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEvents.h"

namespace GameEvents {

// Name of the event and its payload as JSON text ("" for none, "true", "3").
using RaiseObserver = std::function<void(std::string_view name, const std::string& payload)>;
void SetRaiseObserver(RaiseObserver observer);
void Notify(std::string_view name, const std::string& payload);

inline std::string PayloadText(bool v) {
    return v ? "true" : "false";
}
inline std::string PayloadText(int v) {
    return std::to_string(v);
}
inline std::string PayloadText(E_PropType v) {
    return std::to_string(static_cast<int>(v));
}

inline void Raise(std::string_view name) {
    Notify(name, "");
    QevEvents::GlobalEvent::Dispatcher(name);
}
template <class T> void Raise(std::string_view name, T value) {
    Notify(name, PayloadText(value));
    QevEvents::GlobalEvent::Dispatcher(name, value);
}

} // namespace GameEvents
