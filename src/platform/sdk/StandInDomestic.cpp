/*
 * Imitates the server side of a reward account: login, coin videos, withdrawals and claims,
 * answered with JSON text. Settings come from a JSON document in which a bad or missing entry
 * falls back to its default. A request copies the settings it needs and a shared pointer to the
 * account into a task for the SDK thread; after a set delay the task works on the account under
 * its mutex and calls the reply once the lock is free. Balance questions skip that queue and read
 * the account at once. Events that no request waits for go through the notice callback instead.
 */
#include "platform/sdk/StandInDomestic.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/sdk/StandInSdk.h"

namespace engine::standin {

using nlohmann::json;

namespace {

// A missing key is silent, a wrong type is logged. The assignment happens only after the whole
// conversion succeeds, so a list such as optionsFen given as [100, "x"] keeps its old contents
// instead of half of the new ones.
template <class T> void Take(const json& doc, const char* key, T& out, std::string_view origin) {
    auto it = doc.find(key);
    if (it == doc.end())
        return;
    try {
        out = it->get<T>();
    } catch (const json::exception&) {
        Log::Warn("sdk stand-in: {}: \"{}\" has a bad value; keeping its default", origin, key);
    }
}

} // namespace

// One line of the withdrawal history. Named (not file-local) because the account below, a member of a
// class with linkage, holds a list of them.
namespace domestic_detail {
struct Record {
    std::string type;
    int money = 0;
    std::string date;
    std::string state;
};
} // namespace domestic_detail
using domestic_detail::Record;

DomesticSettings DomesticSettings::Parse(std::string_view text, std::string_view origin) {
    DomesticSettings s;
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warn("sdk stand-in: {} is not a JSON object; using the domestic defaults", origin);
        return s;
    }
    Take(doc, "loginOk", s.loginOk, origin);
    Take(doc, "loginFailMessage", s.loginFailMessage, origin);
    Take(doc, "userName", s.userName, origin);
    Take(doc, "videoOk", s.videoOk, origin);
    Take(doc, "videoFailMessage", s.videoFailMessage, origin);
    Take(doc, "coinsPerVideo", s.coinsPerVideo, origin);
    Take(doc, "fenPerVideo", s.fenPerVideo, origin);
    Take(doc, "tomorrowCoinsPerVideo", s.tomorrowCoinsPerVideo, origin);
    Take(doc, "startCoins", s.startCoins, origin);
    Take(doc, "startFen", s.startFen, origin);
    Take(doc, "startTomorrowCoins", s.startTomorrowCoins, origin);
    Take(doc, "yesterdayCoins", s.yesterdayCoins, origin);
    Take(doc, "yesterdayClaimOk", s.yesterdayClaimOk, origin);
    Take(doc, "withdrawOk", s.withdrawOk, origin);
    Take(doc, "optionsFen", s.optionsFen, origin);
    Take(doc, "largeAmountsFen", s.largeAmountsFen, origin);
    Take(doc, "optionRemainTimes", s.optionRemainTimes, origin);
    Take(doc, "historyDate", s.historyDate, origin);
    Take(doc, "channel", s.channel, origin);
    Take(doc, "ibu", s.ibu, origin);
    Take(doc, "qq", s.qq, origin);
    Take(doc, "pendingApp", s.pendingApp, origin);
    Take(doc, "installRewardCoins", s.installRewardCoins, origin);
    // The game config is passed on as text. A string is taken as it stands and another JSON type,
    // such as an object, is dumped back to text, so the file may hold the config either way.
    if (auto it = doc.find("gameConfig"); it != doc.end())
        s.gameConfig = it->is_string() ? it->get<std::string>() : it->dump();
    if (auto it = doc.find("recommendedApps"); it != doc.end() && it->is_array()) {
        for (const json& a : *it) {
            DomesticApp app;
            if (a.is_object()) {
                Take(a, "name", app.name, origin);
                Take(a, "state", app.state, origin);
                s.recommendedApps.push_back(app);
            }
        }
    }
    if (auto it = doc.find("delays"); it != doc.end() && it->is_object()) {
        const json& d = *it;
        Take(d, "loginMs", s.delays.loginMs, origin);
        Take(d, "videoStartMs", s.delays.videoStartMs, origin);
        Take(d, "videoMs", s.delays.videoMs, origin);
        Take(d, "withdrawMs", s.delays.withdrawMs, origin);
        Take(d, "queryMs", s.delays.queryMs, origin);
        Take(d, "installRewardMs", s.delays.installRewardMs, origin);
        Take(d, "reloginMs", s.delays.reloginMs, origin);
        Take(d, "deviceRiskMs", s.delays.deviceRiskMs, origin);
    }
    return s;
}

