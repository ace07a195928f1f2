#pragma once
// The level-lost dialog: level number; buttons "mapBtn" (the level map) and "againBtn" (retry). After an
// accepted click every button is ignored for a second, so a double tap cannot both retry and leave.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"
#include "ui/ListeningComponent.h"
#include "ui/PopWindow.h"

class UIGameFail : public engine::ComponentT<UIGameFail, ListeningComponent>,
                   public engine::ui::IButtonClickReceiver,
                   public PopWindow<UIGameFail> {
public:
    static constexpr float kClickLock = 1.0f;

    engine::NodeId LvText;
    float clickTimes = 0;

    void Init();
    void OnBtnClick(engine::Node& trsTarget) override;
    void Close();

    void Start() override;
    void Update() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void RefreshLevelText();
    void Subscribe(bool on) override;
};
