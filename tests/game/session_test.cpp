// The game state's transition rules, the result dialogs and the level counters.
#include "board/NodeRecordCtrl.h"
#include "engine/scene/World.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameCtrl.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game_fixture.h"

namespace {

class Session : public GameFixture {};

// A new GameManager is in state other, and there any request except start is ignored. Once a level
// has started, idle is accepted and lets the player operate.
TEST_F(Session, OutsideALevelOnlyTheStartOfALevelIsAccepted) {
    GameManager gm;
    for (GameState s : {GameState::gameover, GameState::idle, GameState::win}) {
        gm.SetGameStatus(s);
        EXPECT_EQ(gm.GameStatus(), GameState::other);
    }
    gm.SetGameStatus(GameState::start);
    EXPECT_EQ(gm.GameStatus(), GameState::start);
    EXPECT_TRUE(gm.InGameUI());
    gm.SetGameStatus(GameState::idle);
    EXPECT_TRUE(gm.CanOperate());
}

TEST_F(Session, WinningTwiceSavesOnceAndOpensOneDialogASecondLater) {
    GameManager gm;
    App::GameData().mLv = 4;
    gm.SetGameStatus(GameState::start);
    gm.SetGameStatus(GameState::win);
    // The repeated win must change nothing: the level goes from 4 to 5 once, and one dialog is
    // queued.
    gm.SetGameStatus(GameState::win);
    EXPECT_EQ(App::GameData().mLv, 5);
    EXPECT_EQ(App::DataManager().Lv(), 5);
    // 57 frames, just short of the 60 after which the dialog is due. The next 0.1 s brings the
    // total to 63.
    RunSeconds(0.95);
    EXPECT_EQ(services->wins, 0);
    RunSeconds(0.1);
    EXPECT_EQ(services->wins, 1);
    EXPECT_EQ(services->passLevelTasks, 1);
}

TEST_F(Session, WithCashRewardsOnThePassLevelRedPacketComesBeforeTheWinDialog) {
    GameManager gm;
    services->cash = true;
    gm.SetGameStatus(GameState::start);
    gm.SetGameStatus(GameState::win);
    RunSeconds(1.1);
    EXPECT_EQ(services->redPackets, 1);
    // The fixture's red packet closes itself at once, so its callback opens the win dialog within
    // the same 1.1 s.
    EXPECT_EQ(services->wins, 1);
}

// With a World alive, the dialogs go through its command queue, so world.Step moves them on. The
// held red packet keeps the win dialog waiting until its close callback is called.
TEST_F(Session, InASceneTheWinDialogWaitsOnTheCommandQueueForTheRedPacket) {
    engine::World world;
    GameManager gm;
    services->cash = true;
    services->holdRedPacket = true;
    gm.SetGameStatus(GameState::start);
    gm.SetGameStatus(GameState::win);
    // Called directly because the twenty world steps of this test are far less than the second
    // that a win waits for its dialog.
    gm.ShowUIGameWin();
    for (int i = 0; i < 10; ++i)
        world.Step(1.0f / 60.0f);
    EXPECT_EQ(services->redPackets, 1);
    EXPECT_EQ(services->wins, 0);
    // Stops the test here if no callback was stored, as calling an empty std::function throws.
    ASSERT_TRUE(services->redPacketClose);
    services->redPacketClose();
    for (int i = 0; i < 10; ++i)
        world.Step(1.0f / 60.0f);
    EXPECT_EQ(services->wins, 1);
}

TEST_F(Session, AResultDialogDueWhenANewLevelStartsIsDropped) {
    GameManager gm;
    gm.SetGameStatus(GameState::start);
    gm.SetGameStatus(GameState::gameover);
    RunSeconds(0.5);
    gm.StartGame(); // "Game_Start" from the pause dialog or the map within the second
    // The dialog was due one second after the game over. This runs to 1.5 s, well past that point,
    // so a count of 0 means it was dropped and not just late.
    RunSeconds(1.0);
    EXPECT_EQ(services->fails, 0);
    gm.SetGameStatus(GameState::start); // the board starting the new level
    gm.SetGameStatus(GameState::gameover);
    // A game over in the new level still opens its own dialog, so StartGame drops the old one
    // without blocking later ones.
    RunSeconds(1.05);
    EXPECT_EQ(services->fails, 1);
}

TEST_F(Session, TheFailDialogIsNotOpenedOutsideALevel) {
    GameManager gm;
    gm.SetGameStatus(GameState::start);
    gm.SetGameStatus(GameState::gameover);
    gm.SetGameStatus(GameState::start);
    // RecordingServices does not override this call, so the GameServices version runs and puts the
    // state back to other.
    services->OpenGameMap(); // the home map leaves the level
    EXPECT_EQ(gm.GameStatus(), GameState::other);
    RunSeconds(1.1);
    EXPECT_EQ(services->fails, 0);
}

TEST_F(Session, StarProgressAndStages) {
    GameData& d = App::GameData();
    d.mAllBallNum = 40;
    d.mBadv_addball_num = 3;
    // The argument is the number of balls left. With 30 of 40 left, 10 are gone, which gives 0.85
    // * 10 / 40 = 0.2125. The factor keeps progress at or below 0.85 until the board is empty,
    // when it jumps to 1.
    d.StarProgressDirty(30);
    EXPECT_FLOAT_EQ(d.mStarProgress, 0.85f * 10 / 40);
    d.StarProgressDirty(10);
    EXPECT_FLOAT_EQ(d.mStarProgress, 0.85f * 30 / 40);
    d.StarProgressDirty(9); // same stage again: -1
    d.StarProgressDirty(0);
    EXPECT_FLOAT_EQ(d.mStarProgress, 1.0f);
    EXPECT_EQ(d.GetStarNum(), 3);
    // One event per call. The payload is the stage just reached, or -1 when the stage has not
    // changed, as between 10 and 9 balls left.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Data_StarProgress_Dirty(0)", "Data_StarProgress_Dirty(1)",
                                        "Data_StarProgress_Dirty(-1)", "Data_StarProgress_Dirty(2)"}));
    d.mBadv_addball_num = 2; // a refill was used
    d.StarProgressDirty(0);
    // After a refill, an empty board is worth only 0.5, which makes two stars where it was three.
    EXPECT_FLOAT_EQ(d.mStarProgress, 0.5f);
    EXPECT_EQ(d.GetStarNum(), 2);
    d.StarProgressDirty(39);
    EXPECT_EQ(d.GetStarNum(), 1);
    d.mAllBallNum = 0; // nothing to measure against never divides by zero
    d.StarProgressDirty(3);
    EXPECT_FLOAT_EQ(d.mStarProgress, 0.0f);
}

