#pragma once
// Named object pools under one scene node, each filled from a template found by name in a resource
// folder (the flying-reward emitters of the shell, "Pool/uiRBFlyItem"). Templates are the world's
// prefabs named folder + "/" + pool name.
#include "engine/scene/World.h"
#include "foundation/pool/BhvEasyPool.h"

#include <map>
#include <string>

class PoolFactory {
public:
    PoolFactory(engine::Node* root, std::string resourceRootPath);

    // The pool of that name; an existing one is returned as it is (and the duplicate logged). Null (and
    // a warning) when no template of that name exists.
    QevUtils::BhvEasyPool* CreatePool(const std::string& poolName, int initCacheSize);
    // The pool, made with a cache of 3 when missing.
    QevUtils::BhvEasyPool* GetPool(const std::string& poolName);
    // An object of the pool; none when the pool cannot be made, or when cacheMax is not 0, nothing is
    // parked and the pool already holds more than cacheMax objects.
    engine::Node* GetObjectFromPool(const std::string& poolName, int cacheMax);
    // Back into the named pool (made when missing).
    void PutObject(engine::Node* obj, const std::string& name);
    // Every pool destroys its copies.
    void ClearAll();

    const std::string& resourceRootPath() const { return rootPath; }

private:
    QevUtils::BhvEasyPool* Registered(const std::string& poolName) const;

    engine::World& world;
    engine::NodeId parent;
    std::string rootPath;
    std::map<std::string, engine::NodeId> pools; // pool nodes by name: a node may go with its scene
};
