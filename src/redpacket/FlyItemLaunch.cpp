/*
 * Takes one emitter node from a named pool, attaches and configures it, and returns its
 * UIRBFlyItem without starting the flight.
 */
#include "redpacket/FlyItemLaunch.h"

#include "engine/ui/Image.h"
#include "redpacket/PoolFactory.h"

namespace redpacket {

UIRBFlyItem* TakeFlyEmitter(PoolFactory& pools, const std::string& poolName, engine::Node& parent,
                            UIRBFlyItem::SpawnType spawnType, const engine::Sprite* sprite) {
    engine::Node* emitterNode = pools.GetObjectFromPool(poolName, 1);
    auto* emitter = emitterNode ? emitterNode->GetComponent<UIRBFlyItem>() : nullptr;
    if (!emitter)
        return nullptr;
    emitterNode->SetParent(&parent, false);
    // Done after the parenting, since a local position is relative to the parent.
    emitterNode->SetLocalPosition({});
    emitter->spawnType = spawnType;
    emitter->radiusMin = kFlyRadiusMin;
    emitter->radiusMax = kFlyRadiusMax;
    // The picture is written into the emitter's template; with a null or invalid sprite the
    // template is left as it was.
    if (sprite && sprite->valid()) {
        if (engine::Node* item = emitter->Template()) {
            if (auto* image = item->GetComponentInChildren<engine::ui::Image>(true)) {
                image->sprite = *sprite;
                image->SetNativeSize();
            }
        }
    }
    return emitter;
}

} // namespace redpacket
