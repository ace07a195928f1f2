/*
 * Turns the reward service's callbacks into screen calls, game events and fields that other code
 * reads, and sends the game's advert requests the other way. Awake publishes the instance and
 * reads the first settings; Start then makes the pool, registers the handlers and only after that
 * asks for the balance. A rewarded video occupies one pending slot, videoRequestedAt, which
 * OnReward or the overlay timeout empties. Item videos also keep a continuation for the unpaid
 * case and compare mLevelSession to tell whether their level is still on. Service handlers and the
 * landing callback of a flight depend on the alive token, which OnDestroy drops.
 */
#include "redpacket/OSGameManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/DataManager.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameServices.h"
#include "redpacket/FlyItemLaunch.h"
#include "redpacket/OSEvents.h"
#include "redpacket/RedPacketKeys.h"
#include "sdk/oversea/IOverSeaRPWrapper.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "sdk/oversea/SdkInput.h"

#include <nlohmann/json.hpp>

namespace Log = engine::Log;
using OverSeaSDK::E_RewardOutcome;
using OverSeaSDK::Lifetime;
using QevEvents::GlobalEvent;
using QevEvents::GlobalEvents;

namespace {

// The pointer is a function-local static, so it is ready at the first call whatever the start
// order of other files. The initialiser of kept runs once and registers a reset that nulls the
// pointer, so no stale shell outlives a process-state reset.
OSGameManager*& Slot() {
    static OSGameManager* current = nullptr;
    static const bool kept = engine::ProcessState::Register(
        "OSGameManager", [] { Slot() = nullptr; }, engine::ResetOrder::kScene);
    (void)kept;
    return current;
}

// Stands in until the scene gives the shell its screens.
class NoScreens final : public IRedPacketScreens {
public:
    void OpenGetRpNew(const std::string&, const std::string&) override {}
    bool IsNewHandGiftOpen() const override { return false; }
    void OpenNewHandGift() override {}
    void CloseNewHandGift() override {}
    bool IsRepackgeNewOpen() const override { return false; }
    void CloseRepackgeNew(bool) override {}
    void OpenAdLoadingTip() override {}
    void CloseAdLoadingTip() override {}
    void ShowMsg(const std::string&) override {}
    void OpenNotifyInform(const std::string&) override {}
    std::optional<engine::Sprite> MakeLogoSprite(std::span<const uint8_t>) override { return std::nullopt; }
};

const char* OutcomeName(E_RewardOutcome o) {
    switch (o) {
    case E_RewardOutcome::CashPaid:
        return "cash paid";
    case E_RewardOutcome::Completed:
        return "completed";
    case E_RewardOutcome::NoReward:
        return "no reward";
    case E_RewardOutcome::Failed:
        return "failed";
    }
    return "?";
}

} // namespace

// Clears the slot only while it still points here: if shell B awakes before the old shell A is
// destroyed, the slot already holds B and the end of A must leave it alone.
OSGameManager::~OSGameManager() {
    if (Slot() == this)
        Slot() = nullptr;
}

OSGameManager* OSGameManager::I() {
    return Slot();
}

OverSeaSDK::IOverSeaRPWrapper& OSGameManager::Service() {
    return OverSeaSDK::OverSeaSDKManager::I();
}

void OSGameManager::SetScreens(std::shared_ptr<IRedPacketScreens> s) {
    screens = std::move(s);
}

// The fallback has no state, so one static object serves all shells and callers can use the result
// without a null check.
IRedPacketScreens& OSGameManager::Screens() const {
    static NoScreens none;
    return screens ? *screens : none;
}

// ---- lifecycle ----

void OSGameManager::Awake() {
    Slot() = this;
    auto& service = Service();
    languageStr = service.GetLanguage();
    isIbu = service.IsIBU();
    Log::Info("OSGameManager: cash rewards at the start: {}", isIbu);
    rate = OverSeaSDK::ParseRate(service.GetRate(), rate);
    // A level started or left ends the level session that item rewards were asked in.
    for (auto name : {GlobalEvents::Game_Start, GlobalEvents::Game_Map, GlobalEvents::ShowEditor})
        GlobalEvent::Addlistener(name, this, &OSGameManager::OnLevelSessionChanged);
    listening = true;
}

