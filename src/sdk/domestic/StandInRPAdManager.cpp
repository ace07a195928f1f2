#include "sdk/domestic/StandInRPAdManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/sdk/StandInDomestic.h"
#include "platform/sdk/StandInIcon.h"
#include "sdk/domestic/BaseRPAdManager.h"
#include "sdk/domestic/DomesticDevice.h"
#include "sdk/korvane/MainThreadQueue.h"

namespace QevNative::Ads {

using nlohmann::json;
namespace Log = engine::Log;

// The listeners and one-shot callbacks, main thread only.
struct StandInRPAdManager::Hub {
    std::vector<std::pair<const void*, CoinsChangedDelegate>> coins, install;
    std::vector<std::pair<const void*, MoneyChangedDelegate>> money;
    std::vector<std::function<void()>> fullScreenClosed, loginExit;
    std::vector<std::function<void(const std::string&)>> relogin;
    // Emptied when a coin video starts, so an entry fires for one video only.
    std::vector<std::function<void()>> videoStartedOnce;

    void Coins(const CoinsChangeData& c) {
        // Walks a copy, because a listener may add or remove listeners while it runs, which would
        // invalidate the iterators of the live vector. The round goes to the list as it stood at
        // the start.
        const auto list = coins;
        for (const auto& [owner, cb] : list)
            if (cb)
                cb(c);
    }
};

namespace {

// Runs `fn(hub, text)` on the main thread at the next drain, while the client lives.
template <class Hub, class Fn> auto OnMain(const std::shared_ptr<Hub>& hub, Fn fn) {
    // Capturing the shared pointer instead would let a queued answer keep the Hub alive and call
    // listeners after the client's end.
    std::weak_ptr<Hub> weak = hub;
    return [weak, fn](const std::string& text) {
        // The text is copied into the task, since the reference need not outlive this call. The
        // lock is taken when the task runs, not when it is posted.
        Korvane::MainThreadQueue::Instance().Post([weak, fn, text] {
            if (auto h = weak.lock())
                fn(*h, text);
        });
    };
}

// Gives an empty object for unusable text, so callers need no separate error path: Ok then says
// false and Text gives an empty string.
json Read(const std::string& text) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warn("domestic stand-in: an answer that is not a JSON object");
        return json::object();
    }
    return doc;
}

bool Ok(const json& doc) {
    auto it = doc.find("ok");
    // The type check comes before get<bool>, which throws on another kind; an "ok" holding 1 or
    // "true" counts as a refusal.
    return it != doc.end() && it->is_boolean() && it->get<bool>();
}

std::string Text(const json& doc, const char* key) {
    auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<CoinsChangeData> CoinsOf(const json& doc) {
    auto it = doc.find("coins");
    if (it == doc.end())
        return std::nullopt;
    // Turned back into text so that a nested record passes the same checks as a top-level one. A
    // "coins" of null becomes the text "null", which is no object and gives no record.
    return ParseCoinsChangeData(it->dump());
}

} // namespace

StandInRPAdManager::StandInRPAdManager(engine::standin::StandInDomestic& s)
    : standIn(s), hub(std::make_shared<Hub>()) {
    // The notice takes a weak pointer from hub, so hub must already exist; the initialiser list
    // has made it by now.
    standIn.SetNotice(OnMainNotice());
}

StandInRPAdManager::~StandInRPAdManager() {
    // Stops further notices to this client; those already queued find the Hub gone and do nothing.
    standIn.SetNotice(nullptr);
}

