#pragma once
// One ball, wherever it is: resting in a cell, waiting in the launcher, flying or falling. The board
// decides what happens to balls; the ball carries it out (its look for its kind, its flight and fall,
// the scheduling of its removal, its return to the pool). The visible side (pictures, tweens, effects)
// is an optional IChessView, so the same ball runs headless.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/BallKinds.h"
#include "board/BoardGrid.h"
#include "engine/core/Math.h"

class BoardManager;
class Chess;
class IBoardHost;

// Where a ball's object hangs in the scene.
enum class ChessParent : uint8_t { Board, Fall, Launcher };
enum class ChessPath : uint8_t { Flight, Fall, Travel };
enum class ChessEase : uint8_t { Default, Linear, InOutExpo, InQuad };

// The look and motion of one ball object; every call is visual only.
class IChessView {
public:
    virtual ~IChessView() = default;
    // Pictures for the ball's current kind, double colours, figure badge, arrow and red-packet state.
    virtual void Refresh(const Chess&) {}
    virtual void SetCloudShown(bool /*shown*/, bool /*fade*/) {}
    virtual void SetCollider(bool /*on*/) {}
    virtual void SetHighlight(bool /*on*/) {}
    virtual void SetTrail(bool /*on*/) {}
    virtual void SetFallDrawOrder() {}
    virtual void PlaceAt(engine::Vec3 /*world*/, ChessParent /*parent*/) {}
    virtual void ScaleIcon(engine::Vec3 /*to*/, float /*duration*/, ChessEase /*ease*/) {}
    virtual void SetIconScale(engine::Vec3 /*scale*/) {}
    virtual void PlayPath(const std::vector<engine::Vec3>& /*points*/, float /*duration*/,
                          ChessPath /*kind*/) {}
    virtual void PlayNudge(engine::Vec3 /*direction*/) {}
    virtual void PlayWobble(engine::Vec3 /*offset*/, float /*delay*/, float /*outTime*/, float /*backTime*/) {
    }
    virtual void PlayPropArming() {}
    virtual void PlayAttachedEffect(std::string_view /*type*/, engine::Vec3 /*localPos*/, bool /*onArrow*/) {}
    // Kills the ball's tweens without completing them and returns the effects parented to it.
    virtual void StopAll() {}
};

class Chess {
public:
    // Arrow angles about the screen normal in degrees, 0 = up, positive = counter-clockwise.
    static constexpr std::array<float, 4> tanAngleValueList = {-90.0f, 90.0f, 45.0f, -45.0f};
    static constexpr float fallspeed = 15.0f;
    static constexpr float movespeed = 45.0f;
    static constexpr engine::Vec3 m_from{1, 1, 1};
    static constexpr engine::Vec3 m_to{0.2f, 0.2f, 1};

    BallColor doubleColor_1 = BallColor::other;
    BallColor doubleColor_2 = BallColor::other;
    BallColor doubleRemoveColor = BallColor::other;
    BallColor almightyColor = BallColor::other;
    BallColor colourfulColor = BallColor::other;
    BallColor iceColor = BallColor::other;
    int addBallNum = 3;
    int arrowsDirIndex = 0;
    bool firstDir = false;
    int ballScore = 0;
    BallStatus Status = BallStatus::idle;
    int DicKey_hang = 0;
    int DicKey_lie = 0;
    bool isRemoveBall = false;
    // Where the ball object is in the world while it is not resting in a cell (launcher, flight end,
    // fall start); a resting ball is at its cell's centre.
    engine::Vec3 position{};
    bool colliderOn = false;
    bool pooled = false; // parked in its pool

    BoardManager* board = nullptr;
    IChessView* view = nullptr;

    // Resets the ball for reuse (every time the board takes it from the pool).
    void InitBall();

