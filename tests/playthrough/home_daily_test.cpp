// The journey of a new player's first day: the loading screen, the map, level 1 won, back on the map
// with its stars and level 2 current, today's sign-in and a task reward claimed; all kept over a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "playthrough/Playthrough.h"
#include "engine/ui/RectTransform.h"
#include "ui/FloatTips.h"
#include "ui/UIGameSignIn.h"
#include "ui/UILoader.h"
#include "ui/UIMain.h"

namespace {

using playthrough::DataFolder;
using playthrough::Game;

// The map's button of a level as the player sees it (state picture and stars); null while not built.
const LvItem* LevelButton(Game& g, int levelNumber) {
    engine::Node* n = g.world().FindNode("level_" + std::to_string(levelNumber));
    return n && n->activeInHierarchy() ? n->GetComponent<LvItem>() : nullptr;
}

nlohmann::json Saved(const char* key) {
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    return text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text, nullptr, false);
}

bool WinTheLevel(Game& g) {
    for (int shot = 0; shot < 40 && !g.Shows("UIGameWin"); ++shot) {
        if (!g.PlayShot())
            break;
    }
    return g.Until([&] { return g.Button("mapBtn") != nullptr && g.Shows("UIGameWin"); }, 8);
}

TEST(FirstDay, LevelOneOnTheMapThenTheSignInAndATaskAreClaimedAndKept) {
    DataFolder data;
    {
        Game g(data, {"--cash", "off"});
        ASSERT_TRUE(g.ok());
        ASSERT_TRUE(g.Until([&] { return g.Button("gameBtn") != nullptr; }, Game::kLoadingSeconds))
            << "the loading screen leads to the map";
        ASSERT_NE(LevelButton(g, 1), nullptr);
        EXPECT_EQ(LevelButton(g, 1)->state(), LvItem::E_LvState::Ing) << "level 1 is current";
        ASSERT_TRUE(g.PlayFromTheMap());
        ASSERT_TRUE(WinTheLevel(g));
        ASSERT_TRUE(g.Press("mapBtn"));
        ASSERT_TRUE(g.Until([&] { return g.Button("gameBtn") != nullptr && LevelButton(g, 2); }, 5))
            << "the map again";
        EXPECT_EQ(LevelButton(g, 1)->state(), LvItem::E_LvState::Over);
        EXPECT_GE(LevelButton(g, 1)->litStars(), 1) << "with its stars";
        EXPECT_EQ(LevelButton(g, 2)->state(), LvItem::E_LvState::Ing) << "level 2 is current";
        EXPECT_EQ(LevelButton(g, 3)->state(), LvItem::E_LvState::No);

        // Today's sign-in: the first day's reward (the map's buttons take taps once it has settled).
        g.Seconds(1);
        ASSERT_TRUE(g.Press("signInBtn"));
        ASSERT_TRUE(g.Until([&] { return g.Button("SignInBtn1") != nullptr; }, 2));
        ASSERT_TRUE(g.Press("SignInBtn1"));
        EXPECT_TRUE(g.Until([&] { return g.Shows("UIGameSignInTip"); }, 2)) << "the reward is shown";
        EXPECT_EQ(Saved("TimeRecordTimeData").value("signDays", -1), 0) << "day one is signed";
        g.PressKey(engine::Key::Escape);
        g.Until([&] { return g.Button("closeBtn") != nullptr; }, 3);
        while (g.Press("closeBtn"))
            g.Seconds(0.6f);

        // The login task is done by starting the game: its reward is claimed.
        ASSERT_TRUE(g.Until([&] { return g.Button("taskBtn") != nullptr; }, 3));
        ASSERT_TRUE(g.Press("taskBtn"));
        ASSERT_TRUE(g.Until([&] { return g.Button("taskBtn1") != nullptr; }, 2));
        ASSERT_TRUE(g.Press("taskBtn1"));
        const auto claimed = Saved("TaskManagerTaskData")["receiveTeskAwardList"];
        EXPECT_EQ(claimed, nlohmann::json::array({1}));
    }
    Game again(data, {"--cash", "off"});
    ASSERT_TRUE(again.ok());
    ASSERT_TRUE(again.Until([&] { return again.Button("gameBtn") != nullptr && LevelButton(again, 2); },
                            Game::kLoadingSeconds));
    EXPECT_EQ(LevelButton(again, 2)->state(), LvItem::E_LvState::Ing) << "the map remembers the progress";
    EXPECT_EQ(Saved("TimeRecordTimeData").value("signDays", -1), 0) << "and today's sign-in";
    EXPECT_EQ(Saved("TaskManagerTaskData")["receiveTeskAwardList"], nlohmann::json::array({1}));
}

} // namespace

namespace {

using playthrough::DataFolder;
using playthrough::Game;

// The settings' language list switches every text of the open dialog at once, its version line too.
TEST(HomeSettings, ALanguageChosenInTheSettingsRewritesTheOpenDialog) {
    DataFolder data;
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.Until([&] { return g.Button("iconBtn") != nullptr; }, Game::kLoadingSeconds));
    g.Seconds(1);
    ASSERT_TRUE(g.Press("iconBtn"));
    ASSERT_TRUE(g.Until([&] { return g.Button("dropdown") != nullptr; }, 2));
    EXPECT_TRUE(g.ShowsText("Version "));
    ASSERT_TRUE(g.Press("dropdown"));
    ASSERT_TRUE(g.Until([&] { return g.Button("Item 3") != nullptr; }, 1));
    ASSERT_TRUE(g.Press("Item 3")); // Русский
    g.Seconds(0.5f);
    EXPECT_TRUE(g.ShowsText("Настройки")) << "the title";
    EXPECT_TRUE(g.ShowsText("Версия ")) << "the version line";
    EXPECT_FALSE(g.ShowsText("Version "));
}

} // namespace

