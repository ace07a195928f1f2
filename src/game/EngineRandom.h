#pragma once
// The engine-side random draws of the game's looks (fall end heights, the combo picture, camera shake),
// kept apart from the shared level generator (MyRandom) so that they never shift its sequence. Seedable
// so headless runs repeat exactly.
#include <cstdint>

class EngineRandom {
public:
    static void Seed(uint64_t seed);
    // A value in [min, max].
    static float Range(float min, float max);
    // An integer in [min, max).
    static int Range(int min, int max);

private:
    static uint64_t Next();
};

// Makes every random draw of the game repeat for `seed`: the shared level generator, its "unseeded"
// reseeds (the cycled level mapping resets it) and the looks' generator. UnseedGameRandom gives the
// level generator back its clock seeds.
void SeedGameRandom(int32_t seed);
void UnseedGameRandom();
