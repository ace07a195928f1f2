#pragma once
// Seeded subtractive generator: the same seed gives the same sequence on every device, which the
// level table's mapping of high levels depends on.
#include <array>
#include <cstdint>

namespace QevUtils {

class SubtractiveGenerator {
public:
    static constexpr int32_t MBIG = 2147483647;
    static constexpr int32_t MSEED = 161803398;

    explicit SubtractiveGenerator(int32_t seed);

    // One draw in [0, MBIG).
    int32_t Next();
    // One draw scaled to [0, 1).
    double NextUnit() { return static_cast<double>(Next()) / MBIG; }

private:
    std::array<int32_t, 56> table_{}; // entry 0 is never used
    int inext_ = 0;
    int inextp_ = 21;
};

} // namespace QevUtils