engine::standin::StandInDomestic::Notice StandInRPAdManager::OnMainNotice() {
    std::weak_ptr<Hub> weak = hub;
    return [weak](const std::string& name, const std::string& text) {
        Korvane::MainThreadQueue::Instance().Post([weak, name, text] {
            auto h = weak.lock();
            if (!h)
                return;
            const json doc = Read(text);
            if (name == "relogin") {
                const auto list = h->relogin;
                for (const auto& cb : list)
                    cb(Text(doc, "msg"));
            } else if (name == "loginExit") {
                const auto list = h->loginExit;
                for (const auto& cb : list)
                    cb();
            } else if (name == "installReward") {
                // Here the record is the answer's top level, with no "ok" or "coins" around it, so
                // the text is parsed as it is.
                auto record = ParseCoinsChangeData(text);
                if (!record)
                    return;
                const auto list = h->install;
                for (const auto& [owner, cb] : list)
                    cb(*record);
                // An install reward reaches both groups with the same record: the install
                // listeners first, then the coin listeners.
                h->Coins(*record);
            }
        });
    };
}

// Starts the play-time clock that CheckAntiAddiction measures from. A second call restarts the
// count but leaves the listeners registered.
void StandInRPAdManager::Init(bool) {
    startMs = standIn.NowMs();
    checkedHours = 0;
}

void StandInRPAdManager::AddMoneyChangeCallback(const void* owner, MoneyChangedDelegate cb) {
    hub->money.emplace_back(owner, std::move(cb));
}
void StandInRPAdManager::RemoveMoneyChangeCallback(const void* owner) {
    std::erase_if(hub->money, [owner](const auto& e) { return e.first == owner; });
}
void StandInRPAdManager::AddCoinsChangeCallback(const void* owner, CoinsChangedDelegate cb) {
    hub->coins.emplace_back(owner, std::move(cb));
}
// Drops each entry of this owner, but from the coin list alone; an owner that also listens for
// install rewards must be removed there too.
void StandInRPAdManager::RemoveCoinsChangeCallback(const void* owner) {
    std::erase_if(hub->coins, [owner](const auto& e) { return e.first == owner; });
}
void StandInRPAdManager::AddAppInstallRewardCallback(const void* owner, CoinsChangedDelegate cb) {
    hub->install.emplace_back(owner, std::move(cb));
}
void StandInRPAdManager::RemoveAppInstallRewardCallback(const void* owner) {
    std::erase_if(hub->install, [owner](const auto& e) { return e.first == owner; });
}
void StandInRPAdManager::AddFullScreenVideoClosed(std::function<void()> cb) {
    hub->fullScreenClosed.push_back(std::move(cb));
}
void StandInRPAdManager::AddLoginExitCallBack(std::function<void()> cb) {
    hub->loginExit.push_back(std::move(cb));
}
void StandInRPAdManager::AddReloginCallBack(std::function<void(const std::string&)> cb) {
    hub->relogin.push_back(std::move(cb));
}
void StandInRPAdManager::AddVideoSuccessPlayCallbackOnce(std::function<void()> cb) {
    hub->videoStartedOnce.push_back(std::move(cb));
}

void StandInRPAdManager::ShowFullScreenVideoAd() {
    // A full-screen video of the stand-in closes as soon as it is shown.
    Korvane::MainThreadQueue::Instance().Post([weak = std::weak_ptr<Hub>(hub)] {
        // Runs from the queue rather than inside the call. The list is copied and not cleared, so
        // these callbacks fire again for later videos, unlike the one-shot ones.
        if (auto h = weak.lock()) {
            const auto list = h->fullScreenClosed;
            for (const auto& cb : list)
                cb();
        }
    });
}

void StandInRPAdManager::ShowCardAd(RedpacketCardAdType type) {
    Log::Info("domestic stand-in: card advert {}", NameOf(type));
}

void StandInRPAdManager::RequestCalendarPermission() {
    DomesticDevice::Get().RequestCalendar();
}

void StandInRPAdManager::StartTargetApk() {
    if (auto app = standIn.PendingApp()) {
        DomesticDevice::Get().InstallApp(*app);
        standIn.InstallPendingApp();
    }
}

void StandInRPAdManager::Share(const std::string& url, int type) {
    DomesticDevice::Get().Share(url, type);
}

