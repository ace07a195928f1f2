#pragma once
// Effect pools looked up by name. Each child of this component's node is one pool (a BhvEasyPool) and
// is known by its node name, one of E_EasyPollType. Callers borrow an effect or floating tip by that name
// and return it when it has finished playing.
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "foundation/pool/BhvEasyPool.h"

class EasyPoolMgr : public engine::ComponentT<EasyPoolMgr> {
public:
    // The registry of the current scene, set when it wakes and cleared when it goes.
    static EasyPoolMgr* I();

    // A copy from the pool of that name, active; null for a name no pool has.
    engine::Node* GetTarget(std::string_view type);
    // Gives the object back to the pool of that name; destroys it when no pool has the name.
    void PutTarget(std::string_view type, engine::Node* target);
    // Moves every child of `target` into the pool of that name (destroying them when there is none).

    void Awake() override;
    void OnDestroy() override;

private:
    QevUtils::BhvEasyPool* Pool(std::string_view type) const;
    std::map<std::string, engine::NodeId, std::less<>> ht;
};
