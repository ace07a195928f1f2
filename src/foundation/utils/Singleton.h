#pragma once
// Plain process-wide single instance: made on first use, kept until Destroy().
#include <memory>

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
        return slot;
    }
};

} // namespace QevUtils
