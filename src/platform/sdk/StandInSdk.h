#pragma once
// An in-process stand-in for the publisher's native SDK, registered behind the Java-interop layer under
// the SDK's class name. It behaves like the real one as far as the game can tell: it runs on a thread of
// its own and sends every listener notification from that thread; it answers every operation of the
// SDK's core object (cash-reward switch, login, unit and rate, balances that change when rewards are
// paid, rewarded videos that succeed or fail after a delay, interstitial and native adverts, banners,
// cash-out pages, dialogs, offer wall, analytics reports appended to a log file in the data folder and
// the game-configuration JSON). Its behaviour comes from StandInSettings; the player's balance (coins,
// money, withdrawals) starts from them once and is then kept in the data folder (kAccountFile), changed
// only by paid rewards and withdrawals. One rewarded video plays at a
// time: a request while one is on screen is ignored.
//
// What is on screen (an advert with its end time, a page or dialog, banner, native advert) is kept in
// State() so a screen can draw it as an overlay.
#include "platform/sdk/JavaInterop.h"
#include "platform/sdk/SdkWorker.h"
#include "platform/sdk/StandInSettings.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::standin {

inline constexpr const char* kCoreClassName = "com.korvane.KorvaneCore";
// The player's balance with the stand-in, kept in the data folder between runs.
inline constexpr const char* kAccountFile = "sdk-account.json";

enum class AdKind { None, Rewarded, Interstitial };
enum class PageKind { None, Cash, OfferWall, Dialog, CoinBank };

struct StandInState {
    bool cashEnabled = false;
    bool listenerSet = false;
    double coin = 0;
    int64_t moneyCents = 0;
    int withdrawals = 0;
    AdKind ad = AdKind::None;
    int64_t adEndsAtMs = 0;
    bool bannerVisible = false;
    bool nativeVisible = false;
    int nativeSize = 0;
    PageKind page = PageKind::None;
    int dialogType = -1;
    int64_t pageEndsAtMs = 0;
    int64_t nowMs = 0;
};

// One call received by the core object or class: the Java method name, its argument type codes and
// its argument values ("200", "true", "game_hb_open"; comma-separated, objects as "object").
struct CallRecord {
    std::string method;
    std::string signature;
    std::string values;
    bool operator==(const CallRecord&) const = default;
};

class StandInSdk {
public:
    StandInSdk(StandInSettings settings, std::filesystem::path dataDir, TimeMode mode = TimeMode::Real);
    ~StandInSdk();
    StandInSdk(const StandInSdk&) = delete;
    StandInSdk& operator=(const StandInSdk&) = delete;

    // Registers the core class under its Java name, replacing an earlier registration.
    void Install();
    // Removes the registration if it is still this one. The destructor does this too.
    void Uninstall();

    // Scripting and observation, for tests and debug tools.
    void AdvanceTime(int64_t ms); // manual time only
    int64_t NowMs() const;
    // Waits until every task due by now has run (each notification has been handed to the listener).
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Manual time that follows the game's frame clock (deterministic headless runs): advances by the
    // frame's duration (fractions of a millisecond carry over) and waits until the SDK's thread has sent
    // what is due, so the frame's queue drain sees it. Call it just before the queue drains.
    void StepFrame(double seconds);
    // Sends a listener notification from the SDK thread after delayMs.
    void Notify(std::string method, java::JavaArgs args, int64_t delayMs = 0);
    // Runs `task` on the SDK's thread after delayMs (the SDK's other services answer this way too).
    void RunOnSdkThread(int64_t delayMs, std::function<void()> task, std::string tag = "service");

    StandInState State() const;
    std::vector<CallRecord> Calls() const;
    void ClearCalls();
    std::vector<std::string> SentNotifications() const;
    std::vector<std::string> Reports() const;
    std::filesystem::path ReportLogPath() const;
    const StandInSettings& Settings() const;

private:
    class Impl;
    class CoreClass;
    double frameCarryMs = 0;
    std::shared_ptr<Impl> impl;
    std::shared_ptr<CoreClass> coreClass;
};

} // namespace engine::standin
