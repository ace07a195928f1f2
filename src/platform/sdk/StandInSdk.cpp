/*
 * Plays the part of the publisher's Java SDK inside the process. The registered class answers
 * getInstance with the core object, whose calls are recorded and looked up in a method table.
 * Methods change the account, advert and page state under one mutex and queue their later effects
 * on the worker thread, tagged so that they can be cancelled. When such a task has news for the
 * listener, it releases the mutex before calling it, as the listener may call back in. Balances
 * are saved to the data folder after a cash reward or a withdrawal.
 */
#include "platform/sdk/StandInSdk.h"

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "platform/sdk/JavaMethodTable.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <random>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace engine::standin {

using java::JavaArgs;
using java::JavaObject;
using java::JavaValue;

namespace {
constexpr size_t kMaxRecords = 10000;
constexpr size_t kMaxReportKey = 64;

// Allows 1 to 64 ASCII characters, so a key cannot hold the tab or line end that separate fields
// and lines in the report log: "level_3.win" passes, "level 3" does not.
bool IsReportKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxReportKey)
        return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

std::string RenderValues(const JavaArgs& args) {
    std::string out;
    for (const auto& a : args) {
        if (!out.empty())
            out += ',';
        if (auto b = std::get_if<bool>(&a))
            out += *b ? "true" : "false";
        else if (auto i = std::get_if<int32_t>(&a))
            out += std::to_string(*i);
        else if (auto d = std::get_if<double>(&a))
            out += std::to_string(*d);
        else if (auto str = std::get_if<std::string>(&a))
            out += *str;
        else if (std::holds_alternative<JavaObject>(a))
            out += "object";
        else
            out += "null";
    }
    return out;
}

// At 10000 entries the oldest 5000 go in one step, so the list then holds 5001. Dropping one entry
// per call would shift the whole vector each time.
template <class T> void PushCapped(std::vector<T>& list, T value) {
    if (list.size() >= kMaxRecords)
        list.erase(list.begin(), list.begin() + kMaxRecords / 2);
    list.push_back(std::move(value));
}
} // namespace

// The core object of the SDK. Its methods run on the caller's thread (the game's main thread); the
// notifications they cause are scheduled on the worker thread.
class StandInSdk::Impl : public java::IJavaInstance, public std::enable_shared_from_this<Impl> {
public:
    Impl(StandInSettings s, std::filesystem::path dir, TimeMode mode)
        : settings(std::move(s)), dataDir(std::move(dir)), rng(settings.seed), worker(mode) {
        // The settings give the starting balances and a saved account then overrides them, so
        // LoadAccount must come after these assignments.
        state.cashEnabled = settings.cashEnabled;
        state.coin = settings.startCoin;
        state.moneyCents = settings.startMoneyCents;
        LoadAccount();
        DefineMethods();
    }

    // The player's account with the publisher lives on between runs, as a real one would: balances
    // and withdrawals are kept in the data folder and read back at the next start.
    std::filesystem::path AccountPath() const { return dataDir / kAccountFile; }
    void LoadAccount() {
        std::ifstream in(AccountPath());
        if (!in)
            return;
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        // The object check comes first because value() throws on other JSON types. The three
        // fields are checked before one is used, so a damaged file cannot leave a mix of saved and
        // configured balances.
        const bool fine = doc.is_object() && doc.value("coin", nlohmann::json()).is_number() &&
                          doc.value("moneyCents", nlohmann::json()).is_number_integer() &&
                          doc.value("withdrawals", nlohmann::json()).is_number_integer();
        if (!fine) {
            Log::Warn("sdk stand-in: the saved account is unreadable; starting from the settings");
            return;
        }
        state.coin = doc["coin"].get<double>();
        state.moneyCents = std::max<int64_t>(0, doc["moneyCents"].get<int64_t>());
        state.withdrawals = std::max(0, doc["withdrawals"].get<int>());
    }
    // Called with `mutex` held.
    void SaveAccount() const {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        std::ofstream out(AccountPath(), std::ios::trunc);
        if (!out) {
            Log::Warn("sdk stand-in: cannot keep the account in {}", AccountPath().string());
            return;
        }
        out << nlohmann::json{{"coin", state.coin}, {"moneyCents", state.moneyCents}, {"withdrawals", state.withdrawals}}
                   .dump();
    }
    // Queued tasks hold a bare pointer to this object, so the thread must have stopped before the
    // members go away.
    ~Impl() override { worker.Stop(); }

