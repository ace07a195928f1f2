#pragma once
// The level-won dialog: level number, score and the earned stars appearing one by one, each with a burst
// of sparkles; buttons "mapBtn" (the level map) and "nextBtn" (the next level).
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/time/Routine.h"
#include "engine/ui/Receivers.h"
#include "ui/ListeningComponent.h"
#include "ui/PopWindow.h"

class UIGameWin : public engine::ComponentT<UIGameWin, ListeningComponent>,
                  public engine::ui::IButtonClickReceiver,
                  public PopWindow<UIGameWin> {
public:
    static constexpr float kFirstStarDelay = 0.5f;
    static constexpr float kStarGap = 0.1f;

    engine::NodeId LvText;
    engine::NodeId ScoreText;
    engine::NodeId starRoot;   // one child per star; each carries its UIBhvAmn entrance
    engine::NodeId starpsRoot; // one sparkle burst (UiBurst) per star, same order
    std::function<void()> m_func;

    // Pops in, plays the win sound, shows the level and score with every star hidden, then brings the
    // earned stars in. `func` runs when the dialog closes.
    void Init(std::function<void()> func);
    void OnBtnClick(engine::Node& trsTarget) override;
    // Pops out, then runs the on-close action.
    void Close();

    // How many stars are lit now.
    int ShownStars() const;

    void Start() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void RefreshLevelText();
    void RefreshScore();
    void OnScoreDirty();
    engine::Routine StarRoutine(int stars);

    void Subscribe(bool on) override;
    engine::RoutineHandle starRoutine_;
};
