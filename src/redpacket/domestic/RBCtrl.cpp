/*
 * Runs the per-scene side of the red-packet layer. While enabled, it listens on RBEventManager and
 * turns events into calls on the screens, which may be absent, so each such call checks mScreens
 * first. Update feeds Tick, which drives the card-advert cool-down and the play-time check.
 * FlyItem takes an emitter from the pool made in Start, and the emitter's callbacks raise a
 * refresh event per landing and hand the emitter back when the burst is over.
 */
#include "redpacket/domestic/RBCtrl.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "redpacket/FlyItemLaunch.h"
#include "redpacket/domestic/RBEventManager.h"
#include "redpacket/domestic/RBEvents.h"
#include "redpacket/domestic/RBManager.h"

namespace {
// Holds the current controller. The registered scene-order reset clears it, so no pointer to an
// old scene's controller outlives that reset.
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
    poolFactory = std::make_unique<PoolFactory>(node(), kPoolFolder);
    poolFactory->CreatePool(kFlyItemPool, 1); // a missing template is logged; rewards then fly nowhere
    RBManager& manager = RBManager::I();
    if (auto app = manager.Service().GetApkInfo()) {
        // The app is stored before the delayed event is raised, because OnInstallAppCheck asks the
        // manager, not the event, whether an install is pending.
        manager.mApkInstallInfo = std::move(app);
        Invoke("InstallAppCheck", kInstallCheckDelay,
               [] { RBEventManager::Dispatcher(RBEvents::InstallAppCheck); });
    }
}

void RBCtrl::OnDestroy() {
    // Another controller may have taken the slot in its own Awake by now. Clearing only our own
    // pointer keeps that one reachable through I().
    if (Slot() == this)
        Slot() = nullptr;
}

void RBCtrl::OnEnable() {
    // The flag pairs each registration with one removal: a repeated enable adds nothing, and a
    // disable without an enable removes nothing.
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

// The cool-down runs only while isCardAdEnable is false. From 90, ninety seconds of ticks bring
// the counter to zero; the flag then goes up and the counter is refilled to 90, ready for the next
// time the flag is cleared.
void RBCtrl::Tick(float dt) {
    playTimeCheck += dt;
    if (playTimeCheck >= kPlayTimeCheckSeconds) {
        // Starting again from zero drops any overshoot, so two checks are at least 60 seconds of
        // ticks apart.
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
    // A reminder needs both a true answer and a positive hour count; otherwise the check ends
    // silently.
    if (!RBManager::I().Service().CheckAntiAddiction(hours) || hours <= 0)
        return;
    std::string text = App::Services().Localize("rb_play_time");
    // Only the first "{0}" is replaced, and a text without one is shown as it stands.
    if (auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(hours));
    App::Services().ShowMsg(text);
}

// With a maximum of 3, a value of 2 gives progress 2/3, 5 is stored as 3 with progress 1, and -4
// becomes 0. The event goes out after both fields are set, so listeners read a matching pair, and
// it is raised even when nothing changed.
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

namespace {

// The group's alpha when the object has one (its children fade with it), else its image's.
void FadeShown(engine::Node& n, float to, float duration) {
    // Tweens already running on this node are stopped first, so an earlier fade cannot go on
    // writing the same alpha.
    engine::Tweens::Kill(&n);
    if (auto* group = n.GetComponent<engine::ui::CanvasGroup>())
        engine::ui::UiTween::FadeGroup(engine::Tweens::Main(), *group, to, duration);
    else if (auto* image = n.GetComponent<engine::ui::Image>())
        engine::ui::UiTween::FadeGraphic(engine::Tweens::Main(), *image, to, duration);
}

// Keeps the node's id across the wait, not a pointer: the target may be destroyed in the meantime,
// and then Resolve finds nothing and the routine just ends.
engine::Routine ShowLater(engine::World& world, engine::NodeId target, float dt) {
    co_await engine::WaitSeconds(dt);
    if (engine::Node* n = world.Resolve(target)) {
        n->SetActive(true);
        FadeShown(*n, 1.0f, RBCtrl::kShowFadeIn);
    }
}

} // namespace

void RBCtrl::DelayShowObject(engine::Component& runner, engine::NodeId target, float dt) {
    engine::Node* n = world().Resolve(target);
    if (!n)
        return;
    n->SetActive(false);
    // A near-instant fade brings the alpha down to 0, so that the later fade-in starts from
    // transparent. ShowLater kills this tween if it is still there.
    FadeShown(*n, 0.0f, 0.01f);
    runner.StartRoutine(ShowLater(world(), target, dt));
}

std::optional<engine::Sprite> RBCtrl::MakePicture(std::span<const uint8_t> encoded) const {
    return mScreens ? mScreens->MakePicture(encoded) : std::nullopt;
}

// poolFactory exists only from Start on, so a call before that returns false, as does a parent
// that no longer resolves.
bool RBCtrl::FlyItem(engine::Vec3 posBegin, engine::Vec3 posEnd, engine::NodeId parentId,
                     const engine::Sprite* sprite, UIRBFlyItem::SpawnType spawnType, E_FlyItemTag flyTag) {
    engine::Node* parent = world().Resolve(parentId);
    UIRBFlyItem* emitter =
        poolFactory && parent ? redpacket::TakeFlyEmitter(*poolFactory, kFlyItemPool, *parent, spawnType, sprite)
                              : nullptr;
    if (!emitter)
        return false; // all in flight; a missing template is logged by the pool factory
    const std::string landed(flyTag == E_FlyItemTag::RB ? RBEvents::RB_Refresh : RBEvents::FRB_Refresh);
    // Both callbacks are set on every call and before Emit, so an emitter that comes from the pool
    // again reports this burst's tag and not that of an earlier one.
    emitter->onActEnd = [landed](engine::Node&) { RBEventManager::Dispatcher(landed); };
    // Back into the pool once every picture has landed; a scene gone meanwhile took the pool with it.
    const engine::NodeId id = emitter->node()->id();
    emitter->onAllLanded = [id] {
        RBCtrl* ctrl = RBCtrl::I();
        if (engine::Node* n = ctrl ? ctrl->world().Resolve(id) : nullptr)
            ctrl->PutTarget(kFlyItemPool, n);
    };
    // Both bounds are included: 8 and 14 are possible counts.
    const int count = std::uniform_int_distribution<int>(8, 14)(flyCountRng);
    emitter->Emit(posBegin, posEnd, count, kFlyDuration, nullptr);
    return true;
}

bool RBCtrl::FlyCoinsToBalance() {
    engine::Node* effects = world().Resolve(trsEffectRoot);
    engine::Node* icon = world().Resolve(trsRedBagRoot);
    if (!effects || !icon || !effects->activeInHierarchy() || !icon->activeInHierarchy())
        return false;
    auto* rect = effects->GetComponent<engine::ui::RectTransform>();
    // The centre of the rectangle is used because a node's position follows its pivot, which need
    // not be in the middle. A node without a RectTransform falls back to its position.
    const engine::Vec2 middle = rect ? rect->WorldRect().Center() : effects->position().xy();
    return FlyItem({middle.x, middle.y, 0}, icon->position(), trsEffectRoot, nullptr,
                   UIRBFlyItem::SpawnType::Explode, E_FlyItemTag::RB);
}

void RBCtrl::PutTarget(const std::string& poolName, engine::Node* goTarget) {
    if (poolFactory)
        poolFactory->PutObject(goTarget, poolName);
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
