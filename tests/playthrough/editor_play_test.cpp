// The level editor as a designer uses it, started as bubblebay starts with `--scene Editor`: a level
// painted with the pointer, test-played and won, back in the editor with the board kept (from the result
// dialog and from the pause dialog), and afterwards the game's own first level still won and saved.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Device.h"
#include "game/GameData.h"
#include "ui/editor/UIEditMain.h"

#include "playthrough/Playthrough.h"

namespace editor_play_test {

using playthrough::DataFolder;
using playthrough::Game;

// The game's first level is won by aimed shots in this many at most.
constexpr int kMaxShots = 60;

void ReturningPlayer(const DataFolder& data) {
    auto store = platform::InstallPlayerPrefs(data.path());
    engine::PlayerPrefs::SetString("GAMEDataSave", R"({"lv":0,"isFirstGame":false})");
    engine::PlayerPrefs::SetInt("IsFirstNewHandGift", 1);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::SetStore(nullptr);
}

UIEditMain* Editor(Game& g) {
    for (UIEditMain* e : g.world().FindComponents<UIEditMain>(false)) {
        if (e->node()->activeInHierarchy())
            return e;
    }
    return nullptr;
}

engine::Vec2 CellOnScreen(Game& g, const char* key) {
    engine::ui::LayoutUi(g.world());
    engine::Node* cell = nullptr;
    for (engine::Node* r : g.world().Roots()) {
        if ((cell = r->FindRecursive(key)))
            break;
    }
    if (!cell)
        return {-1, -1};
    return cell->GetComponent<engine::ui::RectTransform>()->WorldRect().Center();
}

// Holds the pointer down on one cell and drags to another: every cell on the way gets the brush.
void PaintDrag(Game& g, const char* from, const char* to) {
    engine::Input::ScriptDrag(CellOnScreen(g, from), CellOnScreen(g, to), 8);
    g.Frames(12);
}

bool PlayUntilAnEnd(Game& g) {
    for (int i = 0; i < kMaxShots; ++i) {
        if (g.Shows("UIGameWin") || g.Shows("UIGameFail") || g.Shows("UIGameAddBall"))
            return true;
        if (!g.PlayShot() && !g.Until([&] { return Game::CanShoot(); }, 3))
            return g.Shows("UIGameWin") || g.Shows("UIGameFail");
    }
    return false;
}

void MaybeScreenshot(Game& g, const char* name) {
    if (const char* dir = std::getenv("BB_EDITOR_SHOTS")) {
        g.Frames(1);
        g.launch().runner().SaveScreenshot(std::string(dir) + "/" + name);
    }
}

// Esc while the test play loads is no way out of the program: the painted board would be lost.
TEST(EditorPlay, EscWhileTheTestPlayLoadsDoesNotQuit) {
    DataFolder data;
    ReturningPlayer(data);
    Game g(data, {"--cash", "off", "--scene", "Editor"});
    ASSERT_TRUE(g.ok());
    g.Frames(5);
    ASSERT_TRUE(g.Press("editBtn"));
    ASSERT_NE(Editor(g), nullptr);
    g.PressKey(engine::Key::A);
    PaintDrag(g, "1_1", "1_2");
    ASSERT_TRUE(g.Press("playBtn"));
    ASSERT_TRUE(g.Until([&] { return Editor(g) == nullptr; }, 2)) << "the editor gives way to the loading";
    ASSERT_FALSE(Game::CanShoot());
    g.PressKey(engine::Key::Escape);
    EXPECT_FALSE(g.finished()) << "the game still runs";
    EXPECT_TRUE(g.Until(Game::CanShoot, 8)) << "and the test play starts";
}

TEST(EditorPlay, APaintedLevelIsTestPlayedWonAndKeptThenTheGamesOwnLevelStillWins) {
    DataFolder data;
    ReturningPlayer(data);
    Game g(data, {"--cash", "off", "--scene", "Editor", "--size", "540x960"});
    ASSERT_TRUE(g.ok());
    g.Frames(5);
    ASSERT_TRUE(g.Shows("UIlevel")) << "the editor opens on its entry panel";
    MaybeScreenshot(g, "editor-entry.png");
    ASSERT_TRUE(g.Press("editBtn"));
    ASSERT_NE(Editor(g), nullptr);

    // Two red balls at the top, painted by one drag; the launcher gets red, one shot clears the board.
    g.PressKey(engine::Key::A);
    EXPECT_EQ(Editor(g)->btnIndex, 3);
    PaintDrag(g, "1_1", "1_2");
    ASSERT_TRUE(g.Press("copyBtn"));
    EXPECT_EQ(engine::Device::Get().GetClipboardText(), "aa");
    MaybeScreenshot(g, "editor-painted.png");

    ASSERT_TRUE(g.Press("playBtn"));
    ASSERT_TRUE(g.Until(Game::CanShoot, 8)) << "the test play starts in the game scene";
    EXPECT_TRUE(g.ShowsText("Test play")) << "the title says it is no level of the table";
    ASSERT_NE(BoardManager::Instance(), nullptr);
    EXPECT_EQ(BoardManager::Instance()->chessDic().Count(), 2) << "the painted board is laid out";
    EXPECT_EQ(App::GameData().allBallNum(), 2) << "star progress counts the balls of the board under test";
    ASSERT_TRUE(PlayUntilAnEnd(g));
    ASSERT_TRUE(g.Until([&] { return g.Shows("UIGameWin"); }, 5)) << "the painted board is won";
    EXPECT_EQ(Game::SavedLevel(), 0) << "a test play is no progress of the player's";
    EXPECT_FALSE(g.ShowsText("Level 0")) << "the win dialog names the test play, not a level";
    ASSERT_TRUE(g.Until([&] { return g.Button("mapBtn") != nullptr; }, 5));
    ASSERT_TRUE(g.Press("mapBtn"));
    ASSERT_TRUE(g.Until([&] { return Editor(g) != nullptr; }, 3)) << "the result dialog leads back";
    EXPECT_EQ(Editor(g)->MapText(), "aa") << "the board under test is kept";

    // Again, and this time back through the pause dialog.
    ASSERT_TRUE(g.Press("playBtn"));
    ASSERT_TRUE(g.Until(Game::CanShoot, 8));
    ASSERT_TRUE(g.Press("pausebtn"));
    ASSERT_TRUE(g.Until([&] { return g.Button("mapBtn") != nullptr; }, 3));
    ASSERT_TRUE(g.Press("mapBtn"));
    ASSERT_TRUE(g.Until([&] { return Editor(g) != nullptr; }, 3)) << "the pause dialog leads back";
    EXPECT_EQ(Editor(g)->MapText(), "aa");

    // The game's own levels after the test plays: the first one is won and the next one saved.
    ASSERT_TRUE(g.Press("backBtn"));
    ASSERT_TRUE(g.Press("gameBtn"));
    ASSERT_TRUE(g.Until(Game::CanShoot, 8));
    EXPECT_TRUE(g.ShowsText("Level 1"));
    ASSERT_TRUE(PlayUntilAnEnd(g));
    ASSERT_TRUE(g.Until([&] { return g.Shows("UIGameWin"); }, 5)) << "normal play wins again";
    EXPECT_EQ(Game::SavedLevel(), 1);
}

// With cash rewards on, a test play from the editor brings no welcome gift; the game's own path still does.
TEST(EditorPlay, ATestPlayWithCashRewardsOnBringsNoWelcomeGift) {
    DataFolder data;
    ReturningPlayer(data);
    Game g(data, {"--cash", "on", "--scene", "Editor"});
    ASSERT_TRUE(g.ok());
    g.Frames(5);
    ASSERT_TRUE(g.Press("editBtn"));
    g.PressKey(engine::Key::A);
    PaintDrag(g, "1_1", "1_2");
    ASSERT_TRUE(g.Press("playBtn"));
    ASSERT_TRUE(g.Until(Game::CanShoot, 8)) << "the test play starts";
    EXPECT_FALSE(g.Until([&] { return g.Shows("UINewHandGift"); }, 3)) << "no welcome gift over the test play";
    ASSERT_TRUE(g.Press("pausebtn"));
    ASSERT_TRUE(g.Until([&] { return g.Button("mapBtn") != nullptr; }, 3));
    ASSERT_TRUE(g.Press("mapBtn"));
    ASSERT_TRUE(g.Until([&] { return Editor(g) != nullptr; }, 3));
    ASSERT_TRUE(g.Press("backBtn"));
    ASSERT_TRUE(g.Press("gameBtn"));
    EXPECT_TRUE(g.Until([&] { return g.Shows("UINewHandGift"); }, 8)) << "the game's own start greets the player";
}

// Started straight in the editor, the game's language tables are read as on a normal start.
TEST(EditorPlay, TheEditorSpeaksThePlayersLanguage) {
    DataFolder data;
    ReturningPlayer(data);
    Game g(data, {"--cash", "off", "--scene", "Editor", "--lang", "RU"});
    ASSERT_TRUE(g.ok());
    g.Frames(5);
    EXPECT_TRUE(g.ShowsText("Редактор уровней"));
    ASSERT_TRUE(g.Press("editBtn"));
    EXPECT_TRUE(g.ShowsText("Копировать"));
}

} // namespace editor_play_test
