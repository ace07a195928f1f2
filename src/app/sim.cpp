// bubblebay-sim: plays a level headless with fixed 1/60 s frames and prints the outcome as JSON.
//
//   bubblebay-sim --level N [--seed S] [--shots A1,A2,...] [--data-dir D]
//   bubblebay-sim --map TEXT --balls N [--seed S] [--shots ...|--bot]
//   bubblebay-sim --level N --bot
//   bubblebay-sim --validate-levels [--seed S]
//
// The same arguments always print the same bytes.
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

#include "board/HeadlessGame.h"
#include "board/MapText.h"
#include "board/SimRun.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "game/GameData.h"
#include "game/GameState.h"
#include "platform/store/PlayerPrefsSetup.h"

namespace {

struct Args {
    std::optional<int> level;
    int seed = 0;
    std::vector<float> shots;
    std::optional<std::string> dataDir;
    std::optional<std::string> map;
    std::optional<int> balls;
    bool bot = false;
    bool validate = false;
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "bubblebay-sim: %s\n", message.c_str());
    std::fprintf(stderr,
                 "usage: bubblebay-sim --level N [--seed S] [--shots A1,A2,...|--bot] [--data-dir D]\n"
                 "       bubblebay-sim --map TEXT --balls N [--seed S] [--shots ...|--bot]\n"
                 "       bubblebay-sim --validate-levels [--seed S]\n");
    std::exit(2);
}

int ParseInt(const std::string& text, const char* what) {
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        Fail(std::string(what) + ": not a whole number: " + text);
    return v;
}

std::vector<float> ParseShots(const std::string& text) {
    std::vector<float> shots;
    size_t pos = 0;
    int index = 1;
    while (pos <= text.size()) {
        size_t comma = text.find(',', pos);
        std::string item = text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        float v = 0;
        auto r = std::from_chars(item.data(), item.data() + item.size(), v);
        if (item.empty() || r.ec != std::errc() || r.ptr != item.data() + item.size())
            Fail("shot " + std::to_string(index) + ": not an angle in degrees: \"" + item + "\"");
        if (!(v >= BoardLayout::kMinAimAngle && v <= BoardLayout::kMaxAimAngle)) {
            char buf[160];
            std::snprintf(buf, sizeof buf,
                          "shot %d: angle %s is outside the launcher's aim range %.0f..%.0f degrees", index,
                          item.c_str(), BoardLayout::kMinAimAngle, BoardLayout::kMaxAimAngle);
            Fail(buf);
        }
        shots.push_back(v);
        ++index;
        if (comma == std::string::npos)
            break;
        pos = comma + 1;
    }
    return shots;
}

Args Parse(int argc, char** argv) {
    Args a;
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc)
            Fail(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--level")
            a.level = ParseInt(value(i), "--level");
        else if (arg == "--seed")
            a.seed = ParseInt(value(i), "--seed");
        else if (arg == "--shots")
            a.shots = ParseShots(value(i));
        else if (arg == "--data-dir")
            a.dataDir = value(i);
        else if (arg == "--map")
            a.map = value(i);
        else if (arg == "--balls")
            a.balls = ParseInt(value(i), "--balls");
        else if (arg == "--bot")
            a.bot = true;
        else if (arg == "--validate-levels")
            a.validate = true;
        else
            Fail("unknown argument " + arg);
    }
    if (a.validate)
        return a;
    if (a.map && !a.balls)
        Fail("--map needs --balls");
    if (a.balls && !a.map)
        Fail("--balls goes with --map");
    if (!a.map && !a.level)
        Fail("--level or --map is needed");
    if (a.level && *a.level < 0)
        Fail("--level must be 0 or more");
    if (a.balls && *a.balls < 0)
        Fail("--balls must be 0 or more");
    if (a.bot && !a.shots.empty())
        Fail("--bot and --shots exclude each other");
    return a;
}

} // namespace

int main(int argc, char** argv) {
    // Results go to stdout; log lines to stderr so that the output stays machine-readable.
    engine::Log::Init();
    if (!std::getenv("BUBBLEBAY_LOG"))
        spdlog::set_level(spdlog::level::warn);
    const Args args = Parse(argc, argv);
    if (args.validate) {
        engine::PlayerPrefs::UseMemoryStore();
        std::cout << SimRun::ValidateLevels(args.seed).dump() << "\n";
        return 0;
    }

    if (args.dataDir) {
        if (!platform::InstallPlayerPrefs(std::filesystem::path(*args.dataDir)))
            Fail("cannot open the data folder " + *args.dataDir);
    } else {
        engine::PlayerPrefs::UseMemoryStore();
    }

    HeadlessOptions o;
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
    if (!args.map && o.level >= ConfigManager::LevelCount)
        Fail("--level " + std::to_string(o.level) + " is beyond the last level index " +
             std::to_string(ConfigManager::LevelCount - 1));
    SimRun::Play(game, SimRun::Plan{args.shots, args.bot});
    std::cout << SimRun::Report(game, o.level, o.seed).dump() << "\n";
    engine::PlayerPrefs::Save();
    return 0;
}
