#pragma once
// The small effects that make a reward visible: the burst over a balance panel (RBBhvParticle), the
// gain text rising above it (UIFlyTipRoot), the pointing hand of a tap hint (UIHanderMove), and the
// template of the flying-reward emitter the shell pools as "uiRBFlyItem" (prefab "Pool/uiRBFlyItem").
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {
class World;
}

enum class E_RBParticleType { Visible = 0, Pool = 1, Destroy = 2 };

// Plays the UiBurst sparkles on its node after `delayPlayTime`; once the longest sparkle has died it
// hides the node, gives it back to the shell's pool `mPoolName` or destroys it.
class RBBhvParticle : public engine::ComponentT<RBBhvParticle> {
public:
    E_RBParticleType particleType = E_RBParticleType::Pool;
    float delayPlayTime = 0;
    float mParticleMaxTime = 0; // the sparkles' lifetime, taken when created
    std::string mPoolName;
    int playCount = 0;

    void Play(const std::string& poolName);
    void Awake() override;

private:
    engine::Routine Run();
};

// "+{gain}" rising 40 units above a balance panel, then hidden.
class UIFlyTipRoot : public engine::ComponentT<UIFlyTipRoot> {
public:
    engine::NodeId txtInfo;
    engine::Vec3 posInit{};

    void Fly(int value);
    static std::string TextFor(int value);
    void Awake() override;
    void RemapRefs(const engine::NodeMap& map) override;
};

// A hand that keeps pressing towards `posEnd` while a circle grows and fades under it.
class UIHanderMove : public engine::ComponentT<UIHanderMove> {
public:
    engine::NodeId trsHander, trsCircle;
    engine::Vec3 posEnd{};
    engine::Vec3 posBegin{};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const engine::NodeMap& map) override;
};

namespace ui {
inline constexpr const char* kFlyItemPrefab = "Pool/uiRBFlyItem";
// The emitter template: a coin picture that bursts out and jumps to its target; items are reused.
void RegisterFlyItemTemplate(engine::World& world);
} // namespace ui