    std::string ClassName() const override { return kCoreClassName; }
    JavaValue Invoke(std::string_view method, const JavaArgs& args) override {
        // Recorded before the lookup, so a call to an unknown method is listed too.
        Record(method, args);
        return methods.Invoke(kCoreClassName, method, args);
    }

    void Record(std::string_view method, const JavaArgs& args) {
        CallRecord rec{std::string(method), java::SignatureOf(args), RenderValues(args)};
        std::lock_guard lock(mutex);
        PushCapped(calls, std::move(rec));
    }

    // Hands a notification to the listener on the worker thread.
    void Notify(std::string method, JavaArgs args, int64_t delayMs, std::string tag = "notify") {
        worker.Schedule(delayMs, std::move(tag),
                        [this, method = std::move(method), args = std::move(args)] { Send(method, args); });
    }

    void Send(const std::string& method, const JavaArgs& args) {
        JavaObject target;
        {
            std::lock_guard lock(mutex);
            // The listener is read when the notification is due, not when it was queued, so one
            // set in between receives it. The copy lets the call below run without the mutex; a
            // listener that calls getUserCoin from inside would otherwise deadlock.
            target = listener;
            if (!target.IsNull())
                PushCapped(sent, method);
        }
        if (target.IsNull()) {
            Log::Debug("sdk stand-in: no listener for \"{}\"", method);
            return;
        }
        java::detail::SafeInvoke(target.Get(), method, args);
    }

    void SwitchCashOn(int64_t delayMs) {
        worker.Schedule(delayMs, "cash", [this] {
            {
                std::lock_guard lock(mutex);
                // Looked at again here because several switches may be queued, by repeated
                // setGameListener calls or by forceChannel. The first one to run sends the
                // callback and the others stop.
                if (state.cashEnabled)
                    return;
                state.cashEnabled = true;
            }
            Send("changeIbuCallback", {std::string("1")});
        });
    }

    StandInState Snapshot() const {
        std::lock_guard lock(mutex);
        StandInState st = state;
        st.listenerSet = !listener.IsNull();
        st.nowMs = worker.NowMs();
        return st;
    }

    std::filesystem::path ReportLogPath() const { return dataDir / settings.reportLogFile; }

    const StandInSettings settings;
    const std::filesystem::path dataDir;
    // Guards the three lists below, the listener, the state and the random generator. Send and
    // SendBalance take it themselves and must be called without it, while Roll needs it held.
    mutable std::mutex mutex;
    std::vector<CallRecord> calls;
    std::vector<std::string> sent;
    std::vector<std::string> reports;

private:
    void DefineMethods();
    void SetGameListener(JavaObject l);
    void SendBalance();
    void PlayRewardedVideo(bool needCoin);
    void FinishVideo(bool needCoin, bool skipped);
    void StopPlayAd();
    void ShowInterAd();
    void OpenPage(PageKind kind, int dialog);
    void ClosePage(PageKind kind);
    void Report(const std::string& key);
    // Keeps 24 of the 32 bits and divides by 2 to the 24th, so the largest result is 16777215 /
    // 16777216, below 1. That makes a rate of 1 always succeed and a rate of 0 always fail.
    double Roll() { return static_cast<double>(rng() >> 8) * (1.0 / 16777216.0); } // [0, 1)

    java::JavaMethodTable methods;
    std::mt19937 rng;
    JavaObject listener;
    StandInState state; // listenerSet and nowMs are filled in by Snapshot

public:
    SdkWorker worker; // last: stopped first, before the state it touches is gone
};

