// Special balls, obstacles and clouds.
#include "board_lab.h"

namespace {

TEST(Special, ABombBesideAMissGoesFirstThenItsNeighbours) {
    Lab lab("bfc");
    lab.ShotUntilArrival(BallColor::red, "2_1");
    const CellDic& waiting = lab.board().chessDic_awaitDestroy();
    ASSERT_EQ(waiting.Count(), 4);
    EXPECT_FLOAT_EQ(waiting.Get(Lab::Cell("1_2"))->RemoveAwaitTime(), 0.01f);
    for (const char* key : {"1_1", "1_3", "2_1"})
        EXPECT_FLOAT_EQ(waiting.Get(Lab::Cell(key))->RemoveAwaitTime(), 0.12f) << key;
    lab.stop = lab.game->RunUntilIdle();
    EXPECT_EQ(lab.State(), GameState::win);
    EXPECT_EQ(lab.Score(), 40);
    EXPECT_TRUE(lab.Heard("bomb"));
}

TEST(Special, ALaserTakenByABombFiresItsBeamInTheChain) {
    // The bomb at 3_3 takes the laser at 3_2; the laser's beam goes up through 2_1 and 1_2. The balls
    // beside the beam (1_1, 1_3) stay.
    Lab lab("cbc/dd/0gf");
    lab.Shot(BallColor::red, "3_4");
    lab.game->RunOut();
    EXPECT_EQ(lab.Board(), Lines({"c0c"}));
    EXPECT_EQ(lab.Score(), 60);
    EXPECT_TRUE(lab.Heard("laser"));
}

TEST(Special, AColourfulBallFiredByARedShotTakesEveryRedInView) {
    Lab lab("dk00a/000000b");
    lab.board().ballNext()->SetColor(BallColor::violet);
    lab.Shot(BallColor::red, "1_3");
    lab.game->RunOut();
    // The colourful ball, the red ball and the red shot go (three credits); the violet hangs from
    // nothing and falls; then the blue is the one ball left, and a single ball always drops.
    EXPECT_EQ(lab.Board(), std::vector<std::string>{});
    EXPECT_EQ(lab.Score(), 5 * 10);
    EXPECT_EQ(lab.State(), GameState::win);
}

TEST(Special, AColourfulBallInABombChainTakesAColourInView) {
    // The shot lands beside the bomb only; the bomb takes the colourful ball, which then chooses a
    // colour of some plain ball in view (green or blue here).
    Lab lab("0fk0ccc/0000ddd");
    const int before = lab.board().RemanentBallNum();
    lab.Shot(BallColor::yellow, "1_1");
    lab.game->RunOut();
    // Whichever visible colour it chose, no ball of that colour is left.
    const auto lines = lab.Board();
    int greens = 0, blues = 0;
    for (const auto& l : lines) {
        greens += static_cast<int>(std::count(l.begin(), l.end(), 'c'));
        blues += static_cast<int>(std::count(l.begin(), l.end(), 'd'));
    }
    EXPECT_TRUE(greens == 0 || blues == 0);
    EXPECT_LT(lab.board().RemanentBallNum(), before);
}

TEST(Special, AnArrowPointingLeftClearsItsLeft) {
    Lab lab("abcld");
    lab.At("1_4")->arrowsDirIndex = 1; // left
    lab.Shot(BallColor::red, "2_4");
    lab.game->RunOut();
    EXPECT_EQ(lab.Board(), Lines({"0000d", "000a"}));
    EXPECT_EQ(lab.Score(), 40);
    EXPECT_TRUE(lab.Heard("arrows"));
}

TEST(Special, ArrowsKeepTheirDirectionAtTheStartAndTurnAfterEveryShot) {
    Lab lab("lab");
    Chess* arrow = lab.At("1_1");
    arrow->arrowsDirIndex = 1; // left, as drawn
    lab.Shot(BallColor::green, "1_6");
    EXPECT_EQ(arrow->arrowsDirIndex, 2); // up-left
    lab.Shot(BallColor::green, "1_8");
    EXPECT_EQ(arrow->arrowsDirIndex, 3); // up-right
    lab.Shot(BallColor::yellow, "1_10");
    EXPECT_EQ(arrow->arrowsDirIndex, 0); // right
}

TEST(Special, IceTakesTheColourOfARemovedNeighbourAndStays) {
    Lab lab("cNd/c");
    lab.Shot(BallColor::green, "3_1");
    lab.game->RunOut();
    EXPECT_EQ(lab.Board(), Lines({"0cd"}));
    EXPECT_FALSE(lab.At("1_2")->IsCloud());
    EXPECT_EQ(lab.State(), GameState::idle);
}

TEST(Special, CloudsBlowAwayBesideAMissAndDoNotChangeMatching) {
    Lab lab("AB/0C");
    EXPECT_TRUE(lab.At("1_1")->IsCloud());
    lab.Shot(BallColor::yellow, "1_3"); // a miss beside 1_2 and 2_2
    EXPECT_TRUE(lab.At("1_1")->IsCloud());
    EXPECT_FALSE(lab.At("1_2")->IsCloud());
    EXPECT_FALSE(lab.At("2_2")->IsCloud());
    Lab covered("AA");
    covered.Shot(BallColor::red, "1_3");
    EXPECT_EQ(covered.State(), GameState::win);
}

TEST(Special, AFigureDestroyedByABombAddsBallsAndAFallingFigureAddsNone) {
    Lab lab("jf", 10);
    const int extra = lab.At("1_1")->addBallNum;
    EXPECT_GE(extra, 3);
    EXPECT_LE(extra, 8);
    lab.Shot(BallColor::red, "1_3");
    lab.game->RunOut();
    EXPECT_EQ(lab.data().mBallNum, 10 - 1 + extra);

    Lab falling("aa0/0b/0j", 10); // the figure hangs from a violet that hangs from the reds
    falling.Shot(BallColor::red, "1_3");
    falling.game->RunOut();
    EXPECT_EQ(falling.data().mBallNum, 9);
}

TEST(Special, ARedPacketBallIsNeverPlacedAndCostsNoBall) {
    Lab lab("ab", 10);
    lab.game->SetCashRewards(true);
    const auto before = lab.Board();
    lab.Shot(BallColor::redPacket, "1_3");
    EXPECT_EQ(lab.Board(), before);
    EXPECT_EQ(lab.data().mBallNum, 10);
    EXPECT_EQ(lab.game->redPacketPopups(), 1);
}

TEST(Special, ARedPacketBallComesOncePerMultipleOfTheInterval) {
    Lab lab("a0b0c0d0e0a/b0c0d0e0a/c0d0e0a0b0c", 40);
    lab.game->SetCashRewards(true);
    const int interval = lab.data().mRedPacketBallInterval;
    ASSERT_GE(interval, 7);
    ASSERT_LE(interval, 9);
    // Miss harmlessly (low, unconnected: the ball drops at once) until the holder offers a red packet.
    int shot = 0;
    while (!lab.board().ballNext()->isRedPacket() && shot < 3 * interval) {
        lab.Shot(BallColor::yellow, shot++ % 2 ? "9_1" : "9_11");
        ASSERT_EQ(lab.State(), GameState::idle);
    }
    ASSERT_TRUE(lab.board().ballNext()->isRedPacket());
    EXPECT_EQ(lab.data().mUseBallNum, interval);
    // Swapping it in and shooting it is free, so the count stays a multiple; that must not bring another.
    ASSERT_TRUE(lab.game->Swap());
    ASSERT_EQ(lab.game->RunUntilIdle(), HeadlessGame::Stop::Idle);
    ASSERT_TRUE(lab.board().ballNow()->isRedPacket());
    lab.Shot(BallColor::redPacket, "9_1");
    EXPECT_EQ(lab.data().mUseBallNum, interval);
    EXPECT_FALSE(lab.board().ballNow()->isRedPacket());
    EXPECT_FALSE(lab.board().ballNext()->isRedPacket());
    EXPECT_EQ(lab.game->redPacketPopups(), 1);
}

} // namespace
