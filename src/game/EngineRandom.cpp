/*
 * Keeps one process-wide 64-bit state that each draw advances, and ties it and the level generator
 * to a single seed.
 */
#include "game/EngineRandom.h"

#include <memory>

#include "engine/core/ProcessState.h"
#include "foundation/utils/MyRandom.h"

namespace {
constexpr uint64_t kStartState = 0x9E3779B97F4A7C15ull;
uint64_t& State() {
    static uint64_t state = kStartState;
    static const bool kept = engine::ProcessState::Register(
        "EngineRandom", [] { State() = kStartState; }, engine::ResetOrder::kGame);
    (void)kept;
    return state;
}
} // namespace

void EngineRandom::Seed(uint64_t seed) {
    // Seed 0 gives kStartState, the same sequence as an unseeded start.
    State() = seed ^ 0x9E3779B97F4A7C15ull;
}

// splitmix64: small, fast and the same on every platform.
uint64_t EngineRandom::Next() {
    uint64_t z = (State() += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float EngineRandom::Range(float min, float max) {
    // The top 53 bits divided by 2^53 give u in [0, 1); rounding to float can still reach max.
    const double u = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return min + static_cast<float>(u * (static_cast<double>(max) - min));
}

int EngineRandom::Range(int min, int max) {
    // An empty range returns min without advancing the state.
    if (max <= min)
        return min;
    return min + static_cast<int>(Next() % static_cast<uint64_t>(max - min));
}

void SeedGameRandom(int32_t seed) {
    auto reseeds = std::make_shared<int32_t>(0);
    // Copies of the function share one counter: seed 1 yields 112648, then 217377.
    QevUtils::MyRandom::SetSeedSource(
        [reseeds, seed] { return static_cast<int32_t>(seed * 7919 + ++*reseeds * 104729); });
    QevUtils::MyRandom::SetSeed(seed);
    // Going through uint32_t stops sign extension: -1 becomes 4294967295.
    EngineRandom::Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
}

void UnseedGameRandom() {
    QevUtils::MyRandom::SetSeedSource(nullptr);
}
