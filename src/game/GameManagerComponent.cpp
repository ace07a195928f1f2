#include "game/GameManagerComponent.h"

#include "game/App.h"
#include "game/EngineTimers.h"

void GameManagerComponent::Awake() {
    App::SetTimers(std::make_shared<EngineTimers>(world()));
    if (!App::isInit())
        App::Init();
    session_ = std::make_unique<GameManager>();
}

void GameManagerComponent::OnEnable() {
    if (session_)
        session_->OnEnable();
}

void GameManagerComponent::OnDisable() {
    if (session_)
        session_->OnDisable();
}

void GameManagerComponent::Start() {
    if (session_)
        session_->FirstFrame();
}

void GameManagerComponent::Update() {
    if (session_)
        session_->Update();
}

void GameManagerComponent::OnDestroy() {
    session_.reset();
    // The scene's scheduler goes with the scene; later flow timers fall back to a fresh headless clock.
    App::SetTimers(nullptr);
}