DomesticSettings DomesticSettings::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Warn("sdk stand-in: cannot read {}; using the domestic defaults", path.string());
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

// The account on the "server": touched on the SDK thread by requests and at once by questions.
struct StandInDomestic::Core {
    // Guards the account once the constructor is done. CoinRecord expects the caller to hold it,
    // while Send locks it itself and would deadlock if called with it held.
    mutable std::mutex mutex;
    int coins = 0;
    int fen = 0;
    int tomorrowCoins = 0;
    int yesterdayCoins = 0;
    std::vector<json> options;
    std::vector<Record> history;
    std::optional<std::string> pendingApp;
    Notice notice;

    // Call it after the gain has been added, because the totals are read from the account: a gain
    // of 20 on 100 coins must give number 20 and totalNumber 120.
    json CoinRecord(int gainedCoins, int gainedFen) const {
        return {{"actionType", 1},
                {"number", gainedCoins},
                {"amount", gainedFen},
                {"totalNumber", coins},
                {"totalAmount", fen},
                {"tomorrow", tomorrowCoins},
                {"tomorrowTotal", tomorrowCoins},
                {"tips", ""}};
    }
    void Send(const std::string& name, const json& body) {
        Notice target;
        {
            std::lock_guard lock(mutex);
            target = notice;
        }
        // The callback runs on a copy and without the lock, so it may ask for balances or set
        // another notice without deadlock.
        if (target)
            target(name, body.dump());
    }
};

StandInDomestic::StandInDomestic(DomesticSettings s, StandInSdk& sdkRef)
    : settings(std::move(s)), sdk(sdkRef), core(std::make_shared<Core>()) {
    core->coins = settings.startCoins;
    core->fen = settings.startFen;
    core->tomorrowCoins = settings.startTomorrowCoins;
    core->yesterdayCoins = settings.yesterdayCoins;
    // A fen is worth 100 coins here, so an option of 30 fen asks for 3000 coins. Withdraw takes
    // coins off at the same rate; change both together.
    for (int fen : settings.optionsFen) {
        core->options.push_back({{"curMoney", fen},
                                 {"needCount", fen * 100},
                                 {"status", 1},
                                 {"taskType", 6},
                                 {"itemType", 1},
                                 {"remainTimes", settings.optionRemainTimes},
                                 {"totalCount", fen * 100}});
    }
    if (!settings.pendingApp.empty())
        core->pendingApp = settings.pendingApp;
}

StandInDomestic::~StandInDomestic() {
    // Queued tasks share the core and can outlive this object. Clearing the notice makes their
    // later Send calls do nothing, but replies they captured are still called when they run.
    std::lock_guard lock(core->mutex);
    core->notice = nullptr;
}

void StandInDomestic::SetNotice(Notice notice) {
    std::lock_guard lock(core->mutex);
    core->notice = std::move(notice);
}

