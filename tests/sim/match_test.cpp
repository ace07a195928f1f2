// Matching, removal and scoring as a table of cases: a small map, one shot, and the board, score and
// state afterwards.
#include "board_lab.h"

namespace {

struct ShotCase {
    const char* name;
    const char* map;
    BallColor shot;
    const char* cell;
    std::vector<std::string> board;
    int score;
    GameState state;
};

class MatchCases : public ::testing::TestWithParam<ShotCase> {};

TEST_P(MatchCases, BoardScoreAndStateAfterOneShot) {
    const ShotCase& c = GetParam();
    Lab lab(c.map);
    ASSERT_EQ(lab.stop, HeadlessGame::Stop::Idle);
    lab.Shot(c.shot, c.cell);
    lab.game->RunOut();
    EXPECT_EQ(lab.Board(), c.board);
    EXPECT_EQ(lab.Score(), c.score);
    EXPECT_EQ(lab.State(), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, MatchCases,
    ::testing::Values(
        // Three of a colour go; the board is empty: won.
        ShotCase{"ThreeRedsWin", "aa", BallColor::red, "1_3", {}, 30, GameState::win},
        // Two of a colour and a miss: the shot ball stays.
        ShotCase{"NoMatchStays", "ab", BallColor::red, "1_3", Lines({"aba"}), 0, GameState::idle},
        // A double ball carrying red joins; it stays as its other colour, credited like a removed ball.
        ShotCase{"DoubleLosesAColour", "az/d", BallColor::red, "1_3", Lines({"0d", "d"}), 30,
                 GameState::idle},
        // A figure takes red and passes only red on: the blue balls beside it stay.
        ShotCase{"FigurePassesItsColour", "ajdd", BallColor::red, "2_1", Lines({"00dd"}), 30,
                 GameState::idle},
        // Balls hanging only from the removed group fall and are credited too.
        ShotCase{"HangingBallsFall", "aa0/0b/0c", BallColor::red, "1_3", {}, 50, GameState::win},
        // A stone touching line 1 holds what hangs from it.
        ShotCase{"StoneHolds", "aam/00b", BallColor::red, "2_1", Lines({"00m", "00b"}), 30, GameState::idle},
        // Clearing the last plain ball drops every stone, ice, special and figure ball.
        ShotCase{"LastColourDropsTheRest", "aa0mjn", BallColor::red, "1_3", {}, 30, GameState::win}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

TEST(Match, ShotBallGoesFirstThenOnePitchAtATime) {
    Lab lab("aa");
    lab.ShotUntilArrival(BallColor::red, "1_3");
    const CellDic& waiting = lab.board().chessDic_awaitDestroy();
    ASSERT_EQ(waiting.Count(), 3);
    EXPECT_FLOAT_EQ(waiting.Get(Lab::Cell("1_3"))->RemoveAwaitTime(), 0.15f);
    EXPECT_FLOAT_EQ(waiting.Get(Lab::Cell("1_2"))->RemoveAwaitTime(), 0.15f + 0.09f);
    EXPECT_FLOAT_EQ(waiting.Get(Lab::Cell("1_1"))->RemoveAwaitTime(), 0.15f + 0.18f);
    EXPECT_FLOAT_EQ(lab.board().CheckFallBallAwaitTime, 0.15f + 0.18f);
}

TEST(Match, ConsecutiveScoringShotsRaiseTheMultiplier) {
    Lab lab("aa0bb0cc");
    lab.Shot(BallColor::red, "1_3");
    EXPECT_EQ(lab.Score(), 30);
    lab.Shot(BallColor::violet, "1_6");
    EXPECT_EQ(lab.Score(), 30 + 60);
    lab.Shot(BallColor::green, "1_9");
    EXPECT_EQ(lab.Score(), 30 + 60 + 90);
    EXPECT_EQ(lab.State(), GameState::win);
    // Every ball's own text shows what it was credited with.
    std::vector<std::string> credits;
    for (const auto& t : lab.game->tips())
        if (!t.shotText)
            credits.push_back(t.text);
    EXPECT_EQ(std::count(credits.begin(), credits.end(), "+30"), 3);
}

TEST(Match, AMissResetsTheMultiplierUnlessASpecialBallIsNextToIt) {
    {
        Lab lab("aa0bb/00000000cc");
        lab.Shot(BallColor::red, "1_3");
        EXPECT_EQ(lab.data().ballScoreCount, 1);
        lab.Shot(BallColor::yellow, "1_7"); // no match, nothing special near
        EXPECT_EQ(lab.data().ballScoreCount, 0);
    }
    {
        Lab lab("aa0bbf");
        lab.Shot(BallColor::red, "1_3");
        lab.Shot(BallColor::yellow, "1_7"); // no match, but a bomb beside it fires and raises the multiplier
        EXPECT_EQ(lab.data().ballScoreCount, 2);
    }
}

TEST(Match, OnlyBallsInViewCountAndGo) {
    // Twelve lines of red down the left edge: the board scrolls so that lines 1 and 2 hide under the top bar.
    std::string map;
    for (int i = 0; i < 12; ++i)
        map += "a0000000000";
    Lab lab(map);
    EXPECT_EQ(lab.board().GetViewTopChsessLineNum(), 3);
    lab.Shot(BallColor::red, "13_1");
    EXPECT_EQ(lab.Board(), Lines({"a", "a"}));
    EXPECT_EQ(lab.Score(), 11 * 10);
}

TEST(Match, TheShotTextPraisesTenBallsOrMore) {
    Lab lab("aaaaaaaaa");
    lab.Shot(BallColor::red, "1_10");
    std::vector<std::string> shotTexts;
    for (const auto& t : lab.game->tips())
        if (t.shotText)
            shotTexts.push_back(t.text);
    EXPECT_EQ(shotTexts, (std::vector<std::string>{"100", "balltip_4"}));
}

TEST(Match, APreviewOfTwoMeansTheShotCompletesAGroup) {
    Lab lab("aa");
    lab.board().ballNow()->SetColor(BallColor::red);
    lab.board().checkPropResultBall(lab.board().CellCentre(Lab::Cell("1_3")));
    EXPECT_EQ(lab.board().previewList().size(), 2u);
    lab.board().checkPropResultBall(lab.board().CellCentre(Lab::Cell("2_5")));
    EXPECT_TRUE(lab.board().previewList().empty());
}

} // namespace
