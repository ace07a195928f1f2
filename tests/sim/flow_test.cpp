// Level start, scrolling, the end of a shot: win, loss, the refill offer, lost shots.
#include "board_lab.h"
#include "game/DataManager.h"

namespace {

// A map whose lowest ball is in line `lines`, a zigzag down the left edge in alternating colours.
std::string Column(int lines) {
    std::string map;
    for (int i = 0; i < lines; ++i)
        map += std::string(1, i % 2 ? 'b' : 'a') + "0000000000";
    return map;
}

struct RecordingView : IBoardView {
    std::vector<float> moveTimes;
    void MoveMeshes(engine::Vec3, float duration) override { moveTimes.push_back(duration); }
};

TEST(Flow, TheBoardRestsOneLinePitchHigherForEveryLineBeyondTheTenth) {
    Lab ten(Column(10));
    Lab fourteen(Column(14));
    const float pitch = BoardGrid::D * BoardGrid::Offsetverti;
    EXPECT_NEAR(fourteen.board().MeshesPos().y - ten.board().MeshesPos().y, 4 * pitch, 1e-4);
    EXPECT_NEAR(ten.board().MeshesPos().y, 8.0f - 0.14666666f, 1e-5);
}

TEST(Flow, ClearingLinesScrollsDownAtAFifthOfASecondPerLine) {
    // Line 14 holds a pair that a shot completes: the lowest line becomes 13, one pitch down.
    std::string map = Column(13) + "00000000cc";
    Lab lab(map);
    RecordingView view;
    lab.board().SetView(&view);
    lab.Shot(BallColor::green, "14_8");
    ASSERT_EQ(view.moveTimes.size(), 1u);
    EXPECT_FLOAT_EQ(view.moveTimes[0], 0.2f);
    lab.board().SetView(nullptr);
}

TEST(Flow, TheLevelStartBringsTheBoardUpInOneSecond) {
    Lab lab("aa");
    // Game_Start at frame 0; the board moves up for 60 frames and then fills the launcher.
    int64_t shownAt = -1;
    for (const auto& e : lab.game->events())
        if (e.name == "ShowPropRootMoveTween")
            shownAt = e.frame;
    EXPECT_EQ(shownAt, 60);
    EXPECT_EQ(lab.State(), GameState::idle);
    ASSERT_NE(lab.board().ballNow(), nullptr);
    ASSERT_NE(lab.board().ballNext(), nullptr);
    EXPECT_TRUE(lab.board().exchangeShown());
}

TEST(Flow, AnEmptyMapIsWonAtTheFirstSettle) {
    Lab lab("0000000000000");
    EXPECT_EQ(lab.stop, HeadlessGame::Stop::Won);
    EXPECT_EQ(App::DataManager().Lv(), 6); // the win is saved: the next level is unlocked
}

TEST(Flow, ClearingTheBoardWinsEvenWithTheLastBall) {
    Lab lab("aa", 1);
    lab.Shot(BallColor::red, "1_3");
    EXPECT_EQ(lab.stop, HeadlessGame::Stop::Won);
    EXPECT_EQ(lab.data().mBallNum, 0);
}

TEST(Flow, NoBallLeftOffersARefillThreeTimesThenLoses) {
    Lab lab("ab", 1);
    lab.Shot(BallColor::green, "1_3");
    ASSERT_EQ(lab.stop, HeadlessGame::Stop::RefillOffer);
    for (int refill = 1; refill <= 3; ++refill) {
        lab.game->AcceptRefill();
        ASSERT_EQ(lab.game->RunUntilIdle(), HeadlessGame::Stop::Idle);
        EXPECT_EQ(lab.data().mBallNum, 5);
        EXPECT_EQ(lab.data().mBadv_addball_num, 3 - refill);
        for (int i = 0; i < 5; ++i)
            lab.Shot(BallColor::yellow, i % 2 ? "5_1" : "5_11");
        ASSERT_EQ(lab.stop, refill < 3 ? HeadlessGame::Stop::RefillOffer : HeadlessGame::Stop::Lost)
            << refill;
    }
    EXPECT_EQ(lab.State(), GameState::gameover);
}

TEST(Flow, DecliningTheRefillLosesAndALateRefillIsIgnored) {
    Lab lab("ab", 1);
    lab.Shot(BallColor::green, "1_3");
    ASSERT_EQ(lab.stop, HeadlessGame::Stop::RefillOffer);
    lab.game->DeclineRefill();
    EXPECT_EQ(lab.State(), GameState::gameover);
    App::GameData().AddBall(); // a video reward arriving after the level ended
    EXPECT_EQ(lab.data().mBallNum, 0);
    EXPECT_EQ(lab.board().ballNow(), nullptr);
}

TEST(Flow, ABallRestingInTheLastLineLoses) {
    Lab lab(Column(79));
    lab.Shot(BallColor::green, "80_1");
    EXPECT_EQ(lab.stop, HeadlessGame::Stop::Lost);
}

TEST(Flow, AShotIntoTheHiddenPartOfTheBoardIsLost) {
    Lab lab(Column(14), 10);
    ASSERT_GT(lab.board().GetViewTopChsessLineNum(), 1);
    const auto before = lab.Board();
    lab.Shot(BallColor::green, "1_11");
    EXPECT_EQ(lab.stop, HeadlessGame::Stop::Idle);
    EXPECT_EQ(lab.Board(), before);
    EXPECT_EQ(lab.data().mBallNum, 9);
}

TEST(Flow, TheFirstLevelsRaiseTheirHintOnceAtTheFirstSettle) {
    Lab lab("aabbccddee", 20, 0);
    lab.Shot(BallColor::yellow, "3_1");
    lab.Shot(BallColor::yellow, "3_3");
    EXPECT_EQ(lab.Count("ShowGuidePanel"), 1);
    Lab later("aabbccddee", 20, 3);
    EXPECT_EQ(later.Count("ShowGuidePanel"), 0);
}

TEST(Flow, AFallOfMoreThanFiveIsACombo) {
    struct Case {
        int count;
        int index;
    } cases[] = {{5, -1}, {6, 0}, {10, 0}, {11, 1}, {16, 2}, {20, 2}, {21, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(BoardManager::ComboIndex(c.count), c.index) << c.count;

    // Six balls hanging from one red pair: the shot drops them all.
    Lab lab("aa/0bcbcbc");
    lab.Shot(BallColor::red, "1_3");
    EXPECT_EQ(lab.board().comboIndex(), 0);
    EXPECT_EQ(lab.Count("UIComboTip"), 1);
}

TEST(Flow, ResettingTheBoardReturnsEveryBall) {
    Lab lab("aabbccddee/aabbccddee");
    lab.board().ResetGame();
    EXPECT_EQ(lab.board().RemanentBallNum(), 0);
    EXPECT_EQ(lab.board().ballNow(), nullptr);
    EXPECT_EQ(lab.board().ballNext(), nullptr);
}

} // namespace
