/*
 * Plays a level from a move list or with the bot, reports the outcome as JSON, and checks the
 * level table. ParseMoves builds the moves, Play hands them to a HeadlessGame one idle stop at a
 * time, and Report reads the result from that game and from the global App, so it has to run while
 * the game still exists. ValidateLevels plays each level in turn with the bot and adds the
 * findings of LevelTableProblems. The JSON keeps insertion order, and double balls are sorted by
 * cell, so equal runs can give equal text.
 */
#include "sim/SimRun.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <set>

#include "board/BoardGrid.h"
#include "board/Chess.h"
#include "board/MapText.h"
#include "csv/CsvHelper.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameData.h"
#include "sim/BoardBot.h"

namespace SimRun {

namespace {

struct PropName {
    const char* name;
    E_PropType type;
};
// Used both ways: as the names accepted before '@' in a move and as the keys of the report's
// "props", in this order.
constexpr std::array<PropName, 4> kPropNames{{{"bomb", E_PropType::Bomb},
                                              {"laser", E_PropType::Laser},
                                              {"colouring", E_PropType::Colouring},
                                              {"flash", E_PropType::Flash}}};

// An angle in degrees inside the launcher's aim range; an error text otherwise.
std::string ParseAngle(const std::string& text, float& angle) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), angle);
    // The end pointer must reach the end of the text, so "95x" is refused. from_chars skips no
    // spaces and takes no plus sign, so " 95" and "+95" are refused as well.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        return "not an angle in degrees: \"" + text + "\"";
    // Written as a negated range so that NaN, which from_chars can produce from "nan", fails too.
    if (!(angle >= BoardLayout::kMinAimAngle && angle <= BoardLayout::kMaxAimAngle)) {
        char buf[128];
        // A very long number is cut to fit the buffer rather than written past it.
        std::snprintf(buf, sizeof buf, "angle %s is outside the launcher's aim range %.0f..%.0f degrees",
                      text.c_str(), BoardLayout::kMinAimAngle, BoardLayout::kMaxAimAngle);
        return buf;
    }
    return {};
}

std::string ParseMove(const std::string& item, std::vector<Move>& out) {
    if (item == "swap") {
        out.push_back(Move::Swap());
        return {};
    }
    float angle = 0;
    // The split is at the first '@': "bomb@95@3" leaves "95@3" as the angle, which ParseAngle
    // refuses. A move is appended only when its whole item was understood.
    const size_t at = item.find('@');
    if (at == std::string::npos) {
        std::string error = ParseAngle(item, angle);
        if (error.empty())
            out.emplace_back(angle);
        return error;
    }
    const std::string name = item.substr(0, at);
    auto prop =
        std::find_if(kPropNames.begin(), kPropNames.end(), [&](const PropName& p) { return name == p.name; });
    if (prop == kPropNames.end())
        return "unknown prop \"" + name + "\" (bomb, laser, colouring or flash)";
    std::string error = ParseAngle(item.substr(at + 1), angle);
    if (error.empty())
        out.emplace_back(prop->type, angle);
    return error;
}

// One move while the launcher waits; false when the game refused it.
bool PlayMove(HeadlessGame& game, const Move& move) {
    if (move.kind == Move::Kind::Swap)
        return game.Swap();
    // UseProp is a toggle, so a prop that is already armed must be left alone or this call would
    // cancel it.
    if (move.prop != E_PropType::Other && App::GameData().usePropType != move.prop) {
        DataManager& data = App::DataManager();
        if (!data.IsCanUseProp(move.prop))
            data.PropDirty(move.prop, GameData::adv_addpropnum, true); // the offer's video, watched
        // Arming runs its own frame and may take more, so the game has to come back to idle before
        // the shot is accepted.
        if (!game.UseProp(move.prop) || game.RunUntilIdle() != HeadlessGame::Stop::Idle)
            return false;
    }
    return game.Shoot(move.angle);
}

nlohmann::ordered_json BallName(const Chess* ball) {
    // A missing ball becomes JSON null, so the launcher's keys are present in the report either
    // way.
    return ball ? nlohmann::ordered_json(std::string(BallColorName(ball->color())))
                : nlohmann::ordered_json();
}

