// The level table, the record of a level index, and the cycling of indexes beyond the table.
#include <set>

#include "game/ConfigManager.h"
#include "game/GameData.h"
#include "game_fixture.h"

namespace {

// Builds CSV text with a row of names, a row of types and then the records. Record i has level i
// and 10 + i balls, so a value read back tells which record it came from.
std::string Table(int records, const std::string& map = "ab0E") {
    std::string text = "level,ballNum,map\r\nint,int,string\r\n";
    for (int i = 0; i < records; ++i)
        text += std::to_string(i) + "," + std::to_string(10 + i) + "," + map + "\r\n";
    return text;
}

class Config : public GameFixture {
protected:
    ConfigManager& cm() { return App::ConfigManager(); }
    void Load(int records, const std::string& map = "ab0E") {
        cm().LoadTables({{"CSVLevel", Table(records, map)}});
    }
};

TEST_F(Config, LevelsInsideTheTablePlayThemselvesUnchanged) {
    Load(200);
    App::GameData().mLv = 199;
    EXPECT_EQ(cm().GetLevelDataForIndex(199)->level, 199);
    EXPECT_EQ(cm().map(), "ab0E");
    EXPECT_EQ(cm().ballNum(), 10 + 199);
}

TEST_F(Config, LevelsBeyondTheTableMapToALaterLevelWithColoursRotated) {
    Load(200);
    App::GameData().mLv = 200;
    // Index 200 is the first one past a table of 0 to 199, so another record stands in for it. Its
    // map comes back with the colours moved on by one: "ab0E" gives "bc0A", where E wraps to A and
    // 0 stays. Three cells are not 0, hence three balls.
    const CSVLevelData* d = cm().GetLevelDataForIndex(200);
    ASSERT_NE(d, nullptr);
    EXPECT_GE(d->level, 169);
    EXPECT_LE(d->level, 199);
    EXPECT_EQ(cm().map(), "bc0A");
    EXPECT_EQ(cm().allBallNum(), 3);
}

TEST_F(Config, TheMappingIsTheSameEveryTimeAndNeverTheLevelOfThePreviousIndex) {
    Load(300);
    std::set<int> seen;
    // Setting the seed again in the loop must not disturb the next mapping, so the mapped level
    // has to depend on the index alone and not on the generator's current state.
    for (int index = 300; index < 1009; ++index) {
        const int a = cm().MappedLevelIndex(index);
        EXPECT_EQ(cm().MappedLevelIndex(index), a);
        EXPECT_GE(a, 169);
        EXPECT_LT(a, 300);
        // The first draw for seed index - 1 is what the previous index drew first.
        QevUtils::MyRandom::SetSeed(index - 1);
        const int previousFirst = QevUtils::MyRandom::Range(170, 300);
        EXPECT_NE(a, previousFirst) << index;
        seen.insert(a);
    }
    // Guards against a mapping that meets the range checks but keeps returning the same few
    // levels.
    EXPECT_GT(seen.size(), 50u);
}

TEST_F(Config, AShortTableCyclesOverWhatItHas) {
    Load(20);
    for (int index = 20; index < 60; ++index) {
        const int a = cm().MappedLevelIndex(index);
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 20);
        EXPECT_NE(cm().GetLevelDataForIndex(index), nullptr);
    }
}

TEST_F(Config, TheMapIsComputedOncePerLevelStart) {
    Load(200);
    App::GameData().mLv = 500;
    const std::string& first = cm().map();
    // Copied by value because `first` refers to the cached text itself, which ResetLastMap causes
    // to be built again.
    const std::string copy = first;
    // Comparing addresses shows that the second call returned the cached string and not an equal
    // new one.
    EXPECT_EQ(&cm().map(), &first);
    cm().ResetLastMap();
    EXPECT_EQ(cm().map(), copy); // built again, to the same text
}

TEST_F(Config, ColourRotationGoesThroughPlaceholdersSoNothingIsReplacedTwice) {
    // Replacing a with b and then b with c directly would turn an a into c. Only a to e and A to E
    // rotate, each within its own case; every other character stays.
    EXPECT_EQ(ConfigManager::RotateColours("abcdeABCDE0fghijklmnyzFZ"), "bcdeaBCDEA0fghijklmnyzFZ");
}

TEST_F(Config, BallCountCoversOnlyCellsThatExist) {
    // 11 characters of line 1, then line 2 whose 11th character is ignored.
    EXPECT_EQ(ConfigManager::CountMapBalls("aaaaaaaaaaabbbbbbbbbbb"), 21);
    EXPECT_EQ(ConfigManager::CountMapBalls("a0b0"), 2);
}

TEST_F(Config, RandomSequenceHoldsDistinctValues) {
    const auto seq = ConfigManager::GetRandomSequence2(10, 6);
    ASSERT_EQ(seq.size(), 6u);
    std::set<int> distinct(seq.begin(), seq.end());
    EXPECT_EQ(distinct.size(), 6u);
    for (int v : seq)
        EXPECT_LT(v, 10);
}

TEST_F(Config, IndexOneThousandAndNineIsLoweredWhenConfigured) {
    Load(200);
    App::GameData().mLv = 1009;
    // Called for its side effect: reading the ball count is what lowers mLv in GameData.
    cm().ballNum();
    EXPECT_EQ(App::GameData().mLv, 1008);
}

TEST_F(Config, EmptyCellsKeepTheRecordDefaults) {
    // One ballNum cell is empty and the other is not a number. Both fall back to 1, and the map
    // column after them is still read.
    cm().LoadTables({{"CSVLevel", "level,ballNum,map\r\nint,int,string\r\n0,,aa\r\n1,x,bb\r\n"}});
    ASSERT_EQ(cm().LevelTrueCount(), 2);
    EXPECT_EQ(cm().levelData()[0].ballNum, 1);
    EXPECT_EQ(cm().levelData()[1].ballNum, 1);
    EXPECT_EQ(cm().levelData()[1].map, "bb");
}

TEST(ShippedTable, TheLevelTableIsCompleteAndSafeToCycle) {
    // This is a plain TEST without GameFixture, so it resets the application itself, both before
    // loading the real table and after.
    App::Reset();
    EXPECT_FALSE(App::ConfigManager().hasLoaded());
    App::ConfigManager().Init();
    const ConfigManager& cm = App::ConfigManager();
    EXPECT_TRUE(cm.hasLoaded());
    const int n = cm.LevelTrueCount();
    ASSERT_GE(n, 300);
    for (int i = 0; i < n; ++i) {
        const CSVLevelData& d = cm.levelData()[static_cast<size_t>(i)];
        EXPECT_EQ(d.level, i);
        EXPECT_GT(d.ballNum, 0) << i;
        EXPECT_LE(d.map.size(), 880u) << i;
        // Levels from 169 on are the ones that stand in for indexes past the table and get their
        // colours rotated, so their maps must be free of these symbols.
        if (i >= 169) {
            EXPECT_EQ(d.map.find_first_of("!@#$%^&*()"), std::string::npos) << i;
        }
    }
    App::Reset();
}

} // namespace
