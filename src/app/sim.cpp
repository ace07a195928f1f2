// bubblebay-sim: plays a level headless with fixed 1/60 s frames and prints the outcome as JSON.
// `bubblebay-sim --help` tells the arguments; the same arguments always print the same bytes.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "board/GameState.h"
#include "board/MapText.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "game/GameData.h"
#include "platform/sdlcommon/ProgramPlace.h"
#include "platform/store/PlayerPrefsSetup.h"
#include "sim/HeadlessGame.h"
#include "sim/SimRun.h"

namespace {

// What the command line asked for. level, dataDir, map and balls are optional so that an absent
// flag can be told from a given value such as level 0 or 0 balls.
struct Args {
    std::optional<int> level;
    int seed = 0;
    std::vector<SimRun::Move> shots;
    int refills = 0;
    std::optional<std::string> dataDir;
    std::optional<std::string> map;
    std::optional<int> balls;
    bool bot = false;
    bool validate = false;
};

constexpr const char* kUsage =
    "usage: bubblebay-sim --level N [--seed S] [--shots MOVES|--shots-file F|--bot] [--refills K] [--data-dir D]\n"
    "       bubblebay-sim --map TEXT|--map-file F --balls N [--level N] [--seed S] [--shots MOVES|--bot] ...\n"
    "       bubblebay-sim --validate-levels [--seed S]\n"
    "       bubblebay-sim --help\n";

constexpr const char* kHelp =
    "Plays a level without a window (fixed 1/60 s frames) and prints its outcome as one JSON object.\n"
    "\n"
    "  --level N          level index (0 is level 1). Indexes past the table play a table level as the\n"
    "                     game picks it; 1009 (every level passed) replays 1008, as the game does\n"
    "  --map TEXT         play this map instead (table letters, lines split by '/'); needs --balls\n"
    "  --map-file F       the same, the map read from file F (lines split by '/' or line breaks)\n"
    "  --balls N          balls to shoot on the given map\n"
    "  --seed S           seed of every random draw (default 0)\n"
    "  --shots MOVES      comma-separated moves, played whenever the launcher waits:\n"
    "                       95         a shot at 95 degrees (0 is right, 90 straight up; 10..170)\n"
    "                       bomb@95    arm a prop, then shoot it (bomb, laser, colouring, flash); with\n"
    "                                  none in stock the prop offer's video is taken first (+3)\n"
    "                       swap       swap the current and the next ball\n"
    "  --shots-file F     the same moves read from file F (split by commas, blanks or line breaks)\n"
    "  --bot              let the solver bot play instead of --shots\n"
    "  --refills K        take the first K \"More Balls?\" offers (default 0); the next one is declined,\n"
    "                     which ends the level\n"
    "  --data-dir D       keep the player's data (props, records) in folder D; in memory otherwise\n"
    "  --validate-levels  let the bot play every table level: {levels, won, failed, problems}; exit code 1\n"
    "                     (each problem also on stderr) when the level table has no readable level or\n"
    "                     rows that do not read\n"
    "  --help             this text\n"
    "\n"
    "The level table comes from the folder BUBBLEBAY_ASSETS_DIR names, else the assets installed beside the\n"
    "program, else the build tree's. BUBBLEBAY_LOG=info (or debug) shows log lines below warnings on stderr.\n"
    "\n"
    "Output: {level, seed, state, score, stars, shots, ballsLeft, board (map lines), tableLevel,\n"
    "doubles (each double ball's cell and both colours), launcher {now, next}, props (stock left),\n"
    "refills (offers taken), events [{frame, name, arg}]}. Bad arguments: a message and exit code 2.\n";

// Prints the message and the short usage on stderr and exits with 2. Because it never returns,
// callers may go on as if their check had passed, as ReadArgFile does when it dereferences
// read.bytes.
[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "bubblebay-sim: %s\n%s", message.c_str(), kUsage);
    std::exit(2);
}

// Accepts the whole string or nothing. from_chars takes a leading minus but no plus sign or
// blanks; 12x stops before the end and a number too large for int sets ec, and both end in Fail.
int ParseInt(const std::string& text, const char* what) {
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        Fail(std::string(what) + ": not a whole number: " + text);
    return v;
}

// The text of a file named on the command line; a FIFO, a folder or a huge file is refused.
std::string ReadArgFile(const std::string& flag, const std::string& path) {
    constexpr size_t kMaxArgFileBytes = 16u << 20;
    engine::FileReadResult read = engine::ReadRegularFile(path, kMaxArgFileBytes);
    if (!read.bytes)
        Fail(flag + ": cannot read " + path + ": " + read.error);
    return std::move(*read.bytes);
}

// Moves in a file may be split by line breaks and blanks as well as commas.
std::string MovesFromFile(const std::string& text) {
    std::string moves;
    std::string item;
    // Appends the collected item, with a comma only between items. Empty items are dropped, so
    // separators in a row count as one: 95, a blank, a line break and swap become 95,swap.
    auto flush = [&] {
        if (item.empty())
            return;
        moves += (moves.empty() ? "" : ",") + item;
        item.clear();
    };
    for (char c : text) {
        if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
            flush();
        else
            item += c;
    }
    flush();
    return moves;
}

