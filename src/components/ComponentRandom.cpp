#include "components/ComponentRandom.h"

#include <cmath>
#include <random>

#include "engine/core/ProcessState.h"

namespace {

struct RandomState {
    std::mt19937 generator{ComponentRandom::kDefaultSeed};
    std::function<float()> source;
};

// The one generator of the scene components (main thread only).
RandomState& State() {
    static RandomState state;
    static const bool kept = engine::ProcessState::Register(
        "ComponentRandom", [] { State() = RandomState{}; }, engine::ResetOrder::kFoundation);
    (void)kept;
    return state;
}

} // namespace

float ComponentRandom::Value() {
    RandomState& s = State();
    if (s.source) {
        const float v = s.source();
        if (!(v >= 0.0f))
            return 0.0f; // also NaN
        return v < 1.0f ? v : std::nextafter(1.0f, 0.0f);
    }
    // 24 random bits: every value is exact in a float and strictly below 1.
    return static_cast<float>(s.generator() >> 8) * (1.0f / 16777216.0f);
}

void ComponentRandom::SetSeed(uint32_t seed) {
    State().generator.seed(seed);
    State().source = nullptr;
}

void ComponentRandom::SetSource(std::function<float()> source) {
    State().source = std::move(source);
}
