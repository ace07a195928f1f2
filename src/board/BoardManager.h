#pragma once
// The board: the grid's dictionaries and every board rule (landing, matching, removal and scoring,
// falls, special balls, props and the swap, scrolling and the end of a shot), and the level start.
// Engine-free and game-free: time, the session and the level's counters go through its host, looks
// through the optional views, so the same board plays in the window, headless in tests and in the
// simulator.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/BallKinds.h"
#include "board/BoardGrid.h"
#include "board/BoardHost.h"
#include "board/BoardLayout.h"
#include "board/BoardLink.h"
#include "board/BoardSweep.h"
#include "board/CellDic.h"
#include "board/Chess.h"

// The visible side of the board (container, swap ring, launcher glow, effects). Visual only.
class IBoardView {
public:
    virtual ~IBoardView() = default;
    virtual void PlaceMeshes(engine::Vec3 /*pos*/) {}
    virtual void MoveMeshes(engine::Vec3 /*to*/, float /*duration*/) {}
    virtual void SetPropTopBorderY(float /*y*/) {}
    virtual void SetExchangeRing(bool /*shown*/) {}
    virtual void StartExchangeRingTween() {}
    virtual void KillBoardTweens() {}
    virtual void SetGlow(int /*index*/) {}
    virtual void SetExchangeButtonEnabled(bool /*enabled*/) {}
    // A pooled one-shot effect (E_EasyPollType name) at a world point, with an optional particle material.
    virtual void ShowEffect(std::string_view /*type*/, engine::Vec3 /*worldPos*/,
                            std::string_view /*material*/) {}
    virtual void ShowLauncherLaser() {}
    // The launcher back upright (the Laser prop turns it while aiming).
    virtual void StraightenLauncher() {}
    virtual void ReturnBoardEffects() {}
    // The launcher, the aim line and the next-ball holder follow NodeRecordCtrl's anchors.
    virtual void AnchorsMoved() {}
};

class BoardManager final : public IBoardLink {
public:
    static constexpr int kLaserPropKey = -2; // the key text "laserprop" of the Laser prop
    static constexpr float kMeshesStartY = -18.0f;
    static constexpr float kEffectLaserLength = 0.75f;
    static constexpr float kEffectArrowsLength = 0.9166667f;
    static constexpr float kEffectLauncherLaserLength = 0.75f;
    static constexpr float kTravelTime = 0.2f;
    // Text keys of the praise under a shot's score: one of the first three at random, the last for a shot
    // that took ten balls or more.
    static constexpr std::array<const char*, 4> kShotPraiseKeys{"balltip_1", "balltip_2", "balltip_3",
                                                                "balltip_4"};

    BoardManager(IBoardHost& host, IChessPool& pool, const BoardLayout& layout = BoardLayout{});
    ~BoardManager() override;
    BoardManager(const BoardManager&) = delete;
    BoardManager& operator=(const BoardManager&) = delete;

    static BoardManager* Instance();

    IBoardHost& host() const { return host_; }
    void SetView(IBoardView* view) { view_ = view; }
    // The sweeper the aim line and the beams use; the board's own grid sweeper unless replaced.
    void SetSweeper(IBoardSweeper* sweeper) { sweeper_ = sweeper ? sweeper : &gridSweeper_; }
    IBoardSweeper& Sweeper() { return *sweeper_; }
    const BoardLayout& layout() const { return layout_; }

    // --- IBoardLink: level start, reset, resume
    void StartGame() override;
    void ResetGame() override;
    void ContinueGame() override;
    bool IsWaitingForRefill() const override;
    void EndRefillWait() override { waitingForRefill_ = false; }
    void AnchorsMoved() override {
        if (view_)
            view_->AnchorsMoved();
    }

    // --- the grid (the board's fixed geometry)
    engine::Vec3 GridOrigin() const { return meshesPos_ + layout_.startPosLocal; }
    engine::Vec3 MeshesPos() const { return meshesPos_; }
    engine::Vec3 ToGetLocalPosFromXY(int hang, int lie) const {
        return BoardGrid::ToGetLocalPosFromXY(hang, lie, GridOrigin());
    }
    engine::Vec3 CellCentre(int cell) const { return BoardGrid::CellCentre(cell, GridOrigin()); }
    BoardGrid::CellPos ToXYFromBallPos(engine::Vec3 p) const {
        return BoardGrid::ToXYFromBallPos(p, GridOrigin());
    }
    // Line and column of the ball under the key (board, then balls awaiting destruction); (0, 0) when none.
    std::pair<int, int> GetChessHangLie(int cell) const;
    float TopBorderFaceY() const { return GridOrigin().y + layout_.topBorderFace; }
    float PropTopBorderY() const { return propTopBorderY_; }

