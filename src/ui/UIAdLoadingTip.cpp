/*
 * Runs the waiting overlay for a loading advert. Show opens it through the window manager and
 * restarts its clock, Update turns the ring and adds up the waiting time, and Hide closes it only
 * if it is open.
 */
#include "ui/UIAdLoadingTip.h"

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "redpacket/OSGameManager.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "ui/UIManager.h"

void UIAdLoadingTip::Init() {
    // The window is reused, so time left over from an earlier wait could otherwise end the new one
    // early.
    time = 0;
    node()->SetActive(true);
    node()->SetAsLastSibling();
}

void UIAdLoadingTip::Close() {
    node()->SetActive(false);
}

void UIAdLoadingTip::Show() {
    if (UIManager* m = UIManager::Instance()) {
        if (UIAdLoadingTip* w = m->OpenWindow<UIAdLoadingTip>())
            w->Init();
    }
}

void UIAdLoadingTip::Hide() {
    UIManager* m = UIManager::Instance();
    if (!m || !m->IsWindowOpen<UIAdLoadingTip>())
        return;
    if (UIAdLoadingTip* w = m->GetWindow<UIAdLoadingTip>(true))
        w->Close();
}

void UIAdLoadingTip::Update() {
    if (engine::Node* s = node()->world().Resolve(spinner)) {
        engine::Vec3 e = s->localEulerAngles();
        // One full turn a second: a frame of 0.1 s takes 36 degrees off z.
        e.z -= 360.0f * engine::Time::deltaTime();
        s->SetLocalEulerAngles(e);
    }
    time += engine::Time::deltaTime();
    // With a game shell the shell times the wait (and closes the overlay); alone, the overlay does.
    if (ownTimeOut && !OSGameManager::I() && time >= kTimeOut) {
        OverSeaSDK::OverSeaSDKManager::I().StopPlayAd();
        Close();
    }
}
