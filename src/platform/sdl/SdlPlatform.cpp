#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "platform/sdl/EngineInputSink.h"

namespace engine::sdl {

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const WindowConfig& config) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(config));
    if (!platform->Open(config))
        return nullptr;
    return platform;
}

SdlPlatform::SdlPlatform(const WindowConfig& config)
    : init_(SDL_INIT_VIDEO | SDL_INIT_EVENTS), device_(std::make_shared<SdlDevice>(config.recordUrlsOnly)),
      sink_(std::make_shared<EngineInputSink>()), pacer_(config.maxFps), maxFps_(config.maxFps),
      hiddenFps_(config.hiddenFps) {}

bool SdlPlatform::Open(const WindowConfig& config) {
    if (!init_.ok())
        return false;
    // Touches arrive as touches; mouse events made up from them would be a second tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.windowSize.w, config.windowSize.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error("Window: cannot open a {}x{} window: {}", config.windowSize.w, config.windowSize.h,
                   SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 180);
    if (!config.icon.empty())
        SetIcon(config.icon);
    SDL_Renderer* renderer = nullptr;
    if (!config.forceSoftware) {
        renderer = SDL_CreateRenderer(
            window_, -1, SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (!renderer)
            Log::Warn("Window: no GPU renderer ({}); drawing in software", SDL_GetError());
    }
    if (!renderer)
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error("Window: no renderer at all: {}", SDL_GetError());
        return false;
    }
    // Only now: an OpenGL renderer makes the window again (a new X window in place of the first).
    x11Watch_ = X11WindowWatch::Start(window_);
    SdlRenderOptions options;
    options.canvas = config.canvas;
    options.softwareWindow = window_; // used when the renderer is SDL's software one
    options.fonts = config.fonts;
    backend_ = std::make_unique<SdlRenderBackend>(renderer, options);
    Screen::SetSize(config.canvas.w, config.canvas.h);
    audio_ = std::make_unique<AudioDevice>(config.openAudio);
    if (config.installDevice) {
        Device::Set(device_);
        installedDevice_ = true;
    }
    UpdateMapping();
    return true;
}

SdlPlatform::~SdlPlatform() {
    if (installedDevice_ && &Device::Get() == device_.get())
        Device::Set(nullptr);
    audio_.reset();
    backend_.reset();
    if (window_)
        SDL_DestroyWindow(window_);
    // The errors of those last requests on a window destroyed from outside arrive now, while the watch
    // still takes them (SDL puts its own handler back before it closes the display).
    if (x11Watch_) {
        x11Watch_->Sync();
        if (windowGone_)
            Log::Info("Window: {} X errors about the destroyed window ignored", x11Watch_->swallowedErrors());
    }
    x11Watch_.reset();
}

void SdlPlatform::UpdateMapping() {
    if (windowGone_)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    translator_.SetMapping({w, h}, backend_->Fit());
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateMapping();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            visible_ = false;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            visible_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        default:
            break;
        }
        pacer_.SetMaxFps(visible_ ? maxFps_ : hiddenFps_);
    }
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
        quit_ = true;
    if (x11Watch_ && x11Watch_->IsDestroyed(event))
        WindowGone();
    for (const PlatformEvent& e : translator_.Translate(event)) {
        if (sink_)
            sink_->OnEvent(e);
    }
}

float SdlPlatform::BeginFrame() {
    const float dt = pacer_.BeginFrame();
    UpdateMapping();
    if (sink_)
        sink_->BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    if (x11Watch_ && x11Watch_->gone())
        WindowGone();
    return dt;
}

void SdlPlatform::WindowGone() {
    quit_ = true;
    if (windowGone_)
        return;
    windowGone_ = true;
    backend_->SetOutputGone();
    Log::Warn("Window: destroyed from outside; the game ends");
}

void SdlPlatform::EndFrame(const DrawList& list, const std::string& screenshotPath) {
    // A gone window draws nothing (the backend knows), but the frame cap still holds.
    backend_->Draw(list);
    if (!screenshotPath.empty())
        backend_->SaveScreenshot(screenshotPath);
    backend_->Present();
    pacer_.EndFrame();
}

void SdlPlatform::SetTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool SdlPlatform::SetIcon(const Image& icon) {
    if (!window_ || icon.empty())
        return false;
    void* pixels = const_cast<uint8_t*>(icon.pixels().data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, icon.width(), icon.height(), 32,
                                                              icon.pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warn("Window: the icon cannot be used: {}", SDL_GetError());
        return false;
    }
    // SDL keeps its own copy of the picture.
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
    return true;
}

} // namespace engine::sdl