// Every double ball on the board with both its colours (the map letter shows neither), by cell.
nlohmann::ordered_json Doubles(const BoardManager& board) {
    std::vector<std::pair<int, const Chess*>> doubles;
    board.chessDic().ForEach([&](int cell, const Chess* ball) {
        if (ball && ball->color() == BallColor::doubleball)
            doubles.emplace_back(cell, ball);
    });
    // Sorting makes the output independent of the order in which the board visits its balls.
    std::sort(doubles.begin(), doubles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto out = nlohmann::ordered_json::array();
    for (const auto& [cell, ball] : doubles) {
        nlohmann::ordered_json item;
        item["cell"] = BoardGrid::CellKey(cell);
        // Two plain strings in braces become a JSON array; the library builds an object only when
        // each element is itself a pair starting with a string.
        item["colours"] = {std::string(BallColorName(ball->doubleColor_1)),
                           std::string(BallColorName(ball->doubleColor_2))};
        out.push_back(std::move(item));
    }
    return out;
}

// Returns the first problem of a row, or an empty text. The checks go from the row's shape to its
// cells and then to what the values mean, so later ones can rely on earlier ones.
std::string RowProblem(const QevUtils::EasyCSV::CsvTable& table, int row, std::set<int>& levelsSeen) {
    const auto& cells = table.RawDataList()[static_cast<size_t>(row)];
    const size_t width = table.RawDataList()[0].size();
    if (cells.size() != width)
        return std::to_string(cells.size()) + " cells where the header has " + std::to_string(width);
    CSVLevelData record;
    std::string problem;
    QevUtils::EasyCSV::ForEachCsvField<CSVLevelData>([&](const auto& field) {
        std::string error;
        // The field loop cannot be left early, so the empty() test keeps the first error and skips
        // parsing the remaining columns.
        if (problem.empty() && !QevUtils::EasyCSV::ParseCell(table.Read(row, field.name), record.*(field.member), error))
            problem = "column \"" + std::string(field.name) + "\": " + error;
    });
    if (!problem.empty())
        return problem;
    if (record.ballNum <= 0)
        return "no balls to shoot (ballNum " + std::to_string(record.ballNum) + ")";
    // A map that parses but holds nothing is a problem too, with its own wording because the
    // parser gives no error for it.
    if (const MapText::ParseResult map = MapText::Parse(record.map); !map.ok || map.map.empty())
        return "map: " + (map.ok ? std::string("empty") : map.error);
    // A level number is noted only once the rest of its row has passed, so a row rejected above
    // does not make a later row with the same number a duplicate.
    if (!levelsSeen.insert(record.level).second)
        return "level " + std::to_string(record.level) + " is given twice";
    return {};
}

} // namespace

std::vector<std::string> LevelTableProblems() {
    using QevUtils::EasyCSV::CsvHelper;
    const std::string name(ConfigManager::LevelTableName);
    auto table = CsvHelper::Get(name);
    if (!table || table->RowCount() == 0)
        return {"the level table " + name + " cannot be read (see the log above)"};
    std::vector<std::string> problems;
    QevUtils::EasyCSV::ForEachCsvField<CSVLevelData>([&](const auto& field) {
        if (table->GetColumnByName(field.name) < 0)
            problems.push_back("the level table " + name + " has no column \"" + std::string(field.name) + "\"");
    });
    // Stops here because a missing column would otherwise be reported again for each row.
    if (!problems.empty())
        return problems;
    std::set<int> levelsSeen;
    // Rows 0 and 1 are the names and the types.
    for (int row = 2; row < table->RowCount(); ++row) {
        if (std::string problem = RowProblem(*table, row, levelsSeen); !problem.empty())
            problems.push_back(name + " line " + std::to_string(row + 1) + ": " + problem);
    }
    if (table->RowCount() <= 2)
        problems.push_back("the level table " + name + " has no level rows");
    return problems;
}

ParsedMoves ParseMoves(const std::string& text) {
    ParsedMoves parsed;
    size_t pos = 0;
    // The index in the error counts items from 1: in "95,,swap" the empty second item is reported
    // as shot 2. An empty text or a trailing comma also yields an empty item and so an error.
    // Moves before the bad item stay in the result, so callers must check the error and not just
    // the list.
    for (int index = 1;; ++index) {
        const size_t comma = text.find(',', pos);
        const std::string item =
            text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        const std::string error = ParseMove(item, parsed.moves);
        if (!error.empty()) {
            parsed.error = "shot " + std::to_string(index) + ": " + error;
            return parsed;
        }
        if (comma == std::string::npos)
            return parsed;
        pos = comma + 1;
    }
}

