#pragma once
// The game as the board sees it: every call goes to the game's managers (App) and the running session,
// so the board follows whatever the game installs (the scene's timers, the screens' services).
#include "board/BoardHost.h"

class GameBoardHost final : public IBoardHost {
public:
    // Holds nothing of its own: one for the whole process.
    static GameBoardHost& Instance();

    IGameTimers& Timers() override;
    NodeRecordCtrl& Anchors() override;
    IBoardLink* Board() const override;
    void SetBoard(IBoardLink* board) override;

    GameState SessionState() const override;
    void SetSessionState(GameState state) override;
    bool IsClickUI() override;

    int Level() const override;
    std::string LevelMap() override;
    E_PropType UsePropType() const override;
    void SetUsePropType(E_PropType type) override;
    void SpendProp(E_PropType type) override;
    int BallNum() const override;
    int AddBallOffersLeft() const override;
    int UseBallNum() const override;
    bool CheckRedPacketBall() const override;
    void UseBall() override;
    void AddBall(int num) override;
    int BallScore() const override;
    void AddBallScoreCount() override;
    void CleanBallScoreCount() override;
    void ScoreDirty() override;
    void StarProgressDirty(int remanentBallNum) override;

    bool FirstShowGuide() const override;
    void SetFirstShowGuide() override;
    void ResetLastShowGuideTime() override;

    void Raise(std::string_view event) override;
    void Raise(std::string_view event, bool value) override;
    void PlaySound(std::string_view clip) override;
    void HapticLight() override;
    void ShakeScreen() override;
    void AddGatherBallProgress() override;
    bool RedPacketBallsOn() override;
    void OpenAddBallOffer() override;
    void ShowGameRedPacketUI() override;
    void ShowBallStr(const std::string& msg, engine::Vec3 worldPos) override;
    void ShowBallTip(const std::string& msg, engine::Vec3 worldPos) override;
    std::string Localize(std::string_view key) override;
    float LookRange(float min, float max) override;
};
