#pragma once
// Which way a window draws: through the GPU, or in software into the window's own pixels. A GPU renderer
// whose OpenGL is itself drawn on the CPU (the software rasterizers of virtual machines, remote desktops
// and virtual displays) costs several cores and many threads for what the game's own software path draws
// with a fraction of one, so by default such a renderer is passed over.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sdl {

enum class RendererChoice {
    Auto,     // the GPU, unless it turns out to draw on the CPU
    Gpu,      // the GPU whatever it is (when the detection is wrong)
    Software, // the game's own software drawing
};

// What the GPU renderer said about itself.
struct GpuRendererInfo {
    std::string sdlName;    // SDL's name for the renderer ("opengl", "opengles2", "direct3d", ...)
    bool sdlSoftware = false; // SDL says it is its own software renderer
    std::string glRenderer; // the OpenGL renderer string, when the renderer is an OpenGL one
};

// Whether a renderer name belongs to an OpenGL driver that draws on the CPU ("llvmpipe (LLVM 15.0.6, 256
// bits)", "softpipe", "SwiftShader", "Software Rasterizer", ...). Case does not matter.
bool IsSoftwareGlRenderer(std::string_view name);

struct RendererDecision {
    bool software = false;
    std::string reason; // one line for the log
};

// Whether the machine has a device node a GPU's OpenGL driver draws through (Linux: /dev/dri/card* or
// renderD*, /dev/nvidia*; `devices` stands for /dev). True where this cannot be told.
bool HasGpuDevice(const std::filesystem::path& devices = "/dev");

// Before any GPU renderer is tried: software drawing when asked for, or by default when there is no GPU
// device (a GPU renderer would be OpenGL on the CPU, and trying it leaves the driver's memory behind and
// costs a third of a second). Nothing when a GPU renderer is worth trying.
std::optional<RendererDecision> DecideBeforeTrying(RendererChoice choice, bool gpuDevice);

// Auto and Gpu keep a renderer that could be made; `info` is null when none could.
RendererDecision DecideRenderer(RendererChoice choice, const GpuRendererInfo* info);

} // namespace engine::sdl
