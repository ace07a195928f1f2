#pragma once
// The built-in player: looks at every aim direction, where each lands, and what the shot would remove
// and drop, and plays the best (swapping first when the next ball does better). Greedy and
// deterministic: the same board always gives the same choice.
#include <vector>

class HeadlessGame;
class Chess;

class BoardBot {
public:
    static constexpr float kAngleStep = 0.5f;

    explicit BoardBot(HeadlessGame& game) : game_(game) {}

    struct Choice {
        bool valid = false;
        float angle = 90;
        bool swap = false;
        double score = -1e18;
    };
    Choice Choose();
    // Plays one turn (a swap when it helps, then a shot); false when it cannot act.
    bool PlayTurn();

private:
    struct Landing {
        int cell = -1;
        float angle = 90;
        bool lost = false;
    };
    std::vector<Landing> Landings();
    double Evaluate(const Landing& landing, Chess* ball);

    HeadlessGame& game_;
};
