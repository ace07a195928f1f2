#pragma once
// Plain process-wide single instance: made on first use, kept until Destroy() (which the process
// state reset calls too).
#include <memory>

#include "engine/core/ProcessState.h"
#include "foundation/utils/TypeName.h"

namespace QevUtils {

// Derive as `class DataManager : public Singleton<DataManager>`; T needs a parameterless constructor
// reachable from this base (public, or befriend Singleton<T>).
template <class T> class Singleton {
public:
    static T& Instance() {
        if (!Slot())
            Slot().reset(new T());
        return *Slot();
    }
    // Empties the slot; the next Instance() makes a fresh object.
    static void Destroy() { Slot().reset(); }
    static bool HasInstance() { return Slot() != nullptr; }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        static const bool kept = engine::ProcessState::Register(
            TypeNameOf<T>(), [] { Destroy(); }, engine::ResetOrder::kServices);
        (void)kept;
        return slot;
    }
};

} // namespace QevUtils
