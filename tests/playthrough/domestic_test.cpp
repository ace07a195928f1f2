// The domestic edition played in a level, where its screens are (`--edition domestic --scene Game`, the
// stand-in's domestic side on its thread): log in, pass a level, open its red packet, withdraw (one refused by the balance, one
// paid) and see the history. Without the flag nothing of the domestic layer starts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Image.h"
#include "playthrough/Playthrough.h"
#include "redpacket/UIRBFlyItem.h"
#include "redpacket/domestic/DomesticStart.h"
#include "redpacket/domestic/RBCtrl.h"
#include "redpacket/domestic/RBManager.h"
#include "sdk/domestic/IRPAdManager.h"

namespace {

using playthrough::DataFolder;
using playthrough::Game;

std::string DomesticSettings(const DataFolder& data, const nlohmann::json& changes) {
    std::ifstream in(std::string(BB_ASSETS_DIR) + "/sdk/standin-domestic.json");
    nlohmann::json settings = nlohmann::json::parse(in);
    settings.merge_patch(changes);
    const auto file = data.path() / "domestic.json";
    std::ofstream(file) << settings.dump(2);
    return file.string();
}

int FlyingCoins(Game& g) {
    int n = 0;
    for (UIRBFlyItem* fly : g.world().FindComponents<UIRBFlyItem>(false))
        n += fly->inFlight();
    return n;
}

// With BB_SCREENSHOT_DIR set, the frame is left there to look at.
void SaveDomesticScreenshot(Game& g, const std::string& name) {
    if (const char* dir = std::getenv("BB_SCREENSHOT_DIR"))
        g.launch().runner().SaveScreenshot(std::string(dir) + "/" + name);
}

bool PlayUntilTheRedPacket(Game& g, int maxShots = 60) {
    for (int i = 0; i < maxShots; ++i) {
        if (g.Shows("UIRBPassLvRedBag"))
            return true;
        if (g.Shows("UIGameFail") || g.Shows("UIGameAddBall"))
            return false;
        // From the moment it opens: the cases look at its delayed close button.
        if (!g.PlayShotUntil([&] { return g.Shows("UIRBPassLvRedBag"); }))
            g.Until([&] { return Game::CanShoot() || g.Shows("UIRBPassLvRedBag"); }, 3);
    }
    return g.Shows("UIRBPassLvRedBag");
}

TEST(DomesticEdition, LogInPassALevelOpenTheRedPacketWithdrawAndSeeTheHistory) {
    DataFolder data;
    const std::string settings = DomesticSettings(data, {{"fenPerVideo", 40}, {"coinsPerVideo", 4000}});
    Game g(data, {"--edition", "domestic", "--domestic-settings", settings, "--scene", "Game"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.Until(Game::CanShoot, 5));
    ASSERT_NE(g.launch().domestic(), nullptr);
    EXPECT_TRUE(g.ShowsText("0 coins ≈ ¥0.00")) << "the domestic balance shows";

    // The stand-in's WeChat account: its head picture replaces the login label.
    ASSERT_TRUE(g.Press("btnHeader"));
    ASSERT_TRUE(g.Until([&] { return !g.Shows("txtLogin") && g.Shows("imgHeader"); }, 3)) << "logged in";
    EXPECT_TRUE(g.ShowsText("B")) << "the generated head picture carries the name's first letter";

    ASSERT_TRUE(PlayUntilTheRedPacket(g)) << "a passed level offers its red packet";
    ASSERT_TRUE(g.Until([&] { return g.Button("btnOpen") != nullptr; }, 3));
    ASSERT_TRUE(g.Press("btnOpen"));
    ASSERT_TRUE(g.Until([&] { return g.ShowsText("4000 coins ≈ ¥0.40"); }, 10))
        << "the video pays coins and fen";
    ASSERT_TRUE(g.Until([&] { return !g.Shows("UIRBPassLvRedBag"); }, 3));
    ASSERT_TRUE(g.Until([&] { return g.Button("nextBtn") != nullptr; }, 5)) << "then the win dialog";
    ASSERT_TRUE(g.Press("nextBtn"));
    ASSERT_TRUE(g.Until(Game::CanShoot, 5));

    ASSERT_TRUE(g.Press("btnWithdraw"));
    ASSERT_TRUE(g.Until([&] { return g.Shows("UIRBWithdraw") && g.ShowsText("¥0.50"); }, 3))
        << "the options arrive";
    // 50 fen: more than the balance of 40.
    ASSERT_TRUE(g.Until([&] { return g.Button("btnOption1") != nullptr; }, 2));
    ASSERT_TRUE(g.Press("btnOption1"));
    ASSERT_TRUE(g.Press("btnWithdrawNow"));
    ASSERT_TRUE(g.Until([&] { return g.ShowsText("Not enough balance"); }, 3)) << "refused with a message";
    EXPECT_TRUE(g.ShowsText("4000 coins ≈ ¥0.40")) << "nothing taken";
    // 30 fen passes.
    ASSERT_TRUE(g.Press("btnOption0"));
    ASSERT_TRUE(g.Press("btnWithdrawNow"));
    ASSERT_TRUE(g.Until([&] { return g.ShowsText("¥0.30 is on its way"); }, 3));
    ASSERT_TRUE(g.Until([&] { return g.ShowsText("1000 coins ≈ ¥0.10"); }, 3)) << "the balance follows";

    ASSERT_TRUE(g.Until([&] { return g.Button("btnHistory") != nullptr; }, 2));
    ASSERT_TRUE(g.Press("btnHistory"));
    ASSERT_TRUE(g.Until([&] { return g.Shows("UIRBWithdrawRecord"); }, 2));
    EXPECT_TRUE(g.ShowsText("2026.12.25   ¥0.30   Paid")) << "the paid withdrawal is in the history";
}

// The installed app's reward as a player sees it: the downloaded app offered with its own icon, and its
// coins flying from the middle of the screen into the domestic balance, which rises as they land.
TEST(DomesticEdition, AnInstallRewardsCoinsFlyIntoTheBalanceWhichRisesAsTheyLand) {
    DataFolder data;
    const std::string settings =
        DomesticSettings(data, {{"pendingApp", "Sea Story"}, {"installRewardCoins", 3000}});
    Game g(data, {"--edition", "domestic", "--domestic-settings", settings, "--scene", "Game"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.Until([&] { return g.Button("btnInstall") != nullptr; }, 6)) << "the downloaded app is offered";
    engine::Node* dialog = g.world().FindNode("UIRBDownloadReward");
    engine::Node* icon = dialog ? dialog->FindRecursive("imgIcon") : nullptr;
    ASSERT_NE(icon, nullptr);
    const engine::Sprite& picture = icon->GetComponent<engine::ui::Image>()->sprite;
    EXPECT_EQ(picture.textureSize.w, 160) << "the app's own icon, sent as Base64";
    EXPECT_EQ(picture.textureSize.h, 160);
    SaveDomesticScreenshot(g, "download-reward.png");
    ASSERT_TRUE(g.Press("btnInstall"));
    ASSERT_TRUE(g.Until([&] { return FlyingCoins(g) > 0; }, 4)) << "the reward's coins fly";
    g.Seconds(0.6f); // spread out, on their way
    EXPECT_GE(FlyingCoins(g), 8);
    EXPECT_TRUE(g.ShowsText("0 coins ≈ ¥0.00")) << "the balance waits for them";
    SaveDomesticScreenshot(g, "install-coins-flying.png");
    ASSERT_TRUE(g.Until([&] { return g.ShowsText("3000 coins ≈"); }, 3)) << "and rises as they land";
    EXPECT_TRUE(g.ShowsText("+3000")) << "with the gain rising over it";
    EXPECT_TRUE(g.Until([&] { return FlyingCoins(g) == 0; }, 2));
}

// The pass-level red packet hides its close button for a second and fades it in; a player waiting for
// it can then close the packet, and the level's result follows.
TEST(DomesticEdition, ThePassLevelPacketsCloseButtonCanBePressedOnlyAfterItsDelay) {
    DataFolder data;
    Game g(data, {"--edition", "domestic", "--scene", "Game"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.Until(Game::CanShoot, 5));
    ASSERT_TRUE(PlayUntilTheRedPacket(g)) << "a passed level offers its red packet";
    g.Seconds(0.6f);
    EXPECT_TRUE(g.Button("btnOpen") != nullptr) << "the packet can be opened at once";
    EXPECT_EQ(g.Button("btnClose"), nullptr) << "but not closed yet";
    g.Seconds(0.9f);
    ASSERT_NE(g.Button("btnClose"), nullptr) << "closable after 1.5 s";
    ASSERT_TRUE(g.Press("btnClose"));
    ASSERT_TRUE(g.Until([&] { return !g.Shows("UIRBPassLvRedBag"); }, 2));
    EXPECT_TRUE(g.Until([&] { return g.Button("nextBtn") != nullptr; }, 5)) << "then the win dialog";
    EXPECT_TRUE(g.ShowsText("0 coins ≈ ¥0.00")) << "closed unopened: nothing paid";
}

// The stand-in's settings reach the other dialogs: a failed login, a pending app with its install
// reward, and the relogin and device-risk notices after a login.
TEST(DomesticEdition, TheSettingsFileReachesTheFailureAndNoticeDialogs) {
    DataFolder data;
    const std::string settings = DomesticSettings(
        data, {{"loginOk", false}, {"pendingApp", "Sea Story"}, {"installRewardCoins", 3000}});
    Game g(data, {"--edition", "domestic", "--domestic-settings", settings, "--scene", "Game"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.Until([&] { return g.Shows("UIRBDownloadReward"); }, 6)) << "the downloaded app is offered";
    EXPECT_TRUE(g.ShowsText("Sea Story"));
    ASSERT_TRUE(g.Until([&] { return g.Button("btnInstall") != nullptr; }, 3));
    ASSERT_TRUE(g.Press("btnInstall"));
    ASSERT_TRUE(g.Until([&] { return g.ShowsText("3000 coins"); }, 5)) << "the install reward is paid";
    ASSERT_TRUE(g.Until([&] { return g.Button("btnHeader") != nullptr; }, 3));
    ASSERT_TRUE(g.Press("btnHeader"));
    ASSERT_TRUE(g.Until([&] { return g.Shows("UILoginFailAlert"); }, 3)) << "the login fails";
    EXPECT_TRUE(g.ShowsText("WeChat login failed"));
    ASSERT_TRUE(g.Until([&] { return g.Button("btnBack") != nullptr; }, 3));
    ASSERT_TRUE(g.Press("btnBack"));
    EXPECT_TRUE(g.Until([&] { return !g.Shows("UILoginFailAlert"); }, 2));
}

// The relogin alert reloads the game from its loading screen; the device-risk notice, later, reaches
// the reloaded game.
TEST(DomesticEdition, NoticesAfterTheLoginOpenTheReloginAlertAndTheDeviceRiskNotice) {
    DataFolder data;
    const std::string settings =
        DomesticSettings(data, {{"delays", {{"reloginMs", 1000}, {"deviceRiskMs", 14000}}}});
    Game g(data, {"--edition", "domestic", "--domestic-settings", settings, "--scene", "Game"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.Until(Game::CanShoot, 5));
    ASSERT_TRUE(g.Press("btnHeader"));
    ASSERT_TRUE(g.Until([&] { return g.Shows("UIReloginAlert"); }, 3)) << "the login ends";
    EXPECT_TRUE(g.ShowsText("Your login has expired"));
    ASSERT_TRUE(g.Until([&] { return g.Button("btnBack") != nullptr; }, 2));
    ASSERT_TRUE(g.Press("btnBack"));
    ASSERT_TRUE(g.Until([&] { return !g.Shows("UIReloginAlert"); }, 2));
    ASSERT_TRUE(g.Until([&] { return g.Button("gameBtn") != nullptr; }, Game::kLoadingSeconds))
        << "the game again, on its map";
    EXPECT_FALSE(g.Shows("UIRBIIIegalDeviceTips")) << "not yet";
    ASSERT_TRUE(g.Until([&] { return g.Shows("UIRBIIIegalDeviceTips"); }, 8)) << "the device-risk notice";
    ASSERT_TRUE(g.Until([&] { return g.Button("btnSure") != nullptr; }, 2));
    ASSERT_TRUE(g.Press("btnSure"));
    EXPECT_TRUE(g.Until([&] { return g.finished(); }, 2)) << "confirming it quits";
}

TEST(DomesticEdition, WithoutTheFlagNothingOfTheLayerStarts) {
    DataFolder data;
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.PlayFromTheMap());
    g.Seconds(1);
    EXPECT_EQ(g.launch().domestic(), nullptr);
    EXPECT_FALSE(redpacket::DomesticRuntime::Active());
    EXPECT_EQ(RBCtrl::I(), nullptr);
    EXPECT_FALSE(RBManager::HasInstance());
    EXPECT_EQ(QevNative::Ads::RPAdManagerWrapper::Instance(), nullptr);
    EXPECT_FALSE(g.Shows("RBInfoRoot"));
    EXPECT_FALSE(g.ShowsText("coins ≈"));
}

} // namespace

namespace {

using playthrough::DataFolder;
using playthrough::Game;

// The balance panel beside the launcher is a panel: a tap on it between its buttons is no shot.
TEST(DomesticEdition, ATapOnTheBalancePanelIsNoShot) {
    DataFolder data;
    Game g(data, {"--edition", "domestic", "--scene", "Game"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.Until(Game::CanShoot, 5));
    engine::Node* balance = g.world().FindNode("txtRedBag");
    ASSERT_TRUE(balance && balance->activeInHierarchy());
    const auto before = g.BallCounter();
    ASSERT_TRUE(before.has_value());
    g.TapAt(balance->GetComponent<engine::ui::RectTransform>()->WorldRect().Center());
    g.Seconds(1);
    EXPECT_EQ(g.BallCounter(), before) << "no ball was shot";
    EXPECT_TRUE(Game::CanShoot());
}

} // namespace
