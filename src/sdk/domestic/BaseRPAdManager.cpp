/*
 * Answers the red-packet service calls from memory, without a server. Apart from the login
 * notices, callbacks run inside the call that takes or triggers them, so callers must be ready for
 * an answer before the call returns. Coin videos and withdrawals work on coinsChangeData, which
 * Init creates; task rewards and PlayVideoAd use the separate counters `coins` and `money`. A
 * shared slot holds the service that the rest of the game picks up.
 */
#include "sdk/domestic/BaseRPAdManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/time/WallClock.h"

namespace QevNative::Ads {

namespace Log = engine::Log;

namespace {

// Built on first use, so it works whatever the order of static initialisation. The static flag
// makes the reset hook register once. The reset drops only the slot's reference; whoever took
// Shared() keeps the service alive.
std::shared_ptr<IRPAdManager>& Slot() {
    static std::shared_ptr<IRPAdManager> slot;
    static const bool kept = engine::ProcessState::Register(
        "RPAdManagerWrapper", [] { Slot().reset(); }, engine::ResetOrder::kServices);
    (void)kept;
    return slot;
}

// Removes all entries of the owner, so one that registered twice loses both. The owner is only
// compared as an address.
template <class List> void RemoveOwner(List& list, const void* owner) {
    std::erase_if(list, [owner](const auto& entry) { return entry.first == owner; });
}

} // namespace

// A borrowed pointer, null when nothing is set; it may dangle once the slot is replaced. Use
// Shared() to hold on to the service.
IRPAdManager* RPAdManagerWrapper::Instance() {
    return Slot().get();
}

std::shared_ptr<IRPAdManager> RPAdManagerWrapper::Shared() {
    return Slot();
}

void RPAdManagerWrapper::Set(std::shared_ptr<IRPAdManager> service) {
    Slot() = std::move(service);
}

BaseRPAdManager::BaseRPAdManager(uint32_t seed) : rng(seed) {}

// Milliseconds of local time: an offset of +480 minutes adds 28,800,000. A change of time zone
// therefore shifts the elapsed time measured from startTimeStamp.
int64_t BaseRPAdManager::GetTimeStamp() {
    auto& clock = engine::WallClock::Get();
    return clock.UtcNowMs() + static_cast<int64_t>(clock.TimezoneOffsetMinutes()) * 60'000;
}

// Rounds to the nearest hour, with exact halves going to the even one: 1.5 h gives 2, 2.5 h gives
// 2, 3.5 h gives 4. Negative spans mirror positive ones.
int64_t BaseRPAdManager::RoundedHours(int64_t elapsedMs) {
    const bool negative = elapsedMs < 0;
    // Negated as unsigned, because negating the smallest int64_t would overflow.
    const uint64_t mag = negative ? 0 - static_cast<uint64_t>(elapsedMs) : static_cast<uint64_t>(elapsedMs);
    uint64_t hours = mag / kMsPerHour;
    const uint64_t rest = mag % kMsPerHour;
    if (rest * 2 > static_cast<uint64_t>(kMsPerHour) ||
        (rest * 2 == static_cast<uint64_t>(kMsPerHour) && hours % 2 == 1))
        ++hours;
    return negative ? -static_cast<int64_t>(hours) : static_cast<int64_t>(hours);
}

// Starts the snapshot, history and options afresh. The listeners and the counters `money` and
// `coins` are left alone, and the generator runs on, so a second call draws a new history.
void BaseRPAdManager::Reset(int status, bool firstOptionOfSecondKind) {
    startTimeStamp = GetTimeStamp();
    CoinsChangeData fresh;
    fresh.actionType = 1;
    coinsChangeData = fresh;
    dataRecords.clear();
    // The upper bound of this distribution is inclusive, hence the minus one.
    std::uniform_int_distribution<size_t> pick(0, std::size(kWithdrawAmountsFen) - 1);
    std::uniform_real_distribution<double> coin(0.0, 1.0);
    for (int i = 0; i < 20; ++i) {
        TxRecordData rec;
        rec.date = "2022.3.25";
        rec.money = kWithdrawAmountsFen[pick(rng)];
        rec.state = coin(rng) > 0.5 ? "已经支付" : "支付失败";
        dataRecords.push_back(rec);
    }
    withDrawJsonMissionData.clear();
    bool first = true;
    for (int fen : kWithdrawAmountsFen) {
        WithDrawJsonMissionData o;
        o.curMoney = fen;
        o.needCount = 2000;
        o.status = status;
        o.taskType = 6;
        // Reads as (first && flag) ? 2 : 1, so at most the first option gets kind 2.
        o.itemType = first && firstOptionOfSecondKind ? 2 : 1;
        o.remainTimes = 3;
        // The price in coins at 100 coins a fen: 50 fen would be 5000.
        o.totalCount = fen * 100;
        withDrawJsonMissionData.push_back(o);
        first = false;
    }
}

// The argument has no effect; choosing this overload does. It gives status 1 and a first option of
// kind 2, the one RBManager::GetWithDrawListDataFalse looks for, while Init() gives status 2 and
// kind 1 throughout.
void BaseRPAdManager::Init(bool) {
    Reset(1, true);
}

void BaseRPAdManager::Init() {
    Reset(2, false);
}

void BaseRPAdManager::AddMoneyChangeCallback(const void* owner, MoneyChangedDelegate cb) {
    onAnyMoneyChanged.emplace_back(owner, std::move(cb));
}
void BaseRPAdManager::RemoveMoneyChangeCallback(const void* owner) {
    RemoveOwner(onAnyMoneyChanged, owner);
}
void BaseRPAdManager::AddCoinsChangeCallback(const void* owner, CoinsChangedDelegate cb) {
    onAnyCoinsChanged.emplace_back(owner, std::move(cb));
}
void BaseRPAdManager::RemoveCoinsChangeCallback(const void* owner) {
    RemoveOwner(onAnyCoinsChanged, owner);
}
void BaseRPAdManager::AddFullScreenVideoClosed(std::function<void()> cb) {
    onFullScreenVideoClosed.push_back(std::move(cb));
}
// Without a server no login ever ends: the notices are kept and never sent (answering them at once
// would open the device-risk notice, which quits the game, at every start).
void BaseRPAdManager::AddLoginExitCallBack(std::function<void()> cb) {
    loginExit.push_back(std::move(cb));
}
void BaseRPAdManager::AddReloginCallBack(std::function<void(const std::string&)> cb) {
    relogin.push_back(std::move(cb));
}
// Playback counts as started at once, so the callback is run and not stored.
void BaseRPAdManager::AddVideoSuccessPlayCallbackOnce(std::function<void()> cb) {
    if (cb)
        cb();
}

void BaseRPAdManager::SetupAds() {
    Log::Info("BaseRPAdManager: advert set");
}

void BaseRPAdManager::ShowFullScreenVideoAd() {
    // A copy is walked, so a callback may add listeners without upsetting the loop; one added now
    // is first called at the next video.
    const auto listeners = onFullScreenVideoClosed;
    for (const auto& cb : listeners)
        if (cb)
            cb();
}

void BaseRPAdManager::ShowCardAd(RedpacketCardAdType type) {
    Log::Info("ShowCardAd{}", NameOf(type));
}

int BaseRPAdManager::GetCoins() {
    return coinsChangeData ? coinsChangeData->totalNumber : 0;
}

// Returns fen, not coins: RBManager::moneyFen reads its amount here.
int BaseRPAdManager::GetCoinsTotal() {
    return coinsChangeData ? coinsChangeData->totalAmount : 0;
}

void BaseRPAdManager::ShowVideoAd(std::function<void(bool, const std::string&)> cb) {
    if (cb)
        cb(true, "");
}

void BaseRPAdManager::ShowMoneyVideoAd(std::function<void(bool, const MoneyChangeData&)> cb) {
    if (cb)
        cb(true, MoneyChangeData{});
}

void BaseRPAdManager::GetRedpacket(std::function<void(bool, const MoneyChangeData&)> cb) {
    if (cb)
        cb(true, MoneyChangeData{});
}

// number and amount hold this gain, the totals grow by it: 500 coins and the matching 5 fen. The
// callback gets a reference to the live snapshot and has to copy what it wants to keep. Before
// Init it is told of failure.
void BaseRPAdManager::ShowCoinVideoAd(
    std::function<void(bool, const CoinsChangeData&, const std::string&)> cb) {
    if (!coinsChangeData) {
        if (cb)
            cb(false, CoinsChangeData{}, "rb_service_not_ready");
        return;
    }
    CoinsChangeData& c = *coinsChangeData;
    c.number = 500;
    c.amount = 5;
    c.totalNumber += 500;
    c.totalAmount += 5;
    if (cb)
        cb(true, c, "");
}

// Call it after `money` has been changed, since listeners receive the new balance along with the
// gain.
void BaseRPAdManager::TellMoney(int64_t gain) {
    const auto listeners = onAnyMoneyChanged;
    for (const auto& [owner, cb] : listeners)
        if (cb)
            cb(gain, money);
}

void BaseRPAdManager::GetTaskRewardA() {
    money += 10;
    TellMoney(10);
}

// The caller's own callback runs before the registered listeners.
void BaseRPAdManager::GetTaskReward(int, int, bool, CoinsChangedDelegate onCoinsChange) {
    coins += 100;
    if (onCoinsChange)
        onCoinsChange(CoinsChangeData{});
    const auto listeners = onAnyCoinsChanged;
    for (const auto& [owner, cb] : listeners)
        if (cb)
            cb(CoinsChangeData{});
}

void BaseRPAdManager::ReceiveAllYesterdayCoins(std::function<void(bool, const CoinsChangeData&)> cb) {
    CoinsChangeData c;
    c.tomorrowTotal = 20;
    if (cb)
        cb(true, c);
}

void BaseRPAdManager::WxLogin(LoginCallback cb) {
    if (cb)
        cb(true, headPictureUrl, kTestUserName, 0, 5);
}

void BaseRPAdManager::WxWithDraw(std::function<void(bool, const std::string&)> cb, int moneyFen, int) {
    if (!coinsChangeData) {
        Log::Warn("BaseRPAdManager: withdrawal before Init");
        if (cb)
            cb(false, "rb_service_not_ready");
        return;
    }
    CoinsChangeData& c = *coinsChangeData;
    // The limit is the fen total, not the coin total, and a zero or negative request is refused
    // the same way.
    if (moneyFen <= 0 || moneyFen > c.totalAmount) {
        if (cb)
            cb(false, "rb_balance_short");
        return;
    }
    c.totalAmount -= moneyFen;
    // Coins leave at 100 a fen, so 300 fen cost 30,000. The floor of 0 covers a coin total that is
    // lower than its money value.
    c.totalNumber = std::max(0, c.totalNumber - moneyFen * 100);
    for (auto& o : withDrawJsonMissionData)
        if (o.curMoney == moneyFen)
            --o.remainTimes;
    // Called last, since RBManager reads GetCoins and GetCoinsTotal inside this callback and needs
    // the reduced totals.
    if (cb)
        cb(true, "");
}

// Sends a copy of the options, so the tries used up by a later WxWithDraw show in the game only
// after another request.
void BaseRPAdManager::GetWithDrawTaskState(std::function<void(bool, const WithDrawMissionData&)> cb) {
    if (cb)
        cb(false, WithDrawMissionData{withDrawJsonMissionData});
}

void BaseRPAdManager::GetTxRecord(std::function<void(const TxRecordMissionData&)> cb) {
    if (cb)
        cb(TxRecordMissionData{dataRecords});
}

// Returns true only when the rounded hour count differs from the one last reported, so polling it
// often gives one notice per change. Exactly 30 minutes still round to 0, 31 minutes to 1.
bool BaseRPAdManager::CheckAntiAddiction(int& hasPlayTimeHour) {
    const int64_t now = GetTimeStamp();
    // Zero means no start time yet, as when this is asked before Init; counting then begins now.
    if (startTimeStamp == 0)
        startTimeStamp = now;
    const int64_t hours = RoundedHours(now - startTimeStamp);
    // A clock set back makes the span negative; it is reported as 0 hours.
    hasPlayTimeHour = static_cast<int>(std::clamp<int64_t>(hours, 0, INT32_MAX));
    if (hasPlayTimeHour == hasCheckAntiAddictionCount)
        return false;
    hasCheckAntiAddictionCount = hasPlayTimeHour;
    return true;
}

// The gain depends on the balance before it: below 6600 it is 6600, from 6600 up to 8999 a random
// 10 to 99, and from 9000 on just 1. A balance of 0 thus jumps to 6600 with the first video and
// then creeps up.
int64_t BaseRPAdManager::SimulatedGain() {
    if (money >= 9000)
        return 1;
    if (money >= 6600)
        return std::uniform_int_distribution<int64_t>(10, 99)(rng);
    return 6600;
}

// The gain is fixed before `money` changes, as it is derived from the old balance. The caller
// hears of it first, then the money listeners, who are told even when there is no callback.
void BaseRPAdManager::PlayVideoAd(std::function<void(bool, int64_t, int64_t)> cb, bool) {
    const int64_t gain = SimulatedGain();
    money += gain;
    if (cb)
        cb(true, gain, money);
    TellMoney(gain);
}

} // namespace QevNative::Ads
