// bubblebay-soak: plays many shots through the assembled game (started as bubblebay starts it, headless,
// cash rewards on with the SDK stand-in answering), as a player taps and aims, across levels; checks that
// the resident memory stays flat and that nothing is logged at warning level or above.
//
//     bubblebay-soak [--shots N] [--seed S]        (scripts/soak runs it; default 10000 shots)
//
// Prints the memory figures as it goes and a summary; exit code 1 when memory grew or a warning was
// logged, 2 when the game got stuck (no button to press, no shot possible) or could not start.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <unistd.h>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "playthrough/Playthrough.h"

namespace {

using playthrough::DataFolder;
using playthrough::Game;

// Warnings known and left on purpose, with why; they are counted apart and do not fail the soak.
constexpr std::pair<const char*, const char*> kKnown[] = {
    {"PoolFactory: the pool uiRBFlyItem is not made",
     "the shell's flying-reward item has no template: rewards are paid, only their flight is not shown"},
};

// Counts every line at warning level or above, by its text.
class WarningSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::map<std::string, int> seen;
    std::map<std::string, int> known;
    int total = 0;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (msg.level < spdlog::level::warn)
            return;
        std::string text(msg.payload.data(), msg.payload.size());
        for (const auto& [part, why] : kKnown) {
            if (text.find(part) != std::string::npos) {
                ++known[why];
                return;
            }
        }
        ++total;
        if (text.size() > 160)
            text = text.substr(0, 160) + "...";
        ++seen[text];
        std::fprintf(stderr, "soak: logged: %s\n", text.c_str());
    }
    void flush_() override {}
};

double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Tally {
    int shots = 0;
    int wins = 0;
    int fails = 0;
    int refillsTaken = 0;
    int propsUsed = 0;
    int highestLevel = 0;
};

class Soak {
public:
    Soak(Game& game, uint32_t seed) : g(game), rng(seed) {}

    // One step of play: a shot when the launcher waits, else the next dialog answered. False when stuck.
    bool Step(Tally& t) {
        // A window over the board (the welcome gift, an offer) is answered before any shot.
        if (Game::CanShoot() && !DialogShown()) {
            MaybeArmAProp(t);
            const std::optional<int> before = g.BallCounter();
            if (Roll(8) ? g.WasteShot() : g.PlayShot()) {
                // Counted when a ball left the launcher (the counter fell, or the level ended on it).
                if (g.BallCounter() != before || !Game::CanShoot())
                    ++t.shots;
            } else {
                g.Frames(10);
            }
            t.highestLevel = std::max(t.highestLevel, Game::SavedLevel());
            return true;
        }
        if (g.Shows("UIGameWin") && PressAndWait("UIGameWin", {"nextBtn"})) {
            ++t.wins;
            return true;
        }
        if (g.Shows("UIGameFail") && PressAndWait("UIGameFail", {"againBtn"})) {
            ++t.fails;
            return true;
        }
        if (g.Shows("UIGameAddBall")) {
            const bool take = Roll(2);
            if (PressAndWait("UIGameAddBall", {take ? "advBtn" : "noneedBtn"})) {
                t.refillsTaken += take ? 1 : 0;
                return true;
            }
        }
        // Reward windows, offers and notices: take what is offered, else close.
        if (Press({"getBtn", "BtnAd", "continueBtn", "closeBtn", "noneedBtn", "exchangeBtn"}))
            return true;
        g.Frames(10);
        return false;
    }

private:
    bool DialogShown() {
        for (const char* window : {"UINewHandGift", "UIGetRpNew", "UIRepackgeNew", "UIGameAddProp", "UIGameAddBall",
                                   "UIGameWin", "UIGameFail", "UIAdLoadingTip", "UIGameSetting", "UIGameSignIn",
                                   "UIGameSignInTip", "UIGameTask", "UINotifyInform", "UIUserSetting"}) {
            if (g.Shows(window))
                return true;
        }
        return g.ShowsText("Advert playing");
    }

    bool Roll(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(rng) == 1; }

    // A tap, then the wait a player gives the window to go (a video plays first when one was asked for).
    bool PressAndWait(const char* window, std::initializer_list<const char*> names) {
        if (!Press(names))
            return false;
        g.Until([&] { return !g.Shows(window); }, 15);
        return true;
    }

