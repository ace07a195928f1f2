// Which way a window draws: the renderer names that mean OpenGL drawn on the CPU, and the decision for
// each choice; then the window itself on SDL's dummy driver, which has no GPU renderer at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlPlatform.h"

using namespace engine;
using namespace engine::sdl;

TEST(RendererChoice, KnowsTheOpenGlDriversThatDrawOnTheCpu) {
    struct Case {
        const char* name;
        bool software;
    };
    // The list mixes whole names with names that carry versions and bit widths, so a match has to
    // work on part of the string. "LLVMPIPE" shows that letter case must not matter. The "navi23,
    // LLVM 15.0.6" entry is the trap: a real GPU's name can mention LLVM, so that word alone must
    // not count. An empty name counts as not software.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"GDI Generic", true},
        {"Microsoft Basic Render Driver", true},
        {"Apple Software Renderer", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"virgl (Mesa 22.3)", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSoftwareGlRenderer(c.name), c.software) << c.name;
}

TEST(RendererChoice, DecidesForEachChoiceAndRenderer) {
    // The flag is false even here: it marks only SDL's own software renderer, as in sdlSoftware
    // below. That this OpenGL draws on the CPU shows only in the third field, the name given to
    // IsSoftwareGlRenderer above.
    const GpuRendererInfo cpuGl{"opengl", false, "llvmpipe (LLVM 15.0.6, 256 bits)"};
    const GpuRendererInfo realGpu{"opengl", false, "Mesa Intel(R) UHD Graphics 620"};
    const GpuRendererInfo noGl{"direct3d11", false, ""};
    const GpuRendererInfo sdlSoftware{"software", true, ""};
    struct Case {
        const char* name;
        RendererChoice choice;
        // Null stands for no renderer having been made.
        const GpuRendererInfo* info;
        bool software;
        // A part of the reason is enough, so the rest of its wording can change freely.
        const char* reasonHas;
    };
    // The same cpuGl gives software for Auto but stays accelerated for Gpu, where the reason still
    // mentions the CPU. With no renderer even Gpu falls back to software, and Software wins over a
    // real GPU.
    const Case cases[] = {
        {"auto, GL on the CPU", RendererChoice::Auto, &cpuGl, true, "llvmpipe"},
        {"auto, a real GPU", RendererChoice::Auto, &realGpu, false, "UHD Graphics"},
        {"auto, not OpenGL", RendererChoice::Auto, &noGl, false, "direct3d11"},
        {"auto, SDL's software renderer", RendererChoice::Auto, &sdlSoftware, true, "software"},
        {"auto, no renderer", RendererChoice::Auto, nullptr, true, "no GPU renderer"},
        {"gpu, GL on the CPU", RendererChoice::Gpu, &cpuGl, false, "draws on the CPU"},
        {"gpu, no renderer", RendererChoice::Gpu, nullptr, true, "no GPU renderer"},
        {"software, a real GPU", RendererChoice::Software, &realGpu, true, "as asked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RendererDecision d = DecideRenderer(c.choice, c.info);
        EXPECT_EQ(d.software, c.software);
        EXPECT_NE(d.reason.find(c.reasonHas), std::string::npos) << d.reason;
    }
}

// An empty result means the question stays open until a renderer has been tried. Gpu stays open
// even without a device node, so asking for it forces the try; Auto gives up early only when there
// is no node.
TEST(RendererChoice, BeforeTryingOnlySoftwareOrNoGpuDeviceDecide) {
    struct Case {
        RendererChoice choice;
        bool gpuDevice;
        bool decided;
        const char* reasonHas;
    };
    const Case cases[] = {
        {RendererChoice::Auto, false, true, "no GPU device"},
        {RendererChoice::Auto, true, false, ""},
        {RendererChoice::Gpu, false, false, ""},
        {RendererChoice::Gpu, true, false, ""},
        {RendererChoice::Software, true, true, "as asked"},
        {RendererChoice::Software, false, true, "as asked"},
    };
    for (const Case& c : cases) {
        const auto d = DecideBeforeTrying(c.choice, c.gpuDevice);
        ASSERT_EQ(d.has_value(), c.decided) << static_cast<int>(c.choice) << " " << c.gpuDevice;
        // Undecided cases end here, so their empty reasonHas is never looked at.
        if (d) {
            EXPECT_TRUE(d->software);
            EXPECT_NE(d->reason.find(c.reasonHas), std::string::npos) << d->reason;
        }
    }
}

#if defined(__linux__)
TEST(RendererChoice, FindsGpuDeviceNodes) {
    namespace fs = std::filesystem;
    // The random suffix keeps test runs at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("bb-gpu-devices-" + std::to_string(std::random_device{}()));
    struct Case {
        const char* name;
        std::vector<const char*> files;
        bool gpu;
    };
    // "dri/by-path" creates the dri folder without a card or render node in it, so the folder
    // alone must not count as a GPU.
    const Case cases[] = {
        {"nothing", {}, false},
        {"only other devices", {"null", "tty0", "dri/by-path"}, false},
        {"a render node", {"dri/renderD128"}, true},
        {"a card", {"dri/card0"}, true},
        {"the vendor's own nodes", {"nvidia0", "nvidiactl"}, true},
    };
    for (const Case& c : cases) {
        // Start each case from an empty folder; a render node left from an earlier case would let
        // the later ones pass by themselves.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* f : c.files) {
            fs::create_directories((root / f).parent_path());
            // The temporary stream closes at the end of this statement, so the file is there
            // before HasGpuDevice looks.
            std::ofstream(root / f).put('x');
        }
        EXPECT_EQ(HasGpuDevice(root), c.gpu) << c.name;
    }
    fs::remove_all(root);
}
#endif

// The dummy driver makes no GPU renderer: every choice ends drawing in software at the software frame cap,
// and says why.
TEST(RendererChoice, DummyDriverWindowsDrawInSoftwareAtTheSoftwareCap) {
    for (RendererChoice choice : {RendererChoice::Auto, RendererChoice::Gpu, RendererChoice::Software}) {
        WindowConfig config;
        config.openAudio = false;
        config.recordUrlsOnly = true;
        config.installDevice = false;
        config.renderer = choice;
        // The two caps differ so that the 25 expected below can only come from the software one.
        config.maxFps = 60;
        config.softwareMaxFps = 25;
        auto platform = SdlPlatform::Create(config);
        ASSERT_NE(platform, nullptr);
        EXPECT_TRUE(platform->renderer().software());
        EXPECT_EQ(platform->pacer().maxFps(), 25);
        EXPECT_NE(platform->rendererReason().find("software"), std::string::npos) << platform->rendererReason();
    }
}
