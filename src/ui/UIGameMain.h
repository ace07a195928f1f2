#pragma once
// The screen over the board while a level is played: level number, score, the star bar with three
// stars, the balls left, the four prop buttons ("btn_1".."btn_4") with their counters, the pause button
// ("pausebtn"), the ball-swap button ("exchangeBtn"), the combo praise and the tutorial hands of the
// first three levels. It starts each level and follows the game only through global events. It also
// holds the UI marks the scene turns into board positions (launcher, next ball, top border, ...).
#include <array>

#include "board/BallKinds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"
#include "ui/ListeningComponent.h"

class UIGameMain : public engine::ComponentT<UIGameMain, ListeningComponent>,
                   public engine::ui::IButtonClickReceiver {
public:
    static constexpr float DelayShowGuideTime = 8.0f;
    static constexpr float kPropBarTime = 0.5f;
    static constexpr float kStarBarTime = 0.5f;

    std::array<engine::NodeId, 4> txtPropArr{};   // counters, index = E_PropType
    std::array<engine::NodeId, 4> childPropArr{}; // UISwitchChild per button: 1 available, 0 not
    engine::NodeId LvText, ScoreText, BallNumText;
    engine::NodeId PropBtnTrans; // child p + 1 is the button of prop p
    engine::NodeId starRoot;     // one child per star; its first child is the lit picture (UIBhvAmn)
    engine::NodeId imgStarPg;    // filled image 0..1
    engine::NodeId propBtnRoot;  // group of prop buttons with a CanvasGroup
    std::array<engine::NodeId, 2> propBtnMovePos{}; // [0] shown, [1] hidden
    engine::NodeId exchangeBtnTrans;
    // UI marks of the board.
    engine::NodeId paokouTrans, nextBallTrans, TopBorderTrans, ViewTopTrans, CancelTrans, RemoveTrans;
    engine::NodeId ExchangePos_1, ExchangePos_2;
    engine::NodeId RandomBallBtn;
    engine::NodeId comboTip;
    engine::NodeId m_ShootBallGuide, m_ShootRefringenceBallGuide, m_UsePropGuide;

    // Starts the level in GameData::mLv (called on "Game_Start").
    void Init();
    void OnBtnClick(engine::Node& trsTarget) override;
    void ShowGuidePanel(bool ishow);
    // Hides the combo praise and the screen.
    void Close();
    void PassLv();

    void PropClick(E_PropType Ptype);
    // isMove: hide the prop bar (fade out, move to the hidden mark); else show it. isWait: over 0.5 s.
    void PropClickAni(bool isMove, bool isWait);
    void RefreshPropData();
    void DataStarProgressDirty(int starIndex);

    // The mark's world position (screen pixels on the canvas); zero for an unset mark.
    engine::Vec3 MarkPosition(engine::NodeId mark) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    template <class T> T* Get(engine::NodeId id) const;
    void SetText(engine::NodeId id, std::string text) const;
    void RefreshLevelText();
    void RefreshScore();
    void RefreshBallNum();
    void OnUseProp(E_PropType type);
    void OnUsePropEnd() {}
    void ShowPropRoot();
    void OnComboTip();
    void Subscribe(bool on) override;
};
