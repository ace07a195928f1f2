/*
 * Converts between Image and encoded pictures through SDL_image, with RGBA32 surfaces as the
 * meeting point. Saving wraps the image's own pixels in a surface and writes a PNG to a file or,
 * through a custom SDL_RWops, to a byte vector. Loading converts the decoded surface to RGBA32 and
 * copies it into a new Image. Failures come back as an empty result or false.
 */
#include "platform/sdlcommon/ImageCodec.h"

#include <memory>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine::sdl::ImageCodec {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Surface over the image's own pixels (no copy); the image must outlive it.
SurfacePtr Wrap(const Image& image) {
    if (image.empty())
        return nullptr;
    // SDL asks for a mutable pointer, but the surface is only read for saving, so the const image
    // stays unchanged.
    void* pixels = const_cast<uint8_t*>(image.pixels().data());
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width(), image.height(), 32,
                                                         image.pitch(), SDL_PIXELFORMAT_RGBA32));
}

Image FromSurface(SDL_Surface* surface) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return {};
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba.get());
    // The two pitches may differ through row padding, so rows are copied one by one: a width of 3
    // copies 12 bytes per row.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4,
                  image.pixels().data() + static_cast<std::ptrdiff_t>(y) * image.pitch());
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

// A write-only stream that appends to a byte vector.
Sint64 VectorSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
}
// Moves nothing, since writes append at the end; it only reports a position. With 100 bytes
// written, RW_SEEK_CUR answers 100 whatever the offset.
Sint64 VectorSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    return whence == RW_SEEK_SET ? offset : VectorSize(rw) + (whence == RW_SEEK_END ? offset : 0);
}
size_t VectorRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
size_t VectorWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    // SDL expects the number of objects, not bytes: size 4 and count 10 append 40 bytes and return
    // 10.
    return count;
}
// Frees only the stream; the vector belongs to EncodePng.
int VectorClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

} // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    SurfacePtr surface = Wrap(image);
    if (!surface) {
        Log::Warn("ImageCodec: nothing to encode ({}x{})", image.width(), image.height());
        return out;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return out;
    rw->size = VectorSize;
    rw->seek = VectorSeek;
    rw->read = VectorRead;
    rw->write = VectorWrite;
    rw->close = VectorClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
        Log::Error("ImageCodec: PNG encoding failed: {}", IMG_GetError());
        // A failed save may have appended part of a file, so it is dropped and an empty result
        // means failure.
        out.clear();
    }
    return out;
}

bool SavePng(const Image& image, const std::string& path) {
    SurfacePtr surface = Wrap(image);
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::Error("ImageCodec: cannot write PNG \"{}\": {}", path, surface ? IMG_GetError() : "empty image");
        return false;
    }
    return true;
}

Image Decode(std::span<const uint8_t> encoded) {
    if (encoded.empty()) {
        Log::Warn("ImageCodec: no bytes to decode");
        return {};
    }
    // The stream reads the caller's bytes in place, and the 1 passed to IMG_Load_RW closes it
    // before this function returns.
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    SurfacePtr surface(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!surface) {
        Log::Warn("ImageCodec: cannot decode {} bytes: {}", encoded.size(), IMG_GetError());
        return {};
    }
    return FromSurface(surface.get());
}

Image LoadFile(const std::string& path) {
    SurfacePtr surface(IMG_Load(path.c_str()));
    if (!surface) {
        Log::Warn("ImageCodec: cannot load \"{}\": {}", path, IMG_GetError());
        return {};
    }
    return FromSurface(surface.get());
}

} // namespace engine::sdl::ImageCodec