int64_t StandInRPAdManager::GetTotal() {
    return standIn.Fen();
}
int StandInRPAdManager::GetCoins() {
    return standIn.Coins();
}
// The same fen balance that GetTotal gives, as an int; the number of coins comes from GetCoins.
int StandInRPAdManager::GetCoinsTotal() {
    return standIn.Fen();
}
std::string StandInRPAdManager::GetQQ() {
    return standIn.QQ();
}
std::string StandInRPAdManager::GetChannel() {
    return standIn.Channel();
}
std::string StandInRPAdManager::GetGameConfig() {
    return standIn.GameConfig();
}
bool StandInRPAdManager::IsIBU() {
    return standIn.IsIBU();
}
const std::string& StandInRPAdManager::IconOf(const std::string& appName, int size) {
    // One lookup both finds and reserves the entry: added is true only the first time a name and
    // size are asked for, and only then is the picture made. Size is part of the key, so one app
    // can hold a picture for each size.
    auto [it, added] = icons.try_emplace({appName, size});
    if (added)
        it->second = engine::standin::AppIconBase64(appName, size);
    return it->second;
}

std::optional<ApkInfoData> StandInRPAdManager::GetApkInfo() {
    auto app = standIn.PendingApp();
    if (!app)
        return std::nullopt;
    // State 0 because 1 means installed, and this app is still pending.
    return ApkInfoData{*app, IconOf(*app, kDownloadIconSize), 0};
}
int StandInRPAdManager::GetYesterdayRewardCoins() {
    return standIn.YesterdayCoins();
}
int StandInRPAdManager::GetTomorrowCoins() {
    return standIn.TomorrowCoins();
}
std::vector<ApkInfoData> StandInRPAdManager::GetDLApkInfo() {
    std::vector<ApkInfoData> out;
    for (const auto& app : standIn.RecommendedApps())
        out.push_back({app.name, IconOf(app.name, kRecommendIconSize), app.state});
    return out;
}

void StandInRPAdManager::ShowCoinVideoAd(
    std::function<void(bool, const CoinsChangeData&, const std::string&)> cb) {
    auto started = OnMain(hub, [](Hub& h, const std::string&) {
        // Moved out before the calls, so a callback that registers another puts it in the emptied
        // list, where it waits for the next video. The clear is needed because a moved-from vector
        // is not guaranteed to be empty.
        auto once = std::move(h.videoStartedOnce);
        h.videoStartedOnce.clear();
        for (const auto& fn : once)
            fn();
    });
    auto done = OnMain(hub, [cb](Hub& h, const std::string& text) {
        const json doc = Read(text);
        // Success takes both a true "ok" and a readable coin record. Otherwise the caller gets
        // false, an empty record and the answer's "msg", which is an empty text if there is none.
        auto record = Ok(doc) ? CoinsOf(doc) : std::nullopt;
        if (!record) {
            if (cb)
                cb(false, CoinsChangeData{}, Text(doc, "msg"));
            return;
        }
        // The caller hears of the gain before the listeners do.
        if (cb)
            cb(true, *record, "");
        h.Coins(*record);
    });
    standIn.PlayCoinVideo(started, done);
}

void StandInRPAdManager::ShowVideoAd(std::function<void(bool, const std::string&)> cb) {
    // Plays a coin video like the others, so the one-shot callbacks and the coin listeners are
    // served here too; only the caller's view of the result is narrower.
    ShowCoinVideoAd([cb](bool ok, const CoinsChangeData&, const std::string& msg) {
        if (cb)
            cb(ok, msg);
    });
}

void StandInRPAdManager::ShowMoneyVideoAd(std::function<void(bool, const MoneyChangeData&)> cb) {
    ShowCoinVideoAd([cb](bool ok, const CoinsChangeData& c, const std::string&) {
        // Passes on the fen fields, not the coin counts: number 20, amount 15 and totalAmount 300
        // arrive as a gain of 15 and a total of 300. On failure the record is a default one, so
        // both are 0.
        if (cb)
            cb(ok, MoneyChangeData{c.amount, c.totalAmount});
    });
}

