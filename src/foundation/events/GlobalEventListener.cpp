/*
 * Connects the global dispatcher to configured actions: one component runs its actions on a named
 * event, the other picks them by the message text it receives. Both listen only between OnEnable
 * and OnDisable.
 */
#include "foundation/events/GlobalEventListener.h"

#include "engine/core/Log.h"
#include "foundation/events/GlobalEvent.h"

namespace QevEvents {

namespace {
void RunAll(const ConfiguredActions& actions) {
    for (const auto& action : actions) {
        if (action)
            action();
    }
}
} // namespace

void GlobalEventListener::OnEnable() {
    // The name is remembered so that OnDisable removes from the same event even if EVENT_NAME has
    // changed since.
    listening_ = EVENT_NAME;
    GlobalEvent::Addlistener(listening_, this, &GlobalEventListener::OnEvent);
}

void GlobalEventListener::OnDisable() {
    GlobalEvent::Removelistener(listening_, this, &GlobalEventListener::OnEvent);
}

void GlobalEventListener::OnEvent() {
    RunAll(events);
}

void BhvQuickGlobalEvent::Emit(const std::string& message, const std::string& tag) {
    GlobalEvent::Dispatcher(EventName(tag), message);
}

void BhvQuickGlobalEvent::Awake() {
    for (const MsgHandle& handle : msgHandles) {
        // emplace leaves an existing entry alone, which is why the first configuration wins.
        if (!dicHandles.emplace(handle.message, handle.events).second) {
            engine::Log::Error(
                "BhvQuickGlobalEvent on \"{}\": message \"{}\" is configured twice; the first is kept",
                node() ? node()->name() : std::string(), handle.message);
        }
    }
}

void BhvQuickGlobalEvent::OnEnable() {
    listening_ = EventName(eventTag);
    // False when the name's listeners take another payload; OnDisable then skips a removal that
    // would log a second error.
    listeningActive_ = GlobalEvent::Addlistener(listening_, this, &BhvQuickGlobalEvent::OnMessage);
}

void BhvQuickGlobalEvent::OnDisable() {
    if (listeningActive_)
        GlobalEvent::Removelistener(listening_, this, &BhvQuickGlobalEvent::OnMessage);
    listeningActive_ = false;
}

void BhvQuickGlobalEvent::OnMessage(const std::string& message) {
    // Every listener on the tag's event receives each message, so unknown ones are simply ignored.
    auto it = dicHandles.find(message);
    if (it != dicHandles.end())
        RunAll(it->second);
}

} // namespace QevEvents
