#pragma once
// What the board needs from the game it is played in: the clock of delayed calls and the scene anchors,
// the session's state, the level's counters, the screens' guide flags, and the sounds, tips, events and
// popups its rules set off. The game implements it (GameBoardHost); tests give the board one of their own,
// so the board's rules build and run without the game.
#include <string>
#include <string_view>

#include "board/BallKinds.h"
#include "board/GameState.h"
#include "engine/core/Math.h"

class IBoardLink;
class IGameTimers;
class NodeRecordCtrl;

class IBoardHost {
public:
    virtual ~IBoardHost() = default;

    // --- what the board runs on
    virtual IGameTimers& Timers() = 0;
    virtual NodeRecordCtrl& Anchors() = 0;
    // The level flow reaches the board through the one registered here.
    virtual IBoardLink* Board() const = 0;
    virtual void SetBoard(IBoardLink* board) = 0;

    // --- the session: `other` while none runs (board rules also run without one, in tools)
    virtual GameState SessionState() const = 0;
    virtual void SetSessionState(GameState state) = 0;
    virtual bool IsClickUI() = 0;

    // --- the level being played (GameData, and the map the level starts from)
    virtual int Level() const = 0;
    virtual std::string LevelMap() = 0;
    virtual E_PropType UsePropType() const = 0;
    virtual void SetUsePropType(E_PropType type) = 0;
    // One prop of the kind was used up by a shot.
    virtual void SpendProp(E_PropType type) = 0;
    virtual int BallNum() const = 0;
    // Refill offers left once the balls run out.
    virtual int AddBallOffersLeft() const = 0;
    virtual int UseBallNum() const = 0;
    virtual bool CheckRedPacketBall() const = 0;
    virtual void UseBall() = 0;
    // Balls given by a destroyed figure ball.
    virtual void AddBall(int num) = 0;
    virtual int BallScore() const = 0;
    virtual void AddBallScoreCount() = 0;
    virtual void CleanBallScoreCount() = 0;
    virtual void ScoreDirty() = 0;
    virtual void StarProgressDirty(int remanentBallNum) = 0;

    // --- the tutorial's flags, kept by the screens
    virtual bool FirstShowGuide() const = 0;
    virtual void SetFirstShowGuide() = 0;
    virtual void ResetLastShowGuideTime() = 0;

    // --- what the rules set off in the rest of the game
    virtual void Raise(std::string_view event) = 0;
    virtual void Raise(std::string_view event, bool value) = 0;
    virtual void PlaySound(std::string_view clip) = 0;
    virtual void HapticLight() = 0;
    virtual void ShakeScreen() = 0;
    virtual void AddGatherBallProgress() = 0;
    // Red-packet balls are dealt only while the publisher SDK runs with cash rewards on.
    virtual bool RedPacketBallsOn() = 0;
    virtual void OpenAddBallOffer() = 0;
    virtual void ShowGameRedPacketUI() = 0;
    virtual void ShowBallStr(const std::string& msg, engine::Vec3 worldPos) = 0;
    virtual void ShowBallTip(const std::string& msg, engine::Vec3 worldPos) = 0;
    virtual std::string Localize(std::string_view key) = 0;
    // A draw of the looks' generator (fall end heights), apart from the level generator.
    virtual float LookRange(float min, float max) = 0;
};