namespace {

using playthrough::DataFolder;
using playthrough::Game;

// From the loading screen the player lands on the map: no frame in between shows the level's screen
// (an empty board, a launcher and the props) before the map covers it.
TEST(HomeMap, TheLoadingScreenGivesWayToTheMapWithoutAGlimpseOfTheLevel) {
    DataFolder data;
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    const auto loading = [&] { return !g.world().FindComponents<UILoader>(false).empty(); };
    ASSERT_TRUE(loading());
    ASSERT_TRUE(g.Until([&] { return !loading(); }, Game::kLoadingSeconds));
    int glimpses = 0;
    for (int frame = 0; frame < 30; ++frame) {
        glimpses += g.Shows("UIGameMain") && !g.Shows("UIMain") ? 1 : 0;
        g.Frames(1);
    }
    EXPECT_EQ(glimpses, 0) << "frames of the level's screen without the map";
    EXPECT_TRUE(g.Shows("UIMain"));
    ASSERT_TRUE(g.PlayFromTheMap()) << "and the level still opens from the map";
    EXPECT_TRUE(g.Shows("UIGameMain"));
}

// Nor do the board's sea and launcher show in the frames before the map comes up; they come with the level.
TEST(HomeMap, TheLoadingScreenGivesWayToTheMapWithoutTheBoardsSeaOrLauncher) {
    DataFolder data;
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    const auto loading = [&] { return !g.world().FindComponents<UILoader>(false).empty(); };
    const auto drawn = [&](const char* name) {
        const engine::Node* n = g.world().FindNode(name);
        return n && n->activeInHierarchy();
    };
    const int seaX = 20, seaY = 450; // beside the board, clear of the map's buttons
    ASSERT_TRUE(g.Until([&] { return !loading(); }, Game::kLoadingSeconds));
    std::vector<engine::Color> beforeTheMap;
    int launcherFrames = 0;
    for (int frame = 0; frame < 30 && !g.Shows("UIMain"); ++frame) {
        beforeTheMap.push_back(g.PixelAt(seaX, seaY));
        launcherFrames += drawn("paokouPos") || drawn("Background") ? 1 : 0;
        g.Frames(1);
    }
    EXPECT_EQ(launcherFrames, 0) << "frames with the board's launcher or sea drawn before the map";
    ASSERT_TRUE(g.PlayFromTheMap());
    EXPECT_TRUE(drawn("paokouPos") && drawn("Background")) << "the level brings them";
    const engine::Color sea = g.PixelAt(seaX, seaY);
    for (const engine::Color& c : beforeTheMap) {
        EXPECT_FALSE(std::abs(c.r - sea.r) < 0.02f && std::abs(c.g - sea.g) < 0.02f && std::abs(c.b - sea.b) < 0.02f)
            << "the level's sea on a frame before the map";
        // The frame that switches scenes keeps the loading screen's picture rather than an empty one.
        EXPECT_GT(c.r + c.g + c.b, 0.3f) << "a dark frame between the loading screen and the map";
    }
}

} // namespace

namespace {

using playthrough::DataFolder;
using playthrough::Game;

// Started in a language of the command line, the settings' language box names that language.
TEST(HomeSettings, TheLanguageBoxNamesTheLanguageInUse) {
    DataFolder data;
    Game g(data, {"--cash", "off", "--lang", "de"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.Until([&] { return g.Button("iconBtn") != nullptr; }, Game::kLoadingSeconds));
    g.Seconds(1);
    ASSERT_TRUE(g.Press("iconBtn"));
    ASSERT_TRUE(g.Until([&] { return g.Button("dropdown") != nullptr; }, 2));
    EXPECT_TRUE(g.ShowsText("Einstellungen")) << "the game speaks German";
    EXPECT_TRUE(g.ShowsText("Deutsch")) << "and the box says so";
    EXPECT_FALSE(g.ShowsText("English"));
}

} // namespace

namespace {

using playthrough::DataFolder;
using playthrough::Game;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The "signed in" message rises over the reward dialog without covering its "You received" line, on
// every frame of its life.
TEST(HomeSignIn, TheSignedInMessageLeavesTheRewardLineReadable) {
    DataFolder data;
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.Until([&] { return g.Button("signInBtn") != nullptr; }, Game::kLoadingSeconds));
    g.Seconds(1);
    ASSERT_TRUE(g.Press("signInBtn"));
    ASSERT_TRUE(g.Until([&] { return g.Button("SignInBtn1") != nullptr; }, 2));
    ASSERT_TRUE(g.Press("SignInBtn1"));
    int framesWithBoth = 0, covered = 0;
    for (int frame = 0; frame < 150; ++frame) {
        engine::ui::LayoutUi(g.world());
        const auto tips = g.world().FindComponents<UIGameSignInTip>(false);
        engine::Node* title = tips.empty() ? nullptr : g.world().Resolve(tips.front()->title);
        for (MsgTip* msg : g.world().FindComponents<MsgTip>(false)) {
            if (!title || !title->activeInHierarchy() || !msg->node()->activeInHierarchy())
                continue;
            ++framesWithBoth;
            auto* a = title->GetComponent<engine::ui::RectTransform>();
            auto* b = msg->node()->GetComponent<engine::ui::RectTransform>();
            covered += Overlap(a->WorldRect(), b->WorldRect()) ? 1 : 0;
        }
        g.Frames(1);
    }
    EXPECT_GT(framesWithBoth, 60) << "the message and the dialog are on screen together";
    EXPECT_EQ(covered, 0) << "frames where the message hides the reward line";
}

} // namespace
