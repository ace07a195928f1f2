#pragma once
// Finds font files through fontconfig: DejaVu Sans for Latin scripts, Noto Sans CJK for Chinese. A wanted
// family that is not installed falls back to the next candidate (logged), so text still shows.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine::sdl {

struct FontFile {
    std::string path;
    int faceIndex = 0;  // face inside a collection (.ttc)
    std::string family; // the family that matched
    bool operator==(const FontFile&) const = default;
};

// Which families to try for each of the game's font families, in order.
struct FontChoice {
    std::vector<std::string> latin{"DejaVu Sans", "Noto Sans", "Liberation Sans", "FreeSans"};
    std::vector<std::string> cjk{"Noto Sans CJK SC", "Noto Sans SC", "WenQuanYi Micro Hei",
                                 "Droid Sans Fallback"};
    // An explicit file wins over the families (empty: not set).
    std::string latinPath;
    std::string cjkPath;
};

struct FontFiles {
    std::optional<FontFile> latin, cjk;
    std::optional<FontFile> latinBold, cjkBold; // real bold faces where installed
    const std::optional<FontFile>& Get(FontFamily family, bool bold) const;
};

class FontLocator {
public:
    // The installed font of exactly this family (case-insensitive), or nothing.
    static std::optional<FontFile> Find(const std::string& family, bool bold = false);
    // Resolves both of the game's families; logs each fallback and each family left without a font.
    static FontFiles Resolve(const FontChoice& choice);
};

} // namespace engine::sdl