    BallColor color() const { return ballcolor; }
    void SetColor(BallColor v);
    bool IsCloud() const { return m_cloud; }
    void SetIsCloud(bool v);
    bool isRedPacket() const { return ballcolor == BallColor::redPacket; }
    float RemoveAwaitTime() const { return mRemoveAwaitTime; }
    int cell() const { return cell_; }
    const std::string& DicKey() const { return BoardGrid::CellKey(cell_); }
    void SetCell(int cell);
    // The ball's current world position (its cell's centre while it rests on the board).
    engine::Vec3 WorldPos() const;

    bool IsColorBall() const { return ::IsColorBall(ballcolor); }
    bool IsSpecialBall() const { return ::IsSpecialBall(ballcolor); }
    bool IsObstacleBall() const { return ::IsObstacleBall(ballcolor); }
    bool IsPropBall() const { return ::IsPropBall(ballcolor); }
    bool ISAlmightyColor() const { return ballcolor == BallColor::figure; }
    static bool ISOtherColor(BallColor c) { return c == BallColor::other; }
    int GetBallSpriteIndex() const { return ::GetBallSpriteIndex(ballcolor); }

    void SetCollider(bool on);
    void MoveBall(const std::vector<engine::Vec3>& posList);
    void FallBall();
    void RemoveBall(float awaittime);
    void RemoveBoomBall(float awaittime);
    void RemoveLaserBall(float awaittime);
    void RemoveArrowsBall(float awaittime);
    void RemoveFlashBall(float awaittime);
    void RemoveColourfulBall(float awaittime);
    void RemoveOtherBall();
    void StartRemove();
    void RemoveDoubleBallColor();
    void ShowBoomEffect();
    void ShowLaserEffect();
    void ShowArrowsEffect();
    void ShowFlashEffect();
    void ShowColourfulEffect();
    bool ShowBallEffc();
    void DestroyBall(bool addballnum, bool showtip);
    void AddScore();
    void ShowScoreTip(engine::Vec3 pos);
    void ResetTweenAndIncokeAndPutPool();
    void ResetBallStorageColor();
    void NextArrowsDir();
    void ChangeIceBallColor();
    void RemoveCloud(bool effect);
    void ShowColouringEffect();
    // The arrow's current direction in the board plane.
    engine::Vec3 ArrowDirection() const;
    // Length of a path through the points in order (a fall's duration follows from it).
    static float CalculateTotalLength(std::span<const engine::Vec3> path);

private:
    // The game around the ball's board; a ball on no board sets nothing off.
    IBoardHost* Host() const;
    void Invoke(std::string_view name, float delay, std::function<void()> fn);
    void Play(std::string_view clip);
    bool ScheduleSpecial(float awaittime, void (Chess::*effect)());
    void ShrinkThenDestroy(engine::Vec3 to);
    // The bomb: its sound, the blast, the screen shakes, and the ball goes.
    void Explode();
    // The laser and the arrows: their sound, their effect on the ball; the ball goes when the effect ends.
    void EffectThenDestroy(std::string_view clip, std::string_view effect, engine::Vec3 localPos,
                           bool onArrow, float length);
    void FlightEnd(engine::Vec3 lastDir);
    void LostFlight();
    void FallEnd();

    BallColor ballcolor = BallColor::other;
    bool m_cloud = false;
    float mRemoveAwaitTime = 0;
    bool specialRemovePending = false;
    int cell_ = BoardGrid::NoCell;
};

// The ball pool: balls are reused for the whole process, never destroyed by the board.
class IChessPool {
public:
    virtual ~IChessPool() = default;
    virtual Chess* Get() = 0;
    virtual void Put(Chess* ball) = 0;
};

// A pool of plain balls without scene objects (headless runs, tests, the solver).
class ChessPool final : public IChessPool {
public:
    Chess* Get() override;
    void Put(Chess* ball) override;
    size_t created() const { return balls_.size(); }
    size_t parked() const { return parked_.size(); }

private:
    std::vector<std::unique_ptr<Chess>> balls_;
    std::vector<Chess*> parked_;
};
