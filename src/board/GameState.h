#pragma once
#include <string_view>

// The game state; only `idle` lets the player act. The session (GameManager) keeps it; the board moves
// it through a shot, a swap and a prop, so it is defined with the board.
enum class GameState : int {
    other = 0,
    start = 1,
    idle = 2,
    ballsupplement = 3,
    ballmove = 4,
    ballexchangepos = 5,
    ballexchangeprop = 6,
    gameover = 7,
    win = 8,
};

constexpr std::string_view GameStateName(GameState s) {
    switch (s) {
    case GameState::other:
        return "other";
    case GameState::start:
        return "start";
    case GameState::idle:
        return "idle";
    case GameState::ballsupplement:
        return "ballsupplement";
    case GameState::ballmove:
        return "ballmove";
    case GameState::ballexchangepos:
        return "ballexchangepos";
    case GameState::ballexchangeprop:
        return "ballexchangeprop";
    case GameState::gameover:
        return "gameover";
    case GameState::win:
        return "win";
    }
    return "other";
}
