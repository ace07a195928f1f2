/*
 * Passes the red-packet screens' requests on to the advert service and keeps the answers the game
 * reads back. Coin and money answers land in coinsChangeData, withdrawal lists and the WeChat name
 * in WeChatDataManager, and the login flag in PlayerPrefs. Service callbacks store their result
 * first, then raise an RBEventManager event or run the caller's callback, so listeners read
 * current state. Init has to run before the service's relogin, install-reward and video-closed
 * notices can arrive. The advert methods also share mAdType and mFullScreenAdType, which tell
 * listeners what an advert was shown for.
 */
#include "redpacket/domestic/RBManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "foundation/time/GameTimers.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "redpacket/domestic/RBCtrl.h"
#include "redpacket/domestic/RBEventManager.h"
#include "redpacket/domestic/RBEvents.h"
#include "sdk/domestic/BaseRPAdManager.h"
#include "sdk/domestic/WeChatDataManager.h"

namespace Log = engine::Log;
using QevNative::Ads::IRPAdManager;
using QevNative::RedPacket::WeChatDataManager;

namespace {

// The search resumes behind the inserted value, so a value that itself contains the mark is not
// replaced again. The mark must not be empty, because an empty one is found at every position and
// the loop would not end.
std::string Replace(std::string text, std::string_view mark, const std::string& value) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

// Accepts a plain decimal integer and nothing else: "12" and "-3" parse, while "", " 12", "+5",
// "12a" and a number too large for int give nullopt.
std::optional<int> ParseInt(const std::string& s) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it can't use and still reports success, so "12a" is
    // only caught by checking that the end was reached.
    if (ec != std::errc() || ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}

} // namespace

// The service is picked once, here. A later RPAdManagerWrapper::Set does not reach this manager,
// and the fallback made here is not put into the wrapper, so other users of the wrapper still find
// none.
RBManager::RBManager() : mRPAdManagerWrapper(QevNative::Ads::RPAdManagerWrapper::Shared()) {
    if (!mRPAdManagerWrapper) {
        Log::Warn("**RBManager** no domestic service registered: answering from the local one");
        mRPAdManagerWrapper = std::make_shared<QevNative::Ads::BaseRPAdManager>();
    }
}

IRPAdManager& RBManager::Service() {
    return *mRPAdManagerWrapper;
}

void RBManager::ShowTip(const std::string& msgOrKey) {
    App::Services().ShowMsg(App::Services().Localize(msgOrKey));
}

// Runs its body once. The local service appends listeners without checking for duplicates, so a
// second pass would raise ADRBSucc twice for each closed full-screen video.
void RBManager::Init() {
    if (mIsInit)
        return;
    Service().Init(true);
    RefreshWhitePlatformState();
    Service().AddReloginCallBack([this](const std::string& msg) { OnReloginCallback(msg); });
    Service().AddLoginExitCallBack([this] { OnLoginExitCallback(); });
    Service().AddAppInstallRewardCallback(this,
                                          [this](const CoinsChangeData& c) { AppInstallRewardCallback(c); });
    Service().AddFullScreenVideoClosed([] { RBEventManager::Dispatcher(RBEvents::ADRBSucc); });
    mIsInit = true;
}

void RBManager::RefreshWhitePlatformState() {
    const std::string channel = Service().GetChannel();
    mIsWhitePlatform = std::find(whiteChannels.begin(), whiteChannels.end(), channel) != whiteChannels.end();
}

// Init does not call this. mIsIBU starts as true, so a white channel still gets banners until this
// has read false from the service.
void RBManager::RefreshIBUState() {
    mIsIBU = Service().IsIBU();
    Log::Info("******RefreshIBUState  mIsIBU = {}", mIsIBU);
}

std::string RBManager::GetUserName() const {
    return WeChatDataManager::Instance().weChatData.wechatname;
}

