#pragma once
// The two loading screens. UILoader, in the first scene ("Loading"): starts the application root and the
// overseas service, fills its bar at a fixed speed and opens "Game" (loaded in the background, its
// activation held) once the bar is full and the service has switched cash rewards on or logged the
// player in. A service that never answers is waited for kSdkWait seconds with a full bar, then the game
// goes on without it. Shown again in a running game (a reload), it neither starts the service a second
// time nor waits for it again. UIAsyLoading, in "AsyLoading": loads the scene named by
// ScreenFlags::LoadSceneName behind a bar, one step a frame (the way into and out of the level editor).
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Receivers.h"

namespace engine {
class World;
class AsyncLoad;
} // namespace engine
namespace Art {
class GameArt;
}
namespace OverSeaSDK {
class IOverSeaRPWrapper;
}

namespace ui {

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kAsyLoadingScene = "AsyLoading";
inline constexpr const char* kEditorScene = "Editor";

// Registers "Loading" and "AsyLoading"; `art` (may be null: plain colours) paints their pictures.
void RegisterLoadingScenes(engine::World& world, std::shared_ptr<Art::GameArt> art);

} // namespace ui

class UILoader : public engine::ComponentT<UILoader>, public engine::ui::IButtonClickReceiver {
public:
    // Bar speeds in fractions of the bar per second: cash rewards on, and off.
    static constexpr float kSpeedIbu = 0.2f;
    static constexpr float kSpeedPlain = 0.12f;
    // Seconds the full bar waits for the service before the game goes on without it.
    static constexpr float kSdkWait = 10.0f;

    engine::NodeId uiBar; // filled image
    engine::NodeId title;
    // The overseas service (tests give their own before the first frame); null: OverSeaSDKManager::I().
    OverSeaSDK::IOverSeaRPWrapper* service = nullptr;
    std::shared_ptr<engine::AsyncLoad> operation;
    float curProgressValue = 0; // 0..100
    float speed = kSpeedPlain;
    bool isIBU = false;
    bool isLoginSucc = false;

    // Seconds waited with a full bar, and whether the wait ran out.
    bool timedOut() const { return timedOut_; }

    void OnBtnClick(engine::Node& trsTraget) override;
    void Start() override;
    void Update() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    OverSeaSDK::IOverSeaRPWrapper& Service() const;
    void RegisterServiceHandlers();
    void ShowBar();
    // Handlers given to the service hold this: they are dropped once the screen is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    float waitedFull_ = 0;
    bool timedOut_ = false;
    bool released_ = false;
    bool restarted_ = false; // the service was started by an earlier run of this screen
};

class UIAsyLoading : public engine::ComponentT<UIAsyLoading> {
public:
    engine::NodeId uiBar;
    std::shared_ptr<engine::AsyncLoad> operation;

    // The bar in hundredths (0..100).
    int shown() const { return shown_; }

    void Start() override;
    void Update() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    void ShowBar();
    int shown_ = 0;
    bool released_ = false;
};
