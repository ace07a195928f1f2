/*
 * Keeps the running totals of one level and turns changes in them into events. Init loads the ball
 * numbers from the configuration; shots, refills and scored balls then move the counters, and a
 * method that raises an event stores the new value first, so a listener can read it back. Progress
 * comes from the balls left and decides the stars that SaveData records.
 */
#include "game/GameData.h"

#include "board/BoardLink.h"
#include "engine/core/Log.h"
#include "foundation/utils/MyRandom.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameEvents.h"
#include "game/GameServices.h"

using QevEvents::GlobalEvents;

void GameData::Init() {
    ConfigManager& config = App::ConfigManager();
    ballScoreCount = 0;
    stageIndex = -1;
    usePropType = E_PropType::Other;
    mBadv_addball_num = adv_addballnum_count;
    mBallNum = config.ballNum();
    mScore = 0;
    mRedPacketBallInterval = QevUtils::MyRandom::Range(7, 10);
    mAllBallNum = config.allBallNum();
}

void GameData::UseBall() {
    if (mBallNum <= 0)
        return;
    --mBallNum;
    ++mUseBallNum;
}

void GameData::AddBall() {
    IBoardLink* board = App::Board();
    if (!board || !board->IsWaitingForRefill()) {
        engine::Log::Warn("GameData: refill arrived while no level waits for one; ignored");
        return;
    }
    board->EndRefillWait();
    mBallNum += addBallNum;
    if (mBadv_addball_num > 0)
        --mBadv_addball_num;
    GameEvents::Raise(GlobalEvents::Refresh_BallNum);
    board->ContinueGame();
}

void GameData::AddBall(int num) {
    mBallNum += num;
    GameEvents::Raise(GlobalEvents::Refresh_BallNum);
}

void GameData::ScoreDirty() {
    // The count multiplies each gain: calls at counts 1, 2 and 3 add 10, 20 and 30.
    mScore += ballScore();
    GameEvents::Raise(GlobalEvents::Data_Score_Dirty);
}

void GameData::ResetPropData() {
    DataManager& data = App::DataManager();
    for (E_PropType t : {E_PropType::Bomb, E_PropType::Laser, E_PropType::Colouring, E_PropType::Flash}) {
        if (data.GetPropNumByType(t) <= 0)
            data.PropDirty(t, 1, true);
    }
}

void GameData::StarProgressDirty(int remanentBallNum) {
    // With 100 balls laid out and 40 left, p is 0.85 * 60 / 100 = 0.51, which is stage 1 below.
    float p;
    if (remanentBallNum != 0) {
        // A level laid out without balls has nothing to measure progress against.
        p = mAllBallNum > 0
                ? 0.85f * static_cast<float>(mAllBallNum - remanentBallNum) / static_cast<float>(mAllBallNum)
                : 0.0f;
    } else {
        // A cleared board is full progress only if no refill was used; after one, p is 0.5, which
        // GetStarNum reads as two stars.
        p = (mAllBallNum == 0 || mBadv_addball_num == adv_addballnum_count) ? 1.0f : StarProgressStage[1];
    }
    mStarProgress = p;
    int s = -1;
    for (float t : StarProgressStage) {
        if (t <= p)
            ++s;
    }
    int arg = -1;
    if (s != stageIndex) {
        stageIndex = s;
        arg = s;
    }
    GameEvents::Raise(GlobalEvents::Data_StarProgress_Dirty, arg);
}

int GameData::GetStarNum() const {
    if (mStarProgress >= 1.0f)
        return 3;
    if (mStarProgress >= 0.5f)
        return 2;
    return 1;
}

void GameData::SaveData(bool isAdd) {
    DataManager& data = App::DataManager();
    if (isAdd && mLv + 1 <= ConfigManager::LevelCount)
        ++mLv;
    // With 4 saved and mLv raised from 4 to 5, 5 is saved and the stars go to index 4. Winning an
    // earlier level again leaves the saved index alone.
    if (mLv > data.Lv()) {
        App::Services().AddPassLevelProgress();
        data.SetLv(mLv);
    }
    data.LvStarLevelDirty(mLv - 1, GetStarNum());
}

bool GameData::CheckRedPacketBall() const {
    // An interval of 7 hits shots 7, 14 and 21. Shot 0 must be excluded, because 0 % 7 is 0 as
    // well.
    return mUseBallNum >= 1 && mRedPacketBallInterval > 0 && mUseBallNum % mRedPacketBallInterval == 0;
}