void StandInSdk::Impl::DefineMethods() {
    auto& m = methods;
    // The lambdas refer to the settings member, which lives as long as the table. Getters of fixed
    // settings need no lock; those that read the state take it.
    const auto& s = settings;
    m.Def("setGameListener", [this](JavaObject l) { SetGameListener(std::move(l)); });
    m.Def("callUpdateBalance",
          [this] { worker.Schedule(settings.delays.balanceMs, "balance", [this] { SendBalance(); }); });
    m.Def("getGameConfig", [&s] { return s.gameConfigText; });
    m.Def("isIBU", [this] {
        std::lock_guard lock(mutex);
        return state.cashEnabled;
    });
    m.Def("getLanguage", [&s] { return s.language; });
    m.Def("getMoneyUnit", [&s] { return s.moneyUnit; });
    m.Def("getRate", [&s] { return s.rate; });
    m.Def("getUserId", [&s] { return s.userId; });
    m.Def("getBigLogoPath", [&s] { return s.bigLogoPath; });
    m.Def("getSmallLogoPath", [&s] { return s.smallLogoPath; });
    m.Def("getLogoBgColor", [&s] { return s.logoBgColor; });
    m.Def("getMaxReward", [&s] { return s.maxReward; });
    m.Def("getCoinBankTime", [&s] { return s.coinBankTime; });
    m.Def("getUserCoin", [this] {
        std::lock_guard lock(mutex);
        return state.coin;
    });
    m.Def("getUserMoney", [this] {
        std::lock_guard lock(mutex);
        return FormatMoney(state.moneyCents);
    });
    m.Def("playRewardedVideo", [this](bool needCoin) { PlayRewardedVideo(needCoin); });
    m.Def("stopPlayAd", [this] { StopPlayAd(); });
    m.Def("showInterAd", [this](bool) { ShowInterAd(); });
    m.Def("showNative", [this](int size) {
        std::lock_guard lock(mutex);
        state.nativeVisible = true;
        state.nativeSize = size;
    });
    m.Def("destroyNative", [this] {
        std::lock_guard lock(mutex);
        state.nativeVisible = false;
    });
    m.Def("showBanner", [this] {
        std::lock_guard lock(mutex);
        state.bannerVisible = true;
    });
    m.Def("closeBanner", [this] {
        std::lock_guard lock(mutex);
        state.bannerVisible = false;
    });
    m.Def("report", [this](const std::string& key) { Report(key); });
    m.Def("launchCash", [this] { OpenPage(PageKind::Cash, -1); });
    m.Def("showDialog", [this](int type) { OpenPage(PageKind::Dialog, type); });
    m.Def("showOfferWall", [this] { OpenPage(PageKind::OfferWall, -1); });
    m.Def("showCoinBankDialog", [this] { OpenPage(PageKind::CoinBank, -1); });
    m.Def("forceChannel", [this] {
        if (settings.forceChannelEnablesCash)
            SwitchCashOn(0);
    });
    m.Def("isRewardAdReady", [this] {
        std::lock_guard lock(mutex);
        return settings.rewardAdReady && state.ad != AdKind::Rewarded;
    });
    m.Def("isAdReady", [&s](int) { return s.adReady; });
    m.Def("hasRecommends", [&s] { return s.hasRecommends; });
    m.Def("isShowOfferWall", [&s] { return s.offerWall; });
    m.Def("canWithdraw", [this] {
        std::lock_guard lock(mutex);
        return state.moneyCents >= settings.withdrawThresholdCents;
    });
}

void StandInSdk::Impl::SetGameListener(JavaObject l) {
    bool switchLater = false;
    {
        std::lock_guard lock(mutex);
        listener = std::move(l);
        // A negative delay queues no switch. Otherwise it counts from the login: loginMs 500 and
        // cashSwitchOnMs 2000 give 2500.
        switchLater = !state.cashEnabled && settings.delays.cashSwitchOnMs >= 0;
    }
    const auto& d = settings.delays;
    // Both are due after the same delay and run in the order queued here, so the listener hears of
    // the login before the offer wall.
    Notify("loginCallback", {settings.moneyUnit}, d.loginMs, "login");
    Notify("oWS", {settings.offerWall}, d.loginMs, "login");
    if (switchLater)
        SwitchCashOn(d.loginMs + d.cashSwitchOnMs);
}

