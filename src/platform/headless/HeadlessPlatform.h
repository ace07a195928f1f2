#pragma once
// The game without a window: the same draw-list renderer on a software surface, fixed 1/60 s steps,
// scripted input, silent audio, an in-memory clipboard and recorded open-URL calls. Works with no
// display at all.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Device.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "platform/headless/InputScript.h"
#include "platform/sdlcommon/AudioDevice.h"
#include "platform/sdlcommon/SdlInit.h"
#include "platform/sdlcommon/SdlRenderBackend.h"

struct SDL_Surface;

namespace engine::headless {

struct HeadlessConfig {
    Size2i canvas{1080, 1920};
    // Output pixels. The default window's size: frames draw in about a quarter of the time a full-size
    // surface takes, and screenshots show what a player sees. Zero means the canvas size.
    Size2i surface{540, 960};
    float frameTime = 1.0f / 60.0f;
    sdl::FontChoice fonts;
    std::optional<sdl::FontFiles> resolvedFonts;
    bool installDevice = true; // make the MemoryDevice the process's Device
    // Frames draw over only what changed since the last one, as a software window does (benchmarks).
    bool redrawChangesOnly = false;
};

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(const HeadlessConfig& config = {});
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // False when the surface or renderer could not be made (logged).
    bool ok() const { return backend_ != nullptr; }
    sdl::SdlRenderBackend& renderer() { return *backend_; }
    MemoryDevice& device() { return *device_; }
    InputScript& input() { return script_; }
    // Never opened: sound calls built on it stay silent.
    sdl::AudioDevice& audio() { return audio_; }
    // Where scripted input goes each frame: the engine's Input and World unless replaced (null: nowhere).
    void SetInputSink(std::shared_ptr<sdl::IInputSink> sink) { sink_ = std::move(sink); }

    // Starts a frame: feeds this frame's scripted input and returns the fixed step.
    float BeginFrame();
    // Draws the list and presents it; the surface then holds the frame.
    void EndFrame(const DrawList& list);
    // Ends a frame that drew nothing: the surface keeps the last one.
    void EndFrameKeepingTheLast() { ++frame_; }
    int64_t frame() const { return frame_; }
    float frameTime() const { return frameTime_; }

    Image ReadPixels() { return backend_->ReadPixels(); }
    bool SaveScreenshot(const std::string& path) { return backend_->SaveScreenshot(path); }
    SDL_Surface* surface() const { return surface_.get(); }

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const;
    };

    sdl::SdlInit init_;
    float frameTime_;
    int64_t frame_ = 0;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    std::unique_ptr<sdl::SdlRenderBackend> backend_;
    std::shared_ptr<MemoryDevice> device_;
    bool installedDevice_ = false;
    InputScript script_;
    std::shared_ptr<sdl::IInputSink> sink_;
    sdl::AudioDevice audio_{false};
};

} // namespace engine::headless