int StandInDomestic::Coins() const {
    std::lock_guard lock(core->mutex);
    return core->coins;
}
int StandInDomestic::Fen() const {
    std::lock_guard lock(core->mutex);
    return core->fen;
}
int StandInDomestic::TomorrowCoins() const {
    std::lock_guard lock(core->mutex);
    return core->tomorrowCoins;
}
int StandInDomestic::YesterdayCoins() const {
    std::lock_guard lock(core->mutex);
    return core->yesterdayCoins;
}
std::string StandInDomestic::Channel() const {
    return settings.channel;
}
bool StandInDomestic::IsIBU() const {
    return settings.ibu;
}
std::string StandInDomestic::QQ() const {
    return settings.qq;
}
std::string StandInDomestic::GameConfig() const {
    return settings.gameConfig;
}
std::optional<std::string> StandInDomestic::PendingApp() const {
    std::lock_guard lock(core->mutex);
    return core->pendingApp;
}
std::vector<DomesticApp> StandInDomestic::RecommendedApps() const {
    return settings.recommendedApps;
}
int64_t StandInDomestic::NowMs() const {
    return sdk.NowMs();
}

void StandInDomestic::Login(Reply reply) {
    auto c = core;
    const DomesticSettings& s = settings;
    // The task holds copies of what it needs and not a pointer to this object, so it stays valid
    // if this object goes first.
    sdk.RunOnSdkThread(s.delays.loginMs,
                       [c, reply, ok = s.loginOk, name = s.userName, fail = s.loginFailMessage] {
                           json out{{"ok", ok},
                                    {"iconURL", ok ? "standin://head/" + name : ""},
                                    {"userName", ok ? name : ""},
                                    {"msg", ok ? "" : fail}};
                           if (reply)
                               reply(out.dump());
                       });
    if (!s.loginOk)
        return;
    // A negative delay turns the event off. Both events count from the login answer: loginMs 200
    // and reloginMs 1000 send the relogin at 1200. A delay of 0 still comes after the answer,
    // since equal due times run in scheduling order.
    if (s.delays.reloginMs >= 0)
        sdk.RunOnSdkThread(s.delays.loginMs + s.delays.reloginMs, [c] {
            c->Send("relogin", {{"msg", "rb_relogin_expired"}});
        });
    if (s.delays.deviceRiskMs >= 0)
        sdk.RunOnSdkThread(s.delays.loginMs + s.delays.deviceRiskMs,
                           [c] { c->Send("loginExit", json::object()); });
}

void StandInDomestic::PlayCoinVideo(Reply onStart, Reply onDone) {
    auto c = core;
    const DomesticSettings& s = settings;
    if (!s.videoOk) {
        // A failed video reports through onDone alone, at the moment it would have started;
        // onStart is never called.
        sdk.RunOnSdkThread(s.delays.videoStartMs, [onDone, msg = s.videoFailMessage] {
            if (onDone)
                onDone(json{{"ok", false}, {"msg", msg}}.dump());
        });
        return;
    }
    sdk.RunOnSdkThread(s.delays.videoStartMs, [onStart] {
        if (onStart)
            onStart("{}");
    });
    sdk.RunOnSdkThread(
        s.delays.videoStartMs + s.delays.videoMs,
        [c, onDone, coins = s.coinsPerVideo, fen = s.fenPerVideo, tomorrow = s.tomorrowCoinsPerVideo] {
            json out;
            {
                // The gain and the record are made under one lock, so no other change can slip
                // between them and the totals match this gain.
                std::lock_guard lock(c->mutex);
                c->coins += coins;
                c->fen += fen;
                c->tomorrowCoins += tomorrow;
                out = {{"ok", true}, {"msg", ""}, {"coins", c->CoinRecord(coins, fen)}};
            }
            if (onDone)
                onDone(out.dump());
        });
}

