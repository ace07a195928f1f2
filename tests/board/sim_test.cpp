// The simulator's run: the same arguments give the same bytes; the bot plays a level to its end.
#include "board/SimRun.h"
#include "board_lab.h"

namespace {

// Plays one complete game and returns its report as text, so two runs can be compared byte for
// byte. The preferences are replaced by an in-memory store on each call, or what one run saved
// could alter the next. The board comes from the map passed in, with the level tables switched
// off.
std::string RunSim(const std::string& map, int balls, int seed, const SimRun::Plan& plan, int level = 5) {
    engine::PlayerPrefs::UseMemoryStore();
    HeadlessOptions o;
    o.map = map;
    o.balls = balls;
    o.seed = seed;
    o.level = level;
    o.loadTables = false;
    HeadlessGame game(o);
    SimRun::Play(game, plan);
    return SimRun::Report(game, level, seed).dump();
}

// The five lines have 11, 10, 11, 10 and 11 characters, so they fill their lines on the board;
// Parse pads the even ones to 11. It runs during static initialisation, before any test starts.
const std::string kSimMap = MapText::Parse("aabbccddeea/bbccddeeaa/ccddeeaabbc/yyyyyyyyyy/zzfgjklmnzz").map;

// A plan is a list of shot angles and a flag that hands the game to the bot. Both runs happen in
// one process, so anything the first leaves behind that changes the second shows up here as well.
TEST(Sim, TheSameArgumentsGiveTheSameBytes) {
    const SimRun::Plan shots{{90, 75, 110, 60, 130, 95}, false};
    EXPECT_EQ(RunSim(kSimMap, 30, 7, shots), RunSim(kSimMap, 30, 7, shots));
    EXPECT_EQ(RunSim(kSimMap, 30, 7, {{}, true}), RunSim(kSimMap, 30, 7, {{}, true}));
    EXPECT_NE(RunSim(kSimMap, 30, 7, shots), RunSim(kSimMap, 30, 8, shots));
}

// One shot joins the two red balls: 5 - 1 = 4 balls left, and three balls at ten points make 30.
TEST(Sim, TheReportHoldsTheOutcome) {
    const auto report = nlohmann::json::parse(RunSim("aa", 5, 1, {{}, true}));
    EXPECT_EQ(report["state"], "win");
    EXPECT_EQ(report["shots"], 1);
    EXPECT_EQ(report["ballsLeft"], 4);
    EXPECT_EQ(report["stars"], 3);
    EXPECT_EQ(report["score"], 30);
    EXPECT_TRUE(report["board"].empty());
    ASSERT_FALSE(report["events"].empty());
    EXPECT_EQ(report["events"][0]["name"], "Game_Start");
    EXPECT_EQ(report["events"][0]["frame"], 0);
}

TEST(Sim, ABotGameShowsTheEventsOfARealGameInOrder) {
    const auto report = nlohmann::json::parse(RunSim(kSimMap, 60, 3, {{}, true}));
    ASSERT_EQ(report["state"], "win");
    std::vector<std::string> names;
    // Frames may repeat, since several events can share one, but they must not go back.
    int64_t lastFrame = 0;
    for (const auto& e : report["events"]) {
        EXPECT_GE(e["frame"].get<int64_t>(), lastFrame);
        lastFrame = e["frame"].get<int64_t>();
        names.push_back(e["name"].get<std::string>());
    }
    // A missing name gives names.size(). The left side of each comparison below is therefore also
    // proved present, as nothing in the list is found beyond that index.
    auto first = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_EQ(first("Game_Start"), 0);
    EXPECT_LT(first("ShowPropRootMoveTween"), first("Refresh_BallNum"));
    EXPECT_LT(first("Refresh_BallNum"), first("Data_Score_Dirty"));
    EXPECT_LT(static_cast<size_t>(first("Data_StarProgress_Dirty")), names.size());
    EXPECT_EQ(names.back(), "Data_StarProgress_Dirty"); // the last settle measures the empty board
    EXPECT_EQ(report["events"].back()["arg"], 2);
}

// The single ball is spent by the single shot. Play must then turn the refill down, so that the
// game ends in gameover and does not stay at the offer.
TEST(Sim, ALostLevelDeclinesTheRefill) {
    const auto report = nlohmann::json::parse(RunSim("abcdeabcdea", 1, 1, {{90}, false}));
    EXPECT_EQ(report["state"], "gameover");
    EXPECT_EQ(report["ballsLeft"], 0);
}

} // namespace

namespace {

// The shipped table stays winnable: any change to the rules that costs the bot a level shows here
// (remake the table with tools/levelgen.py).
TEST(Sim, TheBotWinsEveryLevelOfTheTable) {
    engine::PlayerPrefs::UseMemoryStore();
    const auto result = SimRun::ValidateLevels(0);
    // Without a lower bound, an empty table would pass: won and levels would both be 0.
    EXPECT_GE(result["levels"].get<int>(), 300);
    EXPECT_EQ(result["won"], result["levels"]);
    EXPECT_TRUE(result["failed"].empty()) << result["failed"].dump();
}

TEST(Sim, ATableLevelAndACycledLevelPlayFromTheTable) {
    // Unlike RunSim, this leaves the map and the table option at their defaults, so the level
    // number picks the board. The store is renewed for each level, so no level starts from
    // another's saved data.
    for (int level : {0, 150, 500}) {
        engine::PlayerPrefs::UseMemoryStore();
        HeadlessOptions o;
        o.level = level;
        HeadlessGame game(o);
        SimRun::Play(game, SimRun::Plan{{}, true});
        EXPECT_EQ(game.state(), GameState::win) << level;
        EXPECT_GT(game.shots(), 0) << level;
    }
}

} // namespace
