#pragma once
// The game's frame loop around the engine: start-up in a fixed order, one frame at a time, and an orderly
// shutdown. The same runner drives the window and the headless software surface (tests use it headless).
//
// Start-up: preferences (SQLite file in the data folder), the platform (window, or software surface with
// fixed 1/60 s steps), the World with tweens, the render system with the UI pass and text measuring, the
// back key, the scenes by name; then the start scene is built. A frame: the platform's events into the
// input queue, World::Step (which renders into the draw list as its last phase), draw and present.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/audio/IAudioDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"

namespace engine {
class World;
class IRenderBackend;
class IDevice;
class IPreferenceStore;
namespace headless {
class HeadlessPlatform;
}
namespace sdl {
class SdlPlatform;
}
} // namespace engine

namespace bubblebay {

// Exit codes of the game.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the platform would not start, the screenshot was not written
inline constexpr int kExitBadUsage = 2; // bad flags or an unknown scene

class AppRunner {
public:
    explicit AppRunner(AppOptions options);
    ~AppRunner();
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    // False when the game cannot start (logged; exitCode() says how it ended).
    bool Start();
    // One frame. The last one (frame limit reached, or quit asked for) also writes the screenshot.
    void Frame();
    // Frames until the game quits or the frame limit is reached; returns the process's exit code.
    int Run();
    // Ends the run in order (world, platform, preferences saved); the destructor does it too.
    void Stop();

    bool finished() const;
    int exitCode() const { return exitCode_; }
    int64_t frame() const { return frame_; }
    // Seconds from the runner's creation to the first frame shown (0 before it).
    double startupSeconds() const { return startupSeconds_; }

    const AppOptions& options() const { return options_; }
    engine::World& world() { return *world_; }
    engine::Camera& camera() { return camera_; }
    engine::DrawList& drawList() { return drawList_; }
    engine::RenderSystem& renderSystem() { return renderSystem_; }
    engine::IRenderBackend& renderer();
    // The platform in use: exactly one of them is set after a successful Start.
    engine::headless::HeadlessPlatform* headless() { return headless_.get(); }
    engine::sdl::SdlPlatform* window() { return window_.get(); }

    // Work run early in every frame on the main thread (the SDK's notification queue drains here).
    void SetMainThreadActions(std::function<void()> fn);
    // Runs once the world exists and before the start scene is built (the SDK side starts here).
    void SetOnWorldStarted(std::function<void(engine::World&)> fn) { onWorldStarted_ = std::move(fn); }
    // The data folder in use (empty when preferences are kept in memory).
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // The current output as a PNG file.
    bool SaveScreenshot(const std::string& path);

private:
    bool StartPlatform();
    void StartWorld();
    void RegisterScenes();
    void EndFrame(bool last);
    void Fail(int code) { exitCode_ = code; }

    AppOptions options_;
    std::chrono::steady_clock::time_point created_;
    std::shared_ptr<engine::IPreferenceStore> prefs_;
    std::unique_ptr<engine::headless::HeadlessPlatform> headless_;
    std::unique_ptr<engine::sdl::SdlPlatform> window_;
    std::shared_ptr<engine::IDevice> languageDevice_;
    // Declared before the world: the audio manager in the world plays through it until the end.
    std::shared_ptr<engine::IAudioDevice> audio_;
    std::unique_ptr<engine::World> world_;
    engine::Camera camera_;
    engine::RenderSystem renderSystem_;
    engine::DrawList drawList_;
    std::function<void()> mainThreadActions_;
    std::function<void(engine::World&)> onWorldStarted_;
    std::filesystem::path dataDir_;
    bool saveNoticeGiven_ = false; // the player was told that this run's progress is not saved
    int64_t frame_ = 0;
    double startupSeconds_ = 0;
    bool started_ = false;
    bool screenshotFailed_ = false;
    int exitCode_ = kExitOk;
};

} // namespace bubblebay
