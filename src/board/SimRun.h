#pragma once
// What bubblebay-sim does with a level: play it (given shots, or the bot) and report the outcome as
// JSON. Shared with the tests, which check that the same arguments give the same bytes.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/HeadlessGame.h"

namespace SimRun {

struct Plan {
    std::vector<float> shots; // angles in degrees
    bool bot = false;
};

// Starts the level and plays the plan until the level ends or the shots run out; a refill offer is
// declined, as the refill dialog's close button would.
void Play(HeadlessGame& game, const Plan& plan);
// {level, seed, state, score, stars, shots, ballsLeft, board, events}.
nlohmann::ordered_json Report(HeadlessGame& game, int level, int seed);
// Plays every level of the table with the bot: {levels, won, failed}.
nlohmann::ordered_json ValidateLevels(int seed);

} // namespace SimRun
