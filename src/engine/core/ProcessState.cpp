#include "engine/core/ProcessState.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Holder {
    std::string name;
    ProcessState::ResetFn reset;
    int order = 0;
    long serial = 0; // registration order among equal orders
};

// Set when the registry has been destroyed at exit: a holder first used by a static destructor after
// that must not register into freed memory. A plain bool outlives every object.
bool gRegistryGone = false;

struct Registry {
    std::mutex mutex;
    std::vector<Holder> holders;
    long nextSerial = 0;
    ~Registry() { gRegistryGone = true; }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::vector<Holder> InResetOrder(Registry& r) {
    std::lock_guard lock(r.mutex);
    std::vector<Holder> sorted = r.holders;
    std::sort(sorted.begin(), sorted.end(), [](const Holder& a, const Holder& b) {
        return a.order != b.order ? a.order < b.order : a.serial < b.serial;
    });
    return sorted;
}

} // namespace

bool ProcessState::Register(std::string name, ResetFn reset, int order) {
    if (gRegistryGone)
        return true;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.holders.push_back(Holder{std::move(name), std::move(reset), order, r.nextSerial++});
    return true;
}

bool ProcessState::Unregister(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return std::erase_if(r.holders, [&](const Holder& h) { return h.name == name; }) > 0;
}

void ProcessState::ResetAll() {
    // A copy: resets run without the lock, and one may first use (and so register) another holder.
    const std::vector<Holder> holders = InResetOrder(TheRegistry());
    for (const Holder& h : holders) {
        if (h.reset)
            h.reset();
    }
    Log::Debug("process state: {} holders reset", holders.size());
}

std::vector<std::string> ProcessState::Names() {
    std::vector<std::string> names;
    for (const Holder& h : InResetOrder(TheRegistry()))
        names.push_back(h.name);
    return names;
}

} // namespace engine
