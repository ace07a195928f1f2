// What the rewarded videos pay, played from the start of the game: the welcome gift, and each prop
// bought by a video and then used on the board; the ball swap.
#include <gtest/gtest.h>

#include <regex>

#include "playthrough/Playthrough.h"

namespace {

using playthrough::DataFolder;
using playthrough::Game;

int SavedProps(const std::string& key) {
    const auto rec = Game::SavedRecord();
    if (!rec.contains("propData"))
        return -1;
    const auto& keys = rec["propData"]["keys"];
    const auto& values = rec["propData"]["values"];
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        if (keys[i] == key)
            return values[i].get<int>();
    }
    return 0;
}

struct StartCase {
    const char* name;
    std::vector<std::string> flags;
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class Rewards : public ::testing::TestWithParam<StartCase> {};

// Through the loading screen and the map, and straight into a level (--scene Game) as well: either way
// the SDK has the game's listener, so the video pays.
TEST_P(Rewards, TheWelcomeGiftsVideoPaysAndTheRewardIsClaimed) {
    DataFolder data;
    std::vector<std::string> flags{"--cash", "on"};
    flags.insert(flags.end(), GetParam().flags.begin(), GetParam().flags.end());
    Game g(data, flags);
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.Until([&] { return g.Button("BtnAd") != nullptr && g.Shows("UINewHandGift"); }, Game::kLoadingSeconds));
    ASSERT_TRUE(g.Press("BtnAd"));
    ASSERT_TRUE(g.Until([&] { return g.ShowsText("Advert playing"); }, 3)) << "the stand-in's video is shown";
    ASSERT_TRUE(g.Until([&] { return g.Shows("UIGetRpNew"); }, 10)) << "the video pays: the reward shows";
    EXPECT_FALSE(g.ShowsText("Advert playing"));
    EXPECT_TRUE(g.Until([&] { return !g.Shows("UINewHandGift"); }, 1));
    EXPECT_TRUE(g.ShowsText("1500")) << "the coins the stand-in pays";
    ASSERT_TRUE(g.Until([&] { return g.Button("getBtn") != nullptr; }, 5));
    ASSERT_TRUE(g.Press("getBtn"));
    EXPECT_TRUE(g.Until([&] { return !g.Shows("UIGetRpNew"); }, 2));
    EXPECT_TRUE(g.PlayFromTheMap()) << "and the first level is ready to play";
}

