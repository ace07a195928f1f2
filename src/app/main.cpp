// bubblebay: the game. See AppOptions.h for the command line.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "engine/core/Log.h"
#include "redpacket/SdkSetup.h"
#include "sdk/korvane/MainThreadQueue.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const redpacket::SdkArgs sdkArgs = redpacket::ParseSdkArgs(args);
    const bubblebay::ParsedArgs parsed = bubblebay::ParseAppArgs(sdkArgs.rest);
    const std::string usage = bubblebay::UsageText() + redpacket::SdkUsageText();
    if (!sdkArgs.ok() || !parsed.ok()) {
        const std::string& error = sdkArgs.ok() ? parsed.error : sdkArgs.error;
        std::fprintf(stderr, "bubblebay: %s\n%s", error.c_str(), usage.c_str());
        return bubblebay::kExitBadUsage;
    }
    if (parsed.options.help) {
        std::fputs(usage.c_str(), stdout);
        return bubblebay::kExitOk;
    }
    engine::Log::Init();
    bubblebay::AppRunner runner(parsed.options);
    // The SDK's notifications, posted from its thread, run at the start of the next frame.
    runner.SetMainThreadActions([] { Korvane::MainThreadQueue::Instance().Drain(); });
    // The publisher SDK side (stand-in with cash on by default); it goes before the runner's world.
    std::unique_ptr<redpacket::SdkRuntime> sdk;
    runner.SetOnWorldStarted([&](engine::World& world) {
        sdk = redpacket::StartSdk(world, sdkArgs.options.WithRun(runner.dataDir(), parsed.options.headless));
    });
    return runner.Run();
}