void StandInSdk::Impl::SendBalance() {
    JavaArgs args;
    {
        std::lock_guard lock(mutex);
        // With a threshold of 10000 cents and 2500 in the account, the distance is 7500 and the
        // progress 0.25; at 12000 they are 0 and 1. A threshold of 0 counts as reached, which also
        // avoids dividing by it.
        int64_t threshold = settings.withdrawThresholdCents;
        int64_t distance = std::max<int64_t>(0, threshold - state.moneyCents);
        double progress =
            threshold > 0 ? std::min(1.0, static_cast<double>(state.moneyCents) / threshold) : 1.0;
        args = {FormatMoney(distance), settings.moneyUnit + FormatMoney(state.moneyCents), progress};
    }
    Send("updateBalance", args);
}

void StandInSdk::Impl::PlayRewardedVideo(bool needCoin) {
    const auto& d = settings.delays;
    std::lock_guard lock(mutex);
    if (state.ad == AdKind::Rewarded) {
        // One video at a time: a request while one is on screen is ignored.
        Log::Info("sdk stand-in: playRewardedVideo ignored, a video is on screen");
        return;
    }
    // With a fill rate of 0.9, a roll of 0.95 means no video. The advert state stays untouched, so
    // another request may follow at once.
    if (Roll() >= settings.videoFillRate) {
        Notify("onReward", {false, std::string("-1"), std::string(), -1.0}, d.videoLoadMs, "video");
        return;
    }
    // The skip is settled now and carried to FinishVideo, so the outcome depends on the seed and
    // the order of requests, not on timing.
    bool skipped = Roll() < settings.videoSkipRate;
    state.ad = AdKind::Rewarded;
    state.adEndsAtMs = worker.NowMs() + d.videoLoadMs + d.videoWatchMs;
    Notify("hideProgress", {}, d.videoLoadMs, "video");
    // The loading time counts as on screen too, because the state was set above. The shared tag
    // lets StopPlayAd cancel this task and hideProgress together.
    worker.Schedule(d.videoLoadMs + d.videoWatchMs, "video",
                    [this, needCoin, skipped] { FinishVideo(needCoin, skipped); });
}

void StandInSdk::Impl::FinishVideo(bool needCoin, bool skipped) {
    JavaArgs args;
    bool paidCash = false;
    bool reachedThreshold = false;
    {
        std::lock_guard lock(mutex);
        state.ad = AdKind::None;
        if (skipped) {
            args = {false, std::string("-2"), std::string(), -2.0};
        } else if (needCoin) {
            // Taken before the reward to spot the crossing: with threshold 10000, going from 9900
            // to 10100 sets the flag, and the next video, starting at 10100, does not.
            int64_t before = state.moneyCents;
            state.coin += static_cast<double>(settings.rewardCoin);
            state.moneyCents += settings.rewardMoneyCents;
            int64_t threshold = settings.withdrawThresholdCents;
            reachedThreshold = before < threshold && state.moneyCents >= threshold;
            paidCash = true;
            SaveAccount();
            args = {true, std::to_string(settings.rewardCoin), FormatMoney(settings.rewardMoneyCents),
                    settings.rewardRevenue};
        } else {
            // A video for game items: watched to the end, no cash (empty money text, revenue as value).
            args = {false, std::string("0"), std::string(), settings.rewardRevenue};
        }
    }
    // The listener gets the reward first, then the new balance, then the tip, and each Send needs
    // the mutex free.
    Send("onReward", args);
    if (paidCash)
        SendBalance();
    if (reachedThreshold)
        Send("showTXTip", {FormatMoney(settings.withdrawThresholdCents)});
}