void OSGameManager::Start() {
    auto& service = Service();
    // Stored before the event is raised, so a listener that reads the field sees the fresh value.
    IsShowOfferWall = service.IsShowOfferWall();
    GameEvents::Raise(GlobalEvents::RefreshFromIbuChange);
    Log::Info("OSGameManager: offer wall at the start: {}", IsShowOfferWall);
    poolFactory = std::make_unique<PoolFactory>(node(), kPoolFolder);
    poolFactory->CreatePool(kFlyItemPool, 1); // a missing template is logged; rewards then fly nowhere
    RefreshLogoPath();
    Log::Info("GetLanguage:{}", languageStr);
    // Must come before CallUpdateBalance: an answer given at once would otherwise find no handler.
    RegisterServiceHandlers();
    unit = service.GetMoneyUnit();
    newComerPending = isIbu; // before the balance: an answer may come at once
    service.CallUpdateBalance();
    ShowNewComerUI();
}

void OSGameManager::RegisterServiceHandlers() {
    auto& s = Service();
    // The lambdas below capture a plain this. What keeps them from outliving the shell is this
    // Lifetime, so a handler added here needs it as its second argument too.
    Lifetime life(alive);
    s.HideProgressValuation([this] { OnHideProgress(); }, life);
    s.OnOwsCallBackValuation([this](bool show) { OnOws(show); }, life);
    s.IbuChangeCallbackValuation([this](const std::string& t) { OnIbuChange(t); }, life);
    s.onRewardValuation([this](const std::string& coin, const std::string& money,
                               double reven) { OnReward(coin, money, reven); },
                        life);
    s.ShowTXTipValuation([this](const std::string& t) { OnShowTXTip(t); }, life);
    s.ChangeLogoValuation([this] { OnChangeLogo(); }, life);
    s.HaveCompletedTXValuation([this](const std::string& t) { OnHaveCompletedTX(t); }, life);
    s.UpdateBalanceValuation([this](const std::string& distance, const std::string& coin,
                                    double progress) { OnUpdateBalance(distance, coin, progress); },
                             life);
    s.NotifyInformMsg([this](const std::string& msg) { OnNotifyInform(msg); }, life);
}

void OSGameManager::Update() {
    if (loadingTip.Tick(engine::Time::deltaTime()))
        AdLoadingTimedOut();
}

// The token goes first, which ends the service handlers before the rest is taken down. The
// listening flag is set only by Awake, so a shell that never awoke has no listeners to remove. The
// slot is released here as well as in the destructor, because the object may live on for a while
// after this hook.
void OSGameManager::OnDestroy() {
    alive.reset();
    if (listening) {
        for (auto name : {GlobalEvents::Game_Start, GlobalEvents::Game_Map, GlobalEvents::ShowEditor})
            GlobalEvent::Removelistener(name, this, &OSGameManager::OnLevelSessionChanged);
        listening = false;
    }
    if (Slot() == this)
        Slot() = nullptr;
}

void OSGameManager::OnApplicationFocus(bool focus) {
    Log::Info("OSGameManager: application focus {}", focus);
    if (!focus)
        return;
    // The unit is read again before the balance event, since panels that redraw on the event may
    // show it.
    unit = Service().GetMoneyUnit();
    RefreshLogoPath();
    GameEvents::Raise(OSEvents::OnFreshRealMoneyNum);
}

// ---- operations ----

void OSGameManager::ShowNewComerUI() {
    // A designer's test play from the editor is no game start to greet.
    if (!isIbu || App::ScreenFlags().TryPlayFlag) {
        newComerPending = false;
        return;
    }
    StartRoutine(NewComerRoutine());
}

// The pending flag drops after the wait whether or not an advert is ready, so whatever waits for
// the welcome gift is held up for half a second at most once the routine runs. Without a ready
// advert only the failure is reported and no gift opens.
engine::Routine OSGameManager::NewComerRoutine() {
    co_await engine::WaitSeconds(0.5f);
    newComerPending = false;
    auto& service = Service();
    if (service.isAdReady(1)) {
        service.Report(rpkeys::game_new_succ);
        if (!Screens().IsNewHandGiftOpen())
            Screens().OpenNewHandGift();
    } else {
        service.Report(rpkeys::game_new_fail);
    }
}