TEST_F(Session, RedPacketRhythmAndBallCounts) {
    GameData& d = App::GameData();
    d.mRedPacketBallInterval = 7;
    d.mUseBallNum = 0;
    EXPECT_FALSE(d.CheckRedPacketBall());
    // The red packet ball comes at each multiple of the interval, but not at 0, although 0 is a
    // multiple too.
    for (int shots : {7, 14, 21}) {
        d.mUseBallNum = shots;
        EXPECT_TRUE(d.CheckRedPacketBall());
    }
    d.mUseBallNum = 8;
    EXPECT_FALSE(d.CheckRedPacketBall());
    d.mBallNum = 0;
    // With no balls left, a shot changes neither counter: the used count stays at 8.
    d.UseBall();
    EXPECT_EQ(d.mBallNum, 0);
    EXPECT_EQ(d.mUseBallNum, 8);
    d.AddBall(4);
    EXPECT_EQ(d.mBallNum, 4);
    EXPECT_EQ(events.back(), "Refresh_BallNum");
}

TEST_F(Session, TheDerivedValuesReadAndWriteTheCounters) {
    GameData& d = App::GameData();
    d.setLv(12);
    EXPECT_EQ(d.mLv, 12);
    EXPECT_EQ(d.lv(), 12);
    d.mRedPacketBallInterval = 9;
    EXPECT_EQ(d.RedPacketBallInterval(), 9);
    d.mBallNum = 3;
    d.mUseBallNum = 0;
    // Each UseBall moves one ball from the remaining count to the used count, so 3 and 0 become 1
    // and 2.
    d.UseBall();
    d.UseBall();
    EXPECT_EQ(d.UseBallNum(), 2);
    EXPECT_EQ(d.ballNum(), 1);
    d.ResetUseBallNum();
    EXPECT_EQ(d.UseBallNum(), 0);
}

