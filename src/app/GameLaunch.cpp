#include "app/GameLaunch.h"

#include <cstdio>

#include "app/StandInScreen.h"
#include "engine/core/Log.h"
#include "platform/sdlcommon/ProgramPlace.h"
#include "sdk/korvane/MainThreadQueue.h"
#include "sdk/oversea/OverSeaSDKManager.h"

namespace bubblebay {

LaunchArgs ParseLaunchArgs(const std::vector<std::string>& args) {
    LaunchArgs out;
    const ExtraFlags sdkFlags{redpacket::IsSdkFlag, [&out](std::string_view name, const std::string& value) {
                                  return redpacket::ApplySdkFlag(out.sdk, name, value);
                              }};
    ParsedArgs parsed = ParseAppArgs(args, sdkFlags);
    out.app = std::move(parsed.options);
    out.error = std::move(parsed.error);
    return out;
}

std::string LaunchUsageText() {
    return UsageText() + redpacket::SdkUsageText();
}

GameLaunch::GameLaunch(LaunchArgs args) : args_(std::move(args)), runner_(args_.app) {
    // The SDK's notifications, posted from its thread, run at the start of the next frame.
    runner_.SetMainThreadActions([] { Korvane::MainThreadQueue::Instance().Drain(); });
    runner_.SetOnWorldStarted([this](engine::World& world) { StartSdkSide(world); });
}

GameLaunch::~GameLaunch() {
    // The stand-in answers on its own thread into the world's queue: it stops before the world goes.
    domestic_.reset();
    sdk_.reset();
    // Then the run ends as a whole, every process-wide holder back to its start for a next run.
    runner_.Stop();
}

void GameLaunch::StartSdkSide(engine::World& world) {
    sdk_ = redpacket::StartSdk(world, args_.sdk.WithRun(runner_.dataDir(), args_.app.headless));
    if (args_.sdk.edition == redpacket::E_Edition::Domestic)
        domestic_ = redpacket::StartDomestic(*sdk_, args_.sdk);
    if (const engine::standin::StandInSdk* standIn = sdk_->standIn())
        InstallStandInScreen(world, *standIn);
}

int GameMain(const std::vector<std::string>& args) {
    LaunchArgs parsed = ParseLaunchArgs(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "bubblebay: %s\n%s", parsed.error.c_str(), LaunchUsageText().c_str());
        return kExitBadUsage;
    }
    if (parsed.app.help) {
        std::fputs(LaunchUsageText().c_str(), stdout);
        return kExitOk;
    }
    // Process lists and window managers name the game, also when started through a link of another name.
    engine::sdl::NameProcess("bubblebay");
    engine::Log::Init();
    GameLaunch game(std::move(parsed));
    return game.Run();
}

} // namespace bubblebay