// The snapshot wins over the service once there is one, so code that changes the balance through
// the service must also update the snapshot, as WxWithDraw does; otherwise the old total stays on
// show.
int RBManager::coins() {
    return coinsChangeData ? coinsChangeData->totalNumber : Service().GetCoins();
}

int64_t RBManager::moneyFen() {
    return coinsChangeData ? coinsChangeData->totalAmount : Service().GetCoinsTotal();
}

// The snapshot is replaced before the callback runs, so coins() already answers with the new data
// inside it. On failure the player sees a tip and the callback is not run.
void RBManager::ReceiveAllYesterdayCoins(std::function<void(const CoinsChangeData&)> callback) {
    Service().ReceiveAllYesterdayCoins([this, callback](bool ok, const CoinsChangeData& data) {
        if (!ok) {
            ShowTip("rb_data_error");
            return;
        }
        coinsChangeData = data;
        if (callback)
            callback(data);
    });
}

// The division comes before the formatting, so what is left below one fen is dropped and not
// rounded: 199 coins are 1 fen, 99 coins are 0.
std::string RBManager::SwitchCoinsToMoney(int coins, std::string_view format) {
    return QevNative::Ads::FenText(coins / 100, QevNative::Ads::DecimalsOf(format));
}

std::string RBManager::SwitchCentsToMoney(int64_t cents) {
    return QevNative::Ads::FenText(cents, 2);
}

// On success the name, picture address and login flag are all stored before loginSucc runs, so it
// may call GetUserName and IsWeChatLogin straight away. The two trailing numbers of the answer are
// not used.
void RBManager::WxLogin(std::function<void()> loginSucc, std::function<void(const std::string&)> loginFail) {
    Service().WxLogin([this, loginSucc, loginFail](bool ok, const std::string& iconURL,
                                                   const std::string& userName, int, int) {
        if (!ok) {
            // In a failed answer the first string is handed on as the error message, not as a
            // picture address.
            if (loginFail)
                loginFail(iconURL);
            return;
        }
        auto& wechat = WeChatDataManager::Instance();
        wechat.weChatData.iconURL = iconURL;
        wechat.weChatData.IssiginweChat = true;
        wechat.weChatData.wechatname = userName;
        wechat.SaveData();
        SetIsWeChatLogin(true);
        if (loginSucc)
            loginSucc();
    });
}

bool RBManager::IsWeChatLogin() const {
    return engine::PlayerPrefs::GetInt(kLoginPrefKey, 0) == 1;
}

// Saved at once, so the login state does not depend on a later save elsewhere.
void RBManager::SetIsWeChatLogin(bool value) {
    engine::PlayerPrefs::SetInt(kLoginPrefKey, value ? 1 : 0);
    engine::PlayerPrefs::Save();
}

// The flag is cleared before the event, so a listener that asks IsWeChatLogin gets false. The
// stored name and picture address stay.
void RBManager::OnReloginCallback(const std::string& errMsg) {
    SetIsWeChatLogin(false);
    RBEventManager::Dispatcher(RBEvents::Relogin_Trigger, errMsg);
}

void RBManager::OnLoginExitCallback() {
    RBEventManager::Dispatcher(RBEvents::LoginExit_Trigger);
}

// The success flag is ignored: the list is stored and the callback run either way. The local
// service depends on this, as it answers false together with a filled list.
void RBManager::RequestWithDrawTaskState(std::function<void()> callback) {
    Service().GetWithDrawTaskState([callback](bool, const QevNative::Ads::WithDrawMissionData& data) {
        WeChatDataManager::Instance().withDrawMissionData = data; // a value copy: nothing shared
        if (callback)
            callback();
    });
}

// CheckShowQQInfo runs on the fresh records before the callback, so the callback can rely on
// isShowQQ.
void RBManager::RequestTxRecord(std::function<void()> callback) {
    Service().GetTxRecord([this, callback](const QevNative::Ads::TxRecordMissionData& data) {
        WeChatDataManager::Instance().txRecordmissionData = data;
        CheckShowQQInfo();
        if (callback)
            callback();
    });
}

