/*
 * Fills a table from the seed, then draws by subtracting one entry from another and storing the
 * result back, so each draw changes the state.
 */
#include "foundation/utils/SubtractiveGenerator.h"

#include <limits>

namespace QevUtils {

namespace {
// The seeding steps wrap around on 32-bit overflow for large seeds; do that explicitly.
int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
} // namespace

SubtractiveGenerator::SubtractiveGenerator(int32_t seed) {
    // INT32_MIN cannot be negated, so MBIG stands in; otherwise the sign is dropped, and 5 and -5
    // give the same sequence.
    const int32_t t = seed == std::numeric_limits<int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
    int32_t mj = MSEED - t;
    table_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so slots 1 to 54 are each filled once.
        const int ii = (21 * i) % 55;
        table_[ii] = mk;
        mk = Wrap(int64_t{mj} - mk);
        if (mk < 0)
            mk = Wrap(int64_t{mk} + MBIG);
        mj = table_[ii];
    }
    for (int k = 0; k < 4; ++k) {
        for (int i = 1; i < 56; ++i) {
            table_[i] = Wrap(int64_t{table_[i]} - table_[1 + (i + 30) % 55]);
            if (table_[i] < 0)
                table_[i] = Wrap(int64_t{table_[i]} + MBIG);
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

int32_t SubtractiveGenerator::Next() {
    if (++inext_ >= 56)
        inext_ = 1;
    if (++inextp_ >= 56)
        inextp_ = 1;
    int32_t r = Wrap(int64_t{table_[inext_]} - table_[inextp_]);
    // Keeps draws below MBIG, so NextUnit() stays under 1.
    if (r == MBIG)
        --r;
    if (r < 0)
        r = Wrap(int64_t{r} + MBIG);
    table_[inext_] = r;
    return r;
}

} // namespace QevUtils
