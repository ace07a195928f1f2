#pragma once
// Single-instance scene components: the instance lives on its own scene object named "[" + class + "]",
// made on first use of Instance().
//
//   class AudioManager : public QevUtils::SingletonComponent<AudioManager> { ... };
//   AudioManager::Instance()->Play(...);
//
// SingletonComponent keeps its object across scene loads and destroys it when the application quits;
// SceneSingletonComponent's object belongs to the current scene. Either way the slot is emptied when the
// component is destroyed, so the next Instance() makes a fresh one. A derived class that overrides
// OnDestroy or OnApplicationQuit calls the base's as well.
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/World.h"
#include "foundation/utils/TypeName.h"

namespace QevUtils {

namespace detail {

template <class T, bool Persistent> class SingletonComponentBase : public engine::Component {
public:
    // The instance, made when missing. Null only when there is no scene world, or when asked from the
    // class's own creation step (Awake while being made), which is logged.
    static T* Instance() {
        if (!Slot().instance)
            CreateInstance();
        return Slot().instance;
    }
    static T* CreateInstance();
    static bool HasInstance() { return Slot().instance != nullptr; }
    static std::string ObjectName() { return "[" + TypeNameOf<T>() + "]"; }

    void OnDestroy() override { Release(); }
    void OnApplicationQuit() override {
        if constexpr (Persistent) {
            if (IsSlot() && node())
                engine::Destroy(node());
        }
    }

protected:
    SingletonComponentBase() = default;
    ~SingletonComponentBase() override { Release(); }

private:
    struct State {
        T* instance = nullptr;
        const void* key = nullptr; // this base of the instance, safe to compare while it is destroyed
        bool creating = false;
    };
    static State& Slot() {
        static State state;
        // Only forgets the instance: its object went with its world (a reset runs when none is alive).
        static const bool kept = engine::ProcessState::Register(
            ObjectName(), [] { Slot() = State{}; }, engine::ResetOrder::kScene);
        (void)kept;
        return state;
    }
    bool IsSlot() const { return Slot().key == static_cast<const void*>(this); }
    // Only the slot's own component empties it: another instance of the class (added by hand to some
    // object) going away must not drop the shared one.
    void Release() {
        if (IsSlot())
            Slot() = State{};
    }
};

template <class T, bool Persistent> T* SingletonComponentBase<T, Persistent>::CreateInstance() {
    State& slot = Slot();
    if (slot.instance)
        return slot.instance;
    if (slot.creating) {
        engine::Log::Error("{}: Instance asked for while it is being made", ObjectName());
        return nullptr;
    }
    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::Error("{}: no scene world to make the instance in", ObjectName());
        return nullptr;
    }
    slot.creating = true;
    engine::Node* node = world->CreateNode(ObjectName());
    T& component = node->AddComponent<T>();
    slot.creating = false;
    slot.instance = &component;
    slot.key = static_cast<const void*>(static_cast<const SingletonComponentBase*>(&component));
    if constexpr (Persistent)
        world->DontDestroyOnLoad(node);
    return slot.instance;
}

} // namespace detail

template <class T> using SingletonComponent = detail::SingletonComponentBase<T, true>;
template <class T> using SceneSingletonComponent = detail::SingletonComponentBase<T, false>;

} // namespace QevUtils
