// The four props, arming and disarming, and the ball swap.
#include "board_lab.h"
#include "game/DataManager.h"

namespace {

void Own(E_PropType type, int n) {
    App::DataManager().PropDirty(type, n, false);
}

void Arm(Lab& lab, E_PropType type) {
    ASSERT_TRUE(lab.game->UseProp(type));
    ASSERT_EQ(lab.game->RunUntilIdle(), HeadlessGame::Stop::Idle);
}

TEST(Props, ArmingTurnsTheLauncherBallAndTheShotBringsItBack) {
    Lab lab("aa0b/0c");
    Own(E_PropType::Bomb, 1);
    lab.board().ballNow()->SetColor(BallColor::red);
    lab.board().ballNext()->SetColor(BallColor::blue);
    Chess* held = lab.board().ballNext();
    Arm(lab, E_PropType::Bomb);
    EXPECT_EQ(lab.board().ballNow()->color(), BallColor::bombprop);
    EXPECT_EQ(lab.board().glowIndex(), 2);
    lab.game->ShootAt(Lab::Cell("9_6"));
    lab.stop = lab.game->RunUntilIdle();
    // The replaced red comes back in the launcher; the blue that the holder showed is gone.
    EXPECT_EQ(lab.board().ballNow(), held);
    EXPECT_EQ(lab.board().ballNow()->color(), BallColor::red);
    EXPECT_NE(lab.board().ballNext(), held);
    EXPECT_EQ(App::DataManager().GetPropNumByType(E_PropType::Bomb), 0);
    EXPECT_EQ(lab.data().mBallNum, 19); // a prop shot takes a ball as well
    EXPECT_EQ(lab.Count("Use_PropEnd_Evt"), 1);
}

TEST(Props, DisarmingRestoresTheFirstReplacedColour) {
    Lab lab("aa0b");
    Own(E_PropType::Bomb, 1);
    Own(E_PropType::Laser, 1);
    lab.board().ballNow()->SetColor(BallColor::red);
    Chess* next = lab.board().ballNext();
    const BallColor nextKind = next->color();
    Arm(lab, E_PropType::Bomb);
    Arm(lab, E_PropType::Laser);
    EXPECT_EQ(lab.board().ballNow()->color(), BallColor::laserprop);
    Arm(lab, E_PropType::Laser); // a second press on the armed prop disarms it
    EXPECT_EQ(lab.data().usePropType, E_PropType::Other);
    EXPECT_EQ(lab.board().ballNow()->color(), BallColor::red);
    EXPECT_EQ(lab.board().ballNext(), next);
    EXPECT_EQ(next->color(), nextKind);
}

TEST(Props, BombPropClearsEverythingWithinThreeCells) {
    Lab lab("aaaaaaaaaaa/bbbbbbbbbb/ccccccccccc/dddddddddd/eeeeeeeeeee");
    Own(E_PropType::Bomb, 1);
    Arm(lab, E_PropType::Bomb);
    lab.ShotUntilArrival(BallColor::bombprop, "6_6");
    const int centre = Lab::Cell("6_6");
    lab.board().chessDic().ForEach(
        [&](int c, Chess*) { EXPECT_GT(BoardGrid::GridDistance(c, centre), 3) << BoardGrid::CellKey(c); });
    // 0.11 s per pitch from the landing cell.
    const CellDic& waiting = lab.board().chessDic_awaitDestroy();
    EXPECT_FLOAT_EQ(waiting.Get(Lab::Cell("5_6"))->RemoveAwaitTime(), 0.01f + 0.11f);
    EXPECT_FLOAT_EQ(waiting.Get(Lab::Cell("3_6"))->RemoveAwaitTime(), 0.01f + 0.33f);
}

TEST(Props, FlashPropOnAStoneTakesItWithoutScoreAndClearsTheLine) {
    Lab lab("bmb/0dd");
    Own(E_PropType::Flash, 1);
    Arm(lab, E_PropType::Flash);
    lab.Shot(BallColor::flashprop, "1_2");
    lab.game->RunOut();
    // Line 1 is gone (the stone silently, the two violets and the flash ball credited); the blues
    // hanging from it fall and are credited too.
    EXPECT_EQ(lab.State(), GameState::win);
    EXPECT_EQ(lab.Score(), 5 * 10);
    EXPECT_TRUE(lab.Heard("flash"));
}

TEST(Props, FlashPropOnABombExplodesItFirst) {
    Lab lab("ccfcc/0000dd");
    Own(E_PropType::Flash, 1);
    Arm(lab, E_PropType::Flash);
    lab.Shot(BallColor::flashprop, "1_3");
    lab.game->RunOut();
    EXPECT_EQ(lab.State(), GameState::win);
    EXPECT_TRUE(lab.Heard("bomb"));
}

TEST(Props, LaserPropSweptOverABombLetsItsNeighboursGoInTheChain) {
    // The beam goes straight up over x = 0, through the bomb at 1_6; its neighbours 1_5 and 1_7 are
    // beside the beam and go only by the bomb's explosion.
    Lab lab("0000afa");
    Own(E_PropType::Laser, 1);
    Arm(lab, E_PropType::Laser);
    lab.game->Shoot(90);
    lab.stop = lab.game->RunUntilIdle();
    EXPECT_EQ(lab.State(), GameState::win);
    EXPECT_TRUE(lab.Heard("bomb"));
    EXPECT_TRUE(lab.Heard("laser"));
}

TEST(Props, ColouringPropRepaintsTheConeWithTheReplacedColour) {
    Lab lab("bbbbbbbbbbb/bbbbbbbbbb/bbbbbbbbbbb/bbbbbbbbbb");
    Own(E_PropType::Colouring, 1);
    lab.board().ballNow()->SetColor(BallColor::red);
    Arm(lab, E_PropType::Colouring);
    lab.ShotUntilArrival(BallColor::colouringprop, "5_6");
    const int centre = Lab::Cell("5_6");
    const auto cone = BoardGrid::Near17(centre);
    lab.board().chessDic().ForEach([&](int c, Chess* b) {
        const bool inCone = std::find(cone.begin(), cone.end(), c) != cone.end();
        EXPECT_EQ(b->color(), inCone ? BallColor::red : BallColor::violet) << BoardGrid::CellKey(c);
    });
    EXPECT_FALSE(lab.board().chessDic().Contains(centre)); // the prop ball itself goes at once
}

TEST(Props, SpendingAPropOnTheThirdLevelKeepsTheCount) {
    Lab lab("aa0b", 20, 2);
    Own(E_PropType::Bomb, 1);
    Arm(lab, E_PropType::Bomb);
    lab.Shot(BallColor::bombprop, "5_5");
    EXPECT_EQ(App::DataManager().GetPropNumByType(E_PropType::Bomb), 1);
}

TEST(Swap, TwoSwapsInARowSwapBack) {
    Lab lab("aabbccdd");
    Chess* now = lab.board().ballNow();
    Chess* next = lab.board().ballNext();
    ASSERT_TRUE(lab.game->Swap());
    EXPECT_EQ(lab.State(), GameState::ballexchangepos);
    ASSERT_EQ(lab.game->RunUntilIdle(), HeadlessGame::Stop::Idle);
    EXPECT_EQ(lab.board().ballNow(), next);
    EXPECT_EQ(lab.board().ballNext(), now);
    EXPECT_EQ(lab.board().ballNextColor, now->color());
    ASSERT_TRUE(lab.game->Swap());
    ASSERT_EQ(lab.game->RunUntilIdle(), HeadlessGame::Stop::Idle);
    EXPECT_EQ(lab.board().ballNow(), now);
    EXPECT_EQ(lab.board().ballNext(), next);
}

TEST(Swap, RefusedWhileAPropIsArmed) {
    Lab lab("aabb");
    Own(E_PropType::Bomb, 1);
    Arm(lab, E_PropType::Bomb);
    Chess* now = lab.board().ballNow();
    lab.game->Swap();
    EXPECT_EQ(lab.State(), GameState::idle);
    EXPECT_EQ(lab.board().ballNow(), now);
}

} // namespace
