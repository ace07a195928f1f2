#pragma once
// The pause dialog inside a level: music, sound and vibration switches ("scMusic", "scSound", "scShake",
// each an index switcher: 0 on, 1 off), back to the map ("mapBtn"), and "continueBtn" / "closeBtn".
// The music is paused while it is open.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"
#include "ui/PopWindow.h"

class UIGameSetting : public engine::ComponentT<UIGameSetting>,
                      public engine::ui::IButtonClickReceiver,
                      public PopWindow<UIGameSetting> {
public:
    engine::NodeId scMusic;
    engine::NodeId scSound;
    engine::NodeId scShake;

    void Init();
    void OnBtnClick(engine::Node& trsTarget) override;
    // Pops out and resumes the music.
    void Close();
    bool isOpen() const { return open_; }

    void Start() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    bool open_ = false;
};