void StandInSdk::Impl::StopPlayAd() {
    // Cancelling drops the pending finish, so a video stopped in time pays nothing and sends no
    // onReward. The state must be reset here because FinishVideo will no longer do it.
    worker.Cancel("video");
    std::lock_guard lock(mutex);
    if (state.ad == AdKind::Rewarded)
        state.ad = AdKind::None;
}

void StandInSdk::Impl::ShowInterAd() {
    std::lock_guard lock(mutex);
    if (state.ad != AdKind::None)
        return; // an advert is already on screen
    state.ad = AdKind::Interstitial;
    state.adEndsAtMs = worker.NowMs() + settings.delays.interstitialMs;
    worker.Schedule(settings.delays.interstitialMs, "inter", [this] {
        std::lock_guard lock(mutex);
        // A rewarded video may have started over the advert; its state must not be cleared by this
        // older task.
        if (state.ad == AdKind::Interstitial)
            state.ad = AdKind::None;
    });
}

void StandInSdk::Impl::OpenPage(PageKind kind, int dialog) {
    // Drops the pending close of the page before, which would otherwise shut the new one early. A
    // cash page replaced this way makes no withdrawal.
    worker.Cancel("page");
    {
        std::lock_guard lock(mutex);
        state.page = kind;
        state.dialogType = dialog;
        state.pageEndsAtMs = worker.NowMs() + settings.delays.pageMs;
    }
    if (kind == PageKind::Dialog)
        Notify("notifyShowDialog", {dialog}, 0, "page");
    worker.Schedule(settings.delays.pageMs, "page", [this, kind] { ClosePage(kind); });
}

void StandInSdk::Impl::ClosePage(PageKind kind) {
    bool withdrew = false;
    bool first = false;
    {
        std::lock_guard lock(mutex);
        state.page = PageKind::None;
        state.dialogType = -1;
        // One closing pays out one threshold, however much is there. Asking for a threshold above
        // 0 also keeps the division below from meeting a zero balance.
        if (kind == PageKind::Cash && settings.withdrawThresholdCents > 0 &&
            state.moneyCents >= settings.withdrawThresholdCents) {
            // The coins stand for the money: the share paid out takes its share of them.
            const double kept = static_cast<double>(state.moneyCents - settings.withdrawThresholdCents) /
                                static_cast<double>(state.moneyCents);
            // With 15000 cents, a threshold of 10000 and 900 coins, kept is 5000 / 15000, so 300
            // coins stay. The share has to be worked out before the money is reduced.
            state.coin = std::round(state.coin * kept);
            state.moneyCents -= settings.withdrawThresholdCents;
            first = state.withdrawals == 0;
            ++state.withdrawals;
            withdrew = true;
            SaveAccount();
        }
    }
    if (withdrew)
        Send("haveCompletedTX", {std::string(first ? "1" : "0")});
    if (kind == PageKind::Cash || kind == PageKind::OfferWall)
        SendBalance();
}

void StandInSdk::Impl::Report(const std::string& key) {
    if (!IsReportKey(key)) {
        // The key itself is not echoed: it is not one of ours and may carry anything.
        Log::Warn("sdk stand-in: report with an invalid key ({} bytes) dropped", key.size());
        return;
    }
    std::lock_guard lock(mutex);
    PushCapped(reports, key);
    if (dataDir.empty())
        return; // no folder of ours to write in: kept in memory only
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Never through a link: someone else may have planted one where the log goes.
    std::string error;
    const int fd = OpenForAppendNoFollow(ReportLogPath(), error);
    if (fd < 0) {
        Log::Warn("sdk stand-in: cannot append to {}: {}", ReportLogPath().string(), error);
        return;
    }
    const std::string line = std::to_string(worker.NowMs()) + '\t' + key + '\n';
    // The whole line goes out in one write. A failure returns -1 and a full disk may return less
    // than asked, and both fail the length test below.
    const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
    if (written != static_cast<ssize_t>(line.size()))
        Log::Warn("sdk stand-in: cannot append to {}", ReportLogPath().string());
}

