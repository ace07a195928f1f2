#pragma once
// What bubblebay-sim does with a level: play it (given moves, or the bot) and report the outcome as
// JSON. Shared with the tests, which check that the same arguments give the same bytes.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BallKinds.h"
#include "sim/HeadlessGame.h"

namespace SimRun {

// One thing the player does while the launcher waits: a shot at an angle (with a prop armed first, when
// `prop` is one), or swapping the current and the next ball.
struct Move {
    enum class Kind { Shot, Swap };
    Kind kind = Kind::Shot;
    float angle = 90;
    E_PropType prop = E_PropType::Other;

    Move(float shotAngle) : angle(shotAngle) {} // NOLINT: a plain angle is a plain shot
    Move(E_PropType armed, float shotAngle) : angle(shotAngle), prop(armed) {}
    static Move Swap() {
        Move m(90);
        m.kind = Kind::Swap;
        return m;
    }
};

struct Plan {
    std::vector<Move> shots;
    bool bot = false;
    // Refill offers taken (as a watched video would); the next one is declined, which ends the level.
    int refills = 0;
};

// Moves from their text, comma-separated: "95" a shot at 95 degrees, "bomb@95" (also laser, colouring,
// flash) the prop armed and then the shot, "swap" the swap. An error names the first bad item.
struct ParsedMoves {
    std::vector<Move> moves;
    std::string error; // empty when all were understood
};
ParsedMoves ParseMoves(const std::string& text);

// Starts the level and plays the plan until the level ends or the moves run out. A prop the player has
// none of is first granted as the prop offer's video grants it.
void Play(HeadlessGame& game, const Plan& plan);
// {level, seed, state, score, stars, shots, ballsLeft, board, tableLevel, doubles, launcher, props,
// refills, events}; `level` is the level index as the game plays it (1009 is lowered to 1008),
// `tableLevel` the table level that index plays (null for a given map).
nlohmann::ordered_json Report(HeadlessGame& game, int seed);
// Plays every level of the table with the bot: {levels, won, failed, problems}; `problems` names every
// row of the level table that does not read cleanly (and a table that cannot be read at all).
nlohmann::ordered_json ValidateLevels(int seed);
// What is wrong with the loaded level table, one line each; empty when every row reads cleanly.
std::vector<std::string> LevelTableProblems();

} // namespace SimRun