TEST_F(Session, PassingTheLastLevelRepeatsIt) {
    GameData& d = App::GameData();
    d.mLv = 1008;
    d.SaveData(true);
    EXPECT_EQ(d.mLv, 1009);
    EXPECT_EQ(App::DataManager().Lv(), 1009);
    EXPECT_EQ(App::DataManager().GetStarByLv(1008), 1);
    // The saved level may lie one past the last playable index. Reading it through ConfigManager
    // lowers mLv from 1009 to 1008, so the same level is played again.
    EXPECT_EQ(App::ConfigManager().GameData_lv(), 1008);
    EXPECT_EQ(d.mLv, 1008);
    d.mStarProgress = 1.0f;
    d.SaveData(true);
    // The replay raises the stars from 1 to 3 but adds no pass-level progress.
    EXPECT_EQ(App::DataManager().GetStarByLv(1008), 3);
    EXPECT_EQ(services->passLevelTasks, 1); // replaying does not count as passing a new level
}

TEST_F(Session, InfinitePropsOnlyOnTheThirdLevel) {
    for (int lv : {0, 1, 2, 3, 1008}) {
        App::GameData().mLv = lv;
        EXPECT_EQ(App::InfiniteProp(), lv == 2) << lv;
    }
}

TEST_F(Session, TheFirstStartGivesOneOfEachPropASecondLater) {
    // A single record is enough to start level 0 without the full table.
    App::ConfigManager().LoadTables({{"CSVLevel", "level,ballNum,map\r\nint,int,string\r\n0,5,aa\r\n"}});
    GameManager gm;
    gm.OnEnable();
    gm.FirstFrame();
    EXPECT_EQ(App::DataManager().GetPropNumByType(E_PropType::Bomb), 0);
    // Exactly 60 frames, the delay after which a first-time player is given the props and stops
    // counting as new.
    RunSeconds(1.0);
    for (E_PropType t : {E_PropType::Bomb, E_PropType::Laser, E_PropType::Colouring, E_PropType::Flash})
        EXPECT_EQ(App::DataManager().GetPropNumByType(t), 1);
    EXPECT_FALSE(App::DataManager().isFirstGame());
    EXPECT_EQ(events.front(), "Game_Start");
}

} // namespace

namespace {

TEST_F(Session, InitRootTurnsTheScreenMarksIntoBoardPositions) {
    NodeRecordCtrl& a = App::NodeRecordCtrl();
    a.nextBallGamePos = {-2, -8, 0};
    a.removeBallGamePos = {1, 2, 3};
    // Set before InitRoot, which converts through it. The z of 5 is there to show that board
    // positions come out with z 0.
    a.screenToWorld = [](engine::Vec2 s) { return engine::Vec3{s.x / 100, s.y / 100, 5}; };
    a.ui.paokou = engine::Vec2{540, 200};
    a.ui.cancel = engine::Vec2{0, 330};
    App::GameCtrl().InitRoot();
    EXPECT_EQ(a.paokouGamePos, (engine::Vec3{5.4f, 2.0f, 0}));
    // The line starts where paokou is: both get (5.4, 2.0, 0) from the screen point (540, 200).
    EXPECT_EQ(a.LineGamePos, a.paokouGamePos);
    // Unlike the other marks, this one stays in screen units: 330, not 3.3.
    EXPECT_FLOAT_EQ(a.cancelPosY, 330);
    // A mark the screen did not register keeps its position.
    EXPECT_EQ(a.nextBallGamePos, (engine::Vec3{-2, -8, 0}));
    EXPECT_EQ(a.removeBallGamePos, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(GameCtrl::ScreenToWorldPointZ_Zero(std::nullopt), (engine::Vec3{}));
}

} // namespace
