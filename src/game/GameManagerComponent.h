#pragma once
// The scene controller of the "Game" scene: it owns the game session (GameManager), puts the game flow's
// delayed calls on the engine's scheduler, subscribes to the flow events while active, starts the game on
// its first frame and runs the per-frame save check.
#include <memory>

#include "engine/scene/Component.h"
#include "game/GameManager.h"

class GameManagerComponent : public engine::ComponentT<GameManagerComponent> {
public:
    GameManagerComponent() = default;
    // A session is one per scene object: a copy of the object gets its own when it wakes.
    GameManagerComponent(const GameManagerComponent& other)
        : engine::ComponentT<GameManagerComponent>(other) {}

    GameManager* session() const { return session_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<GameManager> session_;
};