    // --- dictionaries and view
    const CellDic& chessDic() const { return chessDic_; }
    const CellDic& chessDic_awaitDestroy() const { return awaitDestroy_; }
    int RemanentBallNum() const { return chessDic_.Count(); }
    int GetChsessMaxLineNum() const { return chessDic_.MaxLine(); }
    int GetViewTopChsessLineNum() const;
    std::vector<int> GetInViewBallKeyList() const;
    std::vector<int> GetViewBallInList(const std::vector<int>& list) const;
    void RemoveChessByDic(int cell) { chessDic_.Remove(cell); }
    void AddChessToAwaitDestroyDic(int cell, Chess* ball);
    // Removes the key only when it holds that ball, so a ball never takes another's entry with it.
    void RemoveChessByAwaitDestroyDic(int cell, const Chess* ball);
    static void ListAddItem(std::vector<int>& list, int cell);
    bool GameWin() const { return chessDic_.Empty(); }

    // --- level start and colours
    std::string GetMap() const;
    void createBall();
    BallColor RandomBall();
    std::pair<BallColor, BallColor> RandomMapBall();
    std::vector<int> ViewBallColorBall(bool adddoubleball) const;
    bool BallColorInViewBall(BallColor color, bool adddoubleball) const;
    BallColor RandomViewBall(bool adddoubleball);
    Chess* CreateSetOutBall();
    void SupplementBall();

    Chess* ballNow() const { return ballNow_; }
    Chess* ballNext() const { return ballNext_; }
    BallColor ballNextColor = BallColor::other;
    BallColor propEnd_BallNextColor = BallColor::other;

    // --- aim preview and landing
    void InitBallPosFromLineEnd() { lastBallPosFromLineEndKay_ = BoardGrid::NoCell; }
    engine::Vec3 BallPosFromLineEnd(engine::Vec3 pos);
    int LandingCellFromLineEnd(engine::Vec3 pos) const;
    int GetTargetBallPosKeyFormXY(int hang, int lie, engine::Vec3 pos) const;
    int lastBallPosFromLineEndKay() const { return lastBallPosFromLineEndKay_; }
    void checkPropResultBall(engine::Vec3 endpos);
    void ShowPropResultBallSelectBg(const std::vector<int>& keyList);
    void CancelPropResultBall();
    void InitkeyList_Laser() { keyList_laser.clear(); }
    void KeyListAddItem_Laser(int cell) { ListAddItem(keyList_laser, cell); }
    void ShowLaserPropResultBallSelectBg();
    int GetBallPointerSpriteIndex() const;
    const std::vector<int>& previewList() const { return previewList_; }
    std::vector<int> keyList_laser;

    // --- the shot
    void DoShotAni(const std::vector<engine::Vec3>& hitPosList);
    void ResetBallPos(Chess* ball, bool laserProp);
    void ResetAllBallStorageColor();
    // A flying ball that rose into the hidden part of the board.
    void LostShot(Chess* ball);

    // --- matching, removal, scoring
    void CheckRemoveBall(int cellKey, Chess* ball);
    std::vector<int> CheckNearIdenticalBallInChessDic(int hang, int lie, int cellKey, Chess* ball);
    void Ballresult(int cellKey, Chess* ball, const std::vector<int>& removeList);
    void CheckHitJoggleBallInChessDic(int cellKey, bool smallrate);
    void ShowBallThisScore();

    // --- special balls
    void CheckSpecialBall(int cellKey, Chess* ball, bool isNear);
    void CheckSpecialBall_6(int cellKey, Chess* ball);
    bool CheckHaveSpecialBall_6(int cellKey, Chess* ball) const;
    std::vector<int> CheckNearBoomBallInChessDic(int cellKey, Chess* ball) const;
    std::vector<int> CheckNearLaserBallInChessDic(int cellKey, Chess* ball);
    std::vector<int> CheckNearColouringBallInChessDic(int hang, int lie, int cellKey);
    std::vector<int> CheckNearColouringBallFromXY(int hang, int lie, int cellKey) const;
    std::vector<int> CheckNearFlashBallInChessDic(int hang, int cellKey) const;
    std::vector<int> CheckNearColourfulBallInChessDic(int cellKey, Chess* ball) const;
    std::vector<int> CheckNearArrowsBallInChessDic(int cellKey, Chess* ball);
    void GetLineCollisionBall(std::vector<int>& List_line, engine::Vec3 start, engine::Vec3 dir);
    void CheckNearIceBall(int colorkey, BallColor color);
    void CheckNearCloudBall(int cellKey, Chess* ball);
    void CheckNearRemoveCloudBall(int cellKey, Chess* ball);
    void RefreshNextArrowsBllDir();

