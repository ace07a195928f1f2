#include "app/AppRunner.h"

#include <cstdlib>
#include <filesystem>

#include "app/BackKey.h"
#include "app/EngineDemoScene.h"
#include "app/LanguageDevice.h"
#include "art/IconPainter.h"
#include "i18n/I18N.h"
#include "audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSetup.h"
#include "game/EngineRandom.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdlcommon/ProgramPlace.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/DataDir.h"
#include "platform/store/PlayerPrefsSetup.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "engine/time/Time.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "ui/GameScene.h"
#include "ui/UILoader.h"
#include "ui/editor/EditorScene.h"

namespace bubblebay {

namespace {

// Tweens that shake draw from this seed, so runs repeat exactly.
constexpr uint32_t kTweenSeed = 1;
// The window's icon as the task bar and window list show it (they scale it down as they need).
constexpr int kWindowIconSize = 128;

std::shared_ptr<engine::IPreferenceStore> InstallPrefs(const AppOptions& options, std::filesystem::path& dataDir) {
    platform::DataDir::Sources sources;
    if (options.dataDir)
        sources.args = {"--data-dir", *options.dataDir};
    if (const char* env = std::getenv("BUBBLEBAY_DATA_DIR"))
        sources.env = env;
    sources.userFolder = &platform::DataDir::UserFolder;
    if (auto dir = platform::DataDir::Resolve(sources)) {
        engine::Log::Info("Preferences in {}", (*dir / platform::kPreferencesFileName).string());
        dataDir = *dir;
        return platform::InstallPlayerPrefs(*dir);
    }
    engine::Log::Warn("No data folder: preferences are kept in memory for this run");
    return engine::PlayerPrefs::UseMemoryStore();
}

engine::sdl::WindowConfig WindowSettings(const AppOptions& options) {
    engine::sdl::WindowConfig config;
    config.icon = Art::BlankImage(kWindowIconSize, kWindowIconSize);
    Art::IconPainter::AppIcon(config.icon);
    if (options.size)
        config.windowSize = {options.size->w, options.size->h};
    // By default the window passes over a GPU whose OpenGL draws on the CPU.
    config.renderer = options.software ? engine::sdl::RendererChoice::Software
                      : options.gpu    ? engine::sdl::RendererChoice::Gpu
                                       : engine::sdl::RendererChoice::Auto;
    return config;
}

// Without a display SDL may still make a window, off screen, that nobody sees (and that only ends with
// --frames): say so, unless a video driver was chosen on purpose.
void WarnWithoutDisplay() {
#if defined(__linux__)
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        engine::Log::Warn(
            "No display (DISPLAY and WAYLAND_DISPLAY are not set): the window will not be seen; "
            "--headless runs without one, scripts/play uses a virtual display");
#endif
}

// Esc in the game: the top dialog's close button, else the pause dialog; with nothing to do, the game quits.
class GameBackKey : public engine::ComponentT<GameBackKey, BackKeyHandler> {
public:
    bool OnBackKey() override { return ui::OnGameBackKey(); }
};

// Esc in the editor: the editor panel goes back to the entry panel; the entry panel keeps the key.
class EditorBackKey : public engine::ComponentT<EditorBackKey, BackKeyHandler> {
public:
    bool OnBackKey() override { return ui::editor::OnEditorBackKey(); }
};

// Esc on a scene switch's loading screen: kept. The screen is gone in a moment, and leaving the program
// there would lose what the player was doing (a board painted in the editor, on its way to a test play).
class SwitchLoadingBackKey : public engine::ComponentT<SwitchLoadingBackKey, BackKeyHandler> {
public:
    bool OnBackKey() override { return true; }
};

// Tells the player that this run's progress stays in memory: once shortly after the start, and once
// more a little later, as the short message may show while they close the first window.
class SaveNotice : public engine::ComponentT<SaveNotice> {
public:
    void Update() override {
        const float before = elapsed_;
        elapsed_ += engine::Time::unscaledDeltaTime();
        for (float at : kShowAt) {
            if (before < at && elapsed_ >= at)
                App::Services().ShowMsg(App::Services().Localize("progress_not_saved"));
        }
    }

private:
    static constexpr float kShowAt[] = {1.0f, 5.0f};
    float elapsed_ = 0;
};

bool SavesToDisk(const std::shared_ptr<engine::IPreferenceStore>& store) {
    const auto* sqlite = dynamic_cast<const platform::SqlitePreferenceStore*>(store.get());
    return sqlite && sqlite->persistent();
}

} // namespace

AppRunner::AppRunner(AppOptions options)
    : options_(std::move(options)), created_(std::chrono::steady_clock::now()) {}

AppRunner::~AppRunner() {
    Stop();
}

void AppRunner::Stop() {
    if (world_) {
        world_->Shutdown();
        world_.reset();
    }
    if (prefs_)
        engine::PlayerPrefs::Save();
    // Every process-wide holder back to its start: nothing may keep measuring with, playing through or
    // asking a platform that is going away, and a runner made after this one starts clean.
    engine::ProcessState::ResetAll();
    languageDevice_.reset();
    audio_.reset();
    window_.reset();
    headless_.reset();
    prefs_.reset();
}

bool AppRunner::Start() {
    if (started_)
        return exitCode_ == kExitOk;
    started_ = true;
    // An installed game reads the assets installed beside it, whatever the working folder.
    engine::sdl::UseInstalledAssets();
    if (options_.seed)
        SeedGameRandom(*options_.seed);
    InstallClock(options_);
    prefs_ = InstallPrefs(options_, dataDir_);
    if (!StartPlatform()) {
        Fail(kExitFailure);
        return false;
    }
    StartWorld();
    if (!world_->scenes().Has(options_.scene)) {
        engine::Log::Error("Unknown scene \"{}\" (the start scene is {})", options_.scene, kDefaultScene);
        Fail(kExitBadUsage);
        return false;
    }
    world_->scenes().LoadNow(options_.scene);
    return true;
}

bool AppRunner::StartPlatform() {
    if (options_.headless) {
        engine::headless::HeadlessConfig config;
        if (options_.size)
            config.surface = {options_.size->w, options_.size->h};
        headless_ = std::make_unique<engine::headless::HeadlessPlatform>(config);
        if (!headless_->ok()) {
            engine::Log::Error("Headless: the software surface could not be made");
            return false;
        }
    } else {
        WarnWithoutDisplay();
        window_ = engine::sdl::SdlPlatform::Create(WindowSettings(options_));
        if (!window_) {
            engine::Log::Error(
                "No window could be opened (is there a display?); --headless runs without one");
            return false;
        }
        engine::Log::Info("Window: {} renderer, sound {}",
                          window_->renderer().software() ? "software" : "GPU",
                          window_->audio().isOpen() ? "on" : "off (no device)");
        // No sound device: the audio manager stays on its silent output.
        audio_ = engine::sdl::SdlAudioDevice::Open();
        AudioManager::UseDevice(audio_);
    }
    if (!options_.lang.empty()) {
        languageDevice_ = std::make_shared<LanguageDevice>(engine::Device::Get(), options_.lang);
        engine::Device::Set(languageDevice_);
        QevUtils::I18n::I18N::ForceLanguage(options_.lang);
    }
    return true;
}

void AppRunner::StartWorld() {
    engine::Input::Reset();
    world_ = std::make_unique<engine::World>();
    engine::Tweens::Main().KillAll();
    engine::Tweens::Main().SetRandomSeed(kTweenSeed);
    engine::InstallTweens(*world_);
    InstallBackKey(*world_);
    engine::ui::InstallUiPass(renderSystem_);
    engine::ui::UseTextMeasuring(renderer());
    world_->SetMainThreadActions(mainThreadActions_);
    world_->SetRenderHook([this] { renderSystem_.Render(*world_, camera_, drawList_); });
    RegisterScenes();
    if (onWorldStarted_)
        onWorldStarted_(*world_);
}

void AppRunner::RegisterScenes() {
    EngineDemoSettings demo;
    demo.renderer = &renderer();
    demo.camera = &camera_;
    demo.openDialogAfter = options_.demoOpenDialogAfter;
    const auto locales = engine::Device::Get().PreferredLocales();
    demo.language = locales.empty() ? std::string() : locales.front();
    RegisterEngineDemoScene(*world_, demo);

    ui::GameSceneSettings game;
    game.renderer = &renderer();
    game.camera = &camera_;
    game.onBuilt = [this](engine::Node& root) {
        root.AddComponent<GameBackKey>();
        if (!SavesToDisk(prefs_) && !saveNoticeGiven_) {
            saveNoticeGiven_ = true;
            root.AddComponent<SaveNotice>();
        }
    };
    ui::RegisterGameScenes(*world_, game);

    ui::editor::EditorSceneSettings editor;
    editor.renderer = &renderer();
    editor.camera = &camera_;
    editor.onBuilt = [](engine::Node& root) { root.AddComponent<EditorBackKey>(); };
    ui::editor::RegisterEditorScene(*world_, editor);

    world_->scenes().AddLoadedListener([this](const std::string& name) {
        if (name == ui::kAsyLoadingScene)
            world_->CreateNode("SwitchLoadingBackKey")->AddComponent<SwitchLoadingBackKey>();
    });
}

void AppRunner::SetMainThreadActions(std::function<void()> fn) {
    mainThreadActions_ = std::move(fn);
    if (world_)
        world_->SetMainThreadActions(mainThreadActions_);
}

engine::IRenderBackend& AppRunner::renderer() {
    if (headless_)
        return headless_->renderer();
    return window_->renderer();
}

bool AppRunner::finished() const {
    if (!world_ || exitCode_ != kExitOk)
        return true;
    if (world_->quitRequested() || (window_ && window_->quitRequested()))
        return true;
    return options_.frames && frame_ >= *options_.frames;
}

void AppRunner::Frame() {
    if (!world_ || exitCode_ != kExitOk)
        return;
    const float dt = headless_ ? headless_->BeginFrame() : window_->BeginFrame();
    world_->Step(dt);
    ++frame_;
    EndFrame(finished());
    if (frame_ == 1) {
        startupSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - created_).count();
        engine::Log::Info("First frame shown {:.0f} ms after start", startupSeconds_ * 1000.0);
    }
}

