#pragma once
// Per-scene controller of the domestic cash screens, reached with I(). It keeps the card-advert cool-down,
// counts opened red packets, holds the level-passed flags and opens the dialogs some events call for
// (log in again, risky device, download reward, the advert-loading cover).
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "redpacket/domestic/IDomesticScreens.h"

class RBCtrl : public engine::ComponentT<RBCtrl> {
public:
    static constexpr float kCardAdInterval = 90.0f;
    static constexpr int kOpenIntervalMax = 3;
    static constexpr float kPlayTimeCheckSeconds = 60.0f;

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

    // Hides `target` now and shows it `dt` seconds later.
    void DelayShowObject(engine::NodeId target, float dt);

    static constexpr float kInstallCheckDelay = 2.0f;

    void Awake() override;
    // A downloaded app waiting at the service becomes the pending install reward, offered soon after.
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
    float playTimeCheck = 0;
    bool listening = false;
    std::shared_ptr<IDomesticScreens> mScreens;
};
