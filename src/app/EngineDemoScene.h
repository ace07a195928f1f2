#pragma once
// "EngineDemo": a small scene that shows the engine working until the game's own scenes take over. A sea
// background, a glossy ball gliding along a curve and pulsing, a row of bobbing balls in the game's five
// colours, titles and lines in English and Chinese, a button that opens a popup dialog (animated by
// UIPopAnimate, closed by its button or the back key) and a frame counter.
#include <optional>
#include <string>

namespace engine {
class World;
class Camera;
class IRenderBackend;
} // namespace engine

namespace bubblebay {

inline constexpr const char* kEngineDemoScene = "EngineDemo";
// Object names scripts and tests reach the scene by.
inline constexpr const char* kDemoOpenButton = "BtnOpenDialog";
inline constexpr const char* kDemoDialog = "DemoDialog";
inline constexpr const char* kDemoCloseButton = "BtnClose";
inline constexpr const char* kDemoBall = "Ball";
inline constexpr const char* kDemoStatus = "Status";

struct EngineDemoSettings {
    engine::IRenderBackend* renderer = nullptr; // makes the painted pictures (none: plain colours only)
    engine::Camera* camera = nullptr;           // the world camera, set up by the scene
    std::optional<float> openDialogAfter;       // open the dialog by itself after this many seconds
    std::string language;                       // shown on the status line
};

// The renderer and camera must outlive the world's use of the scene.
void RegisterEngineDemoScene(engine::World& world, EngineDemoSettings settings);

} // namespace bubblebay