void AppRunner::EndFrame(bool last) {
    const bool shoot = last && !options_.screenshot.empty();
    // A frame that switched scenes drew nothing (its draw list still names the old scene's pictures):
    // the last picture stays on screen.
    const bool drawn = world_->rendered();
    if (headless_) {
        if (drawn)
            headless_->EndFrame(drawList_);
        else
            headless_->EndFrameKeepingTheLast();
        if (shoot && !SaveScreenshot(options_.screenshot))
            screenshotFailed_ = true;
        return;
    }
    // The window's frame, with the screenshot taken between drawing and showing it.
    engine::sdl::SdlPlatform& w = *window_;
    if (drawn) {
        if (shoot)
            w.renderer().RedrawAll(); // a GPU output keeps no frame that was not drawn
        w.renderer().Draw(drawList_);
    }
    if (shoot && !SaveScreenshot(options_.screenshot))
        screenshotFailed_ = true;
    if (drawn)
        w.renderer().Present();
    w.pacer().EndFrame();
}

bool AppRunner::SaveScreenshot(const std::string& path) {
    if (!world_)
        return false;
    if (!renderer().SaveScreenshot(path)) {
        engine::Log::Error("Screenshot: cannot write {}", path);
        return false;
    }
    engine::Log::Info("Screenshot: {}", path);
    return true;
}

int AppRunner::Run() {
    if (!Start())
        return exitCode_;
    while (!finished())
        Frame();
    if (screenshotFailed_)
        Fail(kExitFailure);
    return exitCode_;
}

} // namespace bubblebay
