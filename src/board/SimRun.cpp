/*
 * Drives headless games from start to finish and turns the result into JSON. Play loops between
 * waiting for the game to go idle and making one move; Report reads the state that leaves behind,
 * so it belongs after Play and while the game still exists. ValidateLevels runs the same loop with
 * the bot on a new game per level.
 */
#include "board/SimRun.h"

#include "board/BoardBot.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "game/GameData.h"

namespace SimRun {

void Play(HeadlessGame& game, const Plan& plan) {
    game.Start();
    size_t next = 0;
    BoardBot bot(game);
    for (;;) {
        const HeadlessGame::Stop stop = game.RunUntilIdle();
        if (stop == HeadlessGame::Stop::RefillOffer) {
            game.DeclineRefill();
            continue;
        }
        if (stop != HeadlessGame::Stop::Idle)
            break;
        // The bot takes precedence: when it is set, the listed shots are not used.
        if (plan.bot) {
            if (!bot.PlayTurn())
                break;
            continue;
        }
        if (next >= plan.shots.size())
            break;
        game.Shoot(plan.shots[next++]);
    }
    game.RunOut();
}

nlohmann::ordered_json Report(HeadlessGame& game, int level, int seed) {
    const GameData& data = App::GameData();
    nlohmann::ordered_json out;
    out["level"] = level;
    out["seed"] = seed;
    out["state"] = std::string(GameStateName(game.state()));
    out["score"] = data.mScore;
    // Stars count only for a win; other end states report 0.
    out["stars"] = game.state() == GameState::win ? data.GetStarNum() : 0;
    out["shots"] = game.shots();
    out["ballsLeft"] = data.mBallNum;
    out["board"] = game.board().MapLines();
    auto events = nlohmann::ordered_json::array();
    for (const GameEventRecord& e : game.events()) {
        nlohmann::ordered_json item;
        item["frame"] = e.frame;
        item["name"] = e.name;
        // The payload is JSON text, parsed so that it nests as a value instead of a quoted string;
        // malformed text would throw.
        if (!e.payload.empty())
            item["arg"] = nlohmann::ordered_json::parse(e.payload);
        events.push_back(std::move(item));
    }
    out["events"] = std::move(events);
    return out;
}

nlohmann::ordered_json ValidateLevels(int seed) {
    int levels = 0;
    {
        // This game exists only to read the level count, and its scope ends it before the loop
        // creates others.
        HeadlessOptions probe;
        probe.recordEvents = false;
        HeadlessGame game(probe);
        levels = App::ConfigManager().LevelTrueCount();
    }
    int won = 0;
    auto failed = nlohmann::ordered_json::array();
    for (int level = 0; level < levels; ++level) {
        HeadlessOptions o;
        o.level = level;
        o.seed = seed;
        o.recordEvents = false;
        HeadlessGame game(o);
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
    return out;
}

} // namespace SimRun
