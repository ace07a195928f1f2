#pragma once
// The advert-loading overlay: a dimmed screen with a turning ring and "Loading video..." while a
// rewarded video is being fetched. It swallows touches; it closes when the video's outcome arrives, or
// by itself after 30 s, when it also tells the service to stop waiting for the advert.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class UIAdLoadingTip : public engine::ComponentT<UIAdLoadingTip> {
public:
    static constexpr float kTimeOut = 30.0f;

    engine::NodeId spinner;
    float time = 0;
    // Whether the overlay stops the advert itself at the time-out (off when the game shell times it).
    bool ownTimeOut = true;

    void Init();
    void Close();

    // Through the window manager of the scene; nothing without one.
    static void Show();
    static void Hide();

    void Update() override;
};
