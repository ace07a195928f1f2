#pragma once
// A pool of copies of one template, kept as inactive children of the pool's node and handed out again.
//
//   Node* ball = pool.Get();   // active, placed like the template; the caller moves it where needed
//   pool.Put(ball);            // inactive again, parked under the pool node
//
// Copies are held by id, so a copy destroyed elsewhere is skipped rather than handed out.
#include "engine/scene/World.h"

#include <vector>

namespace QevUtils {

class BhvEasyPool : public engine::ComponentT<BhvEasyPool> {
public:
    // Optional interface of a component on a pooled object.
    class IPoolRecycle {
    public:
        virtual ~IPoolRecycle() = default;
        virtual void OnRecycleGet() = 0; // handed out
        virtual void OnRecyclePut() = 0; // parked
    };

    // Picks the template (by default the pool node's first child, which gets switched off) and fills the
    // pool with `cacheSize` parked copies of it.
    void Init(engine::Node* cloneObject, int initCacheSize);
    // A parked copy (the last parked first), else a new copy; null (logged) when there is no template.
    engine::Node* Get();
    void Put(engine::Node* obj);
    void Put(engine::Node* obj, float time);
    // Parks every active child of the pool node.
    void PutAll();
    // Makes `layout` hold exactly `maxCount` children: extra ones are parked, missing ones taken.
    void FillChild(engine::Node* layout, int maxCount);
    // Forgets the parked copies and destroys all children but the template.
    void ClearAll();

    // Set before the component wakes (in the scene builder) or through Init.
    engine::NodeId cloneObject;
    int initCacheSize = 5;
    int cacheCount = 0;

    engine::Node* Template() const;
    size_t ParkedCount() const { return stack.size(); }

    void Awake() override;
    void OnDestroy() override { stack.clear(); }

private:
    engine::Node* NewCopy();
    void UseFirstChildAsTemplate();

    std::vector<engine::NodeId> stack; // parked copies; the back is handed out first
};

} // namespace QevUtils
