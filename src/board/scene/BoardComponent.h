#pragma once
// The board in a scene: builds the board's scene objects (the scrolling container with the 840 cell
// anchors, the ball parent and the top border; the visible-top border, the side walls, the fall parent, the
// launcher with the aim line, the next-ball holder, the swap ring and the launcher glow; the ball pool and,
// when the scene has none, the effect pools), owns the board (BoardManager) with a pool of ball objects and
// a sweeper over the engine's 2D physics, and shows what the board does (IBoardView).
#include <functional>
#include <memory>
#include <string_view>

#include "board/BoardLayout.h"
#include "board/BoardManager.h"
#include "board/DrawLine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class ChessView;

class BoardComponent : public engine::ComponentT<BoardComponent>, public IBoardView {
public:
    BoardComponent();
    explicit BoardComponent(IBoardHost& host);
    // A copy takes the settings; it builds its own scene objects and board when it wakes.
    BoardComponent(const BoardComponent& other);
    ~BoardComponent() override;

    // Set before the component wakes. The game the board is played in: without one the component logs it
    // and builds nothing.
    IBoardHost* host = nullptr;
    BoardLayout layout;
    // Pictures by name (the art catalogue); empty sprites without one.
    std::function<engine::Sprite(std::string_view)> pictures;
    // Screen pixels to the board plane (the main camera); a portrait 1080x1920 view of 10.8 x 19.2
    // units centred on the origin without one.
    std::function<engine::Vec3(engine::Vec2)> screenToWorld;
    // Aim and beams through the engine's physics world (the board's own grid sweep otherwise).
    bool usePhysicsSweeps = true;
    // Whether the launcher shows when the component wakes; a scene that opens on another screen first
    // shows it with the level (Launcher()->SetActive).
    bool launcherShown = true;

    BoardManager* board() const { return board_.get(); }
    DrawLine* drawLine() const { return drawLine_.get(); }
    engine::Node* ParentFor(ChessParent parent) const;
    engine::Node* Meshes() const;
    // The launcher's node (its picture and glow).
    engine::Node* Launcher() const { return NodeOf(launcher_); }
    engine::Sprite Picture(std::string_view name) const;
    // A pooled effect under a parent at a local position, given back after its lifetime.
    void PlayEffectUnder(std::string_view type, engine::Node* parent, engine::Vec3 localPos);
    // Gives back every pooled effect under the node (children named `keep` stay).
    void ReturnEffectsUnder(engine::Node* parent, std::string_view keep = {});
    static float EffectLifetime(std::string_view type);

    void Awake() override;
    void OnDestroy() override;

    // ---- IBoardView
    void PlaceMeshes(engine::Vec3 pos) override;
    void MoveMeshes(engine::Vec3 to, float duration) override;
    void SetPropTopBorderY(float y) override;
    void SetExchangeRing(bool shown) override;
    void StartExchangeRingTween() override;
    void KillBoardTweens() override;
    void SetGlow(int index) override;
    void ShowEffect(std::string_view type, engine::Vec3 worldPos, std::string_view material) override;
    void ShowLauncherLaser() override;
    void StraightenLauncher() override;
    void ReturnBoardEffects() override;
    void AnchorsMoved() override;

private:
    class ScenePool;
    class PhysicsSweeper;
    void BuildScene();
    void BuildBallTemplate(engine::Node* pool);
    void BuildEffectPools();
    engine::Node* NodeOf(engine::NodeId id) const;

    std::unique_ptr<ScenePool> pool_;
    std::unique_ptr<PhysicsSweeper> sweeper_;
    std::unique_ptr<BoardManager> board_;
    std::unique_ptr<DrawLine> drawLine_;
    engine::NodeId meshes_, posGrid_, chessGrid_, startPos_, topBorder_, propTopBorder_, fallNode_, launcher_,
        nextHolder_, exchangeBg_, glow_, effectRoot_, ballPool_, aimLine_;
    std::vector<engine::ColliderId> colliders_;
};

// Feeds the aim line from the pointer every frame and draws it: the line, the 200 dots and the marker.
class DrawLineComponent : public engine::ComponentT<DrawLineComponent>, public IDrawLineView {
public:
    BoardComponent* board = nullptr;

    void Start() override;
    void Update() override;

    void SetLinePoints(const std::vector<engine::Vec3>& points) override;
    void SetDot(int index, bool shown, engine::Vec3 pos, int spriteIndex) override;
    void SetMarker(bool shown, engine::Vec3 pos) override;
    void SetLauncherRotation(float degrees) override;

private:
    std::vector<engine::NodeId> dots_;
    engine::NodeId marker_;
};
