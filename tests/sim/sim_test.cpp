// The simulator's run: the same arguments give the same bytes; the bot plays a level to its end.
#include "board_lab.h"
#include "game/ConfigManager.h"
#include "sim/SimRun.h"

namespace {

// Builds a game on the in-memory preferences, plays the plan and returns the report as dumped
// text, so two runs can be compared byte for byte; tests that need single fields parse it again.
// The map is passed in and table loading is off, so the level number does not pick the board.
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
    return SimRun::Report(game, seed).dump();
}

// Rows are parted by slashes and alternate between 11 and 10 cells. The first three hold plain
// colours in pairs, and the last puts special balls between double balls, so one map takes a run
// through many rules.
const std::string kSimMap = MapText::Parse("aabbccddeea/bbccddeeaa/ccddeeaabbc/yyyyyyyyyy/zzfgjklmnzz").map;

// Both ways of playing are compared: a fixed list of angles, and the bot choosing its own shots.
// The last check changes nothing but the seed, 7 to 8.
TEST(Sim, TheSameArgumentsGiveTheSameBytes) {
    const SimRun::Plan shots{{90, 75, 110, 60, 130, 95}, false};
    EXPECT_EQ(RunSim(kSimMap, 30, 7, shots), RunSim(kSimMap, 30, 7, shots));
    EXPECT_EQ(RunSim(kSimMap, 30, 7, {{}, true}), RunSim(kSimMap, 30, 7, {{}, true}));
    EXPECT_NE(RunSim(kSimMap, 30, 7, shots), RunSim(kSimMap, 30, 8, shots));
}

// Worked through: the one shot joins the two reds, three balls go at 10 points each for a score of
// 30, and 5 - 1 = 4 balls are left.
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
    // Stops here unless the level was won, since the checks on the last event below hold only for
    // a board that was cleared.
    ASSERT_EQ(report["state"], "win");
    std::vector<std::string> names;
    int64_t lastFrame = 0;
    for (const auto& e : report["events"]) {
        // Equal frames pass, as several events may fall within one frame; only a step backwards
        // fails.
        EXPECT_GE(e["frame"].get<int64_t>(), lastFrame);
        lastFrame = e["frame"].get<int64_t>();
        names.push_back(e["name"].get<std::string>());
    }
    // Gives the index of the first event with that name, or names.size() when there is none; the
    // check against names.size() further down uses this to prove an event occurred.
    auto first = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_EQ(first("Game_Start"), 0);
    EXPECT_LT(first("ShowPropRootMoveTween"), first("Refresh_BallNum"));
    EXPECT_LT(first("Refresh_BallNum"), first("Data_Score_Dirty"));
    EXPECT_LT(static_cast<size_t>(first("Data_StarProgress_Dirty")), names.size());
    EXPECT_EQ(names.back(), "Data_StarProgress_Dirty"); // the last settle measures the empty board
    EXPECT_EQ(report["events"].back()["arg"], 2);
}

TEST(Sim, ALostLevelDeclinesTheRefill) {
    // No two neighbours in this row share a colour, so the single ball cannot clear it. The plan
    // names no refills to take, and the offer that follows is therefore declined.
    const auto report = nlohmann::json::parse(RunSim("abcdeabcdea", 1, 1, {{90}, false}));
    EXPECT_EQ(report["state"], "gameover");
    EXPECT_EQ(report["ballsLeft"], 0);
}

std::vector<SimRun::Move> Moves(const std::string& text) {
    SimRun::ParsedMoves parsed = SimRun::ParseMoves(text);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and work only in
    // void functions.
    EXPECT_EQ(parsed.error, "") << text;
    return parsed.moves;
}

