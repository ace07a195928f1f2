#pragma once
// The scene object of one ball: its pictures for the ball's kind, its collider on the layer "ball" while it
// rests on the board, and its motions (flight, fall, travel, nudge, wobble, shrink) as tweens with the
// ball's node as id. It carries the ball (Chess) itself; the board's pool hands out these objects.
#include <functional>
#include <string_view>

#include "board/Chess.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

class BoardComponent;

class ChessView : public engine::ComponentT<ChessView>, public IChessView {
public:
    ChessView() = default;
    ChessView(const ChessView& other);

    Chess chess;
    BoardComponent* owner = nullptr;

    // The picture names of the ball picture index 0..13.
    static std::string_view BallPictureName(int index);
    static constexpr float kTrailSeconds = 0.18f; // how long a point of the flight's streak lasts

    void Awake() override;
    void OnDestroy() override;

    // ---- IChessView
    void Refresh(const Chess& c) override;
    void SetCloudShown(bool shown, bool fade) override;
    void SetCollider(bool on) override;
    void SetHighlight(bool on) override;
    void SetTrail(bool on) override;
    void SetFallDrawOrder() override;
    void PlaceAt(engine::Vec3 world, ChessParent parent) override;
    void ScaleIcon(engine::Vec3 to, float duration, ChessEase ease) override;
    void SetIconScale(engine::Vec3 scale) override;
    void PlayPath(const std::vector<engine::Vec3>& points, float duration, ChessPath kind) override;
    void PlayNudge(engine::Vec3 direction) override;
    void PlayWobble(engine::Vec3 offset, float delay, float outTime, float backTime) override;
    void PlayPropArming() override;
    void PlayAttachedEffect(std::string_view type, engine::Vec3 localPos, bool onArrow) override;
    void StopAll() override;

    bool colliderEnabled() const;

private:
    engine::Node* Part(std::string_view path) const;
    void SetPicture(std::string_view part, std::string_view picture, bool shown);
    static void ShowSprite(engine::SpriteRenderer& r, bool shown);

    engine::ColliderId collider_;
};