void StandInDomestic::Withdraw(int fen, int type, Reply reply) {
    auto c = core;
    sdk.RunOnSdkThread(settings.delays.withdrawMs,
                       [c, reply, fen, type, ok = settings.withdrawOk, date = settings.historyDate,
                        large = settings.largeAmountsFen] {
                           // The answer starts as a refusal with no message, which is what a
                           // permitted amount gets when the settings turn withdrawals off.
                           json out{{"ok", false}, {"msg", ""}};
                           {
                               std::lock_guard lock(c->mutex);
                               // Points into the options list, so it is good only while the lock
                               // is held. If an amount is listed twice, the last entry is the one
                               // used.
                               json* option = nullptr;
                               for (json& o : c->options)
                                   if (o["curMoney"] == fen)
                                       option = &o;
                               // A large amount counts only when no option has the same value, and
                               // it has no remaining count to use up.
                               const bool isLarge =
                                   !option && std::find(large.begin(), large.end(), fen) != large.end();
                               // The balance is checked first: asking for 500 fen with 300 in the
                               // account says the balance is short even when that option is also
                               // used up.
                               if (fen <= 0 || fen > c->fen) {
                                   out["msg"] = "rb_balance_short";
                               } else if (!isLarge && (!option || (*option)["remainTimes"].get<int>() <= 0)) {
                                   out["msg"] = "rb_withdraw_used";
                               } else if (ok) {
                                   c->fen -= fen;
                                   // Coins follow the money at 100 per fen but stop at zero, as
                                   // the two balances are set and earned separately: 30 fen from
                                   // 2500 coins leaves 0, not -500.
                                   c->coins = std::max(0, c->coins - fen * 100);
                                   if (option)
                                       (*option)["remainTimes"] = (*option)["remainTimes"].get<int>() - 1;
                                   c->history.push_back({type == 4 ? "daily" : "wx", fen, date, "rb_paid"});
                                   out = {{"ok", true}, {"msg", ""}};
                               }
                           }
                           if (reply)
                               reply(out.dump());
                       });
}

void StandInDomestic::Options(Reply reply) {
    auto c = core;
    sdk.RunOnSdkThread(settings.delays.queryMs, [c, reply] {
        json out;
        {
            std::lock_guard lock(c->mutex);
            out = {{"datas", c->options}};
        }
        if (reply)
            reply(out.dump());
    });
}

void StandInDomestic::History(Reply reply) {
    auto c = core;
    sdk.RunOnSdkThread(settings.delays.queryMs, [c, reply] {
        // Starts as an array so that an empty history is sent as [] and not as null.
        json list = json::array();
        {
            std::lock_guard lock(c->mutex);
            for (const Record& r : c->history)
                list.push_back({{"type", r.type}, {"money", r.money}, {"date", r.date}, {"state", r.state}});
        }
        if (reply)
            reply(json{{"data", list}}.dump());
    });
}

void StandInDomestic::ClaimYesterday(Reply reply) {
    auto c = core;
    sdk.RunOnSdkThread(settings.delays.queryMs, [c, reply, ok = settings.yesterdayClaimOk] {
        json out{{"ok", false}};
        if (ok) {
            std::lock_guard lock(c->mutex);
            // Kept aside because the record needs the amount after the balance is cleared. With
            // 100 coins and 50 from yesterday the total becomes 150; a second claim also succeeds
            // but pays 0.
            const int paid = c->yesterdayCoins;
            c->coins += paid;
            c->yesterdayCoins = 0;
            out = {{"ok", true}, {"coins", c->CoinRecord(paid, 0)}};
        }
        if (reply)
            reply(out.dump());
    });
}

void StandInDomestic::InstallPendingApp() {
    auto c = core;
    sdk.RunOnSdkThread(settings.delays.installRewardMs, [c, reward = settings.installRewardCoins] {
        json record;
        {
            std::lock_guard lock(c->mutex);
            // Checked when the task runs, not when it is queued, so two quick calls pay the reward
            // once.
            if (!c->pendingApp)
                return;
            c->pendingApp.reset();
            c->coins += reward;
            record = c->CoinRecord(reward, 0);
            record["installReward"] = reward;
        }
        // Sent after the block has released the mutex, which Send takes again.
        c->Send("installReward", record);
    });
}

} // namespace engine::standin