    // --- props and the swap
    void UseProp(E_PropType ptype);
    void CancelUseProp();
    void ClickExchangeBtn();
    void ClickRandomBtn();
    static int BallPosEffectIndex(BallColor color);
    std::vector<int> CheckNearBoomBallInChessDic_Prop(int hang, int lie, int cellKey) const;
    std::vector<int> CheckNearColouringBallInChessDic_Prop(int hang, int lie, int cellKey);
    std::vector<int> CheckNearColouringBallFromXY_Prop(int hang, int lie, int cellKey) const;
    void CheckPropBall(int cellKey, Chess* ball);

    // --- falls
    void CheckFallBallInChessDic();
    bool IsFallAll() const;
    static int ComboIndex(int fallCount);
    int comboIndex() const { return mComboIndex; }

    // --- scrolling and the end of a shot
    void CheckRemoveEnd();
    void CheckMeshesMove();
    engine::Vec3 GetMeshesEndPos() const;
    bool NeedMeshesMove() const { return meshesPos_.y != GetMeshesEndPos().y; }
    void MeshesMoveEnd();
    float GetViewTopChsessPosY() const;

    // --- per-shot fields
    float CheckFallBallAwaitTime = 0;
    bool IsAddBallScore = false;
    bool IsCleanBallScore = false;
    int ThisScore = 0;
    engine::Vec3 ThisScorePos{};
    BallColor ThisBallColor = BallColor::other;
    int mComboIndex = -1;
    engine::Vec3 MeshesInitPos{};

    // --- for the ball objects
    IChessPool& pool() { return pool_; }
    IBoardView* view() const { return view_; }
    void ShowEffect(std::string_view type, engine::Vec3 pos, std::string_view material = {});
    void ReturnToPool(Chess* ball);
    Chess* TakeBall();
    // The ball in flight, if any (it is in no dictionary and not in the launcher).
    Chess* flyingBall() const { return flying_; }
    bool exchangeShown() const { return exchangeShown_; }
    int glowIndex() const { return glowIndex_; }
    // Text of the board in the level map format, one string per line down to the lowest occupied line.
    std::vector<std::string> MapLines() const;

private:
    // The player may act (the session is idle).
    bool Idle() const { return host_.SessionState() == GameState::idle; }
    bool IsUseProp() const { return host_.UsePropType() != E_PropType::Other; }
    void SearchIdentical(Chess* b, int cellB, std::vector<int>& result);
    bool JoinsGroup(Chess* b, Chess* n) const;
    std::vector<int> AreaOf(int cellKey, Chess* ball);
    void ScheduleRemoval(Chess* trigger, Chess* n, float t0, int d);
    void FallList(std::vector<int>& list);
    void SetGlow(int index);
    void SetExchangeRing(bool shown);
    void SupplementBallEnd();
    void FinishSwap(Chess* newNow, Chess* newNext);
    std::vector<engine::Vec3> TravelPath(engine::Vec3 from, engine::Vec3 via, engine::Vec3 to) const;
    uint32_t NextStamp();

    IBoardHost& host_;
    IChessPool& pool_;
    BoardLayout layout_;
    IBoardView* view_ = nullptr;
    BoardGridSweeper gridSweeper_;
    IBoardSweeper* sweeper_;

    CellDic chessDic_;
    CellDic awaitDestroy_;
    // Balls off the board whose cell was already taken in chessDic_awaitDestroy (a Flash prop ball that
    // replaced a firing ball): tracked so that a reset still returns them.
    std::vector<Chess*> strays_;
    Chess* ballNow_ = nullptr;
    Chess* ballNext_ = nullptr;
    Chess* flying_ = nullptr;
    engine::Vec3 meshesPos_{};
    float propTopBorderY_ = 0;
    int lastBallPosFromLineEndKay_ = BoardGrid::NoCell;
    std::vector<int> previewList_;
    std::string map_;
    std::vector<BallColor> mapColours_;
    bool waitingForRefill_ = false;
    bool exchangeShown_ = false;
    int glowIndex_ = 0;
    int lastRedPacketShot_ = -1;

    // Stamps for the searches' visited sets, so they need no clearing.
    std::array<uint32_t, BoardGrid::CellCount> inList_{};
    std::array<uint32_t, BoardGrid::CellCount> expanded_{};
    uint32_t stamp_ = 0;
};
