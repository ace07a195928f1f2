#pragma once
// A burst of small pictures (coins, red packets) that spawn at one point, spread out and fly to a target
// point: the coins of a claimed reward flying into the balance icon. The item template is the emitter's
// first child (kept hidden); finished items are parked under the emitter for the next burst, or, when
// `isPool` is off, the whole emitter goes with its first landed item.
//
// Positions are world positions (canvas units for UI emitters). Random spreads and jump heights come
// from the emitter's own seeded generator, so a burst never disturbs the game's random sequence.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <functional>
#include <random>
#include <vector>

class UIRBFlyItem : public engine::ComponentT<UIRBFlyItem> {
public:
    enum class SpawnType { Liner = 0, Explode = 1, Drop = 2 };
    enum class MoveType { Liner = 0, JumpTo = 1 };
    using EmitCallback = std::function<void(engine::Node& item, int index, int count)>;
    using LandCallback = std::function<void(engine::Node& item)>;

    engine::NodeId cloneObject; // none: the first child
    bool isPool = false;
    int initCacheSize = 5;
    engine::Vec3 startPosition{}, targetPosition{};
    engine::NodeId targetObject;
    int emitCount = 10;
    float emitTime = 0.05f;
    float duration = 1.0f;
    float moveDelayTime = 0.3f;
    float radiusMin = 80, radiusMax = 100;
    bool burstMode = true;
    EmitCallback onParticleEmit;
    LandCallback onActEnd;
    // Runs when the last item of every running burst has landed (the emitter can go back to its pool).
    std::function<void()> onAllLanded;
    SpawnType spawnType = SpawnType::Liner;
    MoveType moveType = MoveType::JumpTo;
    engine::Vec3 originScale = engine::Vec3::One();

    void Emit(engine::Vec3 startPos, engine::Vec3 endPos, int count, float inDuration, EmitCallback callback);
    void Emit(engine::Vec3 endPos, int count, float inDuration);
    void Emit(int count, float inDuration);

    // Items spawned and not landed yet.
    int inFlight() const { return flying_; }
    size_t parkedCount() const { return stack_.size(); }
    engine::Node* Template() const;
    // Where item i of `count` spreads to around `start` (Explode: a full circle, Drop: a quarter).
    static engine::Vec3 SpreadPoint(SpawnType type, engine::Vec3 start, int i, int count, float radius);
    void Seed(uint32_t seed) { rng_.seed(seed); }

    void Awake() override;
    void OnDisable() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    engine::Routine Burst(int count, float flight);
    engine::Node* Get();
    void Put(engine::Node* item);
    void Launch(engine::Node& item, int i, int count, float flight);
    void Land(engine::Node& item);
    float Uniform(float lo, float hi);

    std::vector<engine::NodeId> stack_;
    int flying_ = 0;
    std::mt19937 rng_{20261225u};
};
