/*
 * Runs frames into a memory surface instead of a window. The constructor builds the surface, a
 * software renderer on it and then the backend; a failed step leaves the backend null, which ok()
 * reports. BeginFrame feeds the input due and returns a constant step, EndFrame draws and advances
 * the counter by which the next input is chosen.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "platform/sdlcommon/EngineInputSink.h"

namespace engine::headless {

void HeadlessPlatform::SurfaceDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

HeadlessPlatform::HeadlessPlatform(const HeadlessConfig& config)
    : init_(0), frameTime_(config.frameTime > 0 ? config.frameTime : 1.0f / 60.0f),
      device_(std::make_shared<MemoryDevice>()), sink_(std::make_shared<sdl::EngineInputSink>()) {
    // Comes before the early returns, so the device is installed even when no surface can be made.
    if (config.installDevice) {
        Device::Set(device_);
        installedDevice_ = true;
    }
    if (!init_.ok())
        return;
    // One side at zero or below is enough to take the whole canvas size.
    const Size2i size = config.surface.w > 0 && config.surface.h > 0 ? config.surface : config.canvas;
    // No alpha in the target: the blitters are quickest onto plain RGB.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_RGB888));
    if (!surface_) {
        Log::Error("Headless: cannot create a {}x{} surface: {}", size.w, size.h, SDL_GetError());
        return;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_.get());
    if (!renderer) {
        Log::Error("Headless: cannot create the software renderer: {}", SDL_GetError());
        return;
    }
    sdl::SdlRenderOptions options;
    options.canvas = config.canvas;
    // Scaled pictures are filtered as in a software window.
    options.smoothScaling = true;
    options.fonts = config.fonts;
    options.resolvedFonts = config.resolvedFonts;
    options.softwareTarget = surface_.get();
    options.redrawChangesOnly = config.redrawChangesOnly;
    backend_ = std::make_unique<sdl::SdlRenderBackend>(renderer, options);
    Screen::SetSize(config.canvas.w, config.canvas.h);
}

HeadlessPlatform::~HeadlessPlatform() {
    // The backend's renderer draws into the surface, so the backend goes first.
    backend_.reset();
    surface_.reset();
    // A device that someone else has set since then stays in place.
    if (installedDevice_ && &Device::Get() == device_.get())
        Device::Set(nullptr);
}

float HeadlessPlatform::BeginFrame() {
    script_.Feed(frame_, sink_.get());
    return frameTime_;
}

void HeadlessPlatform::EndFrame(const DrawList& list) {
    if (backend_) {
        backend_->Draw(list);
        backend_->Present();
    }
    // Counts without a backend too, so scripted input still reaches its frames.
    ++frame_;
}

} // namespace engine::headless