    bool Press(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (g.Press(name))
                return true;
        }
        return false;
    }

    // Now and then a prop is armed before the shot (bought by its video when none is left).
    void MaybeArmAProp(Tally& t) {
        if (!Roll(25))
            return;
        const std::string button = "btn_" + std::to_string(std::uniform_int_distribution<int>(1, 4)(rng));
        if (!g.Press(button))
            return;
        g.Seconds(0.3f);
        if (g.Shows("UIGameAddProp")) {
            g.Until([&] { return g.Button("advBtn") != nullptr; }, 2);
            g.Press("advBtn");
            g.Until([&] { return !g.Shows("UIGameAddProp"); }, 10);
        }
        g.Until(Game::CanShoot, 3);
        ++t.propsUsed;
    }

    Game& g;
    std::mt19937 rng;
};

int ParseArg(int argc, char** argv, const char* flag, int fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == flag)
            return std::atoi(argv[i + 1]);
    }
    return fallback;
}

} // namespace

int main(int argc, char** argv) {
    const int target = ParseArg(argc, argv, "--shots", 10000);
    const uint32_t seed = static_cast<uint32_t>(ParseArg(argc, argv, "--seed", 1));
    engine::Log::Init();
    auto sink = std::make_shared<WarningSink>();
    auto logger = std::make_shared<spdlog::logger>("soak", sink);
    spdlog::set_default_logger(logger);
    spdlog::set_level(spdlog::level::info);

    const auto started = std::chrono::steady_clock::now();
    DataFolder data;
    Tally t;
    std::vector<std::pair<int, double>> memory;
    {
        // A small picture: the soak is about what runs, not what is drawn, and drawing is most of the time.
        Game g(data, {"--cash", "on", "--size", "180x320"});
        if (!g.ok()) {
            std::fprintf(stderr, "soak: the game did not start\n");
            return 2;
        }
        Soak soak(g, seed);
        int stuckSteps = 0;
        int nextSample = 0;
        while (t.shots < target) {
            if (t.shots >= nextSample) {
                memory.emplace_back(t.shots, ResidentMiB());
                std::printf("soak: %5d shots  %6.1f MiB resident  %d won, %d failed, level %d saved\n", t.shots,
                            memory.back().second, t.wins, t.fails, t.highestLevel);
                std::fflush(stdout);
                nextSample += 1000;
            }
            stuckSteps = soak.Step(t) ? 0 : stuckSteps + 1;
            if (stuckSteps > 360) { // a minute of game time with nothing to do
                std::fprintf(stderr, "soak: stuck after %d shots; on screen:", t.shots);
                for (const std::string& text : g.Texts())
                    std::fprintf(stderr, " [%s]", text.c_str());
                std::fprintf(stderr, "\n");
                return 2;
            }
        }
        memory.emplace_back(t.shots, ResidentMiB());
    }
    engine::ProcessState::ResetAll();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // The first thousand shots fill the caches (pictures, texts, pools); from then on nothing may grow.
    const double warm = memory.size() > 1 ? memory[1].second : memory.front().second;
    const double last = memory.back().second;
    const double growth = last - warm;
    const bool flat = growth <= std::max(8.0, warm * 0.05);
    std::printf("soak: %d shots in %.0f s: %d levels won, %d failed, %d refills taken, %d props armed; "
                "highest level saved %d\n",
                t.shots, seconds, t.wins, t.fails, t.refillsTaken, t.propsUsed, t.highestLevel);
    std::printf("soak: resident memory %.1f MiB at the start, %.1f MiB after 1000 shots, %.1f MiB at the end "
                "(%+.1f MiB): %s\n",
                memory.front().second, warm, last, growth, flat ? "flat" : "GROWING");
    std::printf("soak: %d lines logged at warning level or above\n", sink->total);
    for (const auto& [text, count] : sink->seen)
        std::printf("soak:   %4dx %s\n", count, text.c_str());
    for (const auto& [why, count] : sink->known)
        std::printf("soak: known and left (%dx): %s\n", count, why.c_str());
    return flat && sink->total == 0 ? 0 : 1;
}
