#include "ui/ScreenServices.h"

#include "audio/AudioManager.h"
#include "audio/haptics/VibrationController.h"
#include "engine/input/Input.h"
#include "game/E_AudioType.h"
#include "redpacket/OSGameManager.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "ui/FloatTips.h"
#include "ui/RedPacketDialogs.h"
#include "ui/UIGameAddBall.h"
#include "ui/UIGameFail.h"
#include "ui/UIGameMain.h"
#include "ui/UIGameWin.h"
#include "ui/UIManager.h"
#include "ui/UiText.h"

void ScreenServices::PlaySound(std::string_view clip) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(clip);
}

void ScreenServices::HapticLight() {
    using namespace QevNative::Vibrations;
    if (VibrationController* v = VibrationController::Instance())
        v->Haptic(HapticTypes::LightImpact);
}

bool ScreenServices::IsSdkInitialized() {
    return OverSeaSDK::OverSeaSDKManager::I().IsSdkInitialized();
}

bool ScreenServices::IsCashRewardsOn() {
    return OSGameManager::CashRewardsOn();
}

void ScreenServices::OpenGameMain() {
    UIManager* m = UIManager::Instance();
    UIGameMain* screen = m ? m->OpenWindow<UIGameMain>() : nullptr;
    if (screen)
        screen->Init();
    else
        GameServices::OpenGameMain();
}

void ScreenServices::OpenGameWin(std::function<void()> onClose) {
    UIManager* m = UIManager::Instance();
    if (UIGameWin* w = m ? m->OpenWindow<UIGameWin>() : nullptr) {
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
    if (UIRepackgeNew* w = m ? m->OpenWindow<UIRepackgeNew>() : nullptr) {
        w->Init(UIRepackgeNew::E_RBPopUpType::PassLv, nullptr, std::move(onClose));
    } else if (onClose) {
        onClose();
    }
}

void ScreenServices::OpenGameRedPacket() {
    UIManager* m = UIManager::Instance();
    if (!m || m->IsWindowOpen<UIRepackgeNew>())
        return;
    if (UIRepackgeNew* w = m->OpenWindow<UIRepackgeNew>())
        w->Init(UIRepackgeNew::E_RBPopUpType::Box, nullptr, nullptr);
}

void ScreenServices::OpenGameMap() {
    GameServices::OpenGameMap();
    if (afterGameMap)
        afterGameMap();
}

bool ScreenServices::IsPointerOverUI() {
    return engine::Input::IsPointerOverUI();
}

void ScreenServices::ShakeScreen() {
    if (shake)
        shake();
}

std::string ScreenServices::Localize(std::string_view key) {
    // UiText::Get asks this first: answering with the built-in text (not Get) keeps the two apart.
    const std::string_view english = UiText::English(key);
    return english.empty() ? GameServices::Localize(key) : std::string(english);
}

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
