#pragma once
// Finds font files through fontconfig: DejaVu Sans for Latin scripts, the Noto Sans CJK faces for
// Chinese (simplified and traditional), Japanese and Korean, Noto Sans Thai and Noto Sans Arabic. A wanted
// family that is not installed falls back to the next candidate (logged), then to whatever fontconfig
// offers for the language, so text still shows.
#include <array>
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

// The faces text is drawn with: the game's two families (Latin and simplified Chinese) and the faces of
// the scripts and regions they lack glyphs or shapes for.
enum class FontFace : uint8_t { Latin, CjkSC, CjkTC, CjkJP, CjkKR, Thai, Arabic };
inline constexpr int kFontFaceCount = 7;
// "Latin", "Chinese", ... for log lines.
const char* FontFaceName(FontFace face);
// The face of a family: Chinese characters take the regional form asked for.
FontFace FaceOf(FontFamily family, CjkVariant variant);

// Which families to try for each face, in order.
struct FontChoice {
    std::vector<std::string> latin{"DejaVu Sans", "Noto Sans", "Liberation Sans", "FreeSans"};
    std::vector<std::string> cjk{"Noto Sans CJK SC", "Noto Sans SC", "WenQuanYi Micro Hei",
                                 "Droid Sans Fallback"};
    std::vector<std::string> cjkTC{"Noto Sans CJK TC", "Noto Sans TC", "Noto Sans CJK HK"};
    std::vector<std::string> cjkJP{"Noto Sans CJK JP", "Noto Sans JP"};
    std::vector<std::string> cjkKR{"Noto Sans CJK KR", "Noto Sans KR"};
    std::vector<std::string> thai{"Noto Sans Thai", "Noto Sans Thai UI", "Noto Looped Thai", "Noto Serif Thai"};
    std::vector<std::string> arabic{"Noto Sans Arabic", "Noto Sans Arabic UI", "Noto Naskh Arabic",
                                    "Noto Kufi Arabic"};
    // An explicit file wins over the families (empty: not set).
    std::string latinPath;
    std::string cjkPath;
    // Only the two families: tests that look at the game's own fallback between them.
    bool scriptFaces = true;
};

struct FontFiles {
    std::optional<FontFile> latin, cjk;
    std::optional<FontFile> latinBold, cjkBold; // real bold faces where installed
    // The other faces by FontFace (Latin and CjkSC are the fields above).
    std::array<std::optional<FontFile>, kFontFaceCount> faces, boldFaces;
    const std::optional<FontFile>& Get(FontFamily family, bool bold) const;
    const std::optional<FontFile>& Get(FontFace face, bool bold) const;
};

class FontLocator {
public:
    // The installed font of exactly this family (case-insensitive), or nothing.
    static std::optional<FontFile> Find(const std::string& family, bool bold = false);
    // A font fontconfig declares for the language ("ja", "zh-tw", "th"), or nothing.
    static std::optional<FontFile> FindForLanguage(const std::string& lang, bool bold = false);
    // Resolves both of the game's families; logs each fallback and each family left without a font.
    static FontFiles Resolve(const FontChoice& choice);
};

} // namespace engine::sdl
