#pragma once
// The whole game as `bubblebay` starts it: the command line (the game's flags and the SDK's), the runner,
// the publisher SDK side (stand-in by default), the main-thread queue of SDK notifications and the
// service start-up. `main` is only GameMain; the playthrough tests make a GameLaunch from the same
// arguments, so what they play is what players run.
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "redpacket/SdkSetup.h"
#include "redpacket/domestic/DomesticStart.h"

namespace bubblebay {

struct LaunchArgs {
    AppOptions app;
    redpacket::SdkOptions sdk;
    std::string error; // empty when every argument was understood
    bool ok() const { return error.empty(); }
};

// `args` without the program name.
LaunchArgs ParseLaunchArgs(const std::vector<std::string>& args);
// Every flag of the game, the SDK's included, and the keys.
std::string LaunchUsageText();

class GameLaunch {
public:
    explicit GameLaunch(LaunchArgs args);
    ~GameLaunch();
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    bool Start() { return runner_.Start(); }
    void Frame() { runner_.Frame(); }
    int Run() { return runner_.Run(); }

    AppRunner& runner() { return runner_; }
    // The SDK side once started (null before Start).
    redpacket::SdkRuntime* sdk() { return sdk_.get(); }
    // The domestic layer once started (null in the default edition).
    redpacket::DomesticRuntime* domestic() { return domestic_.get(); }

private:
    void StartSdkSide(engine::World& world);

    LaunchArgs args_;
    // Declared after the runner: the SDK side goes before the runner's world.
    AppRunner runner_;
    std::unique_ptr<redpacket::SdkRuntime> sdk_;
    // With --edition domestic only; it answers through the SDK side, so it goes first.
    std::unique_ptr<redpacket::DomesticRuntime> domestic_;
};

// The body of `main`: parses, prints help or the usage error, starts the logger and runs the game.
int GameMain(const std::vector<std::string>& args);

} // namespace bubblebay