void Play(HeadlessGame& game, const Plan& plan) {
    game.Start();
    size_t next = 0;
    int refillsLeft = plan.refills;
    BoardBot bot(game);
    for (;;) {
        const HeadlessGame::Stop stop = game.RunUntilIdle();
        if (stop == HeadlessGame::Stop::RefillOffer) {
            // With refills = 1 the first offer is accepted and the second declined. Declining sets
            // gameover, so the next RunUntilIdle ends the loop instead of offering again.
            if (refillsLeft > 0) {
                --refillsLeft;
                game.AcceptRefill();
            } else {
                game.DeclineRefill();
            }
            continue;
        }
        // Won, Lost and Stuck all end the play; moves left in the plan are ignored.
        if (stop != HeadlessGame::Stop::Idle)
            break;
        if (plan.bot) {
            if (!bot.PlayTurn())
                break;
            continue;
        }
        // The bound is checked before the move is taken, and a move the game refuses ends the play
        // rather than being skipped.
        if (next >= plan.shots.size() || !PlayMove(game, plan.shots[next++]))
            break;
    }
    // Also reached when the moves run out in mid-level, so pending falls and saves are done before
    // Report reads the state.
    game.RunOut();
}

nlohmann::ordered_json Report(HeadlessGame& game, int seed) {
    GameData& data = App::GameData();
    ConfigManager& config = App::ConfigManager();
    nlohmann::ordered_json out;
    out["level"] = game.levelPlayed();
    out["seed"] = seed;
    out["state"] = std::string(GameStateName(game.state()));
    out["score"] = data.mScore;
    // Stars are given only for a won level; a lost or unfinished one reports 0 whatever its score.
    out["stars"] = game.state() == GameState::win ? data.GetStarNum() : 0;
    out["shots"] = game.shots();
    out["ballsLeft"] = data.mBallNum;
    out["board"] = game.board().MapLines();
    out["tableLevel"] = config.HasCustomLevel()
                            ? nlohmann::ordered_json()
                            : nlohmann::ordered_json(config.MappedLevelIndex(game.levelPlayed()));
    out["doubles"] = Doubles(game.board());
    nlohmann::ordered_json launcher;
    launcher["now"] = BallName(game.board().ballNow());
    launcher["next"] = BallName(game.board().ballNext());
    out["launcher"] = std::move(launcher);
    nlohmann::ordered_json props;
    for (const PropName& p : kPropNames)
        props[p.name] = App::DataManager().GetPropNumByType(p.type);
    out["props"] = std::move(props);
    out["refills"] = game.refillsTaken();
    auto events = nlohmann::ordered_json::array();
    for (const GameEventRecord& e : game.events()) {
        nlohmann::ordered_json item;
        item["frame"] = e.frame;
        item["name"] = e.name;
        if (!e.payload.empty())
            item["arg"] = nlohmann::ordered_json::parse(e.payload);
        events.push_back(std::move(item));
    }
    out["events"] = std::move(events);
    return out;
}

nlohmann::ordered_json ValidateLevels(int seed) {
    int levels = 0;
    std::vector<std::string> problems;
    {
        // This game exists only to load the tables. The inner block ends it before the loop,
        // because its destructor resets App and would wipe the state of a game created meanwhile.
        HeadlessOptions probe;
        probe.recordEvents = false;
        HeadlessGame game(probe);
        levels = App::ConfigManager().LevelTrueCount();
        problems = LevelTableProblems();
    }
    int won = 0;
    auto failed = nlohmann::ordered_json::array();
    for (int level = 0; level < levels; ++level) {
        HeadlessOptions o;
        o.level = level;
        o.seed = seed;
        o.recordEvents = false;
        HeadlessGame game(o);
        // The plan has no refills, so the first offer is declined and a level counts as won only
        // with the balls it starts with.
        Play(game, Plan{{}, true});
        if (game.state() == GameState::win)
            ++won;
        else
            failed.push_back(level);
    }
    nlohmann::ordered_json out;
    out["levels"] = levels;
    out["won"] = won;
    out["failed"] = std::move(failed);
    out["problems"] = problems;
    return out;
}

} // namespace SimRun
