// bubblebay: the game. See AppOptions.h for the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "engine/core/Log.h"
#include "sdk/korvane/MainThreadQueue.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const bubblebay::ParsedArgs parsed = bubblebay::ParseAppArgs(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "bubblebay: %s\n%s", parsed.error.c_str(), bubblebay::UsageText().c_str());
        return bubblebay::kExitBadUsage;
    }
    if (parsed.options.help) {
        std::fputs(bubblebay::UsageText().c_str(), stdout);
        return bubblebay::kExitOk;
    }
    engine::Log::Init();
    bubblebay::AppRunner runner(parsed.options);
    // The SDK's notifications, posted from its thread, run at the start of the next frame.
    runner.SetMainThreadActions([] { Korvane::MainThreadQueue::Instance().Drain(); });
    return runner.Run();
}
