#pragma once
// Named collision layers: up to 32, so a set of layers fits in one 32-bit mask.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr int kMaxLayers = 32;

class LayerTable {
public:
    // Index 0 is always "Default".
    LayerTable();

    // Index of the name, adding it when new; -1 (logged) for an empty name or a full table.
    int Add(std::string_view name);
    // Index of the name, or -1 when it has not been added.
    int IndexOf(std::string_view name) const;
    // Name at the index, or "" when the slot is unused or out of range.
    std::string_view NameOf(int index) const;
    // Mask of the named layers; unknown names are left out (logged once per call).
    LayerMask Mask(std::initializer_list<std::string_view> names) const;
    static constexpr LayerMask Bit(int index) {
        return index >= 0 && index < kMaxLayers ? (1u << index) : 0u;
    }

private:
    std::array<std::string, kMaxLayers> names;
};

} // namespace engine
