/*
 * Replaces the World's current scene with another one chosen by name. Load and LoadAsync only
 * record a request; ProcessFrameEnd, which World::Step calls after the destroy phase, carries out
 * at most one per call and prefers a plain request over a background one. Switch does the work: it
 * destroys the non-persistent roots, runs the builder and tells the listeners. The static
 * SceneManager functions pass their calls to the current World's registry.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

// A known name gets its builder swapped in place, so names stay unique in the list.
void SceneRegistry::Register(std::string name, std::function<void(World&)> builder) {
    for (auto& s : scenes_) {
        if (s.first == name) {
            s.second = std::move(builder);
            return;
        }
    }
    scenes_.emplace_back(std::move(name), std::move(builder));
}

bool SceneRegistry::Has(const std::string& name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.first == name; });
}

bool SceneRegistry::Load(const std::string& name) {
    if (!Has(name)) {
        Log::Warn("LoadScene: scene '{}' is not registered", name);
        return false;
    }
    pending_ = name;
    return true;
}

// True means the scene is built only when called between frames; on the deferred path it means the
// request was accepted.
bool SceneRegistry::LoadNow(const std::string& name) {
    // Inside a frame, a build or a destroy the tree is in use: switch at the next frame end instead.
    if (world_.inStep() || world_.buildDepth_ > 0 || world_.destroyDepth_ > 0)
        return Load(name);
    if (!Has(name)) {
        Log::Warn("LoadScene: scene '{}' is not registered", name);
        return false;
    }
    Switch(name);
    // No frame end follows here, so Destroy calls made by hooks, the builder or listeners during
    // the switch are carried out now.
    world_.ProcessDestroys();
    return true;
}

std::shared_ptr<AsyncLoad> SceneRegistry::LoadAsync(const std::string& name) {
    if (!Has(name)) {
        Log::Warn("LoadSceneAsync: scene '{}' is not registered", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncLoad>();
    op->scene_ = name;
    async_.push_back(op);
    // The queue and the caller share the object: the caller reads progress and may hold activation
    // while ProcessFrameEnd advances it.
    return op;
}

int SceneRegistry::AddLoadedListener(std::function<void(const std::string&)> fn) {
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void SceneRegistry::RemoveLoadedListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

bool SceneRegistry::ProcessFrameEnd() {
    for (auto& op : async_) {
        ++op->framesLoaded_;
        // With 10 frames the fifth call gives 0.9 * 5 / 10 = 0.45 and the tenth 0.9; with 0 frames
        // the first call reaches 0.9 without dividing by zero.
        float p = asyncFrames_ == 0 ? 0.9f : 0.9f * static_cast<float>(op->framesLoaded_) / asyncFrames_;
        op->progress_ = std::min(0.9f, p);
    }
    if (!pending_.empty()) {
        // Emptied before Switch, so a Load made by a hook, the builder or a listener is kept for
        // the next call.
        std::string name = std::move(pending_);
        pending_.clear();
        Switch(name);
        return true; // a background load waiting at the same time activates at a later frame
    }
    // Background loads activate one at a time, in the order they were started.
    if (!async_.empty() && async_.front()->progress_ >= 0.9f && async_.front()->allowSceneActivation) {
        // Keeps the operation alive after the erase, since Switch gets its scene_ by reference and
        // the caller may have dropped its pointer.
        std::shared_ptr<AsyncLoad> op = async_.front();
        async_.erase(async_.begin());
        Switch(op->scene_);
        op->progress_ = 1.0f;
        op->done_ = true;
        return true;
    }
    return false;
}

void SceneRegistry::Switch(const std::string& name) {
    // A copy, because a destroy hook or the builder may call Register, which can replace or move
    // the stored function.
    std::function<void(World&)> builder;
    for (const auto& s : scenes_) {
        if (s.first == name)
            builder = s.second;
    }
    world_.DestroyRoots(false);
    // Set after the old roots are gone, so their OnDestroy still reads the old scene name.
    active_ = name;
    {
        // The scope closes before the listeners run; unless an outer scope is open, they see
        // components whose deferred Awake has run.
        World::BuildScope scope(world_);
        if (builder)
            builder(world_);
    }
    // Copied so that a listener may add or remove listeners; one removed during this round is
    // still called.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners)
        fn(name);
}


void SceneManager::Register(std::string name, std::function<void(World&)> builder) {
    if (World* w = World::CurrentOrLog("SceneManager::Register"))
        w->scenes().Register(std::move(name), std::move(builder));
}

bool SceneManager::LoadScene(const std::string& name) {
    World* w = World::CurrentOrLog("SceneManager::LoadScene");
    return w && w->scenes().Load(name);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    World* w = World::CurrentOrLog("SceneManager::LoadSceneAsync");
    return w ? w->scenes().LoadAsync(name) : nullptr;
}

const std::string& SceneManager::ActiveSceneName() {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    World* w = World::Current();
    return w ? w->scenes().activeName() : kNone;
}

} // namespace engine
