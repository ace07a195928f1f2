#pragma once
// Standard Base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /"): pictures and records that arrive as text.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Base64 {

// With "=" padding to a multiple of four characters.
std::string Encode(std::span<const uint8_t> bytes);

// The bytes of `text`, padded or not. Nothing for any character outside the alphabet (spaces and line
// breaks included), padding anywhere but at the end, a length that no encoding has (one character
// over a multiple of four) or leftover bits that are not zero. Empty text gives no bytes.
std::optional<std::vector<uint8_t>> Decode(std::string_view text);

} // namespace engine::Base64
