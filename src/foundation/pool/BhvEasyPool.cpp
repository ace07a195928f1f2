/*
 * Lends out copies of a template node and takes them back, remembering the parked ones as a stack
 * of node ids. Get pops ids until one resolves to a usable node and otherwise makes a copy; Put
 * switches the node off, moves it under the pool node and pushes its id. Awake or Init has to
 * settle the template first, since new copies and the placement in Get both depend on it.
 */
#include "foundation/pool/BhvEasyPool.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefabs.h"

#include <algorithm>

namespace QevUtils {

engine::Node* BhvEasyPool::Template() const {
    return node() ? world().Resolve(cloneObject) : nullptr;
}

void BhvEasyPool::UseFirstChildAsTemplate() {
    if (Template())
        return;
    engine::Node* first = node()->child(0);
    if (!first)
        return;
    cloneObject = first->id();
    first->SetActive(false);
}

void BhvEasyPool::Awake() {
    UseFirstChildAsTemplate();
    // Without a template nothing is made in advance.
    if (Template() && initCacheSize > 0 && initCacheSize >= node()->childCount()) {
        // The child count includes a template kept under this node. With initCacheSize 5, a node
        // with 5 children gets five more, while one with 6 gets none.
        for (int i = 0; i < initCacheSize; ++i)
            Put(NewCopy());
    }
}

void BhvEasyPool::Init(engine::Node* clone, int cacheSize) {
    cloneObject = clone ? clone->id() : engine::NodeId{};
    if (!clone)
        UseFirstChildAsTemplate();
    initCacheSize = cacheSize;
    for (int i = 0; i < initCacheSize; ++i)
        Put(NewCopy());
}

engine::Node* BhvEasyPool::NewCopy() {
    engine::Node* original = Template();
    if (!original) {
        engine::Log::Error("BhvEasyPool on \"{}\": no template to copy", node()->name());
        return nullptr;
    }
    engine::Node* copy = world().prefabs().Instantiate(*original, node());
    if (copy)
        copy->SetName(original->name());
    return copy;
}

engine::Node* BhvEasyPool::Get() {
    engine::Node* obj = nullptr;
    while (!obj && !stack.empty()) {
        obj = world().Resolve(stack.back());
        stack.pop_back();
        if (obj && obj->destroyPending())
            obj = nullptr; // destroyed elsewhere meanwhile
    }
    if (!obj)
        obj = NewCopy();
    if (!obj)
        return nullptr;
    obj->SetActive(true);
    if (obj->parent() != node())
        obj->SetParent(node());
    // A reused copy still has the scale, angles and position its last user gave it, so the
    // template's values are written back.
    if (engine::Node* original = Template()) {
        obj->SetLocalScale(original->localScale());
        obj->SetEulerAngles(original->eulerAngles());
        obj->SetPosition(original->position());
    }
    // The hook runs last, so it finds the object active and placed, and what it changes is not
    // overwritten here.
    if (auto* recycle = obj->GetComponent<IPoolRecycle>())
        recycle->OnRecycleGet();
    return obj;
}

void BhvEasyPool::Put(engine::Node* obj) {
    if (!obj || obj->destroyPending())
        return;
    if (obj->id() == cloneObject) {
        engine::Log::Warn("BhvEasyPool on \"{}\": the template itself is not parked", node()->name());
        return;
    }
    // The hook runs before this method switches the object off or moves it; when FillChild parks a
    // child, it is already inactive here.
    if (auto* recycle = obj->GetComponent<IPoolRecycle>())
        recycle->OnRecyclePut();
    obj->SetActive(false);
    if (obj->parent() != node())
        obj->SetParent(node());
    // Parking the same object twice must not push its id twice, or two calls of Get would hand out
    // one node to two users.
    if (std::find(stack.begin(), stack.end(), obj->id()) == stack.end())
        stack.push_back(obj->id());
    cacheCount = node()->childCount();
}

void BhvEasyPool::Put(engine::Node* obj, float time) {
    if (!obj)
        return;
    // The node may be destroyed during the delay, so the id is kept and resolved when the time is
    // up; Put ignores a null result.
    const engine::NodeId id = obj->id();
    Invoke("Put", time, [this, id] { Put(world().Resolve(id)); });
}

void BhvEasyPool::PutAll() {
    std::vector<engine::Node*> active;
    for (int i = 0; i < node()->childCount(); ++i) {
        engine::Node* c = node()->child(i);
        if (c->activeSelf())
            active.push_back(c);
    }
    for (engine::Node* c : active)
        Put(c);
}

void BhvEasyPool::FillChild(engine::Node* layout, int maxCount) {
    if (!layout) {
        engine::Log::Error("BhvEasyPool on \"{}\": FillChild without a layout", node()->name());
        return;
    }
    maxCount = std::max(maxCount, 0);
    if (layout->childCount() > maxCount) {
        // Put moves a child out of the layout and shifts the later indexes, so the extras are
        // gathered first. With 5 children and maxCount 3, these are the ones at 3 and 4.
        std::vector<engine::Node*> extra;
        for (int i = maxCount; i < layout->childCount(); ++i)
            extra.push_back(layout->child(i));
        for (engine::Node* c : extra) {
            c->SetActive(false);
            Put(c);
        }
        return;
    }
    while (layout->childCount() < maxCount) {
        engine::Node* obj = Get();
        if (!obj)
            return; // no template: logged by Get
        obj->SetParent(layout, false);
    }
}

void BhvEasyPool::ClearAll() {
    // Copies that sit under another parent, such as a layout filled by FillChild, are not
    // destroyed and can still be parked later.
    stack.clear();
    std::vector<engine::Node*> copies;
    for (int i = 0; i < node()->childCount(); ++i) {
        engine::Node* c = node()->child(i);
        if (c->id() != cloneObject)
            copies.push_back(c);
    }
    for (engine::Node* c : copies)
        engine::Destroy(c);
}

} // namespace QevUtils
