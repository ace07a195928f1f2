#pragma once
// The handlers of rewarded-video outcomes: lasting handlers (the shell's reward routing) and one-shot
// relays, one per video request. Each outcome runs every lasting handler and the oldest pending relay,
// in registration order; a relay is dropped once it has fired, so one outcome never pays two requests.
// Handlers whose owner has died are dropped without being called (a dead relay still takes its outcome,
// so later requests keep their own).
// Main thread only.
#include "sdk/oversea/OverSeaTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OverSeaSDK {

class RewardHandlers {
public:
    void Add(TwoStrParamCallback fn, Lifetime owner = {});
    // A relay for one request; it calls `fn` with (true, amount, money, revenue) on its outcome. An empty
    // `fn` still takes one outcome.
    void AddOneShot(RewardedVideoCallback fn, Lifetime owner = {});
    void Dispatch(const std::string& amount, const std::string& money, double revenue);
    // Forgets every relay still waiting (the caller gave up on its video).
    void DropPendingOneShots();
    size_t PendingOneShots() const;
    size_t LastingCount() const;

private:
    struct Entry {
        uint64_t id;
        bool oneShot;
        TwoStrParamCallback lasting;
        RewardedVideoCallback once;
        Lifetime owner;
    };
    bool Contains(uint64_t id) const;
    void Remove(uint64_t id);

    std::vector<Entry> entries;
    uint64_t nextId = 1;
};

} // namespace OverSeaSDK
