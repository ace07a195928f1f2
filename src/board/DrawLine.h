#pragma once
// The aim line: while the finger is down on the play field, a path from the launcher in the direction of
// the finger that bounces off the side walls and ends where the ball would stop; the landing cell, the
// highlighted balls the shot would remove, and the dots laid along the path. Releasing shoots along that
// path. The scene component feeds it the pointer every frame; headless callers aim by direction.
#include <array>
#include <vector>

#include "board/BallKinds.h"
#include "engine/core/Math.h"

class BoardManager;

// The pointer as the aim line sees it in one frame.
struct AimPointer {
    bool down = false;     // went down this frame
    bool up = false;       // went up this frame
    bool held = false;     // is down
    engine::Vec2 screen{}; // pixels, origin bottom-left
    engine::Vec3 world{};  // the same point in the board plane
};

// Something that draws the line and its dots (visual only).
class IDrawLineView {
public:
    virtual ~IDrawLineView() = default;
    virtual void SetLinePoints(const std::vector<engine::Vec3>& /*points*/) {}
    // Dot i shown at a position with a pulse phase and a colour index; hidden dots get `shown` false.
    virtual void SetDot(int /*index*/, bool /*shown*/, engine::Vec3 /*pos*/, int /*spriteIndex*/) {}
    virtual void SetMarker(bool /*shown*/, engine::Vec3 /*pos*/) {}
    virtual void SetLauncherRotation(float /*degrees*/) {}
};

class DrawLine {
public:
    static constexpr int maxReflectTimes = 15;
    static constexpr int pointerCount = 200;
    static constexpr float kLaserLength = 25.0f;

    explicit DrawLine(BoardManager& board) : board_(board) {}
    void SetView(IDrawLineView* view) { view_ = view; }

    // One frame of input while the game state is idle.
    void OnFrame(const AimPointer& pointer, int levelIndex);

    // The path from `start` along `dir` (the probe rules of the aim). Also fills the Laser prop's list.
    std::vector<engine::Vec3> GetRenderPoints(engine::Vec3 start, engine::Vec3 dir);
    // Aims from the aim-line start along `dir` as a frame of aiming would: path, landing cell, preview.
    void AimAlong(engine::Vec3 dir);
    // Shoots along the current path (what releasing the finger does).
    void Release();

    const std::vector<engine::Vec3>& renderPoints() const { return renderPoints_; }
    const std::vector<engine::Vec3>& hitList() const { return hitList_; }
    const std::vector<engine::Vec3>& dotPositions() const { return dots_; }
    bool draw() const { return draw_; }
    bool notShot() const { return notShot_; }

    // Dots 2/3 unit apart along `waypoints`, one exactly on every bounce point, none on the end point;
    // at most 200 (a longer path shows its first 200).
    static std::vector<engine::Vec3> GeneratePositionsPoints(const std::vector<engine::Vec3>& waypoints);

private:
    void AimStep(const AimPointer& pointer, int levelIndex);
    void HideDots();
    void ShowDots();

    BoardManager& board_;
    IDrawLineView* view_ = nullptr;
    std::vector<engine::Vec3> renderPoints_;
    std::vector<engine::Vec3> waypoints_;
    std::vector<engine::Vec3> hitList_;
    std::vector<engine::Vec3> dots_;
    engine::Vec3 lineEndPoint_{};
    bool draw_ = false;
    bool stopDraw_ = false;
    bool notShot_ = true;
};
