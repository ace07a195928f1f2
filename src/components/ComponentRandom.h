#pragma once
// Uniform draws for the scene components (wave phase and amplitude jitter, ...). Kept apart from the
// game's MyRandom so that these draws never shift the board's sequences. The default generator has a
// fixed seed, so runs repeat; tests and the headless harness set a seed or a source of their own.
#include <cstdint>
#include <functional>

class ComponentRandom {
public:
    // A number in [0, 1).
    static float Value();
    // Restarts the built-in generator from `seed` (and drops any source that was set).
    static void SetSeed(uint32_t seed);
    // Takes draws from `source` instead (values are clamped into [0, 1)); empty restores the generator.
    static void SetSource(std::function<float()> source);

    static constexpr uint32_t kDefaultSeed = 0x51AE5u;
};
