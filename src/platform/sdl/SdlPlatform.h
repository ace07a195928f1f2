#pragma once
// The game in a desktop window: a portrait, resizable window (540x960 by default) showing the logical
// canvas (1080x1920) fitted with bars, a GPU renderer with vsync or software drawing when there is none
// or when the GPU's OpenGL itself draws on the CPU (RendererChoice), the event pump feeding the input sink, the frame cap, the device services and the sound output.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "platform/sdlcommon/AudioDevice.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/X11WindowWatch.h"
#include "platform/sdlcommon/AudioDevice.h"
#include "platform/sdlcommon/PlatformEvent.h"
#include "platform/sdlcommon/SdlInit.h"
#include "platform/sdlcommon/SdlRenderBackend.h"

struct SDL_Window;

namespace engine::sdl {

struct WindowConfig {
    std::string title = "Bubble Bay";
    Image icon; // the window's icon (task bar, window list); empty: the system's default
    Size2i windowSize{540, 960};
    Size2i canvas{1080, 1920};
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Auto;
    std::filesystem::path gpuDevices = "/dev"; // where GPU device nodes are looked for (tests)
    int maxFps = 60;
    int softwareMaxFps = 30; // drawing in software: smooth enough, and it leaves the machine most of a core
    int hiddenFps = 10; // while minimised or hidden nothing is seen: keep the machine quiet
    bool openAudio = true;
    bool recordUrlsOnly = false; // tests: record open-URL calls instead of starting a browser
    bool installDevice = true;   // make this window's SdlDevice the process's Device
    FontChoice fonts;
};

class SdlPlatform {
public:
    // Null when no window or renderer can be made (logged).
    static std::unique_ptr<SdlPlatform> Create(const WindowConfig& config = {});
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    SdlRenderBackend& renderer() { return *backend_; }
    // Why the window draws the way it does (logged at start).
    const std::string& rendererReason() const { return rendererReason_; }
    SdlDevice& device() { return *device_; }
    AudioDevice& audio() { return *audio_; }
    FramePacer& pacer() { return pacer_; }
    SDL_Window* window() const { return window_; }

    // Where events go; the engine's Input and World unless replaced (null: nowhere).
    void SetInputSink(std::shared_ptr<IInputSink> sink) { sink_ = std::move(sink); }

    // Starts a frame: pumps the window's events into the input sink and returns the frame delta.
    float BeginFrame();
    // Draws and shows the frame (saving it as PNG first when a path is given), then waits out the cap.
    void EndFrame(const DrawList& list, const std::string& screenshotPath = {});

    bool quitRequested() const { return quit_; }
    // The window was destroyed from outside: nothing is drawn any more and the game is asked to quit.
    bool windowGone() const { return windowGone_; }
    bool focused() const { return focused_; }
    bool visible() const { return visible_; }
    // Feeds one SDL event as the pump would (tests push their own).
    void HandleEvent(const union SDL_Event& event);
    // Text input on/off (on-screen keyboards show while it is on).
    // The window's icon; false when SDL refuses the picture (logged).
    bool SetIcon(const Image& icon);

private:
    SdlPlatform(const WindowConfig& config);
    bool Open(const WindowConfig& config);
    bool OpenWindow(const WindowConfig& config);
    // A GPU renderer, or null when it cannot be made or is passed over for software drawing.
    SDL_Renderer* CreateGpuRenderer(const WindowConfig& config);
    // Ends what a GPU renderer that was passed over left running (the GL driver's threads).
    bool ReopenVideo(const WindowConfig& config);
    void UpdateMapping();
    void WindowGone();

    SdlInit init_;
    std::unique_ptr<X11WindowWatch> x11Watch_; // ended in the destructor, while SDL's video still runs
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
    std::shared_ptr<SdlDevice> device_;
    std::unique_ptr<AudioDevice> audio_;
    std::shared_ptr<IInputSink> sink_;
    SdlEventTranslator translator_;
    FramePacer pacer_;
    std::string rendererReason_;
    int maxFps_ = 60;
    int hiddenFps_ = 10;
    bool installedDevice_ = false;
    bool quit_ = false;
    bool windowGone_ = false;
    bool focused_ = true;
    bool visible_ = true;
};

} // namespace engine::sdl
