#pragma once
// The named effect pools: a scene component whose node holds one child pool node per effect kind (each
// with a BhvEasyPool), registered under the child's name (the E_EasyPollType names). Effects and floating
// tips are taken by name, played, and given back after their lifetime.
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
