/*
 * Picks GPU or software drawing in two steps and gives back the verdict with a line for the log.
 * DecideBeforeTrying settles what the user's choice and HasGpuDevice's look at the device nodes
 * can answer without a renderer. If it returns nothing, the caller makes a renderer and passes its
 * description, or null, to DecideRenderer. No state is kept between the calls.
 */
#include "platform/sdl/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>

namespace engine::sdl {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, so each byte goes through unsigned char first.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Describe(const GpuRendererInfo& info) {
    return info.glRenderer.empty() ? info.sdlName : info.sdlName + " on \"" + info.glRenderer + "\"";
}

} // namespace

bool IsSoftwareGlRenderer(std::string_view name) {
    // Mesa's rasterizers, Google's, Microsoft's and Apple's CPU fallbacks, in lower case.
    static constexpr std::array<std::string_view, 8> kSoftware{
        "llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast",
        "gdi generic", "microsoft basic render driver", "apple software renderer"};
    // A match anywhere in the name counts, so "llvmpipe (LLVM 15.0.6, 256 bits)" is caught by
    // "llvmpipe". An empty name matches nothing.
    const std::string lower = Lower(name);
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view s) { return lower.find(s) != std::string::npos; });
}

bool HasGpuDevice(const std::filesystem::path& devices) {
#if defined(__linux__)
    namespace fs = std::filesystem;
    const auto anyStartingWith = [](const fs::path& folder, std::initializer_list<std::string_view> prefixes) {
        std::error_code ec;
        // The error_code forms don't throw on a filesystem error: a missing or unreadable folder
        // ends the loop and counts as holding no device.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            for (std::string_view p : prefixes) {
                // rfind from position 0 is a prefix test: "card0" passes, "by-path" does not.
                if (name.rfind(p, 0) == 0)
                    return true;
            }
        }
        return false;
    };
    return anyStartingWith(devices / "dri", {"card", "renderD"}) || anyStartingWith(devices, {"nvidia"});
#else
    (void)devices;
    return true;
#endif
}

std::optional<RendererDecision> DecideBeforeTrying(RendererChoice choice, bool gpuDevice) {
    if (choice == RendererChoice::Software)
        return RendererDecision{true, "software drawing, as asked"};
    // Gpu gets past this even without a device node, which is how a wrong detection is overridden.
    if (choice == RendererChoice::Auto && !gpuDevice)
        return RendererDecision{true, "software drawing: no GPU device here (nothing in /dev/dri, no "
                                      "/dev/nvidia*), so OpenGL would draw on the CPU (--gpu tries it anyway)"};
    return std::nullopt;
}

RendererDecision DecideRenderer(RendererChoice choice, const GpuRendererInfo* info) {
    if (choice == RendererChoice::Software)
        return {true, "software drawing, as asked"};
    if (!info)
        return {true, "software drawing: no GPU renderer could be made"};
    // This comes before the Gpu case, so asking for the GPU does not keep SDL's own software
    // renderer.
    if (info->sdlSoftware)
        return {true, "software drawing: the only renderer is SDL's software one"};
    // With "llvmpipe" as the OpenGL name, Gpu keeps the renderer and notes the CPU drawing, while
    // Auto falls through to software.
    const bool cpuGl = IsSoftwareGlRenderer(info->glRenderer) || IsSoftwareGlRenderer(info->sdlName);
    if (choice == RendererChoice::Gpu)
        return {false, "GPU renderer " + Describe(*info) + ", as asked" +
                           (cpuGl ? " (it draws on the CPU)" : "")};
    if (cpuGl)
        return {true, "software drawing: the GPU renderer " + Describe(*info) +
                          " draws on the CPU, which costs far more (--gpu uses it anyway)"};
    return {false, "GPU renderer " + Describe(*info)};
}

} // namespace engine::sdl