TEST(Sim, MovesAreReadFromTheirText) {
    // 10 and 170 are the ends of the aim range and must both be accepted.
    const auto moves = Moves("95,bomb@80,swap,laser@100.5,colouring@10,flash@170");
    ASSERT_EQ(moves.size(), 6u);
    EXPECT_EQ(moves[0].kind, SimRun::Move::Kind::Shot);
    EXPECT_EQ(moves[0].prop, E_PropType::Other);
    EXPECT_EQ(moves[0].angle, 95.0f);
    EXPECT_EQ(moves[1].prop, E_PropType::Bomb);
    EXPECT_EQ(moves[1].angle, 80.0f);
    EXPECT_EQ(moves[2].kind, SimRun::Move::Kind::Swap);
    EXPECT_EQ(moves[3].prop, E_PropType::Laser);
    EXPECT_EQ(moves[3].angle, 100.5f);
    EXPECT_EQ(moves[4].prop, E_PropType::Colouring);
    EXPECT_EQ(moves[5].prop, E_PropType::Flash);
    struct Bad {
        const char* text;
        const char* error;
    };
    // Moves are counted from 1, and swaps and empty entries count too: the fault in
    // "swap,flash@171" is reported as shot 2. Empty text is one empty move, hence an error and not
    // an empty plan.
    for (Bad b :
         {Bad{"", "shot 1: not an angle in degrees: \"\""},
          Bad{"90,,80", "shot 2: not an angle in degrees: \"\""},
          Bad{"90,up", "shot 2: not an angle in degrees: \"up\""},
          Bad{"5", "shot 1: angle 5 is outside the launcher's aim range 10..170 degrees"},
          Bad{"rocket@90", "shot 1: unknown prop \"rocket\" (bomb, laser, colouring or flash)"},
          Bad{"bomb@", "shot 1: not an angle in degrees: \"\""},
          Bad{"swap,flash@171", "shot 2: angle 171 is outside the launcher's aim range 10..170 degrees"}})
        EXPECT_EQ(SimRun::ParseMoves(b.text).error, b.error) << b.text;
}

// The launcher as the report shows it, and what one move does to it.
TEST(Sim, TheReportShowsTheLauncherAndASwapExchangesItsBalls) {
    // With the same seed both runs start with the same two balls, so the launcher of the unplayed
    // run can be compared crosswise with the swapped one.
    const auto before = nlohmann::json::parse(RunSim(kSimMap, 30, 4, {}));
    const auto after = nlohmann::json::parse(RunSim(kSimMap, 30, 4, {Moves("swap")}));
    // Without these two checks, a report with null for both balls would pass the exchange below.
    ASSERT_TRUE(before["launcher"]["now"].is_string());
    ASSERT_TRUE(before["launcher"]["next"].is_string());
    EXPECT_EQ(after["launcher"]["now"], before["launcher"]["next"]);
    EXPECT_EQ(after["launcher"]["next"], before["launcher"]["now"]);
    EXPECT_EQ(after["shots"], 0) << "a swap is not a shot";
    EXPECT_EQ(after["board"], before["board"]);
}

// Each prop is armed, shot and spent: with none in stock the offer's three are granted first.
TEST(Sim, EachPropIsArmedAndShot) {
    // The baseline: same map, seed and angle, so a different board further down comes from the
    // prop alone.
    const auto plain = nlohmann::json::parse(RunSim(kSimMap, 30, 4, {Moves("95")}));
    for (const char* prop : {"bomb", "laser", "colouring", "flash"}) {
        const auto report = nlohmann::json::parse(RunSim(kSimMap, 30, 4, {Moves(std::string(prop) + "@95")}));
        EXPECT_EQ(report["shots"], 1) << prop;
        EXPECT_EQ(report["props"][prop], GameData::adv_addpropnum - 1) << prop;
        int ends = 0;
        for (const auto& e : report["events"])
            ends += e["name"] == "Use_PropEnd_Evt" ? 1 : 0;
        EXPECT_EQ(ends, 1) << prop;
        EXPECT_NE(report["board"], plain["board"]) << prop << " works otherwise than a plain ball";
    }
    // A plain shot grants nothing, so the stock stays at zero.
    EXPECT_EQ(plain["props"]["bomb"], 0);
}