void StandInRPAdManager::GetRedpacket(std::function<void(bool, const MoneyChangeData&)> cb) {
    ShowMoneyVideoAd(std::move(cb));
}

void StandInRPAdManager::GetTaskReward(int, int, bool, CoinsChangedDelegate onCoinsChange) {
    ReceiveAllYesterdayCoins([onCoinsChange](bool ok, const CoinsChangeData& c) {
        // This delegate has no success flag, so a refusal is dropped instead of being passed on as
        // an empty record.
        if (ok && onCoinsChange)
            onCoinsChange(c);
    });
}

void StandInRPAdManager::ReceiveAllYesterdayCoins(std::function<void(bool, const CoinsChangeData&)> cb) {
    standIn.ClaimYesterday(OnMain(hub, [cb](Hub& h, const std::string& text) {
        const json doc = Read(text);
        auto record = Ok(doc) ? CoinsOf(doc) : std::nullopt;
        // The flag tells whether a record was read, not just whether "ok" was true; without one
        // the caller gets a default record and the listeners are not called.
        if (cb)
            cb(record.has_value(), record.value_or(CoinsChangeData{}));
        if (record)
            h.Coins(*record);
    }));
}

void StandInRPAdManager::WxLogin(LoginCallback cb) {
    standIn.Login(OnMain(hub, [cb](Hub&, const std::string& text) {
        const json doc = Read(text);
        if (!cb)
            return;
        // The last two arguments are 0 in both cases, whatever the answer holds, so they say
        // nothing about the balance.
        if (Ok(doc))
            cb(true, Text(doc, "iconURL"), Text(doc, "userName"), 0, 0);
        else
            cb(false, Text(doc, "msg"), "", 0, 0); // on failure the message travels second
    }));
}

void StandInRPAdManager::WxWithDraw(std::function<void(bool, const std::string&)> cb, int moneyFen,
                                    int type) {
    standIn.Withdraw(moneyFen, type, OnMain(hub, [cb](Hub&, const std::string& text) {
                         const json doc = Read(text);
                         if (cb)
                             cb(Ok(doc), Text(doc, "msg"));
                     }));
}

void StandInRPAdManager::GetWithDrawTaskState(std::function<void(bool, const WithDrawMissionData&)> cb) {
    standIn.Options(OnMain(hub, [cb](Hub&, const std::string& text) {
        auto data = ParseWithDrawMissionData(text);
        if (cb)
            cb(false, data.value_or(WithDrawMissionData{}));
    }));
}

void StandInRPAdManager::GetTxRecord(std::function<void(const TxRecordMissionData&)> cb) {
    standIn.History(OnMain(hub, [cb](Hub&, const std::string& text) {
        auto data = ParseTxRecordMissionData(text);
        // The callback has no success flag, so an unreadable answer looks the same as an empty
        // history.
        if (cb)
            cb(data.value_or(TxRecordMissionData{}));
    }));
}

bool StandInRPAdManager::CheckAntiAddiction(int& hasPlayTimeHour) {
    // Rounded hours, not completed ones: 31 minutes already count as 1, while exactly 30 are a
    // half and go to the even 0.
    const int64_t hours = BaseRPAdManager::RoundedHours(standIn.NowMs() - startMs);
    // A clock set back could make the difference negative; the clamp turns that into 0 and keeps
    // the cast within int.
    hasPlayTimeHour = static_cast<int>(std::clamp<int64_t>(hours, 0, INT32_MAX));
    // The hours are written out even when the answer is false. If they go from 1 to 3 between two
    // calls, that is reported once, with 3.
    if (hasPlayTimeHour == checkedHours)
        return false;
    checkedHours = hasPlayTimeHour;
    return true;
}

} // namespace QevNative::Ads
