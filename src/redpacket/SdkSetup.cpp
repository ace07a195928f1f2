#include "redpacket/SdkSetup.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "platform/sdk/StandInSdk.h"
#include "sdk/korvane/KorvaneBridge.h"
#include "sdk/korvane/MainThreadQueue.h"
#include "sdk/oversea/OverSeaSDKManager.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <string_view>

namespace redpacket {

namespace Log = engine::Log;
using engine::standin::StandInSdk;
using engine::standin::StandInSettings;

// Works on a copy, so the parsed options stay as they were and can be used for another run.
SdkOptions SdkOptions::WithRun(std::filesystem::path dir, bool isHeadless) const {
    SdkOptions o = *this;
    o.dataDir = std::move(dir);
    o.headless = isHeadless;
    return o;
}

bool IsSdkFlag(std::string_view name) {
    return name == "--cash" || name == "--sdk-settings" || name == "--sdk" || name == "--edition" ||
           name == "--domestic-settings";
}

// Check the name with IsSdkFlag first: any name not tested here ends in the last branch and is
// taken as --sdk-settings. On an error the options keep their earlier value.
std::string ApplySdkFlag(SdkOptions& o, std::string_view name, const std::string& value) {
    if (name == "--cash") {
        if (value == "on")
            o.cash = true;
        else if (value == "off")
            o.cash = false;
        else
            return "--cash takes on or off";
    } else if (name == "--sdk") {
        if (value == "standin")
            o.service = E_SdkChoice::StandIn;
        else if (value == "offline")
            o.service = E_SdkChoice::Offline;
        else
            return "--sdk takes standin or offline";
    } else if (name == "--edition") {
        if (value == "overseas")
            o.edition = E_Edition::Overseas;
        else if (value == "domestic")
            o.edition = E_Edition::Domestic;
        else
            return "--edition takes overseas or domestic";
    } else if (name == "--domestic-settings") {
        if (value.empty())
            return "--domestic-settings takes a file";
        o.domesticSettingsFile = value;
    } else {
        if (value.empty())
            return "--sdk-settings takes a file";
        o.settingsFile = value;
    }
    return {};
}

SdkArgs ParseSdkArgs(const std::vector<std::string>& args) {
    SdkArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto eq = arg.find('=');
        // Without "=" find gives npos, and substr then takes the whole argument as the name.
        std::string_view name = std::string_view(arg).substr(0, eq);
        if (!IsSdkFlag(name)) {
            out.rest.push_back(arg);
            continue;
        }
        const std::optional<std::string> value = engine::FlagValue(args, i);
        if (!value) {
            out.error = std::string(name) + " needs a value";
            continue;
        }
        // A rejected value does not stop the loop, so later flags are still applied. Its message
        // is kept only if no error is held yet.
        if (auto err = ApplySdkFlag(out.options, name, *value); !err.empty() && out.error.empty())
            out.error = err;
    }
    return out;
}

std::string SdkUsageText() {
    return "  --cash on|off            the SDK stand-in with cash rewards on (default) or off\n"
           "  --sdk-settings FILE      the SDK stand-in's settings from FILE (JSON)\n"
           "  --sdk standin|offline    the SDK stand-in (default) or the offline service\n"
           "  --edition overseas|domestic  the game as it ships (default), or with the domestic\n"
           "                           red-packet layer (yuan balance, WeChat login, withdrawals)\n"
           "  --domestic-settings FILE the SDK stand-in's domestic settings from FILE (JSON)\n";
}

SdkRuntime::SdkRuntime(E_SdkChoice choice, std::unique_ptr<StandInSdk> standIn)
    : mChoice(choice), mStandIn(std::move(standIn)) {}

SdkRuntime::~SdkRuntime() {
    // The queue's frame hook steps this stand-in: unhook it first.
    Korvane::MainThreadQueue::Instance().SetBeforeDrain(nullptr);
    mStandIn.reset();
}

