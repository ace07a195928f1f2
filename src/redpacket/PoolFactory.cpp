/*
 * Keeps a map from pool name to scene node id and creates a pool the first time it is needed.
 * Lookups go through Registered, which checks that the node still lives; GetPool falls back to
 * CreatePool, and taking or returning an object goes through GetPool. The factory holds a
 * reference to the world, so the world must outlive it.
 */
#include "redpacket/PoolFactory.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefabs.h"

namespace Log = engine::Log;

PoolFactory::PoolFactory(engine::Node* root, std::string resourceRootPath)
    : world(root->world()), parent(root->id()), rootPath(std::move(resourceRootPath)) {}

// A name whose node is gone or about to be destroyed counts as missing. Its old id stays in the
// map until CreatePool overwrites it.
QevUtils::BhvEasyPool* PoolFactory::Registered(const std::string& poolName) const {
    auto it = pools.find(poolName);
    if (it == pools.end())
        return nullptr;
    engine::Node* node = world.Resolve(it->second);
    return node && !node->destroyPending() ? node->GetComponent<QevUtils::BhvEasyPool>() : nullptr;
}

// For an existing pool initCacheSize has no effect. The path joins folder and name, as in
// "Pool/uiRBFlyItem"; a missing parent node also ends in the warning.
QevUtils::BhvEasyPool* PoolFactory::CreatePool(const std::string& poolName, int initCacheSize) {
    if (auto* existing = Registered(poolName)) {
        Log::Info("PoolFactory: the pool {} exists already; not made again", poolName);
        return existing;
    }
    const std::string path = rootPath + "/" + poolName;
    engine::Node* under = world.Resolve(parent);
    if (!world.prefabs().Has(path) || !under) {
        Log::Warn("PoolFactory: the pool {} is not made: no template at {}", poolName, path);
        return nullptr;
    }
    engine::Node* poolNode = world.CreateNode(poolName, under);
    // Kept inactive while it is assembled, because the pool must not wake before cloneObject and
    // initCacheSize are set.
    poolNode->SetActive(false);
    engine::Node* item = world.prefabs().Instantiate(path, poolNode);
    if (!item) {
        world.Destroy(poolNode);
        return nullptr;
    }
    item->SetActive(false);
    auto& pool = poolNode->AddComponent<QevUtils::BhvEasyPool>();
    pool.cloneObject = item->id();
    pool.initCacheSize = initCacheSize;
    pools[poolName] = poolNode->id();
    poolNode->SetActive(true); // the pool wakes and fills its cache
    return &pool;
}

QevUtils::BhvEasyPool* PoolFactory::GetPool(const std::string& poolName) {
    if (auto* pool = Registered(poolName))
        return pool;
    return CreatePool(poolName, 3);
}

engine::Node* PoolFactory::GetObjectFromPool(const std::string& poolName, int cacheMax) {
    QevUtils::BhvEasyPool* pool = GetPool(poolName);
    if (!pool)
        return nullptr;
    // With cacheMax 5 and nothing parked, a cacheCount of 5 still reaches Get, while 6 gives null.
    // A parked object is handed out whatever the count.
    if (cacheMax != 0 && pool->ParkedCount() == 0 && cacheMax < pool->cacheCount)
        return nullptr;
    return pool->Get();
}

// If the pool cannot be made, the object is left as it is and stays with the caller.
void PoolFactory::PutObject(engine::Node* obj, const std::string& name) {
    if (auto* pool = GetPool(name))
        pool->Put(obj);
}

void PoolFactory::ClearAll() {
    for (const auto& [name, id] : pools) {
        if (auto* pool = Registered(name))
            pool->ClearAll();
    }
}
