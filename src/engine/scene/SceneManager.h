#pragma once
// Scenes by name. A scene is a builder function that creates the scene's nodes in the World.
// Loading happens at the end of a frame (scenes phase): every non-persistent root is destroyed (hooks run),
// then the builder runs inside a BuildScope, then loaded listeners are told the scene name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

// Progress of a background load. Loading takes the frames set by SetAsyncLoadFrames; while activation is held
// the progress stops at 0.9, as soon as allowSceneActivation is true the scene switches at the end of that
// frame (progress 1, isDone).
class AsyncLoad {
public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneRegistry;
    std::string scene_;
    float progress_ = 0;
    int framesLoaded_ = 0;
    bool done_ = false;
};

class SceneRegistry {
public:
    explicit SceneRegistry(World& world) : world_(world) {}

    void Register(std::string name, std::function<void(World&)> builder);
    bool Has(const std::string& name) const;
    // Loads at the end of the current frame (or of the next Step when called between frames).
    // Unknown names are logged and ignored (false). A later request in the same frame wins.
    bool Load(const std::string& name);
    // Loads at once when called between frames (start-up, tests); inside a frame, a scene or prefab build,
    // or a destroy hook it defers like Load.
    bool LoadNow(const std::string& name);
    std::shared_ptr<AsyncLoad> LoadAsync(const std::string& name); // null for an unknown name
    const std::string& activeName() const { return active_; }
    void SetAsyncLoadFrames(int frames) { asyncFrames_ = frames < 0 ? 0 : frames; }
    // Told the name of every scene after it has been built.
    int AddLoadedListener(std::function<void(const std::string&)> fn);
    void RemoveLoadedListener(int id);

    // The World calls this in the scenes phase.
    // True when a scene was switched to.
    bool ProcessFrameEnd();

private:
    void Switch(const std::string& name);

    World& world_;
    std::vector<std::pair<std::string, std::function<void(World&)>>> scenes_;
    std::string active_;
    std::string pending_;
    std::vector<std::shared_ptr<AsyncLoad>> async_;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
    int nextListenerId_ = 1;
    int asyncFrames_ = 10;
};

// Static access to the current world's scenes (World::Current()).
struct SceneManager {
    static void Register(std::string name, std::function<void(World&)> builder);
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    static const std::string& ActiveSceneName();
};

} // namespace engine
