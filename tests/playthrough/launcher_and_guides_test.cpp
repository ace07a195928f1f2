// The hints of the first levels and the launcher, as a player meets them: the prop hint of the third
// level leaves the props usable, and the launcher stands straight again after a Laser shot.
#include <gtest/gtest.h>

#include "playthrough/Playthrough.h"

namespace {

using playthrough::DataFolder;
using playthrough::Game;

float LauncherTilt(Game& g) {
    engine::Node* launcher = g.world().FindNode("paokouPos");
    return launcher ? launcher->localEulerAngles().z : 1e9f;
}

TEST(Guides, ThePropHintOfTheThirdLevelLeavesThePropsUsableAfterARestart) {
    DataFolder data;
    playthrough::SeedSave(data, {{"lv", 2}, {"preLv", 2}, {"isFirstGame", false}});
    for (int run = 0; run < 2; ++run) {
        Game g(data, {"--cash", "off"});
        ASSERT_TRUE(g.ok());
        ASSERT_TRUE(g.PlayFromTheMap());
        EXPECT_TRUE(g.ShowsText("Level 3"));
        ASSERT_TRUE(g.Until([&] { return g.Button("btn_1") != nullptr; }, 3))
            << "run " << run << ": the hint shows the prop buttons, it does not hide them";
        ASSERT_TRUE(g.Press("btn_1"));
        g.Seconds(0.5f);
        ASSERT_TRUE(g.PlayShot());
        ASSERT_TRUE(g.Until(Game::CanShoot, 10));
        EXPECT_TRUE(g.Until([&] { return g.Button("btn_2") != nullptr; }, 3))
            << "run " << run << ": the props stay after the shot";
    }
}

TEST(Launcher, StandsStraightAgainAfterALaserShot) {
    DataFolder data;
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.PlayFromTheMap());
    ASSERT_TRUE(g.Until([&] { return g.Button("btn_2") != nullptr; }, 3));
    ASSERT_TRUE(g.Press("btn_2")); // the new player's Laser
    g.Seconds(0.5f);
    ASSERT_TRUE(g.WasteShot()) << "a Laser aimed to the side";
    ASSERT_TRUE(g.Until(Game::CanShoot, 10));
    EXPECT_NEAR(LauncherTilt(g), 0.0f, 0.5f);
    ASSERT_TRUE(g.PlayShot());
    EXPECT_NEAR(LauncherTilt(g), 0.0f, 0.5f) << "and after the next shot";
}

} // namespace