// Refill offers: the first K are taken (the level goes on with more balls), the next is declined.
TEST(Sim, RefillOffersAreTakenAsAsked) {
    const std::string map = "abcdeabcdea";
    // Three shots are planned but there is one ball; once the refill is declined the other two are
    // never played.
    const auto declined = nlohmann::json::parse(RunSim(map, 1, 1, {Moves("90,90,90")}));
    EXPECT_EQ(declined["state"], "gameover");
    EXPECT_EQ(declined["shots"], 1);
    EXPECT_EQ(declined["refills"], 0);
    // The third value of the plan is how many offers to take.
    const auto taken = nlohmann::json::parse(RunSim(map, 1, 1, {Moves("90,90,90"), false, 1}));
    EXPECT_EQ(taken["refills"], 1);
    EXPECT_EQ(taken["shots"], 3) << "the level went on after the refill";
    // The first shot spends the only ball, the refill adds addBallNum, and the two remaining shots
    // cost one each.
    EXPECT_EQ(taken["ballsLeft"], 1 + GameData::addBallNum - 3);
}

// A double ball's two colours, which its map letter does not show, are in the report by cell.
TEST(Sim, TheReportShowsBothColoursOfEveryDoubleBall) {
    const auto report = nlohmann::json::parse(RunSim(MapText::Parse("zaz/0b").map, 5, 2, {}));
    ASSERT_EQ(report["doubles"].size(), 2u);
    EXPECT_EQ(report["doubles"][0]["cell"], "1_1");
    EXPECT_EQ(report["doubles"][1]["cell"], "1_3");
    for (const auto& d : report["doubles"]) {
        ASSERT_EQ(d["colours"].size(), 2u);
        // Either order is accepted; red and violet are the plain colours a and b on this map.
        for (const auto& c : d["colours"])
            EXPECT_TRUE(c == "red" || c == "violet") << c << ": the colours of the map";
    }
    EXPECT_TRUE(report["tableLevel"].is_null()) << "a given map plays no table level";
}

} // namespace

namespace {

// The shipped table stays winnable: any change to the rules that costs the bot a level shows here
// (remake the table with tools/levelgen.py).
TEST(Sim, TheBotWinsEveryLevelOfTheTable) {
    engine::PlayerPrefs::UseMemoryStore();
    const auto result = SimRun::ValidateLevels(0);
    // The lower bound keeps an empty table from passing, where zero won would equal zero levels.
    EXPECT_GE(result["levels"].get<int>(), 300);
    EXPECT_EQ(result["won"], result["levels"]);
    EXPECT_TRUE(result["failed"].empty()) << result["failed"].dump();
    EXPECT_TRUE(result["problems"].empty()) << result["problems"].dump() << ": every shipped row reads cleanly";
}

TEST(Sim, ATableLevelAndACycledLevelPlayFromTheTable) {
    for (int level : {0, 150, 500}) {
        engine::PlayerPrefs::UseMemoryStore();
        HeadlessOptions o;
        // No map is given and loadTables keeps its default, unlike in RunSim.
        o.level = level;
        HeadlessGame game(o);
        SimRun::Play(game, SimRun::Plan{{}, true});
        EXPECT_EQ(game.state(), GameState::win) << level;
        EXPECT_GT(game.shots(), 0) << level;
    }
}

// Past the last level index the level is lowered as the game lowers it: 1009 (every level passed)
// replays 1008; an index past the table plays the table level the cycle picks.
TEST(Sim, LevelsPastTheLastIndexArePlayedAsTheGameLowersThem) {
    auto play = [](int level) {
        engine::ProcessState::ResetAll(); // each as a run of its own
        engine::PlayerPrefs::UseMemoryStore();
        HeadlessOptions o;
        o.level = level;
        HeadlessGame game(o);
        SimRun::Play(game, SimRun::Plan{{}, true});
        // The seed is the same for every call, so whole reports can be compared as text.
        return SimRun::Report(game, 0);
    };
    const auto last = play(ConfigManager::LevelCount - 1);
    const auto passed = play(ConfigManager::LevelCount);
    EXPECT_EQ(passed["level"], ConfigManager::LevelCount - 1);
    EXPECT_EQ(passed.dump(), last.dump());
    EXPECT_EQ(passed["state"], "win");
    const auto far = play(5000);
    // The report keeps the level asked for, while tableLevel names the one whose board was played.
    EXPECT_EQ(far["level"], 5000);
    EXPECT_GE(far["tableLevel"].get<int>(), ConfigManager::LevelCyclicNum - 1);
    EXPECT_EQ(far["state"], "win");
}

} // namespace