// The two requests run one after the other, history first. The callback is passed to the second
// one, so it runs once, when both lists are stored.
void RBManager::FristRequestWithdrawData(std::function<void()> callback) {
    RequestTxRecord([this, callback] { RequestWithDrawTaskState(callback); });
}

// A latch: one record of at least 100 fen sets isShowQQ, whatever that record's state text says,
// and a later history without such a record does not clear it.
void RBManager::CheckShowQQInfo() {
    if (isShowQQ)
        return;
    for (const auto& rec : WeChatDataManager::Instance().txRecordmissionData.data)
        if (rec.money >= 100)
            isShowQQ = true;
}

// Gives the stored list itself, so changes through it are seen by the other readers. Don't keep
// iterators or element references across RequestWithDrawTaskState, which overwrites the list.
std::vector<RBManager::WithDrawJsonMissionData>& RBManager::GetWithDrawListData() {
    return WeChatDataManager::Instance().withDrawMissionData.datas;
}

namespace {
// Returns copies in stored order; changing them leaves the stored options as they were.
std::vector<QevNative::Ads::WithDrawJsonMissionData> OfKind(int itemType) {
    std::vector<QevNative::Ads::WithDrawJsonMissionData> out;
    for (const auto& o : WeChatDataManager::Instance().withDrawMissionData.datas)
        if (o.itemType == itemType)
            out.push_back(o);
    return out;
}
} // namespace

std::vector<RBManager::WithDrawJsonMissionData> RBManager::GetWithDrawListDataTrue() const {
    return OfKind(1);
}

std::vector<RBManager::WithDrawJsonMissionData> RBManager::GetWithDrawListDataFalse() const {
    return OfKind(2);
}

int RBManager::GetMinimumWithdrawMoney() const {
    const auto list = GetWithDrawListDataTrue();
    // Without any option of kind 1, for example before the first list has arrived, the answer is
    // 50 fen.
    if (list.empty())
        return kDefaultMinimumWithdrawFen;
    const int first = list.front().curMoney;
    for (const auto& o : list)
        if (o.curMoney < first && o.remainTimes > 0)
            return o.curMoney;
    return first;
}

// True when no kind 1 option with tries left costs less than `cents`. Options at the same price
// don't count against it, nor do used-up ones: with 50 fen at 0 tries and 100 fen at 3, 100 is the
// minimum. An empty list gives true.
bool RBManager::IsMinimumWithdrawMoney(int cents) const {
    for (const auto& o : GetWithDrawListDataTrue())
        if (o.curMoney < cents && o.remainTimes > 0)
            return false;
    return true;
}

bool RBManager::IsWithdrawTargetMoney(int cents) const {
    for (const auto& rec : WeChatDataManager::Instance().txRecordmissionData.data)
        if (rec.money == cents)
            return true;
    return false;
}

std::vector<RBManager::TxRecordData>& RBManager::GetTxRecordData() {
    return WeChatDataManager::Instance().txRecordmissionData.data;
}

// A refused request shows a tip, using the queued text when the service sends no message, and
// leaves the callback uncalled.
void RBManager::WxWithDraw(std::function<void()> callback, int moneyFen, int type) {
    Service().WxWithDraw(
        [this, callback](bool ok, const std::string& msg) {
            if (!ok) {
                ShowTip(msg.empty() ? "rb_withdraw_queued" : msg);
                return;
            }
            // coins() and moneyFen() prefer the snapshot, so its totals are read again before
            // WithDrawSucc; listeners would otherwise redraw the balance from before the
            // withdrawal. Without a snapshot both ask the service anyway.
            if (coinsChangeData) {
                coinsChangeData->totalNumber = Service().GetCoins();
                coinsChangeData->totalAmount = Service().GetCoinsTotal();
            }
            RBEventManager::Dispatcher(RBEvents::WithDrawSucc);
            if (callback)
                callback();
        },
        moneyFen, type);
}

