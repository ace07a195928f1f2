// A data folder the game cannot save in: the player is told on screen, plays on with the progress kept in
// memory, and whatever is in the way is left as it was. A healthy folder gives no such notice.
#include <gtest/gtest.h>

#include "playthrough/Playthrough.h"

namespace {

using playthrough::DataFolder;
using playthrough::Game;
namespace fs = std::filesystem;

// Both tests search for this one text. If the notice is reworded, the healthy case would go on
// passing without checking anything; only the failing cases would show it.
constexpr const char* kNotice = "can't be saved";

struct UnsavableCase {
    const char* name;
    // Runs on the data folder before the game is built, so the game meets the obstacle from its
    // very start. A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(const fs::path& dataDir);
    // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const UnsavableCase& c, std::ostream* os) { *os << c.name; }
};

class UnsavableData : public ::testing::TestWithParam<UnsavableCase> {};

TEST_P(UnsavableData, ThePlayerIsToldAndPlaysOnInMemory) {
    DataFolder data;
    GetParam().spoil(data.path());
    {
        Game g(data, {"--cash", "off"});
        ASSERT_TRUE(g.ok());
        EXPECT_TRUE(g.Until([&] { return g.ShowsText(kNotice); }, Game::kLoadingSeconds))
            << "the player is told, once the game is on screen";
        ASSERT_TRUE(g.PlayFromTheMap()) << "the level starts all the same";
        EXPECT_TRUE(g.ShowsText("Level 1"));
        // Bounded play: a refused shot waits up to 3 for the next chance, and when neither comes
        // the loop ends. A stuck level therefore fails at the win check below instead of hanging.
        for (int i = 0; i < 60 && !g.Shows("UIGameWin"); ++i) {
            if (!g.PlayShot() && !g.Until(Game::CanShoot, 3))
                break;
        }
        ASSERT_TRUE(g.Until([&] { return g.Shows("UIGameWin"); }, 5));
        EXPECT_EQ(Game::SavedLevel(), 1) << "kept in memory for this run";
    }
    // Checked after the inner scope has closed the game, so writes made on shutdown count too. The
    // file case skips this, since no folder can exist below a file.
    if (fs::is_directory(data.path() / platform::kPreferencesFileName)) {
        EXPECT_TRUE(fs::exists(data.path() / platform::kPreferencesFileName / "keep")) << "left as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, UnsavableData,
    ::testing::Values(UnsavableCase{"database_is_a_folder",
                                    [](const fs::path& dir) {
                                        // The inner folder makes the obstacle non-empty, so a
                                        // plain remove cannot clear it away, and it is the thing
                                        // looked for afterwards.
                                        fs::create_directories(dir / platform::kPreferencesFileName / "keep");
                                    }},
                      UnsavableCase{"data_folder_is_a_file",
                                    [](const fs::path& dir) {
                                        // The folder has to go first: a file cannot be created at
                                        // a path that is still a directory.
                                        fs::remove_all(dir);
                                        std::ofstream(dir) << "not a folder";
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavableData, GivesNoNotice) {
    DataFolder data;
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    EXPECT_FALSE(g.Until([&] { return g.ShowsText(kNotice); }, 7));
}

} // namespace
