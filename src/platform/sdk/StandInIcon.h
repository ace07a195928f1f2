#pragma once
// The stand-in's pictures of the apps it offers: a rounded tile in colours drawn from the app's name
// with a glossy ball on it, sent as a PNG in Base64 text as the real service sends its app icons.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::standin {

// RGBA pixels (straight alpha, rows top to bottom) of the icon of `appName`, `size` x `size`.
std::vector<uint8_t> PaintAppIcon(std::string_view appName, int size);

// A PNG file of RGBA pixels, its image data kept in stored (uncompressed) deflate blocks: no compressor
// is needed, and any PNG reader reads it. Empty when the sizes do not match the pixels.
std::vector<uint8_t> EncodeStoredPng(int width, int height, std::span<const uint8_t> rgba);

// The icon as the service sends it: PNG, in Base64. Empty for a size below 1.
std::string AppIconBase64(std::string_view appName, int size);

} // namespace engine::standin
