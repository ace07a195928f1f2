#pragma once
// Per-scene controller of the domestic cash screens, reached with I(). It pools the flying-reward
// emitters, keeps the card-advert cool-down, counts opened red packets, holds the level-passed flags and
// opens the dialogs some events call for (log in again, risky device, download reward, the
// advert-loading cover).
#include <memory>
#include <random>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "redpacket/PoolFactory.h"
#include "redpacket/UIRBFlyItem.h"
#include "redpacket/domestic/IDomesticScreens.h"
#include "redpacket/domestic/RBEvents.h"

class RBCtrl : public engine::ComponentT<RBCtrl> {
public:
    static constexpr float kCardAdInterval = 90.0f;
    static constexpr int kOpenIntervalMax = 3;
    static constexpr float kPlayTimeCheckSeconds = 60.0f;
    static constexpr const char* kPoolFolder = "Pool";
    static constexpr const char* kFlyItemPool = "uiRBFlyItem";
    static constexpr float kFlyDuration = 1.0f;
    static constexpr float kShowFadeIn = 0.5f;

    static RBCtrl* I();

    engine::NodeId trsRedBagRoot, trsFRedBagRoot, trsOpenRBBtn, trsEffectRoot;
    bool passLvPopUpRedBagState = false;
    bool passLvPopUpState = false;
    float cardAdInterval = kCardAdInterval;
    bool isCardAdEnable = true;
    float rbConstOpenIntervalPg = 0;

    int rbConstOpenInterval() const { return mRBConstrOpenInterval; }
    // Clamped to 0..3; the progress follows (value / 3); "RBConstOpenRBPg_Dirty" is raised.
    void SetRbConstOpenInterval(int value);

    void SetScreens(std::shared_ptr<IDomesticScreens> screens) { mScreens = std::move(screens); }
    // A picture from encoded bytes, made by the screens; nothing without them.
    std::optional<engine::Sprite> MakePicture(std::span<const uint8_t> encoded) const;

    // Hides `target` now; `dt` seconds later (waited by `runner`, so a runner that goes inactive first
    // leaves it hidden) shows it and fades it in over half a second: its group's alpha when it has a
    // CanvasGroup, else its image's.
    void DelayShowObject(engine::Component& runner, engine::NodeId target, float dt);

    // A burst of 8 to 14 pictures from `posBegin` to `posEnd` (world positions) under `parent`; each
    // landing raises "RB_Refresh" (tag RB) or "FRB_Refresh" (tag FRB). False, and nothing flies, when
    // no emitter is free, the pool has no template or the parent is gone.
    bool FlyItem(engine::Vec3 posBegin, engine::Vec3 posEnd, engine::NodeId parent, const engine::Sprite* sprite,
                 UIRBFlyItem::SpawnType spawnType, E_FlyItemTag flyTag);
    // Coins from the middle of the effect node into the balance panel's coin: false when either is not
    // shown, or FlyItem cannot fly.
    bool FlyCoinsToBalance();
    // Back into the named pool of this controller.
    void PutTarget(const std::string& poolName, engine::Node* goTarget);
    PoolFactory* pools() const { return poolFactory.get(); }

    static constexpr float kInstallCheckDelay = 2.0f;

    void Awake() override;
    // The pool of flying rewards is made; a downloaded app waiting at the service becomes the pending
    // install reward, offered soon after.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    // The cool-down step of one frame, and once a minute the play-time check, whose new hour marks
    // show a rest reminder (also for tests).
    void Tick(float dt);

private:
    void OnRelogin(const std::string& msg);
    void OnLoginExit();
    void OnInstallAppCheck();
    void OnAdLoadingState(bool open);
    void OnPlayStart() {}

    void CheckPlayTime();

    int mRBConstrOpenInterval = 0;
    std::unique_ptr<PoolFactory> poolFactory;
    // Its own generator: a burst's size never disturbs the game's random sequence.
    std::mt19937 flyCountRng{20261226u};
    float playTimeCheck = 0;
    bool listening = false;
    std::shared_ptr<IDomesticScreens> mScreens;
};
