#include "redpacket/domestic/RBCtrl.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "redpacket/domestic/RBEventManager.h"
#include "redpacket/domestic/RBEvents.h"
#include "redpacket/domestic/RBManager.h"

namespace {
RBCtrl*& Slot() {
    static RBCtrl* current = nullptr;
    static const bool kept = engine::ProcessState::Register(
        "RBCtrl", [] { Slot() = nullptr; }, engine::ResetOrder::kScene);
    (void)kept;
    return current;
}
} // namespace

RBCtrl* RBCtrl::I() {
    return Slot();
}

void RBCtrl::Awake() {
    Slot() = this;
}

void RBCtrl::Start() {
    RBManager& manager = RBManager::I();
    if (auto app = manager.Service().GetApkInfo()) {
        manager.mApkInstallInfo = std::move(app);
        Invoke("InstallAppCheck", kInstallCheckDelay,
               [] { RBEventManager::Dispatcher(RBEvents::InstallAppCheck); });
    }
}

void RBCtrl::OnDestroy() {
    if (Slot() == this)
        Slot() = nullptr;
}

void RBCtrl::OnEnable() {
    if (listening)
        return;
    listening = true;
    RBEventManager::Addlistener(RBEvents::Relogin_Trigger, this, &RBCtrl::OnRelogin);
    RBEventManager::Addlistener(RBEvents::LoginExit_Trigger, this, &RBCtrl::OnLoginExit);
    RBEventManager::Addlistener(RBEvents::InstallAppCheck, this, &RBCtrl::OnInstallAppCheck);
    RBEventManager::Addlistener(RBEvents::AdLoadingState, this, &RBCtrl::OnAdLoadingState);
    RBEventManager::Addlistener(RBEvents::ADRB_PlayStart, this, &RBCtrl::OnPlayStart);
}

void RBCtrl::OnDisable() {
    if (!listening)
        return;
    listening = false;
    RBEventManager::RemoveTarget(this);
}

void RBCtrl::Update() {
    Tick(engine::Time::deltaTime());
}

void RBCtrl::Tick(float dt) {
    playTimeCheck += dt;
    if (playTimeCheck >= kPlayTimeCheckSeconds) {
        playTimeCheck = 0;
        CheckPlayTime();
    }
    if (isCardAdEnable || cardAdInterval <= 0)
        return;
    cardAdInterval -= dt;
    if (cardAdInterval <= 0) {
        isCardAdEnable = true;
        cardAdInterval = kCardAdInterval;
    }
}

void RBCtrl::CheckPlayTime() {
    int hours = 0;
    if (!RBManager::I().Service().CheckAntiAddiction(hours) || hours <= 0)
        return;
    std::string text = App::Services().Localize("rb_play_time");
    if (auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(hours));
    App::Services().ShowMsg(text);
}

void RBCtrl::SetRbConstOpenInterval(int value) {
    value = std::max(0, value);
    if (value > kOpenIntervalMax) {
        mRBConstrOpenInterval = kOpenIntervalMax;
        rbConstOpenIntervalPg = 1;
    } else {
        mRBConstrOpenInterval = value;
        rbConstOpenIntervalPg = static_cast<float>(value) / kOpenIntervalMax;
    }
    RBEventManager::Dispatcher(RBEvents::RBConstOpenRBPg_Dirty);
}

void RBCtrl::DelayShowObject(engine::NodeId target, float dt) {
    engine::Node* n = world().Resolve(target);
    if (!n)
        return;
    n->SetActive(false);
    Invoke("DelayShowObject", dt, [this, target] {
        if (engine::Node* shown = world().Resolve(target))
            shown->SetActive(true);
    });
}

void RBCtrl::OnRelogin(const std::string& msg) {
    if (mScreens)
        mScreens->OpenReloginAlert(msg);
}

void RBCtrl::OnLoginExit() {
    if (mScreens)
        mScreens->OpenIllegalDeviceTips();
}

void RBCtrl::OnInstallAppCheck() {
    if (mScreens && RBManager::I().IsNeedInstallApk())
        mScreens->OpenDownloadReward();
}

void RBCtrl::OnAdLoadingState(bool open) {
    if (mScreens)
        mScreens->SetAdLoading(open);
}
