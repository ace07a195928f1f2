// Paints the game's icon at the sizes desktops look for, one PNG each, for the install (hicolor theme).
//
//     bubblebay-icon OUTDIR SIZE...     writes OUTDIR/bubblebay-SIZE.png for every SIZE (pixels, 16..1024)
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "art/IconPainter.h"
#include "art/Raster.h"
#include "platform/sdlcommon/ImageCodec.h"

namespace {

constexpr int kMinSize = 16;
constexpr int kMaxSize = 1024;

bool ParseSize(std::string_view text, int& size) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), size);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && size >= kMinSize && size <= kMaxSize;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: bubblebay-icon OUTDIR SIZE...\n", stderr);
        return 2;
    }
    const std::string outDir = argv[1];
    for (int i = 2; i < argc; ++i) {
        int size = 0;
        if (!ParseSize(argv[i], size)) {
            std::fprintf(stderr, "bubblebay-icon: not a size from %d to %d: %s\n", kMinSize, kMaxSize,
                         argv[i]);
            return 2;
        }
        engine::Image image = Art::BlankImage(size, size);
        Art::IconPainter::AppIcon(image);
        const std::string path = outDir + "/bubblebay-" + std::to_string(size) + ".png";
        if (!engine::sdl::ImageCodec::SavePng(image, path)) {
            std::fprintf(stderr, "bubblebay-icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
