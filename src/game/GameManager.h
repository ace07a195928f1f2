#pragma once
// The game session: the game state with its transition rules, the flow events, the per-frame save
// check and the delayed result dialogs. The scene controller of the "Game" scene owns one and drives it
// every frame; headless runs drive it directly.
#include "board/GameState.h"

class GameManager {
public:
    GameManager();
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // The one session, set while it exists.
    static GameManager* Instance();

    GameState GameStatus() const { return gameStatus; }
    // Applies the transition rules: no change for the same state; outside a level only `start` is
    // accepted; entering `gameover` schedules the fail dialog 1 s later; entering `win` saves the
    // level and schedules the win dialog 1 s later.
    void SetGameStatus(GameState v);
    bool InGameUI() const { return gameStatus != GameState::other; }
    bool CanOperate() const { return gameStatus == GameState::idle; }
    bool IsClickUI() const;

    // Subscribes to "Game_Start", "Game_Map" and "ShowEditor" (when the scene becomes active), and back.
    void OnEnable();
    void OnDisable();
    // The first frame of the scene: start-up of a direct start, the first-game gift routine, and the
    // level at the saved index through "Game_Start".
    void FirstFrame();
    // Every frame: writes whichever saved record was marked dirty.
    void Update();

    void StartGame();
    void GameMap();
    void ShowEditor();
    void ShowUIGameWin();
    void ShowUIGameFail();
    void PushShowUIGameOver();

    bool isSignPopUp = false;

private:
    void CancelResultDialogs();
    void FirstGameGift();

    GameState gameStatus = GameState::other;
    bool subscribed = false;
};

// The running session's state change, if a session runs (board rules also run without one, in tools).
inline void SetSessionState(GameState s) {
    if (GameManager* gm = GameManager::Instance())
        gm->SetGameStatus(s);
}
