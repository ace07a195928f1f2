// The aim line: the probe path with its bounces, the landing cell, the dots and the input rules.
#include "board/NodeRecordCtrl.h"
#include "board_lab.h"
#include "game/DataManager.h"

namespace {
using engine::Vec3;

// Where the shot starts, read anew on each call.
Vec3 Start() {
    return App::NodeRecordCtrl().LineGamePos;
}

TEST(Aim, AStraightShotAtABallEndsJustBelowItsContact) {
    Lab lab("00000a");
    const Vec3 ball = lab.board().CellCentre(Lab::Cell("1_6"));
    const auto path = lab.game->aim().GetRenderPoints(Start(), {0, 1, 0});
    ASSERT_EQ(path.size(), 2u);
    EXPECT_NEAR(path[1].x, ball.x, 1e-4);
    // The path stops 0.05 short of the ball's lower edge. That small gap keeps the end point
    // outside the ball, so it rounds to a free cell and not to the ball's own.
    EXPECT_NEAR(path[1].y, ball.y - BoardColliders::kBallRadius - 0.05f, 1e-4);
    // No dot beyond the contact.
    lab.game->aim().AimAlong({0, 1, 0});
    for (const Vec3& d : lab.game->aim().dotPositions())
        EXPECT_LT(d.y, path[1].y);
    // The end point rounds into the line below, under the ball (x = 0 lies between 2_5 and 2_6).
    const int landing = lab.board().lastBallPosFromLineEndKay();
    EXPECT_EQ(BoardGrid::Hang(landing), 2);
    EXPECT_TRUE(BoardGrid::Lie(landing) == 5 || BoardGrid::Lie(landing) == 6);
    // The shot's path is the drawn one ending at the landing cell's centre instead of the contact.
    const auto& drawn = lab.game->aim().renderPoints();
    const auto& shot = lab.game->aim().hitList();
    ASSERT_EQ(shot.size(), drawn.size());
    EXPECT_EQ(shot.front(), drawn.front());
    EXPECT_EQ(shot.back(), lab.board().CellCentre(landing));
    EXPECT_NE(shot.back(), drawn.back());
}

TEST(Aim, ABankShotBouncesOffTheWallAndMirrors) {
    Lab lab("aaaaaaaaaaa");
    // The angle is in degrees from level, so this shot climbs about 1.73 for each unit it moves to
    // the right.
    const Vec3 dir = HeadlessGame::Direction(60);
    const auto path = lab.game->aim().GetRenderPoints(Start(), dir);
    // Start, wall and ball: exactly one bounce.
    ASSERT_EQ(path.size(), 3u);
    EXPECT_NEAR(path[1].x, lab.board().layout().wallRightX, 1e-4);
    const Vec3 after = (path[2] - path[1]).Normalized();
    EXPECT_LT(after.x, 0);
    // A bounce off a side wall turns only x around, so the steepness stays the same. The sign of x
    // is flipped before comparing because the shot now moves left.
    EXPECT_NEAR(after.y / -after.x, dir.y / dir.x, 0.02);
    // The dots reach the bounce point exactly.
    const auto dots = DrawLine::GeneratePositionsPoints(path);
    EXPECT_TRUE(
        std::any_of(dots.begin(), dots.end(), [&](const Vec3& d) { return (d - path[1]).Length() < 1e-5f; }));
}

TEST(Aim, ANearlyLevelAimStopsAfterFifteenCastsAtAWall) {
    Lab lab("aaaaaaaaaaa");
    const auto path = lab.game->aim().GetRenderPoints(Start(), HeadlessGame::Direction(1));
    // The start plus one point for each cast. At 1 degree the shot gains so little height between
    // the walls that the limit ends the path before it meets a ball.
    ASSERT_EQ(path.size(), 1u + DrawLine::maxReflectTimes);
    // The last point may be on either wall, so its distance from the middle is compared. This
    // relies on the walls being equally far from x = 0.
    const float x = std::fabs(path.back().x);
    EXPECT_NEAR(x, lab.board().layout().wallRightX, 1e-4);
}

TEST(Aim, ATopBorderInAnEmptyTopLineLandsInLineOneUnderTheContact) {
    Lab lab("0000000000000000000000a"); // only 3_1: line 1 is empty above the launcher
    // No ball is in the way at x = 0, so the shot reaches the top border, and the cell comes from
    // that contact alone.
    lab.game->aim().AimAlong({0, 1, 0});
    const int cell = lab.board().lastBallPosFromLineEndKay();
    EXPECT_EQ(BoardGrid::Hang(cell), 1);
    EXPECT_EQ(BoardGrid::Lie(cell), 6); // x = 0 is the centre of 1_6
}

TEST(Aim, TheFlashPropEndsInsideTheHitBallAndHidesTheMarker) {
    Lab lab("00000a");
    // Gives the player one Flash, so that UseProp has something to spend. The prop must then
    // finish loading, hence the run until idle before the path is read.
    App::DataManager().PropDirty(E_PropType::Flash, 1, false);
    ASSERT_TRUE(lab.game->UseProp(E_PropType::Flash));
    ASSERT_EQ(lab.game->RunUntilIdle(), HeadlessGame::Stop::Idle);
    const Vec3 ball = lab.board().CellCentre(Lab::Cell("1_6"));
    const auto path = lab.game->aim().GetRenderPoints(Start(), {0, 1, 0});
    // The sign of the 0.05 is the opposite of a normal shot's: the end lies just inside the ball.
    // The landing cell is therefore the hit ball's own cell and not a free one beside it.
    EXPECT_NEAR(path.back().y, ball.y - BoardColliders::kBallRadius + 0.05f, 1e-4);
    EXPECT_EQ(lab.board().LandingCellFromLineEnd(path.back()), Lab::Cell("1_6"));
}

TEST(Aim, TheLaserPropIsOneStraightSegmentAndListsTheSweptBalls) {
    Lab lab("00000a/0000bb/00000c");
    App::DataManager().PropDirty(E_PropType::Laser, 1, false);
    ASSERT_TRUE(lab.game->UseProp(E_PropType::Laser));
    ASSERT_EQ(lab.game->RunUntilIdle(), HeadlessGame::Stop::Idle);
    lab.game->aim().AimAlong({0, 1, 0});
    const auto& path = lab.game->aim().renderPoints();
    ASSERT_EQ(path.size(), 2u);
    // The beam has a fixed length of 25 and does not stop at the balls it meets.
    EXPECT_NEAR((path[1] - path[0]).Length(), 25.0f, 1e-3);
    std::vector<int> expected{Lab::Cell("3_6"), Lab::Cell("2_5"), Lab::Cell("2_6"), Lab::Cell("1_6")};
    std::vector<int> listed = lab.board().keyList_laser;
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(lab.board().previewList().size(), 4u);
}

TEST(Aim, TheLandingCellIsTheNearestFreeNeighbour) {
    // Only 1_2 holds a ball. The offsets from its centre pick the neighbour on that side: below
    // left, below right, left and right.
    Lab lab("0a");
    const Vec3 c = lab.board().CellCentre(Lab::Cell("1_2"));
    EXPECT_EQ(lab.board().LandingCellFromLineEnd({c.x - 0.2f, c.y - 0.3f, 0}), Lab::Cell("2_1"));
    EXPECT_EQ(lab.board().LandingCellFromLineEnd({c.x + 0.2f, c.y - 0.3f, 0}), Lab::Cell("2_2"));
    EXPECT_EQ(lab.board().LandingCellFromLineEnd({c.x - 0.4f, c.y + 0.1f, 0}), Lab::Cell("1_1"));
    EXPECT_EQ(lab.board().LandingCellFromLineEnd({c.x + 0.4f, c.y, 0}), Lab::Cell("1_3"));
}

TEST(Aim, DotsAreTwoThirdsApartOnTheBounceAndNeverOnTheEnd) {
    const std::vector<Vec3> path{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    const auto dots = DrawLine::GeneratePositionsPoints(path);
    // One dot at 2/3 of the first segment, one on the corner and one at 2/3 of the second. The
    // spacing starts again at the corner; otherwise the last dot would be at 1/3. The end point
    // gets none, as the next step would go past it.
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_NEAR(dots[0].y, 2.0f / 3.0f, 1e-5);
    EXPECT_EQ(dots[1], (Vec3{0, 1, 0}));
    EXPECT_NEAR(dots[2].x, 2.0f / 3.0f, 1e-5);
    // A path longer than 200 dots shows its first 200.
    const auto many = DrawLine::GeneratePositionsPoints({{0, 0, 0}, {0, 500, 0}});
    EXPECT_EQ(many.size(), 200u);
}

struct InputCase {
    const char* name;
    // Negative values are below the cancel line.
    float screenY;
    bool overUI;
    bool shoots;
};

class AimInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(AimInput, PressAndReleaseInOneFrame) {
    const InputCase& c = GetParam();
    Lab lab("aabb");
    lab.game->SetPointerOverUI(c.overUI);
    AimPointer p;
    // A quick tap can begin and end between two frames, so one call has to handle both the press
    // and the release.
    p.down = p.up = true;
    p.screen = {540, c.screenY};
    // Five units straight above the launcher, so the aim is vertical and only the input rules
    // decide whether a shot follows.
    p.world = App::NodeRecordCtrl().LineGamePos + Vec3{0, 5, 0};
    lab.game->aim().OnFrame(p, 5);
    EXPECT_EQ(lab.State() == GameState::ballmove, c.shoots);
}

// The name becomes part of the test's name, where only letters, digits and underscores are
// allowed.
INSTANTIATE_TEST_SUITE_P(Input, AimInput,
                         ::testing::Values(InputCase{"AboveTheCancelLine", 500, false, true},
                                           InputCase{"BelowTheCancelLine", -10, false, false},
                                           InputCase{"OnAButton", 500, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Aim, DraggingBelowTheCancelLineCancelsUntilDraggedBack) {
    Lab lab("aabb");
    DrawLine& aim = lab.game->aim();
    AimPointer p;
    p.down = true;
    p.held = true;
    p.screen = {540, 500};
    p.world = App::NodeRecordCtrl().LineGamePos + Vec3{0, 5, 0};
    aim.OnFrame(p, 5);
    EXPECT_TRUE(aim.draw());
    // The button is still held while the pointer moves below the line, so this frame marks the
    // shot as cancelled without ending the gesture.
    p.down = false;
    p.screen.y = -5;
    aim.OnFrame(p, 5);
    EXPECT_TRUE(aim.notShot());
    p.held = false;
    p.up = true;
    aim.OnFrame(p, 5);
    EXPECT_EQ(lab.State(), GameState::idle); // released below the line: no shot
    // Clears the old gesture completely, then presses again above the line. The earlier cancel
    // must not carry over, so this release does shoot.
    p = {};
    p.down = p.held = true;
    p.screen = {540, 500};
    p.world = App::NodeRecordCtrl().LineGamePos + Vec3{0, 5, 0};
    aim.OnFrame(p, 5);
    p.down = false;
    p.held = false;
    p.up = true;
    aim.OnFrame(p, 5);
    EXPECT_EQ(lab.State(), GameState::ballmove);
}

// Records what the aim line would draw.
struct LineRecorder : IDrawLineView {
    std::vector<Vec3> line;
    // Adds up over all frames and does not go down when a dot is hidden.
    int shownDots = 0;
    void SetLinePoints(const std::vector<Vec3>& points) override { line = points; }
    void SetDot(int, bool shown, Vec3, int) override { shownDots += shown ? 1 : 0; }
};

TEST(Aim, ShootingLeavesNoLineOrDotsBehind) {
    Lab lab("aabb");
    DrawLine& aim = lab.game->aim();
    LineRecorder view;
    // The aim line keeps a plain pointer to the view. The view is declared after the lab and so
    // destroyed before it, which is why it is detached at the end of the test.
    aim.SetView(&view);
    AimPointer p;
    p.down = p.held = true;
    p.screen = {540, 500};
    p.world = App::NodeRecordCtrl().LineGamePos + Vec3{0, 5, 0};
    aim.OnFrame(p, 5);
    EXPECT_GE(view.line.size(), 2u);
    EXPECT_GT(view.shownDots, 0);
    p.down = p.held = false;
    p.up = true;
    aim.OnFrame(p, 5);
    EXPECT_EQ(lab.State(), GameState::ballmove);
    // The shot itself must hand the view an empty list, since no further frame is run to clear the
    // line.
    EXPECT_TRUE(view.line.empty());
    aim.SetView(nullptr);
}

} // namespace
