#pragma once
// The counters of the level being played: level index, balls, score and its multiplier, star
// progress and the red-packet ball rhythm. Reinitialised at every level start; only mLv carries over.
#include <array>

#include "board/BallKinds.h"

class GameData {
public:
    int mLv = 0;
    int ballScoreCount = 0;
    const int ballBaseScore = 10;
    int stageIndex = -1;
    E_PropType usePropType = E_PropType::Other;
    int mBadv_addball_num = 3;
    int mBallNum = 0;
    int mScore = 0;
    int mRedPacketBallInterval = 7;
    int mUseBallNum = 0;
    int mAllBallNum = 0;
    float mStarProgress = 0;
    static constexpr std::array<float, 3> StarProgressStage = {0.1f, 0.5f, 1.0f};
    float MaxStarProgress = 0.85f;

    static constexpr int adv_addpropnum = 3;
    static constexpr int adv_addballnum_count = 3;
    static constexpr int addBallNum = 5;

    int lv() const { return mLv; }
    void setLv(int v) { mLv = v; }
    int ballScore() const { return ballScoreCount * ballBaseScore; }
    int ballNum() const { return mBallNum; }
    int score() const { return mScore; }
    int RedPacketBallInterval() const { return mRedPacketBallInterval; }
    int UseBallNum() const { return mUseBallNum; }
    int allBallNum() const { return mAllBallNum; }
    float starProgress() const { return mStarProgress; }
    int Badv_addball_num() const { return mBadv_addball_num; }
    bool IsUseProp() const { return usePropType != E_PropType::Other; }

    void Init();
    void UseBall();
    // The rewarded refill: five more balls, one refill fewer, and play goes on. Ignored (logged)
    // unless the board is waiting for the refill offer's answer, so a late video reward cannot put
    // balls into a level that has ended or into the next one.
    void AddBall();
    // Balls given by a destroyed figure ball.
    void AddBall(int num);
    void AddBallScoreCount() { ++ballScoreCount; }
    void CleanBallScoreCount() { ballScoreCount = 0; }
    void ScoreDirty();
    void ResetPropData();
    void StarProgressDirty(int remanentBallNum);
    int GetStarNum() const;
    void SaveData(bool isAdd);
    void ResetUseBallNum() { mUseBallNum = 0; }
    bool CheckRedPacketBall() const;
};