// Each call starts a routine of its own: two calls within the delay lead to two ShowInterAd
// requests.
void OSGameManager::ToDelayToShowCard(bool /*isShowFullScree_gameRedPacket*/, float dt) {
    StartRoutine(DelayedCard(dt));
}

engine::Routine OSGameManager::DelayedCard(float dt) {
    co_await engine::WaitSeconds(dt);
    Service().ShowInterAd();
}

void OSGameManager::PutTarget(const std::string& poolName, engine::Node* target) {
    if (poolFactory)
        poolFactory->PutObject(target, poolName);
}

// The parent is resolved from its id because the node may have gone since the scene set it. On
// false the action has not been run and will not be, so the caller has to apply the reward itself.
// On true it runs once per landed picture, 8 to 14 times, so it must not grant the whole reward
// each time.
bool OSGameManager::FlyItem(engine::Vec3 posBegin, engine::Vec3 posEnd, engine::NodeId parentId,
                            const engine::Sprite* sprite, UIRBFlyItem::SpawnType spawnType,
                            std::function<void()> action) {
    engine::Node* parent = node()->world().Resolve(parentId);
    UIRBFlyItem* emitter = poolFactory && parent
                               ? redpacket::TakeFlyEmitter(*poolFactory, kFlyItemPool, *parent, spawnType, sprite)
                               : nullptr;
    if (!emitter) {
        Log::Info("OSGameManager: no flying-reward emitter free; the reward lands at once");
        return false;
    }
    engine::Node* emitterNode = emitter->node();
    // Both callbacks are set before Emit, so no landing can come before its handler.
    emitter->onActEnd = [action = std::move(action)](engine::Node&) {
        if (action)
            action();
    };
    // Back into the pool once every picture has landed.
    const engine::NodeId id = emitterNode->id();
    // The captured alive hides the member of the same name: the test looks at the weak copy and
    // does not touch this, which may be gone. The emitter is kept by id for the same reason and is
    // resolved only when the flight is over.
    emitter->onAllLanded = [this, id, alive = std::weak_ptr<int>(alive)] {
        if (alive.expired())
            return;
        if (engine::Node* n = node()->world().Resolve(id))
            PutTarget(kFlyItemPool, n);
    };
    // Both bounds are inclusive. The generator has a fixed seed, so the counts follow the same
    // sequence for each new shell.
    const int count = std::uniform_int_distribution<int>(8, 14)(flyCountRng);
    emitter->Emit(posBegin, posEnd, count, 1.0f, nullptr);
    return true;
}

// The first decline takes the count from 0 to 1 and does nothing; the second makes it 2, which
// resets it and schedules the interstitial. A rewarded video started in between sets the count
// back to 0, so the next decline is a first one again.
void OSGameManager::CountDecline() {
    if (++closeAdNum > 1) {
        closeAdNum = 0;
        ToDelayToShowCard(false, 1.0f);
    }
}

bool OSGameManager::OSPlayRewardedVideo(bool isReward, OverSeaSDK::RewardedVideoCallback callBack,
                                        std::optional<Lifetime> owner) {
    // Unscaled time keeps the limit in real seconds even when the game is slowed or paused. A
    // request made at 10.0 still blocks a new one at 129.9; at 130.0 the difference is no longer
    // below 120 and the old one is given up.
    const double now = engine::Time::unscaledTime();
    if (videoRequestedAt) {
        if (now - *videoRequestedAt < kVideoLostAfterSeconds) {
            Log::Warn("OSGameManager: a rewarded video is still waiting for its outcome; request ignored");
            return false;
        }
        // The earlier request never heard back: forget it so it cannot take this video's outcome.
        Log::Warn("OSGameManager: no outcome for the last rewarded video; it is given up");
        Service().StopPlayAd();
    }
    closeAdNum = 0;
    OpenAdLoadingTip();
    // The overlay and the pending mark are set before the service is called. If the outcome came
    // during that call, OnReward would clear both; set afterwards, they would stay behind and
    // block the next request.
    videoRequestedAt = now;
    Service().PlayRewardedVideo(isReward, std::move(callBack), owner ? *owner : Lifetime(alive));
    return true;
}

