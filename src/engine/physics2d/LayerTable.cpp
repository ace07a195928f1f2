/*
 * Gives layer names small indexes that double as bit positions in a mask. An empty string marks a
 * free slot; slots fill from the front and no method frees one, so an index keeps its meaning.
 */
#include "engine/physics2d/LayerTable.h"

#include "engine/core/Log.h"

namespace engine {

LayerTable::LayerTable() {
    names[0] = "Default";
}

int LayerTable::Add(std::string_view name) {
    if (name.empty()) {
        Log::Warn("LayerTable: empty layer name");
        return -1;
    }
    if (int existing = IndexOf(name); existing >= 0)
        return existing;
    for (int i = 0; i < kMaxLayers; ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    }
    Log::Warn("LayerTable: no free layer for '{}' ({} in use)", name, kMaxLayers);
    return -1;
}

int LayerTable::IndexOf(std::string_view name) const {
    // Without this check an empty name would match the first free slot.
    if (name.empty())
        return -1;
    for (int i = 0; i < kMaxLayers; ++i) {
        if (names[i] == name)
            return i;
    }
    return -1;
}

std::string_view LayerTable::NameOf(int index) const {
    if (index < 0 || index >= kMaxLayers)
        return {};
    // The view points into the table's own string and must not outlive the table.
    return names[index];
}

LayerMask LayerTable::Mask(std::initializer_list<std::string_view> list) const {
    LayerMask mask = 0;
    std::string unknown;
    for (std::string_view name : list) {
        int index = IndexOf(name);
        if (index >= 0) {
            // Layers 0 and 3 give binary 1001, or 9; a repeated name changes nothing.
            mask |= Bit(index);
        } else {
            unknown += unknown.empty() ? "" : ", ";
            unknown += name;
        }
    }
    if (!unknown.empty())
        Log::Warn("LayerTable: unknown layers left out of mask: {}", unknown);
    return mask;
}

} // namespace engine
