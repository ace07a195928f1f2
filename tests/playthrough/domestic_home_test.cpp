// The domestic edition from its loading screen onto the home map: the balance panel on the map (clear of
// the cash bar and the settings button), the relogin alert that reloads the game from its loading
// screen, the larger amounts' tabs on the withdrawal screen, yesterday's coins claimed from the saving
// pot, and the advert densities taken from the service's configuration at the start.
#include <gtest/gtest.h>

#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEvents.h"
#include "playthrough/Playthrough.h"
#include "redpacket/domestic/RBCtrl.h"
#include "redpacket/domestic/RBEventManager.h"
#include "redpacket/domestic/RBEvents.h"
#include "redpacket/domestic/RBManager.h"
#include "support/LogCapture.h"

// Named, not anonymous: the test programs may be built as one unit with the other playthrough files.
namespace domestic_home {

using playthrough::DataFolder;
using playthrough::Game;

std::string HomeSettings(const DataFolder& data, const nlohmann::json& changes) {
    std::ifstream in(std::string(BB_ASSETS_DIR) + "/sdk/standin-domestic.json");
    nlohmann::json settings = nlohmann::json::parse(in);
    // A merge patch goes into nested objects key by key: {"delays": {"reloginMs": 1000}} changes
    // that one delay and keeps the others. A plain value replaces the old one, and a null would
    // remove its key.
    settings.merge_patch(changes);
    const auto file = data.path() / "domestic.json";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed out.
    std::ofstream(file) << settings.dump(2);
    return file.string();
}

// A shown node of that name inside the shown node `within` (depth first).
engine::Node* ShownIn(engine::Node& within, std::string_view name) {
    // A hidden node ends the search of its whole branch, since nothing below it can be shown. That
    // is how a panel that exists but is out of sight comes back as null.
    if (!within.activeInHierarchy())
        return nullptr;
    if (within.name() == name)
        return &within;
    for (int i = 0; i < within.childCount(); ++i)
        if (engine::Node* hit = ShownIn(*within.child(i), name))
            return hit;
    return nullptr;
}

// Searches under UIMain alone, because the level has nodes of the same names, such as RBInfoRoot
// and imgHeader. Null means either that there is no map or that the node isn't shown on it.
engine::Node* OnTheMap(Game& g, std::string_view name) {
    engine::Node* map = g.world().FindNode("UIMain");
    return map ? ShownIn(*map, name) : nullptr;
}

engine::Rect RectOf(engine::Node& n) {
    // Lays the UI out first so that the rectangle fits the current screen size and texts. The node
    // must have a RectTransform, as the result is used unchecked.
    engine::ui::LayoutUi(n.world());
    return n.GetComponent<engine::ui::RectTransform>()->WorldRect();
}

// The comparisons are strict, so rectangles that merely touch don't overlap: with a from x 0 to 10
// and b starting at 10, 10 < 10 is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// From the loading screen to the map, the way a player arrives.
bool OnTheMapAfterLoading(Game& g) {
    return g.Until([&] { return g.Button("gameBtn") != nullptr; }, Game::kLoadingSeconds);
}

// Works from the map alone, since it waits for the head picture there. It returns false if the
// button can't be pressed or the picture doesn't come within 3 seconds.
bool LogIn(Game& g) {
    return g.Press("btnHeader") && g.Until([&] { return OnTheMap(g, "imgHeader") != nullptr; }, 3);
}

TEST(DomesticHome, ThePanelSitsOnTheMapClearOfTheCashBarAndTheSettingsButton) {
    // One upright and one wide screen, as the panel has to find a free place in both. Each pass
    // gets a fresh data folder, so the login of the first doesn't reach the second.
    for (const char* size : {"360x640", "1280x720"}) {
        SCOPED_TRACE(size);
        DataFolder data;
        Game g(data, {"--edition", "domestic", "--cash", "on", "--size", size});
        ASSERT_TRUE(g.ok());
        ASSERT_TRUE(g.DismissWelcomeGift());
        ASSERT_TRUE(OnTheMapAfterLoading(g));
        ASSERT_TRUE(g.Until([&] { return OnTheMap(g, "UIWithdrawTipRoot") != nullptr; }, 3))
            << "the cash bar is up";
        engine::Node* panel = OnTheMap(g, "RBInfoRoot");
        ASSERT_NE(panel, nullptr) << "the domestic panel is on the map";
        EXPECT_TRUE(g.ShowsText("0 coins ≈ ¥0.00"));
        const engine::Rect at = RectOf(*panel);
        EXPECT_GE(at.x, 0.0f);
        EXPECT_LE(at.x + at.w, static_cast<float>(engine::Screen::width()));
        // Counts the neighbours really compared. Names not shown on the map are skipped, and
        // without the count a map with none of them would pass.
        int neighbours = 0;
        for (const char* other : {"iconBtn", "RpInfoRoot", "FRBInfoRoot", "UIWithdrawTipRoot", "btnAD",
                                  "btnDaiLiang", "cashTaskBtn", "gameBtn", "taskBtn", "signInBtn"}) {
            engine::Node* n = OnTheMap(g, other);
            if (!n)
                continue;
            ++neighbours;
            EXPECT_FALSE(Overlap(at, RectOf(*n))) << "the panel covers " << other;
        }
        EXPECT_GE(neighbours, 7) << "the settings button, the cash bar and the map's buttons were there";
        // The level's own panel waits under the map, out of sight.
        engine::Node* level = g.world().FindNode("UIGameMain");
        // The pointer is kept through the changes between map and level below, so this relies on
        // the level's node staying alive all that time.
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(ShownIn(*level, "RBInfoRoot"), nullptr);

        ASSERT_TRUE(g.PlayFromTheMap());
        EXPECT_NE(ShownIn(*level, "RBInfoRoot"), nullptr) << "in a level its own panel shows";
        EXPECT_NE(ShownIn(*level, "txtLogin"), nullptr);

        // Back on the map (the pause dialog's map button), a login there shows on the level's panel too.
        g.PressKey(engine::Key::Escape);
        ASSERT_TRUE(g.Until([&] { return g.Button("mapBtn") != nullptr; }, 2));
        ASSERT_TRUE(g.Press("mapBtn"));
        ASSERT_TRUE(g.Until(
            [&] { return ShownIn(*level, "RBInfoRoot") == nullptr && g.Button("btnHeader") != nullptr; }, 3))
            << "the map takes taps; the level's panel is out of sight";
        g.Seconds(1); // a look at the map while it comes in, as PlayFromTheMap takes one
        // The level's panel is out of sight during this login. The checks after it show that the
        // panel takes up the new state when it appears again.
        ASSERT_TRUE(LogIn(g));
        ASSERT_TRUE(g.PlayFromTheMap());
        EXPECT_NE(ShownIn(*level, "imgHeader"), nullptr) << "the head picture of the login on the map";
        EXPECT_EQ(ShownIn(*level, "txtLogin"), nullptr);
    }
}

TEST(DomesticHome, TheDefaultEditionsMapHasNoDomesticPanel) {
    DataFolder data;
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(OnTheMapAfterLoading(g));
    // The flag for the edition is left out here, and cash is off as well, so neither balance has a
    // reason to appear.
    EXPECT_EQ(OnTheMap(g, "RBInfoRoot"), nullptr);
    EXPECT_EQ(g.world().FindNode("DomesticPanelPlace"), nullptr);
    EXPECT_FALSE(g.ShowsText("coins ≈"));
}

// Total of the listeners on five domestic events. Taken before and after a reload, it shows
// whether the old scene left any behind.
size_t DomesticListeners() {
    size_t n = 0;
    for (std::string_view name : {RBEvents::Relogin_Trigger, RBEvents::LoginExit_Trigger, RBEvents::RB_Refresh,
                                  RBEvents::ADRBSucc, RBEvents::RequestWithDrawTaskState_Succ})
        n += RBEventManager::ListenerCount(name);
    return n;
}

// The same total for three of the game's own events, which go through a different event class.
size_t GameListeners() {
    using QevEvents::GlobalEvents;
    size_t n = 0;
    for (std::string_view name : {GlobalEvents::Game_Start, GlobalEvents::Game_Map, GlobalEvents::Refresh_RBTopRoot})
        n += QevEvents::GlobalEvent::ListenerCount(name);
    return n;
}

TEST(DomesticHome, TheReloginAlertReloadsTheGameFromItsLoadingScreenKeepingTheProgress) {
    DataFolder data;
    // Saved levels count from 0 and the map from 1, so a saved 6 is shown as 7.
    playthrough::SeedSave(data, {{"lv", 6}, {"preLv", 6}, {"isFirstGame", false}});
    const std::string settings = HomeSettings(data, {{"delays", {{"reloginMs", 1000}}}});
    Game g(data, {"--edition", "domestic", "--domestic-settings", settings});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(OnTheMapAfterLoading(g));
    EXPECT_TRUE(g.ShowsText("7")) << "the map opens at the saved level";
    // Both totals are taken with the map up and nobody logged in, the same state in which they are
    // taken again after the reload.
    const size_t domesticBefore = DomesticListeners();
    const size_t gameBefore = GameListeners();
    const RBCtrl* ctrlBefore = RBCtrl::I();
    ASSERT_NE(ctrlBefore, nullptr);

    ASSERT_TRUE(LogIn(g));
    ASSERT_TRUE(g.Until([&] { return g.Shows("UIReloginAlert"); }, 3)) << "the login ends";
    ASSERT_TRUE(g.Until([&] { return g.Button("btnBack") != nullptr; }, 2));
    // Created after the first loading, so that a message counted below belongs to the reload and
    // not to the normal start.
    testsupport::LogCapture log;
    ASSERT_TRUE(g.Press("btnBack"));
    ASSERT_TRUE(g.Until([&] { return g.world().FindNode("Loading") != nullptr; }, 2)) << "the loading screen";
    EXPECT_TRUE(g.Shows("LoadingText"));
    // Has to be looked at while the loading screen is up: the new scene brings a controller again,
    // as the check after loading shows.
    EXPECT_EQ(RBCtrl::I(), nullptr) << "the game scene is gone";
    g.Frames(2);
    EXPECT_EQ(log.Count("Init already done"), 0) << "the service is not started a second time";

    ASSERT_TRUE(OnTheMapAfterLoading(g)) << "the map again, without a second wait for the service";
    EXPECT_NE(RBCtrl::I(), nullptr);
    // Equality catches both errors: a higher total means listeners left from the old scene, a
    // lower one that the new scene didn't register its own.
    EXPECT_EQ(DomesticListeners(), domesticBefore) << "the old scene's listeners went with it";
    EXPECT_EQ(GameListeners(), gameBefore);
    EXPECT_EQ(Game::SavedLevel(), 6) << "the progress is kept";
    EXPECT_TRUE(g.ShowsText("7"));
    EXPECT_NE(OnTheMap(g, "txtLogin"), nullptr) << "logged out: the panel asks for a login again";
    ASSERT_TRUE(LogIn(g)) << "and the login works from the new scene";
}

TEST(DomesticHome, TheLargerAmountTabsAskForThePickedAmountAndTheBalanceStillDecides) {
    DataFolder data;
    // 15000 fen are ¥150.00, chosen to lie between the first two tabs: ¥100 can be paid, ¥200
    // can't.
    const std::string settings = HomeSettings(data, {{"startCoins", 1500000}, {"startFen", 15000}});
    Game g(data, {"--edition", "domestic", "--domestic-settings", settings});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(OnTheMapAfterLoading(g));
    ASSERT_TRUE(g.Until([&] { return g.ShowsText("1500000 coins ≈ ¥150.00"); }, 2));
    ASSERT_TRUE(g.Press("btnWithdraw")); // logs in first, then the withdrawal opens
    ASSERT_TRUE(g.Until([&] { return g.Shows("UIRBWithdraw") && g.Button("tab3") != nullptr; }, 3));
    for (const char* amount : {"¥100", "¥200", "¥300", "¥500"})
        EXPECT_TRUE(g.ShowsText(amount)) << amount;

    ASSERT_TRUE(g.Press("tab1"));
    EXPECT_TRUE(g.ShowsText("¥200.00")) << "the pick is shown";
    ASSERT_TRUE(g.Press("btnWithdrawNow"));
    ASSERT_TRUE(g.Until([&] { return g.ShowsText("Not enough balance"); }, 3)) << "200 yuan: more than the balance";
    EXPECT_TRUE(g.ShowsText("1500000 coins ≈ ¥150.00")) << "nothing taken";

    ASSERT_TRUE(g.Press("tab0"));
    ASSERT_TRUE(g.Press("btnWithdrawNow"));
    ASSERT_TRUE(g.Until([&] { return g.ShowsText("¥100.00 is on its way"); }, 3));
    // ¥100 takes 10000 of the 15000 fen and 1000000 of the 1500000 coins, which leaves ¥50.00 and
    // 500000.
    ASSERT_TRUE(g.Until([&] { return g.ShowsText("500000 coins ≈ ¥50.00"); }, 3)) << "the balance follows";

    // An option picked after a tab is what the next withdrawal asks for.
    ASSERT_TRUE(g.Until([&] { return g.Button("btnOption0") != nullptr; }, 2));
    ASSERT_TRUE(g.Press("tab2"));
    // With ¥50.00 left, none of the larger amounts could be paid. The ¥0.30 sent below therefore
    // shows that the option replaced the tab's pick.
    ASSERT_TRUE(g.Press("btnOption0"));
    ASSERT_TRUE(g.Press("btnWithdrawNow"));
    ASSERT_TRUE(g.Until([&] { return g.ShowsText("¥0.30 is on its way"); }, 3));
}

TEST(DomesticHome, YesterdaysCoinsAreClaimedFromTheSavingPotOrTheFailureIsShown) {
    // The successful claim runs first, so the failing run also shows that no snapshot is carried
    // over from the game before.
    for (const bool claimOk : {true, false}) {
        SCOPED_TRACE(claimOk);
        DataFolder data;
        const std::string settings =
            HomeSettings(data, {{"yesterdayCoins", 50}, {"yesterdayClaimOk", claimOk}, {"startCoins", 300}});
        Game g(data, {"--edition", "domestic", "--domestic-settings", settings});
        ASSERT_TRUE(g.ok());
        ASSERT_TRUE(OnTheMapAfterLoading(g));
        ASSERT_TRUE(g.Until([&] { return g.ShowsText("300 coins ≈"); }, 2));
        ASSERT_TRUE(g.Press("btnPig"));
        ASSERT_TRUE(g.Until([&] { return g.Shows("UIRBSavingPot") && g.Button("btnYesterday") != nullptr; }, 3));
        EXPECT_TRUE(g.ShowsText("Claim yesterday's 50 coins"));
        ASSERT_TRUE(g.Press("btnYesterday"));
        if (claimOk) {
            ASSERT_TRUE(g.Until([&] { return g.ShowsText("+50 coins from yesterday"); }, 3));
            // 300 at the start and 50 from yesterday make 350. The label is checked here, the
            // manager's own count a little further down.
            EXPECT_TRUE(g.Until([&] { return g.ShowsText("350 coins ≈"); }, 2)) << "the balance shows them";
            EXPECT_FALSE(g.Shows("btnYesterday")) << "nothing left to claim";
            EXPECT_EQ(RBManager::I().coins(), 350) << "the claimed snapshot is kept";
        } else {
            ASSERT_TRUE(g.Until([&] { return g.ShowsText("Data error"); }, 3)) << "the floating message";
            EXPECT_TRUE(g.ShowsText("300 coins ≈")) << "the balance stays";
            EXPECT_FALSE(RBManager::I().coinsChangeData.has_value()) << "no snapshot taken";
            EXPECT_TRUE(g.Shows("btnYesterday")) << "still there to try again";
        }
    }
}

TEST(DomesticHome, TheStartTakesTheAdvertDensitiesFromTheServicesConfiguration) {
    using D = RBManager::E_DensityType;
    struct Case {
        // Kept as JSON because a case may hand over an object or a plain string.
        nlohmann::json config;
        // In the object case param1 to param4 arrive as strings and end up as numbers for PassLv,
        // Gaming, OpenRB and PassLv_VideoAdPoint, in that order. The "0" for Gaming has to stay 0
        // and not turn into the default of 1.
        std::map<D, int> densities;
    } cases[] = {
        {{{"param1", "2"}, {"param2", "0"}, {"param3", "4"}, {"param4", "6"}},
         {{D::PassLv, 2}, {D::Gaming, 0}, {D::OpenRB, 4}, {D::PassLv_VideoAdPoint, 6}}},
        {"", {{D::PassLv, 1}, {D::Gaming, 1}, {D::OpenRB, 3}, {D::PassLv_VideoAdPoint, 5}}}, // none: defaults
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config.dump());
        DataFolder data;
        const std::string settings = HomeSettings(data, {{"gameConfig", c.config}});
        Game g(data, {"--edition", "domestic", "--domestic-settings", settings});
        ASSERT_TRUE(g.ok());
        // Two frames are enough: the densities are expected during the start, without waiting for
        // the map.
        g.Frames(2);
        // Compares the whole map, so a missing or an extra density type fails as well as a wrong
        // number.
        EXPECT_EQ(RBManager::I().adDensityCfg, c.densities);
    }
}

} // namespace domestic_home