// The session number is copied now and compared when the outcome arrives: asked in session 3, a
// level-bound reward that arrives in session 4 is dropped, and then neither grant nor notPaid
// runs. A refused request runs notPaid before this returns false, so the caller must not run it
// again.
bool OSGameManager::PlayItemVideo(std::function<void()> grant, bool levelBound, std::function<void()> notPaid) {
    const uint64_t askedIn = mLevelSession;
    auto onOutcome = [this, askedIn, levelBound, grant = std::move(grant)](
                         bool, const std::string& coin, const std::string& money, double reven) {
        std::function<void()> unpaid = std::move(itemVideoNotPaid);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly;
        // otherwise a later timeout could run it a second time.
        itemVideoNotPaid = nullptr;
        E_RewardOutcome outcome = OverSeaSDK::ClassifyReward(coin, money, reven);
        if (!OverSeaSDK::IsRewarded(outcome)) {
            Log::Info("OSGameManager: item video {}; nothing granted", OutcomeName(outcome));
            if (unpaid)
                unpaid();
            return;
        }
        if (levelBound && askedIn != mLevelSession) {
            Log::Warn("OSGameManager: item video reward arrived after its level ended; ignored");
            return;
        }
        if (grant)
            grant();
    };
    // On refusal itemVideoNotPaid is left untouched, because it may belong to the video still
    // waiting.
    if (!OSPlayRewardedVideo(false, std::move(onOutcome))) {
        if (notPaid)
            notPaid();
        return false;
    }
    itemVideoNotPaid = std::move(notPaid);
    return true;
}

bool OSGameManager::PlayRefillVideo(std::function<void()> notPaid) {
    return PlayItemVideo([] { App::GameData().AddBall(); }, true, std::move(notPaid));
}

// Passes false for levelBound because the lambda makes the comparison itself: a session change
// must stop only the Use_Prop_Evt event, not the props.
bool OSGameManager::PlayPropVideo(E_PropType type) {
    const uint64_t askedIn = mLevelSession;
    return PlayItemVideo(
        [this, type, askedIn] {
            // The props are the player's whatever happened meanwhile; arming one only makes sense in
            // the level that asked for it.
            App::DataManager().PropDirty(type, GameData::adv_addpropnum, true);
            if (askedIn == mLevelSession)
                GameEvents::Raise(GlobalEvents::Use_Prop_Evt, type);
        },
        false);
}

void OSGameManager::OpenAdLoadingTip() {
    loadingTip.Open(Screens());
}

void OSGameManager::CloseAdLoadingTip() {
    loadingTip.Close(Screens());
}

// Order matters at the end: the pending mark is cleared and itemVideoNotPaid is emptied before the
// continuation runs. The continuation may therefore ask for another video at once; that request is
// accepted, and its own notPaid is not overwritten.
void OSGameManager::AdLoadingTimedOut() {
    Screens().ShowMsg("ad is error");
    Service().StopPlayAd();
    videoRequestedAt.reset();
    // (The domestic controller's pass-level flag is set here too once that layer is in the game.)
    isPassLv = false;
    CloseAdLoadingTip();
    // The outcome can no longer come (its callback was dropped): whatever waited on it goes on now.
    if (std::function<void()> unpaid = std::exchange(itemVideoNotPaid, nullptr))
        unpaid();
}

// An empty path returns early, so the picture already loaded stays in use. Otherwise a load still
// running is stopped first, or an older picture could finish last and replace the newer one.
void OSGameManager::RefreshLogoPath() {
    logoPath = Service().GetSmallLogoPath();
    if (logoPath.empty())
        return;
    Log::Info("file://{}", logoPath);
    if (logoRoutine.valid())
        StopRoutine(logoRoutine);
    logoRoutine = StartRoutine(LoadLogo(logoPath));
}

// The path is taken by value so that the coroutine frame owns a copy; a reference to logoPath
// would see a later refresh change it. With no screens set, MakeLogoSprite gives nothing and the
// logo stays as it was.
engine::Routine OSGameManager::LoadLogo(std::string path) {
    // Like a web load, the picture arrives in a later frame than the one that asked for it.
    co_await engine::NextFrame();
    auto bytes = OverSeaSDK::ReadPictureFile(path);
    if (!bytes)
        co_return; // logged by the reader; the old logo stays
    auto sprite = Screens().MakeLogoSprite(*bytes);
    if (!sprite || !sprite->valid()) {
        Log::Warn("OSGameManager: the publisher logo could not be decoded");
        co_return;
    }
    // Sprite and texture are both in place before the event, since listeners fetch them from here.
    platformLogo = sprite;
    ima = sprite->texture;
    GameEvents::Raise(GlobalEvents::RefreshLogoPath);
}

