/*
 * Carries out the game flow's requests by passing them to the managers reached through static
 * accessors. The window requests share one path: fetch the window manager, open a window by its
 * type, then start it with Init or Open. When the manager or the window is null, the request is
 * dropped, goes to the base class, or, if it came with a close action, runs that action at once so
 * the waiting flow goes on. Whether the domestic controller exists decides which red packet dialog
 * is used. The only state held here is the shake callback.
 */
#include "ui/ScreenServices.h"
#include "ui/editor/EditorScene.h"

#include "redpacket/domestic/RBCtrl.h"
#include "ui/domestic/DomesticDialogs.h"

#include "audio/AudioManager.h"
#include "audio/E_AudioType.h"
#include "audio/haptics/VibrationController.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/DailyTables.h"
#include "game/GameEvents.h"
#include "game/ScreenFlags.h"
#include "i18n/I18N.h"
#include "redpacket/OSGameManager.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "ui/FloatTips.h"
#include "ui/RedPacketDialogs.h"
#include "ui/UIGameAddBall.h"
#include "ui/UIGameFail.h"
#include "ui/UIGameMain.h"
#include "ui/UIGameWin.h"
#include "ui/UILoader.h"
#include "ui/UIMain.h"
#include "ui/UIManager.h"
#include "ui/UiText.h"

// Without an audio manager the request is silently dropped; the caller isn't told.
void ScreenServices::PlaySound(std::string_view clip) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(clip);
}

void ScreenServices::PlayMusic(std::string_view music, float volume) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayBGM(music, volume);
}

void ScreenServices::HapticLight() {
    using namespace QevNative::Vibrations;
    if (VibrationController* v = VibrationController::Instance())
        v->Haptic(HapticTypes::LightImpact);
}

void ScreenServices::AddGatherBallProgress() {
    App::TaskManager().AddTaskProgress(E_TaskType::gatherBall);
}

void ScreenServices::AddPassLevelProgress() {
    App::TaskManager().AddTaskProgress(E_TaskType::passLevel);
}

void ScreenServices::SaveDailyRecordsIfDirty() {
    // Hands over the time of one frame, so it has to be called once per frame for elapsed time to
    // add up correctly.
    Daily::Update(engine::Time::unscaledDeltaTime());
}

namespace {
// The domestic edition's scene: its controller is there.
bool DomesticOn() {
    // Looked up on every call rather than cached, so the answer follows the controller appearing
    // or going away.
    return RBCtrl::I() != nullptr;
}
} // namespace

bool ScreenServices::IsSdkInitialized() {
    return OverSeaSDK::OverSeaSDKManager::I().IsSdkInitialized();
}

bool ScreenServices::IsCashRewardsOn() {
    return OSGameManager::CashRewardsOn() || DomesticOn();
}

void ScreenServices::OpenGameMain() {
    ScreenFlags& flags = App::ScreenFlags();
    // One-shot: the flag is cleared before the event is raised, so a handler that comes back here
    // gets the level instead of the map again. The first call raises Game_Map, the second opens
    // the level screen.
    if (flags.ShowMapOnEnter) {
        // Coming from the loading screen the player lands on the map, not in the level.
        flags.ShowMapOnEnter = false;
        GameEvents::Raise(QevEvents::GlobalEvents::Game_Map);
        return;
    }
    UIManager* m = UIManager::Instance();
    UIGameMain* screen = m ? m->OpenWindow<UIGameMain>() : nullptr;
    // The base class is only a fallback here, for when the level screen could not be opened.
    if (screen)
        screen->Init();
    else
        GameServices::OpenGameMain();
}

void ScreenServices::OpenGameWin(std::function<void()> onClose) {
    UIManager* m = UIManager::Instance();
    if (UIGameWin* w = m ? m->OpenWindow<UIGameWin>() : nullptr) {
        // The action now belongs to the window. The other branch runs only when no window was
        // opened, so it still finds the action unmoved.
        w->Init(std::move(onClose));
    } else if (onClose) {
        onClose();
    }
}

void ScreenServices::OpenGameFail() {
    UIManager* m = UIManager::Instance();
    if (UIGameFail* w = m ? m->OpenWindow<UIGameFail>() : nullptr)
        w->Init();
}

void ScreenServices::OpenAddBallOffer() {
    UIManager* m = UIManager::Instance();
    if (UIGameAddBall* w = m ? m->OpenWindow<UIGameAddBall>() : nullptr)
        w->Init();
}

