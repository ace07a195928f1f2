#pragma once
// The shared random generator of the game. Seeded draws repeat exactly; main thread only.
#include "foundation/utils/Singleton.h"
#include "foundation/utils/SubtractiveGenerator.h"

#include <cstdint>
#include <functional>

namespace QevUtils {

class MyRandom : public Singleton<MyRandom> {
public:
    // An integer in [min, max); Range(n, n) gives n and still consumes one draw.
    static int Range(int min, int max);
    // min + u * (max - min), u one draw in [0, 1).
    static float Range(float min, float max);
    // Replaces the generator by one seeded with `seed`.
    static void SetSeed(int seed);
    // Replaces the generator by an unseeded one (seeded from the seed source).
    static void ResetSeed();

    // Where unseeded generators take their seed: a value that changes from run to run (the clock)
    // unless a test or the headless harness sets a source. An empty function restores the clock.
    using SeedSource = std::function<int32_t()>;
    static void SetSeedSource(SeedSource source);

private:
    friend class Singleton<MyRandom>;
    MyRandom();
    static int32_t UnseededSeed();

    SubtractiveGenerator generator_;
};

} // namespace QevUtils