void OSGameManager::RaiseBalance() {
    GameEvents::Raise(OSEvents::OnFreshRealMoneyNum);
}

// ---- the service's notifications ----

void OSGameManager::OnHideProgress() {
    CloseAdLoadingTip();
}

void OSGameManager::OnOws(bool show) {
    IsShowOfferWall = show;
    GameEvents::Raise(GlobalEvents::RefreshFromIbuChange);
}

// Can only switch cash rewards on; the other assignment is the reading in Awake.
void OSGameManager::OnIbuChange(const std::string& /*text*/) {
    isIbu = true;
    Service().Report(rpkeys::game_ibu_change);
    GameEvents::Raise(GlobalEvents::RefreshFromIbuChange);
    // The next welcome gift greets the player as a first one again.
    engine::PlayerPrefs::SetInt(rpkeys::IsFirstNewHandGift, 0);
}

// Handles what is common to all videos: the pending mark, the overlay and the cash dialog. Item
// rewards are granted in the callback made by PlayItemVideo, so Completed needs no action here.
void OSGameManager::OnReward(const std::string& coinStr, const std::string& moneyStr, double reven) {
    Log::Info("OSGameManager: video outcome {}, revenue {}", coinStr, reven);
    videoRequestedAt.reset();
    // The overlay closes on every outcome: also a completed item video, which names no code.
    CloseAdLoadingTip();
    switch (OverSeaSDK::ClassifyReward(coinStr, moneyStr, reven)) {
    case E_RewardOutcome::CashPaid:
        Log::Info("OSGameManager: the video paid; the reward dialog opens");
        // The offer that led to the video closes before the reward dialog opens. At most one is
        // closed, the welcome gift taking precedence.
        if (Screens().IsNewHandGiftOpen())
            Screens().CloseNewHandGift();
        else if (Screens().IsRepackgeNewOpen())
            Screens().CloseRepackgeNew(true);
        Screens().OpenGetRpNew(coinStr, moneyStr);
        break;
    case E_RewardOutcome::Failed:
        Screens().ShowMsg(App::Services().Localize(rpkeys::adErr));
        break;
    case E_RewardOutcome::NoReward:
    case E_RewardOutcome::Completed:
        break;
    }
}

void OSGameManager::OnShowTXTip(const std::string& /*text*/) {
    App::DataManager().SetIsFistTX(false);
}

void OSGameManager::OnChangeLogo() {
    RefreshLogoPath();
    unit = Service().GetMoneyUnit();
}

void OSGameManager::OnHaveCompletedTX(const std::string& /*text*/) {
    App::DataManager().SetIsFistTX(true);
    RaiseBalance();
}

// The same values go out twice, as JSON text through Notify and as typed arguments through
// Dispatcher, so a change to the payload has to be made in both. For "5.00", "120" and 0.4 the
// text is ["5.00","120",0.4]. The replace handler matters because dump throws on invalid UTF-8 by
// default, and these strings come from the service.
void OSGameManager::OnUpdateBalance(const std::string& distanceStr, const std::string& coinStr,
                                    double progress) {
    Log::Info("OSGameManager: withdrawal progress {}", progress);
    GameEvents::Notify(OSEvents::OnFreshRealMoneyNumWithParam,
                       nlohmann::json::array({distanceStr, coinStr, progress})
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    GlobalEvent::Dispatcher(OSEvents::OnFreshRealMoneyNumWithParam, distanceStr, coinStr, progress);
    RaiseBalance();
}

void OSGameManager::OnNotifyInform(const std::string& msg) {
    Screens().OpenNotifyInform(msg);
}

// The number is only compared for equality, so several bumps for one change do no harm: going from
// 4 to 6 ends session 4 just as 5 would.
void OSGameManager::OnLevelSessionChanged() {
    ++mLevelSession;
}
