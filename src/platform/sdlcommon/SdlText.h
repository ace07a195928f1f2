#pragma once
// Text through SDL2_ttf: fonts by family and size, line layout, and a cache of text pictures so a text
// that does not change is rendered once. Pictures are white; colour and alpha are applied when drawing,
// so fades and colour changes reuse the same picture.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "platform/sdlcommon/FontLocator.h"
#include "platform/sdlcommon/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

struct TextPicture {
    SDL_Texture* fill = nullptr;    // owned by the cache; valid until EndFrame drops it
    SDL_Texture* outline = nullptr; // the outline alone, `outlineWidth` pixels larger on every side; or null
    int width = 0, height = 0;      // of the fill picture, in output pixels
    int outlineWidth = 0;
    // Premultiplied white pixels of both pictures, kept only for a direct software target.
    std::vector<uint32_t> fillPixels, outlinePixels;
};

// How a stretch of text is shaped: the script's name for the shaper (null: plain) and its direction.
struct TextShaping {
    const char* script = nullptr;
    bool rightToLeft = false;
};

class SdlText {
public:
    // keepPixels: also keep each picture's pixels (for drawing straight into a software target).
    SdlText(SDL_Renderer* renderer, FontFiles files, bool keepPixels = false);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Size of the laid-out text in the style's pixels; wrapping applies when the style wraps.
    Vec2 Measure(std::string_view text, const TextStyle& style, float wrapWidth);
    float PreferredWidth(std::string_view text, const TextStyle& style);
    // The picture of the text laid out at `scale` times the style's size (output pixels). Null when the
    // text draws nothing (empty, no font).
    const TextPicture* Picture(std::string_view text, const TextStyle& style, float wrapWidth, float scale);
    // One frame has passed: pictures unused for a while are dropped.
    void EndFrame();

    int hits() const { return hits_; }
    int misses() const { return misses_; }
    void ResetCounters() { hits_ = misses_ = 0; }
    int pictureCount() const { return static_cast<int>(pictures_.size()); }
    // The family actually used for `text`: a Latin request falls over to the Chinese font when only that
    // one has all the glyphs (and the other way round).
    FontFamily CoveringFamily(FontFamily wanted, std::string_view text);
    bool HasFont() const { return files_.latin.has_value(); }
    // Whether some installed face has every character of the text (none is drawn as a box).
    bool Covers(std::string_view text, const TextStyle& style);
    // The faces the text is drawn with, in order of first use.
    std::vector<FontFace> FacesOf(std::string_view text, const TextStyle& style);

private:
    struct FontCloser {
        void operator()(TTF_Font* f) const;
    };
    struct TextureDestroyer {
        void operator()(SDL_Texture* t) const;
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDestroyer>;

    struct PictureKey {
        std::string text;
        uint32_t packed = 0; // family, bold, italic, align, pixel size, outline
        int wrap = 0;
        float spacing = 1;
        bool operator==(const PictureKey&) const = default;
    };
    struct PictureKeyHash {
        std::size_t operator()(const PictureKey& k) const;
    };
    struct Entry {
        TexturePtr fillTexture, outlineTexture;
        TextPicture picture;
        int64_t lastUsed = 0;
    };
    struct Layout {
        std::vector<TextLine> lines;
        int width = 0, height = 0, lineStep = 0, ascent = 0;
    };
    // A stretch of a line drawn with one face and one shaping (bytes of the line, end exclusive).
    struct Run {
        std::size_t begin = 0, end = 0;
        FontFace face = FontFace::Latin;
        TextShaping shaping;
    };

    TTF_Font* Font(FontFamily family, int px, bool bold, bool italic, int outline);
    TTF_Font* Font(FontFace face, int px, bool bold, bool italic, int outline);
    bool Provides(FontFace face, char32_t c);
    static std::pair<int, int> ArabicInk(TTF_Font* font, std::string_view text, int px);
    std::optional<FontFace> FaceFor(char32_t c, FontFace primary, CjkVariant variant);
    std::optional<FontFace> SingleFace(std::string_view text, FontFace primary, CjkVariant variant);
    std::vector<Run> Runs(std::string_view text, FontFace primary, CjkVariant variant);
    static std::vector<Run> VisualOrder(std::vector<Run> runs);
    int RunWidth(std::string_view text, const Run& run, int px, bool bold, bool italic);
    Layout Lay(std::string_view text, const TextStyle& style, int px, int wrap);
    std::unique_ptr<Entry> Render(std::string_view text, const TextStyle& style, int px, int wrap, int outline);
    TexturePtr MakeTexture(const std::vector<uint8_t>& alpha, int w, int h);

    SDL_Renderer* renderer_;
    FontFiles files_;
    bool keepPixels_ = false;
    std::unordered_map<uint32_t, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
    std::unordered_map<uint32_t, bool> missingFonts_;
    std::unordered_map<PictureKey, std::unique_ptr<Entry>, PictureKeyHash> pictures_;
    std::unordered_map<std::string, Vec2> measures_;
    std::unordered_set<char32_t> loggedMissing_;
    int64_t frame_ = 0;
    int hits_ = 0, misses_ = 0;
};

} // namespace engine::sdl
