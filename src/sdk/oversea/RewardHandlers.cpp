/*
 * Keeps lasting and one-shot handlers in a single list, so registration order holds across both
 * kinds. Dispatch walks a copy and looks up each id in the live list, which lets handlers add or
 * remove entries while it runs. Ids count upward, so a removed entry is not mistaken for a newer
 * one.
 */
#include "sdk/oversea/RewardHandlers.h"

#include <algorithm>

namespace OverSeaSDK {

void RewardHandlers::Add(TwoStrParamCallback fn, Lifetime owner) {
    // Refused when empty, because Dispatch calls lasting handlers without testing them.
    if (fn)
        entries.push_back(Entry{nextId++, false, std::move(fn), {}, std::move(owner)});
}

void RewardHandlers::AddOneShot(RewardedVideoCallback fn, Lifetime owner) {
    entries.push_back(Entry{nextId++, true, {}, std::move(fn), std::move(owner)});
}

void RewardHandlers::Dispatch(const std::string& amount, const std::string& money, double revenue) {
    auto snapshot = entries;
    bool relayFired = false;
    for (auto& e : snapshot) {
        // Skips an entry that an earlier handler of this same outcome has removed, for example
        // through DropPendingOneShots.
        if (!Contains(e.id))
            continue;
        if (e.oneShot) {
            if (relayFired)
                continue;
            relayFired = true;
            // Removed before its callback runs, so an outcome dispatched from inside the callback
            // cannot fire it again.
            Remove(e.id);
            if (e.once && e.owner.Alive())
                e.once(true, amount, money, revenue);
        } else if (!e.owner.Alive()) {
            Remove(e.id);
        } else {
            e.lasting(amount, money, revenue);
        }
    }
}

void RewardHandlers::DropPendingOneShots() {
    std::erase_if(entries, [](const Entry& e) { return e.oneShot; });
}

size_t RewardHandlers::PendingOneShots() const {
    // Relays with a dead owner count too, as each still takes an outcome.
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.oneShot; }));
}

size_t RewardHandlers::LastingCount() const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(),
                                             [](const Entry& e) { return !e.oneShot && e.owner.Alive(); }));
}

bool RewardHandlers::Contains(uint64_t id) const {
    return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
}

void RewardHandlers::Remove(uint64_t id) {
    std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
}

} // namespace OverSeaSDK