INSTANTIATE_TEST_SUITE_P(Starts, Rewards,
                         ::testing::Values(StartCase{"loading_screen", {}}, StartCase{"straight_in", {"--scene", "Game"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// In a landscape window the video covers all of it, as a phone's advert covers the whole screen: the
// sea beside the portrait column goes dark with the column.
TEST(Rewards, TheVideoCoversTheBarsBesideTheColumnOfAWideWindow) {
    DataFolder data;
    Game g(data, {"--cash", "on", "--size", "1280x720"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.Until([&] { return g.Button("BtnAd") != nullptr && g.Shows("UINewHandGift"); }, Game::kLoadingSeconds));
    g.Seconds(0.5f);
    const auto light = [](engine::Color c) { return c.r + c.g + c.b; };
    const float underTheGift = light(g.PixelAt(30, 360));
    const float column = light(g.PixelAt(450, 700));
    ASSERT_TRUE(g.Press("BtnAd"));
    ASSERT_TRUE(g.Until([&] { return g.ShowsText("Advert playing"); }, 3));
    g.Seconds(1.5f); // well into the video, the loading veil long gone
    ASSERT_TRUE(g.ShowsText("Advert playing"));
    EXPECT_LT(light(g.PixelAt(450, 700)), column * 0.5f) << "the column goes dark";
    EXPECT_LT(light(g.PixelAt(30, 360)), underTheGift * 0.5f) << "and so does the bar beside it";
    EXPECT_LT(light(g.PixelAt(1250, 100)), underTheGift * 0.5f);
}

struct PropCase {
    const char* button;
    const char* key; // in the saved record
    friend void PrintTo(const PropCase& c, std::ostream* os) { *os << c.button; }
};

class Props : public ::testing::TestWithParam<PropCase> {};

// A new player has one of each: a tap arms it and a shot uses it; then a video buys three more.
TEST_P(Props, TheFirstOneIsUsedByAShotThenAVideoBuysThree) {
    const PropCase& c = GetParam();
    DataFolder data;
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.PlayFromTheMap());
    ASSERT_TRUE(g.Until([&] { return g.Button(c.button) != nullptr; }, 3)) << "the props show";
    ASSERT_EQ(SavedProps(c.key), 1);
    ASSERT_TRUE(g.Press(c.button));
    g.Seconds(0.5f);
    ASSERT_TRUE(g.PlayShot()) << "the armed prop is shot";
    ASSERT_TRUE(g.Until([&] { return SavedProps(c.key) == 0; }, 5)) << "and used";
    ASSERT_TRUE(g.Until(Game::CanShoot, 10));
    ASSERT_TRUE(g.Until([&] { return g.Button(c.button) != nullptr; }, 3));
    ASSERT_TRUE(g.Press(c.button));
    ASSERT_TRUE(g.Until([&] { return g.Button("advBtn") != nullptr; }, 3)) << "none left: the offer shows";
    ASSERT_TRUE(g.Press("advBtn"));
    ASSERT_TRUE(g.Until([&] { return SavedProps(c.key) == 3; }, 10)) << "the video pays three";
    EXPECT_TRUE(g.Until([&] { return !g.Shows("UIGameAddProp"); }, 2));
}

INSTANTIATE_TEST_SUITE_P(Each, Props,
                         ::testing::Values(PropCase{"btn_1", "prop_Bomb"}, PropCase{"btn_2", "prop_Laser"},
                                           PropCase{"btn_3", "prop_Colouring"}, PropCase{"btn_4", "prop_Flash"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST(Swap, TheSwapButtonTradesTheLauncherBallForTheNextOne) {
    DataFolder data;
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.PlayFromTheMap());
    BoardManager* board = BoardManager::Instance();
    ASSERT_TRUE(board && board->ballNow() && board->ballNext());
    const BallColor now = board->ballNow()->color(), next = board->ballNext()->color();
    ASSERT_TRUE(g.Until([&] { return g.Button("exchangeBtn") != nullptr; }, 3)) << "the swap shows";
    ASSERT_TRUE(g.Press("exchangeBtn"));
    ASSERT_TRUE(g.Until(Game::CanShoot, 2));
    EXPECT_EQ(board->ballNow()->color(), next);
    EXPECT_EQ(board->ballNext()->color(), now);
}

} // namespace

namespace {

// Cash rewards on: a won level offers its red packet first; its video pays, the reward is claimed, and
// then the win dialog shows and leads on.
TEST(Rewards, AWonLevelsRedPacketIsPaidThenTheWinDialogLeadsOn) {
    DataFolder data;
    Game g(data, {"--cash", "on"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.DismissWelcomeGift());
    ASSERT_TRUE(g.PlayFromTheMap());
    for (int shot = 0; shot < 40 && !g.Shows("UIRepackgeNew") && !g.Shows("UIGameWin"); ++shot) {
        if (!g.PlayShot())
            g.Until([&] { return Game::CanShoot() || g.Shows("UIRepackgeNew"); }, 3);
    }
    ASSERT_TRUE(g.Until([&] { return g.Shows("UIRepackgeNew"); }, 5)) << "the red packet comes first";
    EXPECT_FALSE(g.Shows("UIGameWin"));
    ASSERT_TRUE(g.Until([&] { return g.Button("BtnAd") != nullptr; }, 3));
    ASSERT_TRUE(g.Press("BtnAd"));
    ASSERT_TRUE(g.Until([&] { return g.Button("getBtn") != nullptr; }, 12)) << "the video pays";
    ASSERT_TRUE(g.Press("getBtn"));
    ASSERT_TRUE(g.Until([&] { return g.Button("nextBtn") != nullptr && g.Shows("UIGameWin"); }, 6))
        << "then the win dialog";
    EXPECT_EQ(Game::SavedLevel(), 1);
    ASSERT_TRUE(g.Press("nextBtn"));
    EXPECT_TRUE(g.Until(Game::CanShoot, 5));
    EXPECT_TRUE(g.ShowsText("Level 2"));
}

} // namespace
