/*
 * Lets a test run the board by itself: the board makes its calls through IBoardHost, and the test
 * sets the public fields beforehand and reads them afterwards. Questions are answered from those
 * fields, changes go into the counters, and sounds, events and tips are added to lists in call
 * order, while effects the tests have no use for do nothing. Timers belong to the clock here, so
 * waiting work moves on only when a test steps it, for example through RunUntil.
 */
#pragma once
// A host of the tests' own for the board: a fixed-step clock, the default layout's anchors, a plain
// session state, the level's counters as fields, and a record of every sound, event and tip the board
// sets off. No game behind it.
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardHost.h"
#include "board/BoardLayout.h"
#include "board/BoardLink.h"
#include "board/NodeRecordCtrl.h"
#include "foundation/time/GameTimers.h"

class TestBoardHost final : public IBoardHost {
public:
    // The anchors are filled before a board can ask for them.
    TestBoardHost() { BoardLayout{}.ApplyTo(anchors); }

    IGameTimers& Timers() override { return clock; }
    NodeRecordCtrl& Anchors() override { return anchors; }
    // The board is only pointed to, not owned. It is null until SetBoard is called.
    IBoardLink* Board() const override { return board; }
    void SetBoard(IBoardLink* b) override { board = b; }

    GameState SessionState() const override { return state; }
    void SetSessionState(GameState s) override { state = s; }
    bool IsClickUI() override { return false; }

    int Level() const override { return level; }
    std::string LevelMap() override { return map; }
    E_PropType UsePropType() const override { return prop; }
    void SetUsePropType(E_PropType type) override { prop = type; }
    // Only noted down: the selected prop stays as it is until SetUsePropType changes it.
    void SpendProp(E_PropType type) override { spent.push_back(type); }
    int BallNum() const override { return balls; }
    int AddBallOffersLeft() const override { return offersLeft; }
    int UseBallNum() const override { return used; }
    bool CheckRedPacketBall() const override { return false; }
    // Moves one ball from `balls` to `used`, so their sum stays the same; AddBall raises `balls`
    // alone.
    void UseBall() override {
        --balls;
        ++used;
    }
    void AddBall(int num) override { balls += num; }
    // Ten points for each count since the last clean: a count of 3 gives 30.
    int BallScore() const override { return scoreCount * 10; }
    void AddBallScoreCount() override { ++scoreCount; }
    void CleanBallScoreCount() override { scoreCount = 0; }
    // Adds the current ball score on every call and does not reset the count, so two calls at a
    // count of 3 add 60.
    void ScoreDirty() override { score += BallScore(); }
    void StarProgressDirty(int remanentBallNum) override { ballsLeftOnBoard = remanentBallNum; }

    bool FirstShowGuide() const override { return guideShown; }
    void SetFirstShowGuide() override { guideShown = true; }
    void ResetLastShowGuideTime() override {}

    void Raise(std::string_view event) override { events.emplace_back(event); }
    void Raise(std::string_view event, bool value) override {
        // The flag is written into the text, so "x" raised with true is kept as "x(true)" and
        // tests can compare plain strings.
        events.push_back(std::string(event) + (value ? "(true)" : "(false)"));
    }
    void PlaySound(std::string_view clip) override { sounds.emplace_back(clip); }
    void HapticLight() override {}
    void ShakeScreen() override {}
    void AddGatherBallProgress() override {}
    bool RedPacketBallsOn() override { return false; }
    void OpenAddBallOffer() override { offerOpened = true; }
    void ShowGameRedPacketUI() override {}
    void ShowBallStr(const std::string& msg, engine::Vec3) override { tips.push_back(msg); }
    // Shares one list with ShowBallStr, and the position is dropped in both.
    void ShowBallTip(const std::string& msg, engine::Vec3) override { tips.push_back(msg); }
    // Gives back the key itself, so recorded tips do not depend on a language table.
    std::string Localize(std::string_view key) override { return std::string(key); }
    // Takes the low end instead of a random value, which keeps runs repeatable.
    float LookRange(float min, float) override { return min; }

    // Steps the clock until the session is `s` (true) or nothing is pending any more (false).
    bool RunUntil(GameState s, int maxFrames = 10000) {
        // A session already in state `s` returns true without a step. The frame limit ends a run
        // in which timers keep starting new ones.
        for (int i = 0; i < maxFrames && state != s; ++i) {
            if (!clock.HasPending())
                return false;
            clock.Step();
        }
        // The last allowed step may have brought the state about, so it is looked at once more.
        return state == s;
    }
    bool Heard(std::string_view clip) const {
        for (const std::string& s : sounds) {
            if (s == clip)
                return true;
        }
        return false;
    }

    FrameScheduler clock;
    NodeRecordCtrl anchors;
    IBoardLink* board = nullptr;
    GameState state = GameState::other;
    int level = 5;
    std::string map;
    E_PropType prop = E_PropType::Other;
    std::vector<E_PropType> spent;
    int balls = 20;
    int offersLeft = 3;
    int used = 0;
    int scoreCount = 0;
    int score = 0;
    // -1 means that StarProgressDirty has not been called yet, since 0 is a real result for an
    // empty board.
    int ballsLeftOnBoard = -1;
    bool guideShown = false;
    bool offerOpened = false;
    std::vector<std::string> events;
    std::vector<std::string> sounds;
    std::vector<std::string> tips;
};
