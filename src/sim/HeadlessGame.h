#pragma once
// One level played without a window: the game session, the board, the aim line and a fixed-step clock
// of 1/60 s, wired as the scene wires them. The simulator, the solver bot, the tests and the
// benchmarks play through it. Frames in which nothing is due are skipped over, but every event still
// carries the number of the frame it would have happened in.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardLayout.h"
#include "board/BoardManager.h"
#include "board/DrawLine.h"
#include "board/GameState.h"
#include "foundation/time/GameTimers.h"

class GameManager;

struct HeadlessOptions {
    int level = 0;
    int seed = 0;
    // Plays this map (table format) with `balls` balls instead of the table level.
    std::optional<std::string> map;
    int balls = 0;
    bool recordEvents = true;
    // Reads the level table from the assets when true (otherwise the caller has loaded tables).
    bool loadTables = true;
};

struct TipRecord {
    std::string text;
    engine::Vec3 pos{};
    bool shotText = false; // the shot's score or praise (BallTip) rather than a ball's points
};

struct GameEventRecord {
    int64_t frame = 0;
    std::string name;
    std::string payload; // JSON text, empty for none
};

class HeadlessGame {
public:
    enum class Stop { Idle, Won, Lost, RefillOffer, Stuck };

    explicit HeadlessGame(const HeadlessOptions& options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Starts the level ("Game_Start" as the level map's play button raises it).
    void Start();
    // Runs frames until the player may act or the level ends.
    Stop RunUntilIdle(int64_t maxFrames = 200000);
    // After the level ended: runs until nothing is pending any more (falls finish, the record is saved).
    void RunOut(int64_t maxFrames = 2000);
    // One frame in which the player aims at `angleDeg` (degrees from the positive x axis) and releases.
    bool Shoot(float angleDeg);
    // The same along a direction in the board plane.
    bool ShootDirection(engine::Vec3 dir);
    // One frame in which the current ball is shot along `path` (the landing cell's centre last).
    bool ShootPath(const std::vector<engine::Vec3>& path);
    // Shoots the current ball straight into a cell, whatever lies between (for rule tests).
    bool ShootAt(int cell) { return ShootPath({board().CellCentre(cell)}); }
    // Runs frames until `done` holds (checked before every frame); false when maxFrames passed first.
    bool RunUntil(const std::function<bool()>& done, int64_t maxFrames = 100000);
    bool Swap();
    bool UseProp(E_PropType type);
    void DeclineRefill();
    void AcceptRefill();

    GameState state() const;
    int shots() const { return shots_; }
    bool refillOffered() const { return refillOffered_; }
    int refillsTaken() const { return refillsTaken_; }
    // The level index as the game started it (1009, "every level passed", is lowered to 1008).
    int levelPlayed() const { return levelPlayed_; }
    BoardManager& board() { return *board_; }
    DrawLine& aim() { return *aim_; }
    FrameScheduler& clock() { return *clock_; }
    const std::vector<GameEventRecord>& events() const { return events_; }
    const std::vector<TipRecord>& tips() const { return tips_; }
    const std::vector<std::string>& sounds() const { return sounds_; }
    void SetPointerOverUI(bool over) { pointerOverUI_ = over; }
    void SetCashRewards(bool on) { cashRewards_ = on; }
    int redPacketPopups() const { return redPacketPopups_; }
    // The shot direction for an angle in degrees.
    static engine::Vec3 Direction(float angleDeg);

private:
    class Services;
    void Frame(const std::function<void()>& input = {});

    std::shared_ptr<FrameScheduler> clock_;
    std::unique_ptr<GameManager> session_;
    std::unique_ptr<ChessPool> pool_;
    std::unique_ptr<BoardManager> board_;
    std::unique_ptr<DrawLine> aim_;
    std::vector<GameEventRecord> events_;
    std::vector<TipRecord> tips_;
    std::vector<std::string> sounds_;
    bool pointerOverUI_ = false;
    bool cashRewards_ = false;
    int redPacketPopups_ = 0;
    HeadlessOptions options_;
    int shots_ = 0;
    bool refillOffered_ = false;
    int refillsTaken_ = 0;
    int levelPlayed_ = 0;
};
