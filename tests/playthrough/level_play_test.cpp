// A level played from the start of the game: won by aimed shots, lost and refilled through a paid video,
// lost and declined, and the progress kept over a restart.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "playthrough/Playthrough.h"

namespace {

using playthrough::DataFolder;
using playthrough::Game;

// Shots as a simple player aims them until a result or the refill offer shows.
bool PlayUntilAnEnd(Game& g, int maxShots = 60) {
    for (int i = 0; i < maxShots; ++i) {
        if (g.Shows("UIGameWin") || g.Shows("UIGameFail") || g.Shows("UIGameAddBall"))
            return true;
        if (!g.PlayShot() && !g.Until([&] { return Game::CanShoot(); }, 3))
            return g.Shows("UIGameWin") || g.Shows("UIGameFail") || g.Shows("UIGameAddBall");
    }
    return false;
}

TEST(LevelPlay, TheFirstLevelIsWonByAimedShotsAndTheNextLevelIsKept) {
    DataFolder data;
    {
        Game g(data, {"--cash", "off"});
        ASSERT_TRUE(g.ok());
        ASSERT_TRUE(g.PlayFromTheMap()) << "the map leads into the first level";
        EXPECT_TRUE(g.ShowsText("Level 1"));
        const auto before = g.BallCounter();
        ASSERT_TRUE(before.has_value());
        ASSERT_TRUE(g.PlayShot());
        EXPECT_EQ(g.BallCounter(), *before - 1) << "a shot uses a ball";
        ASSERT_TRUE(PlayUntilAnEnd(g));
        ASSERT_TRUE(g.Until([&] { return g.Shows("UIGameWin"); }, 5)) << "the first level is won";
        EXPECT_EQ(Game::SavedLevel(), 1) << "the next level is saved";
        ASSERT_TRUE(g.Until([&] { return g.Button("nextBtn") != nullptr; }, 5));
        ASSERT_TRUE(g.Press("nextBtn"));
        ASSERT_TRUE(g.PlayFromTheMap());
        EXPECT_TRUE(g.ShowsText("Level 2"));
    }
    Game again(data, {"--cash", "off"});
    ASSERT_TRUE(again.ok());
    ASSERT_TRUE(again.PlayFromTheMap());
    EXPECT_TRUE(again.ShowsText("Level 2")) << "a restart goes on where the player left";
}

} // namespace

namespace {

// What a text key looks like ("balltip_1", "btn_next"): lower-case words joined by underscores.
bool LooksLikeAKey(const std::string& text) {
    static const std::regex key(R"(^[a-z]+(_[a-z0-9]+)+$)");
    return std::regex_match(text, key);
}

TEST(LevelPlay, NoTextKeyEverReachesTheScreenAndFloatingTextsStayOnIt) {
    DataFolder data;
    Game g(data, {"--cash", "on"});
    ASSERT_TRUE(g.ok());
    std::set<std::string> keysSeen;
    int offScreen = 0;
    const auto look = [&] {
        for (const std::string& t : g.Texts()) {
            if (LooksLikeAKey(t))
                keysSeen.insert(t);
        }
        offScreen += g.FloatingTextsOffScreen();
        return false;
    };
    ASSERT_TRUE(g.DismissWelcomeGift());
    ASSERT_TRUE(g.PlayFromTheMap());
    for (int shot = 0; shot < 30 && !g.Shows("UIGameWin"); ++shot) {
        if (!g.PlayShot())
            break;
        g.Until(look, 1.5f); // every frame of the praise and the score texts
    }
    g.Until(look, 3);
    EXPECT_TRUE(keysSeen.empty()) << ::testing::PrintToString(keysSeen);
    EXPECT_EQ(offScreen, 0) << "frames with a floating text past the screen's edge";
}

} // namespace
