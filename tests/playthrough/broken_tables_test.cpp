// A broken level table never plays as an empty board: the level does not start, the player is told,
// nothing is saved and no reward is offered.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "playthrough/Playthrough.h"

namespace {

using playthrough::DataFolder;
using playthrough::Game;
namespace fs = std::filesystem;

struct TableCase {
    const char* name;
    const char* levelTable; // the text of CSVRoot/CSVLevel.csv
    // Found by GoogleTest through the argument's type, so failures print the case name and not the
    // table's raw bytes.
    friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }
};

// Gives each case a private copy of the assets with one table replaced. The resource root is
// shared by the whole process, so TearDown must put it back before the copy is deleted with data.
class BrokenTable : public ::testing::TestWithParam<TableCase> {
protected:
    void SetUp() override {
        assets = data.path() / "assets";
        fs::copy(BB_ASSETS_DIR, assets, fs::copy_options::recursive);
        std::ofstream(assets / "CSVRoot" / "CSVLevel.csv", std::ios::trunc) << GetParam().levelTable;
        engine::Resources::SetRoot(assets);
        // Tables cached from the earlier root would otherwise hide the broken one.
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Resources::SetRoot(BB_ASSETS_DIR);
        engine::Resources::ClearCache();
    }
    DataFolder data;
    fs::path assets;
};

TEST_P(BrokenTable, TheLevelDoesNotStartAndNothingIsWon) {
    Game g(data, {"--cash", "off"});
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.Until([&] { return g.Button("gameBtn") != nullptr; }, Game::kLoadingSeconds));
    ASSERT_TRUE(g.Press("gameBtn"));
    EXPECT_TRUE(g.Until([&] { return g.ShowsText("could not be loaded"); }, 3)) << "the player is told";
    // Leaves time for a false win to show itself.
    g.Seconds(6);
    EXPECT_FALSE(g.Shows("UIGameWin"));
    EXPECT_FALSE(g.Shows("UIRepackgeNew")) << "no reward for a level never played";
    // SavedLevel gives -1 when there is no record, so both that and level 0 pass.
    EXPECT_LE(Game::SavedLevel(), 0);
    EXPECT_TRUE(g.Button("pausebtn") != nullptr) << "the way out stays open";
}

// The malformed row opens a quote that never closes. The literal is split after \xff because the e
// that follows would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Forms, BrokenTable,
    ::testing::Values(TableCase{"empty", ""}, TableCase{"header_only", "level,ballNum,map\nint,int,string\n"},
                      TableCase{"malformed_row", "level,ballNum,map\nint,int,string\n0,\"8,aab\n"},
                      TableCase{"bad_header_byte", "lev\xff" "el,ballNum,map\nint,int,string\n0,8,aabbaabbaab\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
