#pragma once
// The "Game" scene on the headless software surface, wired as the game's runner wires it: a World with
// tweens, the render system with the UI pass and text measuring, the world camera, fixed 1/60 s frames.
// Frames can be saved as PNG; with BB_SCREENSHOT_DIR set, tests leave their pictures there to look at.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Pressable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiScene.h"
#include "engine/ui/UiSetup.h"
#include "foundation/events/GlobalEvent.h"
#include "game/App.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "ui/FindPressable.h"
#include "ui/GameScene.h"

namespace uitest {

class GameSceneHarness {
public:
    // `savedPrefs` starts the game on what an earlier run saved (a restart); a fresh store otherwise.
    explicit GameSceneHarness(engine::Size2i canvas = {1080, 1920}, engine::Size2i surface = {540, 960},
                              std::shared_ptr<engine::IPreferenceStore> savedPrefs = nullptr) {
        engine::ProcessState::ResetAll();
        if (savedPrefs)
            engine::PlayerPrefs::SetStore(std::move(savedPrefs));
        else
            engine::PlayerPrefs::UseMemoryStore();
        OverSeaSDK::OverSeaSDKManager::Use(OverSeaSDK::E_ServiceKind::Offline);
        engine::headless::HeadlessConfig config;
        config.canvas = canvas;
        config.surface = surface;
        platform = std::make_unique<engine::headless::HeadlessPlatform>(config);
        world = std::make_unique<engine::World>();
        engine::Tweens::Main().SetRandomSeed(7);
        engine::InstallTweens(*world);
        engine::ui::InstallUiPass(renderSystem);
        engine::ui::UseTextMeasuring(platform->renderer());
        world->SetRenderHook([this] { renderSystem.Render(*world, camera, drawList); });
        ui::RegisterGameScenes(*world, {&platform->renderer(), &camera, nullptr});
    }
    // The process is reset before the platform goes: the text measurer measures with its backend.
    ~GameSceneHarness() {
        // Texts measured after this must not ask the renderer that goes with the platform.
        engine::ui::TextMeasurer::Set(nullptr);
        world.reset();
        engine::ProcessState::ResetAll();
    }

    void Load() { world->scenes().LoadNow(ui::kGameScene); }
    // Frames are drawn on the surface only when pictures are wanted (BB_SCREENSHOT_DIR) or by Shot:
    // the draw list is made every frame either way.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world->Step(platform->BeginFrame());
            if (keepPictures)
                platform->EndFrame(drawList);
        }
    }
    void RunSeconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    // Taps the middle of the first shown button of that name through the event system.
    bool ClickButton(std::string_view name) {
        engine::ui::LayoutUi(*world);
        engine::Node* n = nullptr;
        for (engine::Node* r : world->Roots()) {
            if ((n = uitest::FindPressable(*r, name)))
                break;
        }
        if (!n)
            return false;
        engine::Input::ScriptTap(n->GetComponent<engine::ui::RectTransform>()->WorldRect().Center());
        Step(3);
        return true;
    }
    // Draws the current frame and saves it under BB_SCREENSHOT_DIR (when set); true when written.
    bool Shot(const std::string& name) {
        platform->renderer().Draw(drawList);
        const char* dir = std::getenv("BB_SCREENSHOT_DIR");
        const bool saved = dir && *dir && platform->SaveScreenshot(std::string(dir) + "/" + name + ".png");
        platform->renderer().Present();
        return saved;
    }
    // The colour drawn at a canvas point of the current frame (origin bottom-left).
    engine::Color PixelAt(engine::Vec2 canvasPoint) {
        platform->renderer().Draw(drawList);
        const engine::Image img = platform->ReadPixels();
        platform->renderer().Present();
        const engine::Size2i canvas = platform->renderer().CanvasSize();
        const int x =
            static_cast<int>(canvasPoint.x / static_cast<float>(canvas.w) * static_cast<float>(img.width()));
        const int y = static_cast<int>((1.0f - canvasPoint.y / static_cast<float>(canvas.h)) *
                                       static_cast<float>(img.height()));
        return img.GetPixel(std::clamp(x, 0, img.width() - 1), std::clamp(y, 0, img.height() - 1));
    }

    // The colour drawn at an output pixel of the current frame (origin top-left; bars included).
    engine::Color OutputPixelAt(int x, int y) {
        platform->renderer().Draw(drawList);
        const engine::Image img = platform->ReadPixels();
        platform->renderer().Present();
        return img.GetPixel(std::clamp(x, 0, img.width() - 1), std::clamp(y, 0, img.height() - 1));
    }

    bool keepPictures = [] {
        const char* dir = std::getenv("BB_SCREENSHOT_DIR");
        return dir && *dir;
    }();
    std::unique_ptr<engine::headless::HeadlessPlatform> platform;
    std::unique_ptr<engine::World> world;
    engine::Camera camera;
    engine::RenderSystem renderSystem;
    engine::DrawList drawList;
};

} // namespace uitest