void ScreenServices::OpenPassLevelRedPacket(std::function<void()> onClose) {
    UIManager* m = UIManager::Instance();
    // The counter goes up before the window is tried and whether or not it opens: 3 becomes 4 even
    // when the offer can't be shown.
    if (DomesticOn()) {
        // The domestic edition's own offer; every passed level also fills the open-a-packet counter.
        if (RBCtrl* ctrl = RBCtrl::I())
            ctrl->SetRbConstOpenInterval(ctrl->rbConstOpenInterval() + 1);
        if (UIRBPassLvRedBag* bag = m ? m->OpenWindow<UIRBPassLvRedBag>() : nullptr)
            bag->Open(UIRBPassLvRedBag::E_RBPopUpType::PassLv, true, std::move(onClose));
        else if (onClose)
            onClose();
        // Keeps the overseas dialog from opening as well, which would also receive an already
        // moved close action.
        return;
    }
    if (UIRepackgeNew* w = m ? m->OpenWindow<UIRepackgeNew>() : nullptr) {
        w->Init(UIRepackgeNew::E_RBPopUpType::PassLv, nullptr, std::move(onClose));
    } else if (onClose) {
        onClose();
    }
}

void ScreenServices::OpenGameRedPacket() {
    UIManager* m = UIManager::Instance();
    if (DomesticOn()) {
        // The pass-level offer uses this same window, so one already on screen is left alone with
        // its own type and close action.
        if (m && !m->IsWindowOpen<UIRBPassLvRedBag>())
            if (UIRBPassLvRedBag* bag = m->OpenWindow<UIRBPassLvRedBag>())
                bag->Open(UIRBPassLvRedBag::E_RBPopUpType::OpenRB, true);
        return;
    }
    if (!m || m->IsWindowOpen<UIRepackgeNew>())
        return;
    if (UIRepackgeNew* w = m->OpenWindow<UIRepackgeNew>())
        w->Init(UIRepackgeNew::E_RBPopUpType::Box, nullptr, nullptr);
}

void ScreenServices::OpenGameMap() {
    // Unlike in OpenGameMain, the base class always runs, and before the home window opens.
    GameServices::OpenGameMap();
    UIManager* m = UIManager::Instance();
    if (UIMain* home = m ? m->OpenWindow<UIMain>() : nullptr)
        home->Init();
}

void ScreenServices::OpenEditor() {
    ui::editor::SwitchScene(ui::editor::kEditorScene);
}

bool ScreenServices::IsPointerOverUI() {
    return engine::Input::IsPointerOverUI();
}

std::string ScreenServices::Localize(std::string_view key) {
    // The key doubles as the default value, so getting it back means there is no entry. A table
    // text identical to its key takes the same path, and if there is no English wording either,
    // that text is returned.
    std::string text = QevUtils::I18n::I18N::I().GetValue(key, {}, key);
    if (text != key)
        return text;
    // Not in the tables: the game's own English, so a key never reaches the screen. (UiText::Get asks
    // this first: answering with the built-in text, not Get, keeps the two apart.)
    const std::string_view english = UiText::English(key);
    return english.empty() ? text : std::string(english);
}

void ScreenServices::SetLanguage(std::string_view code) {
    // The language must change before the event goes out, because listeners fetch their texts
    // again while handling it.
    QevUtils::I18n::I18N::I().setLanguage(code);
    QevEvents::GlobalEvent::Dispatcher(QevEvents::GlobalEvents::Refresh_Language);
}

std::string ScreenServices::CurrentLanguage() {
    return std::string(QevUtils::I18n::NameOf(QevUtils::I18n::I18N::I().gameLang()));
}

void ScreenServices::ShakeScreen() {
    // Calling an empty std::function throws, so a scene that sets no callback simply gets no
    // shake.
    if (shake)
        shake();
}

// The three tip methods do nothing while no tip pools exist.
void ScreenServices::ShowBallStr(const std::string& msg, engine::Vec3 worldPos) {
    if (TipPools* tips = TipPools::I())
        tips->ShowBallStr(msg, worldPos);
}

void ScreenServices::ShowBallTip(const std::string& msg, engine::Vec3 worldPos) {
    if (TipPools* tips = TipPools::I())
        tips->ShowBallTip(msg, worldPos);
}

void ScreenServices::ShowMsg(const std::string& msg) {
    if (TipPools* tips = TipPools::I())
        tips->ShowMsg(msg);
}