namespace {

// A given settings file takes precedence over the assets. Otherwise --cash picks the asset, and
// without that flag the edition does: overseas reads the cash-on settings, domestic the cash-off
// ones.
StandInSettings LoadSettings(const SdkOptions& o) {
    StandInSettings settings;
    if (!o.settingsFile.empty()) {
        settings = StandInSettings::LoadFile(o.settingsFile);
        Log::Info("sdk: stand-in settings from {}", o.settingsFile.string());
    } else {
        // The domestic edition pays through its own layer: the overseas offers stay off unless asked for.
        const bool on = o.cash.value_or(o.edition != E_Edition::Domestic);
        auto found = engine::Resources::Find(on ? kCashOnSettings : kCashOffSettings, {".json"});
        // An asset that has a file is loaded from it; otherwise its text is parsed, with its path
        // passed along. If neither works, the default settings remain.
        if (found && found->file) {
            settings = StandInSettings::LoadFile(*found->file);
        } else if (auto text = engine::Resources::LoadText(on ? kCashOnSettings : kCashOffSettings)) {
            settings = StandInSettings::Parse(text->text, text->path);
        } else {
            Log::Warn("sdk: no stand-in settings in the assets; using defaults");
        }
    }
    // Applied last so that the flag wins over the loaded settings: --cash on with a file that
    // turns cash off still gives cash on.
    if (o.cash)
        settings.cashEnabled = *o.cash;
    return settings;
}

// An empty result means there is no folder to write to. The error_code overload keeps a missing
// temporary directory from throwing and stopping the start.
std::filesystem::path DataDirFor(const SdkOptions& o) {
    if (!o.dataDir.empty())
        return o.dataDir;
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (std::optional<std::filesystem::path> dir = ec ? std::nullopt : PrivateReportFolder(temp)) {
        Log::Warn("sdk: no data folder given; the stand-in writes its reports to {}", dir->string());
        return *dir;
    }
    return {};
}

void StartQueue(engine::World& world) {
    auto& queue = Korvane::MainThreadQueue::Instance();
    queue.Start();
    // A world that is not the current one has to be named to the queue explicitly.
    if (engine::World::Current() != &world)
        queue.AttachTo(world);
}

} // namespace

// The user id in the name gives two users of one temporary directory different folders. A folder
// that already exists is not an error, since an earlier run may have made it, but it must pass the
// checks below.
std::optional<std::filesystem::path> PrivateReportFolder(const std::filesystem::path& tempRoot) {
    const std::filesystem::path dir = tempRoot / ("bubblebay-sdk-" + std::to_string(::getuid()));
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        Log::Warn("sdk: report folder {} cannot be made ({}); reports are kept in memory", dir.string(),
                  std::strerror(errno));
        return std::nullopt;
    }
    // Whatever was there before us must be our own closed folder; a link or another user's folder
    // could send the reports anywhere.
    struct stat st {};
    // lstat looks at the entry itself, where stat would follow a link and describe its target. The
    // mask 077 covers the group and other bits: a folder with mode 0755 leaves 055 and is refused,
    // one with 0700 leaves 0.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0) {
        Log::Warn("sdk: {} is not a private folder of this user; reports are kept in memory", dir.string());
        return std::nullopt;
    }
    return dir;
}

// Destroy a runtime still held before calling this again: its destructor clears the hook of the
// shared queue, including one that a newer start has set.
std::unique_ptr<SdkRuntime> StartSdk(engine::World& world, const SdkOptions& options) {
    auto& queue = Korvane::MainThreadQueue::Instance();
    queue.SetBeforeDrain(nullptr);
    if (options.service == E_SdkChoice::Offline) {
        OverSeaSDK::OverSeaSDKManager::Use(OverSeaSDK::E_ServiceKind::Offline);
        StartQueue(world);
        Log::Info("sdk: offline red-packet service");
        return std::make_unique<SdkRuntime>(E_SdkChoice::Offline, nullptr);
    }
    StandInSettings settings = LoadSettings(options);
    const bool cashOn = settings.cashEnabled;
    auto mode = options.headless ? engine::standin::TimeMode::Manual : engine::standin::TimeMode::Real;
    auto standIn = std::make_unique<StandInSdk>(std::move(settings), DataDirFor(options), mode);
    standIn->Install();
    // The bridge of the process calls through the Java layer, where the stand-in is now registered.
    Korvane::KorvaneBridge::SetInstance(nullptr);
    OverSeaSDK::OverSeaSDKManager::Use(OverSeaSDK::E_ServiceKind::Sdk);
    if (options.headless) {
        // Before each frame's drain the stand-in lives through the frame's time and sends what is due.
        StandInSdk* sdk = standIn.get();
        // The hook holds a plain pointer. It stays valid when ownership moves into the SdkRuntime,
        // because the object itself does not move, and that destructor unhooks it first.
        queue.SetBeforeDrain([sdk] { sdk->StepFrame(engine::Time::unscaledDeltaTime()); });
    }
    StartQueue(world);
    Log::Info("sdk: stand-in SDK, cash rewards {}, {} time", cashOn ? "on" : "off",
              options.headless ? "frame" : "real");
    return std::make_unique<SdkRuntime>(E_SdkChoice::StandIn, std::move(standIn));
}

} // namespace redpacket