// Snapshot and advert type are set before ADRBSucc, because its listeners may ask coins() or
// IsTargetAd.
void RBManager::AppInstallRewardCallback(const CoinsChangeData& inCoinChangeData) {
    coinsChangeData = inCoinChangeData;
    mAdType = RBAdType::InstallApp;
    RBEventManager::Dispatcher(RBEvents::ADRBSucc);
    FlyGainToBalance();
}

void RBManager::FlyGainToBalance() {
    RBCtrl* ctrl = RBCtrl::I();
    if (!ctrl || !ctrl->FlyCoinsToBalance())
        RBEventManager::Dispatcher(RBEvents::RB_Refresh);
}

// The target is written only after decoding and picture making have both succeeded, so each
// failure path returns with the old sprite and colour in place.
bool RBManager::LoadBase64Img(engine::ui::Image& imgTarget, std::string_view base64, engine::Vec2 size) {
    if (base64.empty())
        return false;
    // Used in the log lines only; the picture is not scaled to it.
    const engine::Size2i wanted{static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
    const auto bytes = engine::Base64::Decode(base64);
    if (!bytes || bytes->empty()) {
        Log::Warn("RBManager: a {}x{} picture is no Base64 text; the image is kept", wanted.w, wanted.h);
        return false;
    }
    RBCtrl* ctrl = RBCtrl::I();
    if (!ctrl) {
        Log::Warn("RBManager: no scene makes the {}x{} picture; the image is kept", wanted.w, wanted.h);
        return false;
    }
    // Bytes that are no picture are logged where they are read.
    auto sprite = ctrl->MakePicture(*bytes);
    if (!sprite || !sprite->valid())
        return false;
    // The picture keeps its own size (as loading an encoded picture resizes the texture); its colours
    // show untinted.
    sprite->pivot = {0.5f, 0.5f};
    imgTarget.sprite = *sprite;
    imgTarget.color = engine::Color::White();
    return true;
}

// The type is stored before the call because the local service reports the video as closed inside
// it, and ADRBSucc listeners may then ask IsTargetFullScreenAdType.
void RBManager::ShowFullScreenVideoAd(const std::string& fullScreenAdType) {
    mFullScreenAdType = fullScreenAdType;
    Service().ShowFullScreenVideoAd();
}

void RBManager::AddVideoSuccessPlayCallbackOnce() {
    Service().AddVideoSuccessPlayCallbackOnce([] {
        RBEventManager::Dispatcher(RBEvents::AdLoadingState, false);
        RBEventManager::Dispatcher(RBEvents::ADRB_PlayStart);
    });
}

// The cool-down flag is read when the timer fires, not when the call is made, so a scene that has
// gone by then means no advert. A forced advert neither reads nor clears the flag.
void RBManager::ShowCardAd(float dt, bool isForce) {
    App::Timers().Invoke(this, "ShowCardAd", dt, [this, isForce] {
        if (isForce) {
            Service().ShowCardAd(QevNative::Ads::RedpacketCardAdType::Other);
            return;
        }
        RBCtrl* ctrl = RBCtrl::I();
        if (!ctrl || !ctrl->isCardAdEnable)
            return;
        Service().ShowCardAd(QevNative::Ads::RedpacketCardAdType::Other);
        ctrl->isCardAdEnable = false;
    });
}

void RBManager::ShowBanner() {
    if (mIsWhitePlatform && !mIsIBU)
        return;
    Service().ShowBanner();
}

bool RBManager::IsAdPlayed(const std::string& type) const {
    auto it = mAdPlayStateRecord.find(type);
    return it != mAdPlayStateRecord.end() && it->second;
}

// Works by exclusion: a type missing from noRBAdTypeArr counts as a red-packet advert, and so does
// an empty mAdType.
bool RBManager::IsRBAd() const {
    return std::find(noRBAdTypeArr.begin(), noRBAdTypeArr.end(), mAdType) == noRBAdTypeArr.end();
}

// fRBAdTypeArr starts empty, so this is false until types are added to it.
bool RBManager::IsFRBAd() const {
    return std::find(fRBAdTypeArr.begin(), fRBAdTypeArr.end(), mAdType) != fRBAdTypeArr.end();
}

// The start hook is registered before the video is requested, so that it is in place when playback
// begins. The local service runs the hook at once, which takes the loading overlay down again
// before the request.
void RBManager::PlayCoinVideo(std::string_view adType, std::function<void(bool)> onDone) {
    mAdType = std::string(adType);
    RBEventManager::Dispatcher(RBEvents::AdLoadingState, true);
    AddVideoSuccessPlayCallbackOnce();
    Service().ShowCoinVideoAd([this, onDone](bool ok, const CoinsChangeData& data, const std::string& msg) {
        // Sent a second time on purpose: a video that fails before it starts never reaches the
        // start hook, and the overlay would stay up.
        RBEventManager::Dispatcher(RBEvents::AdLoadingState, false);
        if (ok) {
            coinsChangeData = data;
            FlyGainToBalance();
        } else {
            ShowTip(msg.empty() ? "rb_data_error" : msg);
        }
        if (onDone)
            onDone(ok);
    });
}

// Overwrites only the values it can read and keeps the rest. Text that is empty, broken or no JSON
// object changes nothing, as parsing reports errors by a discarded value, not an exception.
void RBManager::RefreshDensityCfg() {
    const std::string text = Service().GetGameConfig();
    Log::Info("RefreshDensityCfg strData = {}", text);
    if (text.empty())
        return;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return;
    const std::pair<const char*, E_DensityType> fields[] = {{"param1", E_DensityType::PassLv},
                                                            {"param2", E_DensityType::Gaming},
                                                            {"param3", E_DensityType::OpenRB},
                                                            {"param4", E_DensityType::PassLv_VideoAdPoint}};
    for (const auto& [key, type] : fields) {
        auto it = doc.find(key);
        // The numbers are expected as strings: {"param1":"2"} sets PassLv to 2, while {"param1":2}
        // is skipped.
        if (it == doc.end() || !it->is_string())
            continue;
        if (auto v = ParseInt(it->get<std::string>()))
            adDensityCfg[type] = *v;
    }
}

void RBManager::AdDensityCfgDirty(E_DensityType type, int value, bool isTest) {
    auto& table = isTest ? adDensityCfgTest : adDensityCfg;
    if (auto it = table.find(type); it != table.end())
        it->second = value;
}

// Types without an entry are ignored, which by default includes PassLv_VideoAdPoint. With a
// current 2 and value -1, relative gives 1 and absolute gives -1; nothing is clamped.
void RBManager::AdDensityCurDirty(E_DensityType type, int value, bool isRelativeValue) {
    auto it = adDensityCur.find(type);
    if (it == adDensityCur.end())
        return;
    it->second = isRelativeValue ? it->second + value : value;
}

// i counts the stages reached, so i - 1 is today's bonus and i the next goal; stageArr must be
// ascending. Day 5 passes 2 and 4, giving i = 2: today 10, next 15 at day 7. Day 1 gives i = 0 and
// no today text. From day 7 on i is 3 and the full text is used.
RBManager::ContinuePlayTexts RBManager::SetContinuePlayAdd(int dayCur) const {
    int i = 0;
    while (i < 3 && stageArr[i] <= dayCur)
        ++i;
    ContinuePlayTexts out;
    out.showToday = i > 0;
    if (i > 0)
        out.today =
            Replace(App::Services().Localize("rb_bonus_today"), "{0}", std::to_string(stageAddArr[i - 1]));
    if (i < 3) {
        out.desc =
            Replace(Replace(App::Services().Localize("rb_bonus_desc"), "{0}", std::to_string(stageArr[i])),
                    "{1}", std::to_string(stageAddArr[i]));
    } else {
        out.desc = Replace(App::Services().Localize("rb_bonus_full"), "{0}", std::to_string(stageArr[2]));
    }
    return out;
}
