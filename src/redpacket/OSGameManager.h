#pragma once
// The overseas game shell: the scene component of the "Game" scene that connects the game to the
// overseas red-packet service (OverSeaSDKManager::I()). Created: asks whether cash rewards are on for
// this user (isIbu), the language and the rate. Started: registers the game's answers to every service
// notification, loads the publisher logo, asks for the balance and offers the welcome gift. It also
// starts rewarded videos (with the advert-loading wait and its 30 s stop), delayed interstitials, and
// raises the balance events the panels redraw from.
//
// Every handler given to the service is tied to this component's lifetime, so a destroyed shell (the
// scene left for the editor and back) is never called and its list handlers are dropped: the next
// shell's registrations are the only ones.
#include "board/BallKinds.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "redpacket/AdLoadingTip.h"
#include "redpacket/IRedPacketScreens.h"
#include "redpacket/PoolFactory.h"
#include "redpacket/UIRBFlyItem.h"
#include "sdk/oversea/OverSeaTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace OverSeaSDK {
class IOverSeaRPWrapper;
}

class OSGameManager : public engine::Component {
public:
    // A video request with no outcome for this long is taken as lost: the next request may go.
    static constexpr double kVideoLostAfterSeconds = 120.0;
    static constexpr int kNativeSize = 200;

    OSGameManager() = default;
    ~OSGameManager() override;

    // The shell registered when it was created (the latest one); null when none lives.
    static OSGameManager* I();
    // Cash rewards on for this user: a shell exists and says so.
    static bool CashRewardsOn() { return I() && I()->isIbu; }

    // The screens the shell drives (a do-nothing set until given).
    void SetScreens(std::shared_ptr<IRedPacketScreens> screens);
    IRedPacketScreens& Screens() const;

    // ---- operations of the shell ----
    // The welcome gift: with cash rewards on, 0.5 s later, when a rewarded advert is ready.
    void ShowNewComerUI();
    // An interstitial advert after dt seconds (the flag is not used).
    void ToDelayToShowCard(bool isShowFullScree_gameRedPacket, float dt);
    // Starts a rewarded video: isReward for the cash videos of the red-packet dialogs, false for game
    // items. The decline count restarts and the advert-loading overlay opens. callBack runs once, on this
    // request's outcome, while `owner` lives (default: this shell). Refused (false, logged) while an
    // earlier request still waits for its outcome.
    bool OSPlayRewardedVideo(bool isReward, OverSeaSDK::RewardedVideoCallback callBack,
                             std::optional<OverSeaSDK::Lifetime> owner = std::nullopt);
    // A video for game items: `grant` runs only when the video was watched to its reward. With
    // `levelBound`, also only when no level has started or ended meanwhile.
    // `notPaid` runs once when the video ends without paying: failed, skipped, timed out or refused.
    bool PlayItemVideo(std::function<void()> grant, bool levelBound, std::function<void()> notPaid = {});
    // The refill offer's video: five more balls in the level that asked for them.
    bool PlayRefillVideo(std::function<void()> notPaid = {});
    // The prop offer's video: three of `type`, armed when the level that asked is still on.
    bool PlayPropVideo(E_PropType type);
    // Reloads the publisher logo (raises "RefreshLogoPath" once the picture is in).
    void RefreshLogoPath();
    // Flies 8 to 14 reward pictures (`sprite`, when given, on the emitter's item) from posBegin to posEnd
    // under `parent`; `action` runs as each one lands. False (logged) when no emitter could be had: the
    // caller then does at once what the landings would have done.
    bool FlyItem(engine::Vec3 posBegin, engine::Vec3 posEnd, engine::NodeId parent,
                 const engine::Sprite* sprite, UIRBFlyItem::SpawnType spawnType, std::function<void()> action);
    // Returns a scene object to a pool of the shell.
    void PutTarget(const std::string& poolName, engine::Node* target);
    // One declined red-packet offer: every second decline in a row shows an interstitial 1 s later.
    void CountDecline();

    void OpenAdLoadingTip();
    void CloseAdLoadingTip();
    const AdLoadingTip& adLoadingTip() const { return loadingTip; }
    bool videoPending() const { return videoRequestedAt.has_value(); }
    // The welcome gift of this start is still to be offered (the first-withdrawal guide waits for it).
    bool welcomeGiftPending() const { return newComerPending; }
    // Bumped whenever a level starts or is left; item rewards remember the value they were asked in.

    // ---- fields ----
    // Landing points and parent of flying rewards, set by the scene.
    engine::NodeId trsRedBagRoot;
    engine::NodeId trsFRedBagRoot;
    engine::NodeId trsOpenRBBtn;
    engine::NodeId trsEffectRoot;
    std::string languageStr = "ar";
    std::string unit = "Rp";
    double rate = 100;
    bool isIbu = false;
    bool isPassLv = false;
    std::string logoPath;
    std::optional<engine::Sprite> platformLogo;
    engine::TextureId ima;
    int closeAdNum = 0;
    // A first-withdrawal guide waiting for the reward dialog to close.
    std::function<void()> guideAC;
    bool passLvPopUpState = false;
    bool IsShowOfferWall = false;
    // Pools of this shell (the flying-reward emitters), made at start.
    std::unique_ptr<PoolFactory> poolFactory;
    static constexpr const char* kPoolFolder = "Pool";
    static constexpr const char* kFlyItemPool = "uiRBFlyItem";

    // ---- component hooks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

private:
    static OverSeaSDK::IOverSeaRPWrapper& Service();
    void RegisterServiceHandlers();
    void RaiseBalance();

    // The service's notifications.
    void OnHideProgress();
    void OnOws(bool show);
    void OnIbuChange(const std::string& text);
    void OnReward(const std::string& coinStr, const std::string& moneyStr, double reven);
    void OnShowTXTip(const std::string& text);
    void OnChangeLogo();
    void OnHaveCompletedTX(const std::string& text);
    void OnUpdateBalance(const std::string& distanceStr, const std::string& coinStr, double progress);
    void OnNotifyInform(const std::string& msg);
    void OnLevelSessionChanged();

    void AdLoadingTimedOut();
    engine::Routine NewComerRoutine();
    engine::Routine DelayedCard(float dt);
    engine::Routine LoadLogo(std::string path);

    std::shared_ptr<IRedPacketScreens> screens;
    AdLoadingTip loadingTip;
    std::optional<double> videoRequestedAt;
    // What an item video that did not pay leaves behind (the refill offer comes back).
    std::function<void()> itemVideoNotPaid;
    uint64_t mLevelSession = 0;
    engine::RoutineHandle logoRoutine;
    bool listening = false;
    bool newComerPending = false;
    // How many pictures a flight takes; the shell's own generator (the board's sequence stays as it is).
    std::mt19937 flyCountRng{7u};
    // Handlers given to the service hold a weak view of this token: they die with the shell.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
