#pragma once
// What both shells do before a flying reward: take an emitter from their pool, hang it under the
// effect node at its origin, spread its items 50 to 200 units and dress the item template with the
// reward's picture. The shells then set the landing callbacks and emit.
#include <string>

#include "engine/render/Sprite.h"
#include "redpacket/UIRBFlyItem.h"

class PoolFactory;

namespace redpacket {

// The shells' spread of a flying reward.
inline constexpr float kFlyRadiusMin = 50;
inline constexpr float kFlyRadiusMax = 200;

// Null when no emitter is free (the pool holds one, in flight) or the pool cannot be made (its
// template is missing: logged by the pool factory).
UIRBFlyItem* TakeFlyEmitter(PoolFactory& pools, const std::string& poolName, engine::Node& parent,
                            UIRBFlyItem::SpawnType spawnType, const engine::Sprite* sprite);

} // namespace redpacket
