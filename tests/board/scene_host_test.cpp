// The board in a scene on a host of the tests' own: built from its layout and registered with the host,
// and nothing built (one line logged) when the scene gives it no host.
#include <gtest/gtest.h>

#include "TestBoardHost.h"
#include "board/scene/BoardComponent.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "support/CleanProcess.h"
#include "support/LogCapture.h"

TEST(BoardInScene, BuildsTheBoardOnTheHostItIsGiven) {
    testsupport::CleanProcess clean;
    TestBoardHost host;
    host.map = "aabb";
    {
        engine::World world;
        engine::InstallTweens(world);
        auto& c = world.CreateNode("Game")->AddChild("Board")->AddComponent<BoardComponent>(host);
        ASSERT_NE(c.board(), nullptr);
        ASSERT_NE(c.drawLine(), nullptr);
        EXPECT_EQ(host.board, c.board());
        EXPECT_EQ(host.anchors.exchangeGamePos, c.layout.nextBallGamePos);
        c.board()->StartGame();
        EXPECT_TRUE(host.RunUntil(GameState::idle));
        EXPECT_EQ(c.board()->chessDic().Count(), 4);
    }
    EXPECT_EQ(host.board, nullptr);
}

TEST(BoardInScene, WithoutAHostNothingIsBuilt) {
    testsupport::CleanProcess clean;
    testsupport::LogCapture log;
    engine::World world;
    auto& c = world.CreateNode("Game")->AddChild("Board")->AddComponent<BoardComponent>();
    EXPECT_EQ(c.board(), nullptr);
    EXPECT_EQ(c.drawLine(), nullptr);
    EXPECT_EQ(log.Count("BoardComponent: no host"), 1);
    world.Step(1.0f / 60); // a frame of the scene: nothing to aim at, nothing breaks
}
