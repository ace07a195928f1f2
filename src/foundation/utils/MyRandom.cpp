/*
 * Static draws over one shared generator, made on first use. Seeding swaps in a whole new
 * generator, so the sequence starts over. Unseeded seeds come from an installed source, or else
 * from the clock.
 */
#include "foundation/utils/MyRandom.h"

#include <chrono>
#include <cmath>

#include "engine/core/ProcessState.h"

namespace QevUtils {

namespace {
MyRandom::SeedSource& Source() {
    static MyRandom::SeedSource source;
    static const bool kept = engine::ProcessState::Register(
        "MyRandom seed source", [] { Source() = nullptr; }, engine::ResetOrder::kFoundation);
    (void)kept;
    return source;
}
} // namespace

MyRandom::MyRandom() : generator_(UnseededSeed()) {}

int32_t MyRandom::UnseededSeed() {
    if (Source())
        return Source()();
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the upper half of the ticks into the 32-bit seed.
    return static_cast<int32_t>(static_cast<uint64_t>(ticks) ^ (static_cast<uint64_t>(ticks) >> 32));
}

void MyRandom::SetSeedSource(SeedSource source) {
    Source() = std::move(source);
}

int MyRandom::Range(int min, int max) {
    const double u = Instance().generator_.NextUnit();
    // Widened because max - min can overflow int. With 3, 7 and u 0.9, floor(3.6) is 3 and the
    // result 6.
    const int64_t span = int64_t{max} - min;
    return static_cast<int>(min + static_cast<int64_t>(std::floor(u * static_cast<double>(span))));
}

float MyRandom::Range(float min, float max) {
    const double u = Instance().generator_.NextUnit();
    return static_cast<float>(min + u * static_cast<double>(max - min));
}

void MyRandom::SetSeed(int seed) {
    Instance().generator_ = SubtractiveGenerator(seed);
}

void MyRandom::ResetSeed() {
    Instance().generator_ = SubtractiveGenerator(UnseededSeed());
}

} // namespace QevUtils
