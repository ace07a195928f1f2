#include "platform/sdl/SdlPlatform.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "platform/sdlcommon/EngineInputSink.h"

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

namespace {

constexpr uint32_t kGlRendererString = 0x1F01; // GL_RENDERER

std::string GlRendererString() {
    using GetString = const unsigned char* (*)(uint32_t);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRendererString) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

GpuRendererInfo Describe(SDL_Renderer* renderer) {
    GpuRendererInfo out;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return out;
    out.sdlName = info.name ? info.name : "";
    out.sdlSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL's OpenGL renderers leave their context current: its renderer string says who draws.
    if (out.sdlName.rfind("opengl", 0) == 0)
        out.glRenderer = GlRendererString();
    return out;
}

} // namespace

bool SdlPlatform::OpenWindow(const WindowConfig& config) {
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
    return true;
}

SDL_Renderer* SdlPlatform::CreateGpuRenderer(const WindowConfig& config) {
    if (const auto early = DecideBeforeTrying(config.renderer, HasGpuDevice(config.gpuDevices))) {
        rendererReason_ = early->reason;
        Log::Info("Window: {}", rendererReason_);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window_, -1, SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer)
        Log::Warn("Window: no GPU renderer ({})", SDL_GetError());
    const GpuRendererInfo info = renderer ? Describe(renderer) : GpuRendererInfo{};
    const RendererDecision decision = DecideRenderer(config.renderer, renderer ? &info : nullptr);
    rendererReason_ = decision.reason;
    Log::Info("Window: {}", rendererReason_);
    if (!decision.software || !renderer)
        return renderer;
    SDL_DestroyRenderer(renderer);
    ReopenVideo(config); // without a window after it, opening fails
    return nullptr;
}

bool SdlPlatform::ReopenVideo(const WindowConfig& config) {
    // The GL driver keeps its drawing threads for as long as the display connection lives: a window
    // made for OpenGL, and the connection, are closed and made again without it.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_VIDEO))
        Log::Debug("Window: the video subsystem is held elsewhere; the GL driver's threads stay");
    // Taken again in any case, so that this window's share of it is still there to give back.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window: the video subsystem did not start again: {}", SDL_GetError());
        return false;
    }
    return OpenWindow(config);
}

bool SdlPlatform::Open(const WindowConfig& config) {
    if (!init_.ok())
        return false;
    // Touches arrive as touches; mouse events made up from them would be a second tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (!OpenWindow(config))
        return false;
    SDL_Renderer* renderer = CreateGpuRenderer(config);
    if (!window_)
        return false;
    if (!renderer) {
        // Without this SDL shows a software-drawn window through an emulated GPU when the display has
        // no real one, which costs several cores (a user's own setting of it wins).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error("Window: no renderer at all: {}", SDL_GetError());
        return false;
    }
    // Only now: an OpenGL renderer makes the window again (a new X window in place of the first).
    x11Watch_ = X11WindowWatch::Start(window_);
    SdlRenderOptions options;
    options.canvas = config.canvas;
    options.softwareWindow = window_; // used when the renderer is SDL's software one
    options.redrawChangesOnly = true;
    options.fonts = config.fonts;
    backend_ = std::make_unique<SdlRenderBackend>(renderer, options);
    maxFps_ = backend_->software() ? std::min(config.maxFps, config.softwareMaxFps) : config.maxFps;
    pacer_.SetMaxFps(maxFps_);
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
            backend_->RedrawAll();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            visible_ = false;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            // What the screen showed of the window may be gone: all of it is drawn and shown again.
            visible_ = true;
            backend_->RedrawAll();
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
    if (!screenshotPath.empty())
        backend_->RedrawAll(); // a GPU output keeps no frame that was not drawn
    backend_->Draw(list);
    if (!screenshotPath.empty())
        backend_->SaveScreenshot(screenshotPath);
    backend_->Present();
    pacer_.EndFrame();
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
