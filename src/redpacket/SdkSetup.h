#pragma once
// Start-up of the publisher SDK side: which overseas service the game talks to (the SDK through the
// bridge, answered here by the in-process stand-in, or the offline service), the stand-in's settings
// (cash rewards on or off, or a given settings file), its clock (headless runs: manual time stepped by
// the frame loop, so runs repeat exactly) and the main-thread queue of SDK notifications.
//
//   auto sdkArgs = redpacket::ParseSdkArgs(args); // a tool of the SDK alone; the game's one parser takes
//                                                 // the same flags through IsSdkFlag / ApplySdkFlag
//   auto sdk = redpacket::StartSdk(world, sdkArgs.options.WithRun(dataDir, headless));
//
// The loading screen then initialises the service (OverSeaSDKManager::I().Init()) as it always does.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
namespace standin {
class StandInSdk;
}
} // namespace engine

namespace redpacket {

enum class E_SdkChoice { StandIn, Offline };
// Overseas: the game as it ships. Domestic: the domestic red-packet layer is started too (yuan balances,
// WeChat login, withdrawals), served by the stand-in's domestic side; the overseas cash offers are off
// unless --cash on is given.
enum class E_Edition { Overseas, Domestic };
inline constexpr const char* kDomesticSettings = "sdk/standin-domestic";

inline constexpr const char* kCashOnSettings = "sdk/standin-cash-on";
inline constexpr const char* kCashOffSettings = "sdk/standin-cash-off";

struct SdkOptions {
    E_SdkChoice service = E_SdkChoice::StandIn;
    // The stand-in's settings file; empty: the cash-on or cash-off file of the assets.
    std::filesystem::path settingsFile;
    // --cash: picks the assets file, and overrides the cash switch of a given settings file.
    std::optional<bool> cash;
    // Where the stand-in appends its analytics reports (empty: a private folder of this user in the
    // temporary directory, or none: the reports are then kept in memory).
    std::filesystem::path dataDir;
    // Headless: the stand-in's clock follows the frames instead of the wall clock.
    bool headless = false;
    E_Edition edition = E_Edition::Overseas;
    // The stand-in's domestic settings file; empty: the one of the assets.
    std::filesystem::path domesticSettingsFile;

    SdkOptions WithRun(std::filesystem::path dir, bool isHeadless) const;
};

struct SdkArgs {
    SdkOptions options;
    std::vector<std::string> rest; // every other argument, in order
    std::string error;             // empty when the SDK flags were understood
    bool ok() const { return error.empty(); }
};

// Takes "--cash on|off", "--sdk-settings FILE", "--sdk standin|offline", "--edition overseas|domestic"
// and "--domestic-settings FILE" (value as the next argument or after "=") out of `args` (without the
// program name).
SdkArgs ParseSdkArgs(const std::vector<std::string>& args);
// One flag ("--cash"): whether it is an SDK flag, and taking its value into `o` ("" when understood, else
// what is wrong). The game's one command-line parser takes the SDK's flags through these.
bool IsSdkFlag(std::string_view name);
std::string ApplySdkFlag(SdkOptions& o, std::string_view name, const std::string& value);
std::string SdkUsageText();

// The fallback report folder "bubblebay-sdk-<uid>" in `tempRoot`: created with mode 0700, and used only
// when it is a real folder (not a link) owned by this user and closed to others; nothing otherwise.
std::optional<std::filesystem::path> PrivateReportFolder(const std::filesystem::path& tempRoot);

// What StartSdk set up; keeps the stand-in alive. Destroy it before the world.
class SdkRuntime {
public:
    SdkRuntime(E_SdkChoice choice, std::unique_ptr<engine::standin::StandInSdk> standIn);
    ~SdkRuntime();
    SdkRuntime(const SdkRuntime&) = delete;
    SdkRuntime& operator=(const SdkRuntime&) = delete;

    E_SdkChoice choice() const { return mChoice; }
    // The stand-in, or null with the offline service.
    engine::standin::StandInSdk* standIn() const { return mStandIn.get(); }

private:
    E_SdkChoice mChoice;
    std::unique_ptr<engine::standin::StandInSdk> mStandIn;
};

// Chooses the service, makes and installs the stand-in, and starts the main-thread queue in `world`.
std::unique_ptr<SdkRuntime> StartSdk(engine::World& world, const SdkOptions& options);

} // namespace redpacket