// The class object: only the static "getInstance".
class StandInSdk::CoreClass : public java::IJavaClass {
public:
    // A weak pointer lets the registered class outlive the SDK without keeping it alive; a late
    // getInstance then gets an exception.
    explicit CoreClass(std::weak_ptr<Impl> sdk) : impl(std::move(sdk)) {}
    JavaValue InvokeStatic(std::string_view method, const JavaArgs& args) override {
        auto sdk = impl.lock();
        if (!sdk)
            throw java::JavaException("the SDK has shut down");
        sdk->Record(method, args);
        if (method == "getInstance" && args.empty())
            return JavaObject(sdk);
        throw java::JavaException("no static method " + std::string(method));
    }

private:
    std::weak_ptr<Impl> impl;
};

StandInSdk::StandInSdk(StandInSettings settings, std::filesystem::path dataDir, TimeMode mode)
    : impl(std::make_shared<Impl>(std::move(settings), std::move(dataDir), mode)),
      coreClass(std::make_shared<CoreClass>(impl)) {}

StandInSdk::~StandInSdk() {
    // The class is taken out first so that new lookups no longer find it. The explicit stop is
    // needed because the game may still hold the core object, which would keep the worker running.
    Uninstall();
    impl->worker.Stop();
}

void StandInSdk::Install() {
    java::JavaVm::Get().RegisterClass(kCoreClassName, coreClass);
}
void StandInSdk::Uninstall() {
    java::JavaVm::Get().UnregisterClass(kCoreClassName, coreClass.get());
}

void StandInSdk::AdvanceTime(int64_t ms) {
    impl->worker.Advance(ms);
}
int64_t StandInSdk::NowMs() const {
    return impl->worker.NowMs();
}
bool StandInSdk::WaitIdle(std::chrono::milliseconds timeout) {
    return impl->worker.WaitIdle(timeout);
}
void StandInSdk::StepFrame(double seconds) {
    // Written as a negation so that NaN, like a negative step, becomes 0.
    if (!(seconds > 0))
        seconds = 0;
    // The clock counts whole milliseconds, so the rest is carried over: two frames of 16.67 ms
    // advance it by 16 and then 17.
    frameCarryMs += seconds * 1000.0;
    auto whole = static_cast<int64_t>(frameCarryMs);
    frameCarryMs -= static_cast<double>(whole);
    impl->worker.Advance(whole);
    // Waits until the tasks due in this frame have run, so the caller sees their effects on
    // return.
    if (!impl->worker.WaitIdle(std::chrono::seconds(10)))
        Log::Warn("sdk stand-in: frame step timed out");
}

void StandInSdk::Notify(std::string method, JavaArgs args, int64_t delayMs) {
    impl->Notify(std::move(method), std::move(args), delayMs);
}
// A task tagged "video" or "page" would be dropped by the core's own Cancel calls.
void StandInSdk::RunOnSdkThread(int64_t delayMs, std::function<void()> task, std::string tag) {
    impl->worker.Schedule(delayMs, std::move(tag), std::move(task));
}
StandInState StandInSdk::State() const {
    return impl->Snapshot();
}

std::vector<CallRecord> StandInSdk::Calls() const {
    // Returns a copy made under the lock, so later calls do not change what the caller holds.
    std::lock_guard lock(impl->mutex);
    return impl->calls;
}
void StandInSdk::ClearCalls() {
    std::lock_guard lock(impl->mutex);
    impl->calls.clear();
}
std::vector<std::string> StandInSdk::SentNotifications() const {
    std::lock_guard lock(impl->mutex);
    return impl->sent;
}
std::vector<std::string> StandInSdk::Reports() const {
    std::lock_guard lock(impl->mutex);
    return impl->reports;
}
std::filesystem::path StandInSdk::ReportLogPath() const {
    return impl->ReportLogPath();
}
const StandInSettings& StandInSdk::Settings() const {
    return impl->settings;
}

} // namespace engine::standin
