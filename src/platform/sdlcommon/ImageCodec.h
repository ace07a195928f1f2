#pragma once
// PNG encoding and image decoding through SDL2_image, for screenshots, tests and art tools.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine::sdl::ImageCodec {

// Empty on failure (logged).
std::vector<uint8_t> EncodePng(const Image& image);
bool SavePng(const Image& image, const std::string& path);
// Any format the library can read; an empty image on failure (logged).
Image Decode(std::span<const uint8_t> encoded);
Image LoadFile(const std::string& path);

} // namespace engine::sdl::ImageCodec
