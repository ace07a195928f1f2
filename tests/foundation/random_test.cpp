#include "foundation/utils/MyRandom.h"

#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"

#include <climits>
#include <vector>

using QevUtils::MyRandom;
using QevUtils::SubtractiveGenerator;

namespace {

// Expected numbers were computed once by tests/foundation/subtractive_reference.py, an independent
// Python run of the algorithm (with explicit 32-bit wrap-around), not by this C++ code.
struct SeedCase {
    int seed;
    std::vector<int> draws;    // raw draws in [0, MBIG)
    std::vector<int> range100; // Range(0, 100) from a fresh seeding
    std::vector<int> range55;  // Range(-5, 5) from a fresh seeding
};

const SeedCase kSeedCases[] = {
    {0,
     {1559595546, 1755192844, 1649316166, 1198642031, 442452829},
     {72, 81, 76, 55, 20, 55, 90, 44},
     {2, 3, 2, 0, -3, 0, 4, -1}},
    {7,
     {822959691, 1871007331, 1419354884, 112231158, 786909589},
     {38, 87, 66, 5, 36, 67, 4, 95},
     {-2, 3, 1, -5, -2, 1, -5, 4}},
    // Larger than the seeding constant: the seeding subtraction goes negative and wraps.
    {161804398,
     {404965550, 1285219997, 1667473051, 963994590, 1147542977},
     {18, 59, 77, 44, 53, 8, 12, 22},
     {-4, 0, 2, -1, 0, -5, -4, -3}},
    // The third draw differs from seed 0 only through the 32-bit wrap in the table mixing.
    {INT_MAX,
     {1559595546, 1755192844, 1649316172, 1198642031, 442452829},
     {72, 81, 76, 55, 20, 55, 90, 44},
     {2, 3, 2, 0, -3, 0, 4, -1}},
};

class MyRandomTest : public ::testing::Test {
protected:
    void TearDown() override { engine::ProcessState::ResetAll(); }
};

TEST(SubtractiveGeneratorTest, SeededSequencesMatchTheReference) {
    for (const auto& c : kSeedCases) {
        SubtractiveGenerator gen(c.seed);
        std::vector<int> got;
        for (size_t i = 0; i < c.draws.size(); ++i)
            got.push_back(gen.Next());
        EXPECT_EQ(got, c.draws) << "seed " << c.seed;
    }
}

TEST_F(MyRandomTest, RangeIntSequencesMatchTheReference) {
    for (const auto& c : kSeedCases) {
        MyRandom::SetSeed(c.seed);
        std::vector<int> got;
        for (size_t i = 0; i < c.range100.size(); ++i)
            got.push_back(MyRandom::Range(0, 100));
        EXPECT_EQ(got, c.range100) << "seed " << c.seed;

        MyRandom::SetSeed(c.seed);
        got.clear();
        for (size_t i = 0; i < c.range55.size(); ++i)
            got.push_back(MyRandom::Range(-5, 5));
        EXPECT_EQ(got, c.range55) << "seed " << c.seed;
    }
}

TEST_F(MyRandomTest, NegativeSeedsGiveTheSequenceOfTheirMagnitude) {
    auto draw = [](int seed) {
        MyRandom::SetSeed(seed);
        std::vector<int> v;
        for (int i = 0; i < 20; ++i)
            v.push_back(MyRandom::Range(0, 1000));
        return v;
    };
    EXPECT_EQ(draw(-7), draw(7));
    // The smallest integer has no magnitude; it seeds as the largest.
    EXPECT_EQ(draw(INT_MIN), draw(INT_MAX));
}

TEST_F(MyRandomTest, EmptyRangeReturnsMinAndStillConsumesADraw) {
    MyRandom::SetSeed(0);
    EXPECT_EQ(MyRandom::Range(5, 5), 5);
    // The second Range(0,100) of seed 0 is 81: the empty range used up the first draw.
    EXPECT_EQ(MyRandom::Range(0, 100), 81);
}

TEST_F(MyRandomTest, RangeFloatMatchesTheReference) {
    MyRandom::SetSeed(7);
    EXPECT_FLOAT_EQ(MyRandom::Range(1.5f, 4.0f), 2.4580512046813965f);
    EXPECT_FLOAT_EQ(MyRandom::Range(1.5f, 4.0f), 3.6781392097473145f);
    EXPECT_FLOAT_EQ(MyRandom::Range(1.5f, 4.0f), 3.152346611022949f);
}

TEST_F(MyRandomTest, RangeStaysInsideItsBounds) {
    MyRandom::SetSeed(12345);
    for (int i = 0; i < 2000; ++i) {
        const int v = MyRandom::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        const float f = MyRandom::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // The widest range does not overflow.
    const int wide = MyRandom::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST_F(MyRandomTest, UnseededGeneratorsTakeTheSeedSource) {
    int calls = 0;
    MyRandom::SetSeedSource([&] {
        ++calls;
        return 7;
    });
    MyRandom::Destroy();
    // A new instance is made unseeded, i.e. from the source.
    EXPECT_EQ(MyRandom::Range(0, 100), 38);
    EXPECT_EQ(calls, 1);

    MyRandom::SetSeed(0);
    EXPECT_EQ(MyRandom::Range(0, 100), 72);
    MyRandom::ResetSeed();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(MyRandom::Range(0, 100), 38);
}

} // namespace
