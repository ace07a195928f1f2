#pragma once
// Scene components that tie the global dispatcher to actions configured on scene objects.
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace QevEvents {

using ConfiguredActions = std::vector<std::function<void()>>;

// Runs `events` whenever EVENT_NAME (no payload) is raised while the object is active.
class GlobalEventListener : public engine::ComponentT<GlobalEventListener> {
public:
    std::string EVENT_NAME = "DefaultEvent";
    ConfiguredActions events;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEvent();
    std::string listening_; // the name registered, so a renamed field still unregisters
};

// Turns string messages into configured actions: BhvQuickGlobalEvent::Emit(message, tag) reaches every
// active component whose eventTag is `tag`.
class BhvQuickGlobalEvent : public engine::ComponentT<BhvQuickGlobalEvent> {
public:
    struct MsgHandle {
        std::string message;
        ConfiguredActions events;
    };

    std::vector<MsgHandle> msgHandles;
    std::string eventTag;

    static void Emit(const std::string& message, const std::string& tag = {});
    static std::string EventName(const std::string& tag) { return std::string(kPrefix) + tag; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { dicHandles.clear(); }

private:
    // Chosen so that it cannot collide with the game's event names.
    static constexpr const char* kPrefix = "QuickGlobalEvent#";
    void OnMessage(const std::string& message);

    std::unordered_map<std::string, ConfiguredActions> dicHandles;
    std::string listening_;
    bool listeningActive_ = false;
};

} // namespace QevEvents