Args Parse(int argc, char** argv) {
    Args a;
    bool shotsGiven = false;
    // Takes the next argument as the flag's value and moves the loop's index past it, so it is not
    // read as a flag. Anything is accepted, even text that starts with dashes: --seed -5 works,
    // and --map --help makes --help the map.
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc)
            Fail(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Acts as soon as it is reached, so a bad argument further left fails first and those
        // further right are not looked at.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            std::fputs("\n", stdout);
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (arg == "--level")
            a.level = ParseInt(value(i), "--level");
        else if (arg == "--seed")
            a.seed = ParseInt(value(i), "--seed");
        else if (arg == "--shots" || arg == "--shots-file") {
            // A flag of its own is needed because a.shots stays empty after a file without moves
            // and could not show that a move list was given already.
            if (shotsGiven)
                Fail("--shots and --shots-file exclude each other");
            shotsGiven = true;
            const std::string text = arg == "--shots" ? value(i) : MovesFromFile(ReadArgFile(arg, value(i)));
            if (text.empty() && arg == "--shots-file")
                continue; // a file without moves: no shots
            SimRun::ParsedMoves moves = SimRun::ParseMoves(text);
            if (!moves.error.empty())
                Fail(moves.error);
            a.shots = std::move(moves.moves);
        } else if (arg == "--refills")
            a.refills = ParseInt(value(i), "--refills");
        else if (arg == "--data-dir") {
            a.dataDir = value(i);
            if (a.dataDir->empty())
                Fail("--data-dir needs a folder");
        } else if (arg == "--map" || arg == "--map-file") {
            // Either flag given twice ends here too, whereas a repeated --seed or --level just
            // replaces the earlier value.
            if (a.map)
                Fail("--map and --map-file exclude each other");
            // Only text from a file goes through TrimBlanks; --map is used as typed.
            a.map = arg == "--map" ? value(i) : std::string(engine::TrimBlanks(ReadArgFile(arg, value(i))));
        }
        else if (arg == "--balls")
            a.balls = ParseInt(value(i), "--balls");
        else if (arg == "--bot")
            a.bot = true;
        else if (arg == "--validate-levels")
            a.validate = true;
        else
            Fail("unknown argument " + arg);
    }
    // The level check takes only the seed from the arguments, so the rules below on maps, balls
    // and moves do not apply to it.
    if (a.validate)
        return a;
    // From here the combinations are checked: a map and its ball count come together or not at
    // all, and without them a level is required. main relies on this when it dereferences balls.
    if (a.map && !a.balls)
        Fail("--map needs --balls");
    if (a.balls && !a.map)
        Fail("--balls goes with --map");
    if (!a.map && !a.level)
        Fail("--level or --map is needed");
    if (a.level && *a.level < 0)
        Fail("--level must be 0 or more");
    if (a.refills < 0)
        Fail("--refills must be 0 or more");
    if (a.balls && *a.balls < 0)
        Fail("--balls must be 0 or more");
    // Tests the moves, not the flag, so --bot beside a file without moves is accepted.
    if (a.bot && !a.shots.empty())
        Fail("--bot and --shots exclude each other");
    return a;
}

} // namespace

int main(int argc, char** argv) {
    // Results go to stdout; log lines to stderr so that the output stays machine-readable.
    engine::Log::Init();
    // Only the presence of the variable counts: even an empty value leaves the level as Init set
    // it.
    if (!std::getenv("BUBBLEBAY_LOG"))
        spdlog::set_level(spdlog::level::warn);
    engine::sdl::UseInstalledAssets();
    const Args args = Parse(argc, argv);
    if (args.validate) {
        // The check uses the memory store whatever --data-dir says, so that folder is not opened.
        engine::PlayerPrefs::UseMemoryStore();
        const nlohmann::ordered_json result = SimRun::ValidateLevels(args.seed);
        std::cout << result.dump() << "\n";
        bool broken = false;
        // result is const, so operator[] cannot add a missing key: ValidateLevels has to supply
        // both problems and levels, even when nothing is wrong.
        for (const auto& problem : result["problems"]) {
            std::fprintf(stderr, "bubblebay-sim: %s\n", problem.get<std::string>().c_str());
            broken = true;
        }
        // Tested apart from the problems, so a table without levels fails even if the list above
        // is empty.
        if (result["levels"].get<int>() == 0) {
            std::fprintf(stderr, "bubblebay-sim: the level table has no readable level\n");
            broken = true;
        }
        return broken ? 1 : 0;
    }

    // The store is chosen before HeadlessGame is built, so the game has the right props and
    // records from the start.
    if (args.dataDir) {
        if (!platform::InstallPlayerPrefs(std::filesystem::path(*args.dataDir)))
            Fail("cannot open the data folder " + *args.dataDir);
    } else {
        engine::PlayerPrefs::UseMemoryStore();
    }

    HeadlessOptions o;
    // Level 0 is used when only a map was given; Parse lets no run through without one or the
    // other.
    o.level = args.level.value_or(0);
    o.seed = args.seed;
    if (args.map) {
        MapText::ParseResult parsed = MapText::Parse(*args.map);
        if (!parsed.ok)
            Fail("--map: " + parsed.error);
        o.map = parsed.map;
        o.balls = *args.balls;
    }
    HeadlessGame game(o);
    SimRun::Play(game, SimRun::Plan{args.shots, args.bot, args.refills});
    std::cout << SimRun::Report(game, o.seed).dump() << "\n";
    engine::PlayerPrefs::Save();
    return 0;
}
