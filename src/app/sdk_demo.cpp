// bubblebay-sdk-demo: runs the cash side headless against the SDK stand-in and prints what happened as
// JSON lines (global events with their frame, screens opened and closed, SDK calls and notifications).
//
//   bubblebay-sdk-demo [--cash on|off] [--sdk-settings FILE] [--sdk standin|offline] [--frames N]
//                      [--data-dir DIR]
//
// With cash rewards on, the welcome gift appears, its advert button is pressed, the video is paid and
// the balance events follow; an item video comes after. With them off no red-packet offer appears and
// only the item video plays. Fixed 1/60 s frames: the same arguments print the same lines.
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/App.h"
#include "game/GameEvents.h"
#include "platform/sdk/StandInSdk.h"
#include "redpacket/OSGameManager.h"
#include "redpacket/RecordingRedPacketScreens.h"
#include "redpacket/RedPacketEventLog.h"
#include "redpacket/RpOfferLogic.h"
#include "redpacket/SdkSetup.h"
#include "sdk/korvane/MainThreadQueue.h"
#include "sdk/oversea/IOverSeaRPWrapper.h"
#include "sdk/oversea/OverSeaSDKManager.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int64_t kCashVideoFrame = 60;  // the welcome gift is up by then (0.5 s after the shell started)
constexpr int64_t kClaimFrame = 330;     // the paid reward's dialog is claimed
constexpr int64_t kItemVideoFrame = 360; // a video for game items

struct DemoArgs {
    redpacket::SdkOptions sdk;
    int64_t frames = 660;
    std::filesystem::path dataDir;
};

std::string UsageText() {
    return "usage: bubblebay-sdk-demo [--frames N] [--data-dir DIR] [--cash on|off] [--sdk-settings FILE]\n"
           "                          [--sdk standin|offline] [--help]\n"
           "  --frames N               frames of 1/60 s to run (default 660)\n"
           "  --data-dir DIR           the stand-in's data folder (a fresh one, removed after, otherwise)\n" +
           redpacket::SdkUsageText();
}

[[noreturn]] void Usage(const std::string& error) {
    std::fprintf(stderr, "bubblebay-sdk-demo: %s\n%s", error.c_str(), UsageText().c_str());
    std::exit(2);
}

[[noreturn]] void Help() {
    std::printf(
        "Runs the cash side headless against the SDK stand-in and prints what happened as JSON lines:\n"
        "{frame, kind (event, screen, sdk, notify, game, summary), name, detail}. With cash rewards\n"
        "on the welcome gift's video is watched and paid, then an item video plays; with them off\n"
        "only the item video. Exit code 1 when cash is on and nothing was paid, 2 on bad arguments.\n\n%s",
        UsageText().c_str());
    std::exit(0);
}

DemoArgs ParseArgs(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h")
            Help();
    }
    auto sdkArgs = redpacket::ParseSdkArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (!sdkArgs.ok())
        Usage(sdkArgs.error);
    DemoArgs out;
    out.sdk = sdkArgs.options;
    const auto& rest = sdkArgs.rest;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (i + 1 >= rest.size())
            Usage("unknown or incomplete argument " + rest[i]);
        const std::string& value = rest[i + 1];
        if (rest[i] == "--frames") {
            auto r = std::from_chars(value.data(), value.data() + value.size(), out.frames);
            if (r.ec != std::errc() || r.ptr != value.data() + value.size() || out.frames < 1)
                Usage("--frames takes a positive whole number");
        } else if (rest[i] == "--data-dir") {
            out.dataDir = value;
        } else {
            Usage("unknown argument " + rest[i]);
        }
        ++i;
    }
    return out;
}

// Copies the stand-in's record of calls and sent notifications into the log as they appear.
class SdkWatcher {
public:
    SdkWatcher(const engine::standin::StandInSdk* sdk, redpacket::EventLog& log) : sdk(sdk), log(log) {}
    void Poll() {
        if (!sdk)
            return;
        auto calls = sdk->Calls();
        for (; callsSeen < calls.size(); ++callsSeen) {
            const auto& c = calls[callsSeen];
            if (c.method == "getInstance")
                continue; // the bridge asks for the core object before every call
            log.Add("sdk", c.method, c.values.empty() ? nlohmann::json(nullptr) : nlohmann::json(c.values));
        }
        auto sent = sdk->SentNotifications();
        for (; sentSeen < sent.size(); ++sentSeen)
            log.Add("notify", sent[sentSeen]);
    }

private:
    const engine::standin::StandInSdk* sdk;
    redpacket::EventLog& log;
    size_t callsSeen = 0;
    size_t sentSeen = 0;
};

std::filesystem::path FreshDataDir() {
    std::random_device rd;
    return std::filesystem::temp_directory_path() / ("bubblebay-sdk-demo-" + std::to_string(rd()));
}

} // namespace

int main(int argc, char** argv) {
    DemoArgs args = ParseArgs(argc, argv);
    engine::Log::Init();
    engine::PlayerPrefs::UseMemoryStore();
    const bool ownDataDir = args.dataDir.empty();
    const auto dataDir = ownDataDir ? FreshDataDir() : args.dataDir;

    auto log = std::make_shared<redpacket::EventLog>();
    GameEvents::SetRaiseObserver([log](std::string_view name, const std::string& payload) {
        log->Add("event", std::string(name),
                 payload.empty() ? nlohmann::json(nullptr) : nlohmann::json::parse(payload, nullptr, false));
    });

    int exitCode = 0;
    {
        engine::World world;
        auto sdk = redpacket::StartSdk(world, args.sdk.WithRun(dataDir, true));
        SdkWatcher watcher(sdk->standIn(), *log);

        // What the loading screen does: hear the login, then start the service.
        auto& service = OverSeaSDK::OverSeaSDKManager::I();
        service.LoginCallBackValuation([log](const std::string& unit) { log->Add("game", "login", unit); });
        service.Init();

        // The "Game" scene's shell with recording screens.
        auto screens = std::make_shared<RecordingRedPacketScreens>(log);
        engine::Node* node = world.CreateNode("OSGameManager");
        auto& shell = node->AddComponent<OSGameManager>();
        shell.SetScreens(screens);
        log->Add("game", "shell", {{"isIbu", shell.isIbu}, {"language", shell.languageStr}});

        for (int64_t f = 1; f <= args.frames; ++f) {
            world.Step(kFrame);
            if (f == kCashVideoFrame && shell.isIbu) {
                if (screens->IsNewHandGiftOpen())
                    RpOfferLogic::ClickGiftAds(); // the welcome gift's advert button
                else
                    shell.OSPlayRewardedVideo(true, nullptr);
            }
            if (f == kClaimFrame && screens->getRpNewOpen)
                screens->CloseGetRpNew();
            if (f == kItemVideoFrame) {
                shell.PlayItemVideo([log] { log->Add("game", "itemGranted"); }, false);
            }
            watcher.Poll();
        }
        nlohmann::json summary = {{"isIbu", shell.isIbu},
                                  {"unit", shell.unit},
                                  {"coin", service.GetUserCoin()},
                                  {"money", service.GetUserMoney()}};
        log->Add("summary", "end", summary);
        if (shell.isIbu && log->Count("screen", "OpenGetRpNew") == 0)
            exitCode = 1; // cash on but nothing was paid: the run did not show what it is for
        Korvane::MainThreadQueue::Instance().Clear();
        sdk.reset();
    }
    GameEvents::SetRaiseObserver(nullptr);
    std::cout << log->JsonLines();
    if (ownDataDir) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    return exitCode;
}
