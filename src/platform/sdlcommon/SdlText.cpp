/*
 * Turns UTF-8 text into sizes and white SDL textures, and caches both along with the opened fonts.
 * Text is split into runs by face and direction, the run widths decide the line breaks, and Lay
 * settles a common ascent and line step. Measure stops there, while Picture goes on to Render,
 * which draws the runs in visual order into alpha buffers and uploads them. Call EndFrame once per
 * frame, after drawing: it advances the clock by which pictures age and destroys the stale ones.
 */
#include "platform/sdlcommon/SdlText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cctype>
#include <functional>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {

// Both limits keep the fields of the packed cache keys apart. The pixel size starts at bit 12 and
// 512 reaches bit 21, just under the CJK variant that Picture stores from bit 22; the outline
// starts at bit 5 and 64 reaches bit 11. A pixel limit of 1024 or an outline limit of 128 would
// spill into the next field.
constexpr int kMaxPixelSize = 512;
constexpr int kMaxOutline = 64;
constexpr std::size_t kPictureSoftCap = 256; // above this, pictures unused for a few frames go
constexpr int64_t kPictureMaxAge = 600;      // frames a picture may stay unused at all
constexpr std::size_t kMeasureCap = 4096;
constexpr int kCoverageSize = 16; // glyph coverage does not depend on the size

// The face has bits 0 to 2, so its values must stay below 8. Bold at 24 px with outline 2 gives
// 98304 + 64 + 8 = 98376, plus the face.
uint32_t FontKeyOf(FontFace face, int px, bool bold, bool italic, int outline) {
    return static_cast<uint32_t>(face) | (bold ? 8u : 0u) | (italic ? 16u : 0u) |
           (static_cast<uint32_t>(outline) << 5) | (static_cast<uint32_t>(px) << 12);
}

// Rounds to the nearest pixel, then clamps: 15.5 gives 16, 900 gives 512, and 0.2 rounds to 0 but
// is raised to 1, so even a zero or negative size asks for a font of one pixel.
int PixelsOf(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPixelSize);
}

// A positive width never rounds away: 0.3 becomes 0 and is raised to 1, so a thin outline survives
// a small scale. Zero or less means no outline.
int OutlineOf(float width) {
    if (width <= 0)
        return 0;
    return std::clamp(static_cast<int>(std::lround(width)), 1, kMaxOutline);
}

FontFamily Other(FontFamily f) {
    return f == FontFamily::Latin ? FontFamily::Cjk : FontFamily::Latin;
}

// Copies the alpha of a rendered line into a picture, keeping the stronger coverage where lines overlap.
void CompositeAlpha(SDL_Surface* line, std::vector<uint8_t>& alpha, int pictureW, int pictureH, int x,
                    int y) {
    SDL_Surface* src = line;
    SDL_Surface* converted = nullptr;
    // The loop below takes the top byte of each 32-bit word as alpha, which holds for ARGB8888.
    // Other formats are converted first; if that fails, the picture is left as it was.
    if (line->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted)
            return;
        src = converted;
    }
    SDL_LockSurface(src);
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        // Parts outside the picture are cut off, not an error: Render passes a negative y when a
        // run's font has a larger ascent than the layout.
        if (dy < 0 || dy >= pictureH)
            continue;
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= pictureW)
                continue;
            uint8_t& a = alpha[static_cast<std::size_t>(dy) * pictureW + dx];
            a = std::max(a, static_cast<uint8_t>(row[sx] >> 24));
        }
    }
    SDL_UnlockSurface(src);
    if (converted)
        SDL_FreeSurface(converted);
}

// Scripts that need more than plain left-to-right shaping: Arabic letters join and run right to left,
// Hebrew runs right to left, Thai places its marks.
using Shaping = TextShaping;

bool IsArabic(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool IsHebrew(char32_t c) {
    return c >= 0x0590 && c <= 0x05FF;
}
bool IsRightToLeft(char32_t c) {
    return IsArabic(c) || IsHebrew(c);
}
bool IsThai(char32_t c) {
    return c >= 0x0E00 && c <= 0x0E7F;
}
// Spaces and punctuation belong to the run around them when its font has them.
bool IsNeutral(char32_t c) {
    if (c == ' ' || c == 0xA0 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F))
        return true;
    // The range test must come first, because isalnum is undefined for values beyond unsigned
    // char. Digits are not neutral, so a number after a Hebrew word starts a left-to-right run of
    // its own.
    return c < 0x80 && !std::isalnum(static_cast<int>(c));
}

// The first character of a listed script decides for the whole text. Runs passes in stretches
// without right-to-left letters, having tagged the others itself, so there the answer is Thai or
// plain.
Shaping ShapingOf(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = NextCodePoint(text, pos);
        if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
            (c >= 0xFE70 && c <= 0xFEFF))
            return {"Arab", true};
        if (c >= 0x0590 && c <= 0x05FF)
            return {"Hebr", true};
        if (c >= 0x0E00 && c <= 0x0E7F)
            return {"Thai", false};
    }
    return {};
}

// Sets a font's shaping for one text and puts the plain settings back afterwards (fonts are shared).
class ShapingScope {
public:
    // Plain shaping leaves font_ null, so neither end of the scope touches the font. Scopes on the
    // same font must not nest: the destructor restores fixed defaults, not the settings it found.
    ShapingScope(TTF_Font* font, Shaping shaping) : font_(shaping.script ? font : nullptr) {
        if (!font_)
            return;
        TTF_SetFontDirection(font_, shaping.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font_, shaping.script);
    }
    ~ShapingScope() {
        if (!font_)
            return;
        TTF_SetFontDirection(font_, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font_, "Zzzz"); // unknown: the library's default
    }
    ShapingScope(const ShapingScope&) = delete;
    ShapingScope& operator=(const ShapingScope&) = delete;

private:
    TTF_Font* font_;
};

} // namespace

void SdlText::FontCloser::operator()(TTF_Font* f) const {
    TTF_CloseFont(f);
}
void SdlText::TextureDestroyer::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}

// Mixes in each field that equality compares. The spacing enters by its bit pattern, since a cast
// to an integer would turn 1.0 and 1.2 into the same value.
std::size_t SdlText::PictureKeyHash::operator()(const PictureKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    const auto mix = [&](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(k.packed);
    mix(static_cast<std::size_t>(k.wrap));
    uint32_t bits = 0;
    std::memcpy(&bits, &k.spacing, sizeof bits);
    mix(bits);
    return h;
}

SdlText::SdlText(SDL_Renderer* renderer, FontFiles files, bool keepPixels)
    : renderer_(renderer), files_(std::move(files)), keepPixels_(keepPixels) {}

SdlText::~SdlText() {
    // Pictures hold renderer textures and fonts hold library state: release both before the owner goes.
    pictures_.clear();
    fonts_.clear();
}

TTF_Font* SdlText::Font(FontFamily family, int px, bool bold, bool italic, int outline) {
    return Font(family == FontFamily::Cjk ? FontFace::CjkSC : FontFace::Latin, px, bold, italic, outline);
}

// Style and outline are state of a TTF_Font, so each combination gets a font object of its own.
// The pointer stays owned by fonts_, which drops nothing before the destructor; callers may keep
// it but must not close it. Null means the face has no file or could not be opened.
TTF_Font* SdlText::Font(FontFace face, int px, bool bold, bool italic, int outline) {
    const uint32_t key = FontKeyOf(face, px, bold, italic, outline);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second.get();
    // Failures are remembered as well, so an unusable font is tried and logged once per key and
    // not for each text that asks for it.
    if (missingFonts_.count(key))
        return nullptr;
    const auto& boldFile = files_.Get(face, true);
    // When bold and regular name the same file, the style flag below thickens the glyphs, or bold
    // would look like regular. A real bold file must not get the flag, as it would be thickened
    // twice.
    const bool realBold = bold && boldFile && boldFile != files_.Get(face, false);
    const auto& file = realBold ? boldFile : files_.Get(face, false);
    if (!file) {
        missingFonts_[key] = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(file->path.c_str(), px, file->faceIndex);
    if (!font) {
        Log::Error("Fonts: cannot open {} at {} px: {}", file->path, px, TTF_GetError());
        missingFonts_[key] = true;
        return nullptr;
    }
    int style = TTF_STYLE_NORMAL;
    if (bold && !realBold)
        style |= TTF_STYLE_BOLD;
    if (italic)
        style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, style);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0)
        TTF_SetFontOutline(font, outline);
    fonts_.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
    return font;
}

// Leaves the wanted family only if its font lacks some character and the other font has each one
// it lacks. For "Ok 漢" with Latin wanted, the ASCII is skipped and 漢 decides: Cjk if that font has
// it, otherwise still Latin. If the wanted font cannot be opened, the other family is returned
// without a look at the text.
FontFamily SdlText::CoveringFamily(FontFamily wanted, std::string_view text) {
    TTF_Font* first = Font(wanted, kCoverageSize, false, false, 0);
    if (!first)
        return Other(wanted);
    TTF_Font* second = nullptr;
    bool secondCovers = true;
    std::size_t pos = 0;
    bool firstMisses = false;
    while (pos < text.size()) {
        const char32_t c = NextCodePoint(text, pos);
        if (c < 0x80 || c == 0xFFFD)
            continue;
        if (TTF_GlyphIsProvided32(first, c))
            continue;
        firstMisses = true;
        if (!second)
            second = Font(Other(wanted), kCoverageSize, false, false, 0);
        if (!second || !TTF_GlyphIsProvided32(second, c))
            secondCovers = false;
    }
    return firstMisses && secondCovers && second ? Other(wanted) : wanted;
}

// Glyph metrics count from the baseline, with miny negative below it, hence the sign change. At 20
// px, letters with maxy 14 and miny -5 give a top of 14 + 2 = 16 and a bottom of 5 + 2 = 7; with a
// mark in the text the top becomes 14 + 6 = 20.
std::pair<int, int> SdlText::ArabicInk(TTF_Font* font, std::string_view text, int px) {
    int top = 0, bottom = 0;
    bool marks = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = NextCodePoint(text, pos);
        if (!IsArabic(c))
            continue;
        marks = marks || (c >= 0x064B && c <= 0x065F) || c == 0x0670;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) == 0) {
            top = std::max(top, maxy);
            bottom = std::max(bottom, -miny);
        }
    }
    // A mark sits above the tallest letter; shaped forms reach a little beyond the letters alone.
    top += marks ? px * 3 / 10 : px / 10;
    bottom += px / 10;
    return {top, bottom};
}

// Probing at one fixed size and plain style needs a single extra font per face, whatever sizes are
// drawn. A face that is not installed answers false, so callers simply move on to the next.
bool SdlText::Provides(FontFace face, char32_t c) {
    TTF_Font* font = Font(face, kCoverageSize, false, false, 0);
    return font && TTF_GlyphIsProvided32(font, c);
}

// The face for one character: its script's face first, then the text's own face, then every other one.
std::optional<FontFace> SdlText::FaceFor(char32_t c, FontFace primary, CjkVariant variant) {
    const FontFace cjk = FaceOf(FontFamily::Cjk, variant);
    FontFace first = primary;
    if (IsThai(c))
        first = FontFace::Thai;
    else if (IsArabic(c))
        first = FontFace::Arabic;
    else if (IsCjk(c))
        first = cjk;
    // The first face in this order that has the glyph wins. Faces may appear twice; that costs a
    // repeated lookup and changes nothing.
    const FontFace chain[] = {first,           primary,         FontFace::Latin, cjk,
                              FontFace::CjkSC, FontFace::CjkTC, FontFace::CjkJP, FontFace::CjkKR,
                              FontFace::Thai,  FontFace::Arabic};
    for (FontFace f : chain) {
        if (Provides(f, c))
            return f;
    }
    return std::nullopt;
}

// One face for the whole text when one has every glyph and the text has no right-to-left letters.
std::optional<FontFace> SdlText::SingleFace(std::string_view text, FontFace primary, CjkVariant variant) {
    std::optional<FontFace> preferred;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = NextCodePoint(text, pos);
        if (IsRightToLeft(c))
            return std::nullopt;
        // The first Thai or CJK character sets the preferred face for the whole text, so "OK 漢字"
        // stays one run in the CJK face when that face has the Latin letters too.
        if (!preferred && IsThai(c))
            preferred = FontFace::Thai;
        else if (!preferred && IsCjk(c))
            preferred = FaceOf(FontFamily::Cjk, variant);
    }
    const auto covers = [&](FontFace f) {
        if (!Font(f, kCoverageSize, false, false, 0))
            return false;
        std::size_t at = 0;
        while (at < text.size()) {
            const char32_t c = NextCodePoint(text, at);
            // Replacement characters and carriage returns are ignored here, so they alone do not
            // force a text to be split.
            if (c != 0xFFFD && c != '\r' && !Provides(f, c))
                return false;
        }
        return true;
    };
    if (covers(preferred.value_or(primary)))
        return preferred.value_or(primary);
    if (preferred && covers(primary))
        return primary;
    return std::nullopt;
}

// The runs are in logical order and cover the text without gaps. "abc", a Hebrew word and "12",
// parted by spaces, become three runs: "abc " left to right, the word with its space right to
// left, and "12" left to right.
std::vector<SdlText::Run> SdlText::Runs(std::string_view text, FontFace primary, CjkVariant variant) {
    std::vector<Run> runs;
    if (text.empty())
        return runs;
    if (auto face = SingleFace(text, primary, variant)) {
        runs.push_back({0, text.size(), *face, ShapingOf(text)});
        return runs;
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t begin = pos;
        const char32_t c = NextCodePoint(text, pos);
        const bool rtl = IsRightToLeft(c);
        if (!runs.empty()) {
            Run& last = runs.back();
            const bool lastRtl = last.shaping.rightToLeft;
            // Spaces and punctuation stay with the run they follow; so does a letter of the same
            // direction that the run's font has.
            const bool sameDirection = IsNeutral(c) || rtl == lastRtl;
            // The last test matters for neutral characters, as FaceFor has already vouched for a
            // letter. A bracket that the run's font lacks starts a new run in a face that has it.
            if (sameDirection && (IsNeutral(c) || FaceFor(c, primary, variant) == last.face) && Provides(last.face, c)) {
                last.end = pos;
                continue;
            }
        }
        std::optional<FontFace> face = FaceFor(c, primary, variant);
        if (!face) {
            face = primary;
            // insert reports true the first time a character is added, so each one is logged once
            // however often it is drawn.
            if (c != 0xFFFD && c != '\r' && loggedMissing_.insert(c).second)
                Log::Warn("Fonts: no installed font has the character U+{:04X}; it is drawn as a box",
                          static_cast<uint32_t>(c));
        }
        runs.push_back({begin, pos, *face, {rtl ? (IsArabic(c) ? "Arab" : "Hebr") : nullptr, rtl}});
    }
    // Runs opened by a character that is not right-to-left have no script yet. Scanning the
    // finished stretch finds Thai even when something else comes first in it.
    for (Run& run : runs) {
        if (!run.shaping.script)
            run.shaping = ShapingOf(text.substr(run.begin, run.end - run.begin));
    }
    return runs;
}

// Left-to-right drawing order. A line with right-to-left letters reads from the right: its runs go from
// right to left, except that neighbouring left-to-right runs (numbers, Latin words) keep their order.
std::vector<SdlText::Run> SdlText::VisualOrder(std::vector<Run> runs) {
    // For logical runs R1 L1 L2 R2, where R is right-to-left, the result is R2 L1 L2 R1. Only
    // whole runs move; the letters inside a right-to-left run are ordered by the font's direction
    // setting.
    const bool rtlLine = std::any_of(runs.begin(), runs.end(), [](const Run& r) { return r.shaping.rightToLeft; });
    if (!rtlLine)
        return runs;
    std::vector<Run> out;
    out.reserve(runs.size());
    std::size_t i = runs.size();
    while (i > 0) {
        std::size_t j = i;
        while (j > 0 && !runs[j - 1].shaping.rightToLeft)
            --j;
        if (j < i) {
            out.insert(out.end(), runs.begin() + static_cast<std::ptrdiff_t>(j), runs.begin() + static_cast<std::ptrdiff_t>(i));
            i = j;
        } else {
            out.push_back(runs[--i]);
        }
    }
    return out;
}

// Measures with the same font and shaping that Render uses for the fill, because joined Arabic
// letters differ in width from separate ones. A missing font or a failed measurement counts as
// zero width.
int SdlText::RunWidth(std::string_view text, const Run& run, int px, bool bold, bool italic) {
    TTF_Font* font = Font(run.face, px, bold, italic, 0);
    if (!font || run.end <= run.begin)
        return 0;
    const ShapingScope shaping(font, run.shaping);
    // SDL_ttf needs a terminated string, and a view into the middle of a text has no terminator.
    const std::string copy(text.substr(run.begin, run.end - run.begin));
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, copy.c_str(), &w, &h) == 0 ? w : 0;
}

bool SdlText::Covers(std::string_view text, const TextStyle& style) {
    const FontFace primary = FaceOf(style.family, style.cjk);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = NextCodePoint(text, pos);
        // Control characters are not looked up, so a line break does not make a text count as
        // uncovered.
        if (c >= 0x20 && c != 0xFFFD && !FaceFor(c, primary, style.cjk))
            return false;
    }
    return true;
}

std::vector<FontFace> SdlText::FacesOf(std::string_view text, const TextStyle& style) {
    std::vector<FontFace> faces;
    for (const Run& run : Runs(text, FaceOf(style.family, style.cjk), style.cjk)) {
        if (std::find(faces.begin(), faces.end(), run.face) == faces.end())
            faces.push_back(run.face);
    }
    return faces;
}

SdlText::Layout SdlText::Lay(std::string_view text, const TextStyle& style, int px, int wrap) {
    Layout layout;
    const FontFace primary = FaceOf(style.family, style.cjk);
    TTF_Font* main = Font(primary, px, style.bold, style.italic, 0);
    if (!main)
        return layout;
    // This sum is also what Render advances x by, so the breaks chosen from it fit what is drawn.
    const auto measure = [&](std::string_view s) {
        int width = 0;
        for (const Run& run : Runs(s, primary, style.cjk))
            width += RunWidth(s, run, px, style.bold, style.italic);
        return width;
    };
    layout.lines = BreakLines(text, wrap, measure);
    // The line's metrics are the largest of the fonts it uses, so no script is cut off.
    int skip = TTF_FontLineSkip(main), ascent = TTF_FontAscent(main), descent = -TTF_FontDescent(main);
    // The whole text is examined, not each line, so the baselines stay evenly spaced even if a
    // single line holds the taller script.
    for (FontFace face : FacesOf(text, style)) {
        TTF_Font* f = Font(face, px, style.bold, style.italic, 0);
        if (!f || face == primary)
            continue;
        if (face == FontFace::Arabic) {
            // The Arabic faces reserve room for the marks of every language written in Arabic letters,
            // nearly twice a Latin line; the letters actually shown, with room for a mark above, need less.
            const auto [inkAscent, inkDescent] = ArabicInk(f, text, px);
            ascent = std::max(ascent, inkAscent);
            descent = std::max(descent, inkDescent);
            skip = std::max(skip, inkAscent + inkDescent + px / 10);
            continue;
        }
        skip = std::max(skip, TTF_FontLineSkip(f));
        ascent = std::max(ascent, TTF_FontAscent(f));
        descent = std::max(descent, -TTF_FontDescent(f));
    }
    layout.ascent = ascent;
    layout.lineStep = static_cast<int>(std::lround(skip * std::max(style.lineSpacing, 0.0f)));
    for (const TextLine& line : layout.lines)
        layout.width = std::max(layout.width, line.width);
    // The last line adds its ascent and descent in place of a full step: three lines with step 24,
    // ascent 18 and descent 5 give 2 * 24 + 23 = 71. This needs at least one line; Measure and
    // Picture both turn empty text away beforehand.
    layout.height = static_cast<int>(layout.lines.size() - 1) * layout.lineStep + ascent + descent;
    return layout;
}

Vec2 SdlText::Measure(std::string_view text, const TextStyle& style, float wrapWidth) {
    if (text.empty())
        return {};
    const int px = PixelsOf(style.pixelSize);
    const int wrap = style.wrap && wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth))) : 0;
    // The settings come first at a fixed length and the text last, so no separator is needed.
    // Alignment and outline are left out because they do not change the size; a new style field
    // that affects layout must be added here and to PictureKey.
    std::string key;
    key.reserve(text.size() + 24);
    key.append(reinterpret_cast<const char*>(&px), sizeof px);
    key.append(reinterpret_cast<const char*>(&wrap), sizeof wrap);
    key.append(reinterpret_cast<const char*>(&style.lineSpacing), sizeof style.lineSpacing);
    key.push_back(static_cast<char>(static_cast<int>(style.family) | (style.bold ? 2 : 0) | (style.italic ? 4 : 0) |
                                    (static_cast<int>(style.cjk) << 3)));
    key.append(text);
    if (auto it = measures_.find(key); it != measures_.end())
        return it->second;

    Vec2 size;
    const Layout layout = Lay(text, style, px, wrap);
    if (!layout.lines.empty())
        size = {static_cast<float>(layout.width), static_cast<float>(layout.height)};
    // The cache is emptied whole, with no record of use to keep. Sizes are returned by value, so
    // no caller is left with a dangling reference.
    if (measures_.size() >= kMeasureCap)
        measures_.clear();
    measures_.emplace(std::move(key), size);
    return size;
}

float SdlText::PreferredWidth(std::string_view text, const TextStyle& style) {
    // With wrapping off, Measure ignores the width argument, so the 0 passed below has no effect.
    TextStyle oneLine = style;
    oneLine.wrap = false;
    return Measure(text, oneLine, 0).x;
}

// alpha must hold exactly w * h bytes, because SDL_UpdateTexture reads h rows of w * 4 bytes.
// Colour stays full white at every coverage, as the blend mode expects straight alpha: 0x80
// becomes 0x80FFFFFF.
SdlText::TexturePtr SdlText::MakeTexture(const std::vector<uint8_t>& alpha, int w, int h) {
    std::vector<uint32_t> pixels(alpha.size());
    for (std::size_t i = 0; i < alpha.size(); ++i)
        pixels[i] = (static_cast<uint32_t>(alpha[i]) << 24) | 0xFFFFFFu;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Log::Error("Text: cannot create a {}x{} texture: {}", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return TexturePtr(t);
}

std::unique_ptr<SdlText::Entry> SdlText::Render(std::string_view text, const TextStyle& style, int px, int wrap,
                                                int outline) {
    const Layout layout = Lay(text, style, px, wrap);
    if (layout.lines.empty())
        return nullptr;
    const FontFace primary = FaceOf(style.family, style.cjk);
    const int w = std::max(layout.width, 1), h = std::max(layout.height, 1);
    const float alignK = style.align == TextAlign::Left     ? 0.0f
                         : style.align == TextAlign::Center ? 0.5f
                                                            : 1.0f;
    const SDL_Color white{255, 255, 255, 255};
    std::vector<uint8_t> fill(static_cast<std::size_t>(w) * h, 0);
    std::vector<uint8_t> ring;
    const int ow = w + 2 * outline, oh = h + 2 * outline;
    if (outline > 0)
        ring.assign(static_cast<std::size_t>(ow) * oh, 0);
    bool anyOutline = false;

    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        // A blank line draws nothing but keeps its place, since y comes from the line index.
        if (line.end <= line.begin)
            continue;
        const std::string_view lineText = text.substr(line.begin, line.end - line.begin);
        // In a picture 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre and right.
        int x = static_cast<int>(std::lround((w - line.width) * alignK));
        const int y = static_cast<int>(i) * layout.lineStep;
        for (const Run& run : VisualOrder(Runs(lineText, primary, style.cjk))) {
            TTF_Font* font = Font(run.face, px, style.bold, style.italic, 0);
            if (!font)
                continue;
            const std::string copy(lineText.substr(run.begin, run.end - run.begin));
            // Puts all the faces of a line on one baseline. With a layout ascent of 20, a font of
            // ascent 15 starts 5 rows down, and one of ascent 30 starts 10 rows above the line.
            const int baseline = y + layout.ascent - TTF_FontAscent(font);
            int runWidth = 0;
            {
                const ShapingScope shaping(font, run.shaping);
                if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, copy.c_str(), white)) {
                    CompositeAlpha(surface, fill, w, h, x, baseline);
                    SDL_FreeSurface(surface);
                }
                int rh = 0;
                // Measured while the shaping is still set, so the advance equals the one Lay used.
                // It happens even if rendering failed, which keeps the later runs in place.
                TTF_SizeUTF8(font, copy.c_str(), &runWidth, &rh);
            }
            if (TTF_Font* outlineFont = outline > 0 ? Font(run.face, px, style.bold, style.italic, outline) : nullptr) {
                const ShapingScope shaping(outlineFont, run.shaping);
                if (SDL_Surface* o = TTF_RenderUTF8_Blended(outlineFont, copy.c_str(), white)) {
                    // Same x and y as the fill, although ring is larger: the outlined surface has
                    // its own margin of `outline` pixels, which matches the margin of ring.
                    CompositeAlpha(o, ring, ow, oh, x, baseline);
                    SDL_FreeSurface(o);
                    anyOutline = true;
                }
            }
            x += runWidth;
        }
    }
    if (!anyOutline)
        ring.clear();
    const bool hasOutline = !ring.empty();
    auto entry = std::make_unique<Entry>();
    entry->fillTexture = MakeTexture(fill, w, h);
    if (!entry->fillTexture)
        return nullptr;
    // If this texture fails, the entry is still used with its fill alone, and the outline width
    // below becomes 0.
    if (hasOutline)
        entry->outlineTexture = MakeTexture(ring, ow, oh);
    entry->picture = {entry->fillTexture.get(),
                      entry->outlineTexture.get(),
                      w,
                      h,
                      entry->outlineTexture ? outline : 0,
                      {},
                      {}};
    if (keepPixels_) {
        // White at every coverage, premultiplied: each channel equals the alpha.
        const auto premultiplied = [](const std::vector<uint8_t>& alpha) {
            std::vector<uint32_t> out(alpha.size());
            // Multiplying copies the byte into all four channels: 0x80 gives 0x80808080. The
            // largest case, 0xFF, just fills 32 bits.
            for (std::size_t k = 0; k < alpha.size(); ++k)
                out[k] = alpha[k] * 0x01010101u;
            return out;
        };
        entry->picture.fillPixels = premultiplied(fill);
        if (entry->outlineTexture)
            entry->picture.outlinePixels = premultiplied(ring);
    }
    return entry;
}

// The scale is applied before rounding, so glyphs are rasterised at output size and not stretched:
// 16 at scale 1.5 is drawn with a 24 px font. The returned pointer survives later insertions,
// because the entry lives on the heap, but may dangle after an EndFrame; ask again each frame.
const TextPicture* SdlText::Picture(std::string_view text, const TextStyle& style, float wrapWidth,
                                    float scale) {
    if (text.empty() || scale <= 0)
        return nullptr;
    const int px = PixelsOf(style.pixelSize * scale);
    const int wrap =
        style.wrap && wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth * scale))) : 0;
    const int outline = OutlineOf(style.outlineWidth * scale);
    PictureKey key{std::string(text), 0, wrap, style.lineSpacing};
    key.packed = static_cast<uint32_t>(style.family) | (style.bold ? 2u : 0u) | (style.italic ? 4u : 0u) |
                 (static_cast<uint32_t>(style.align) << 3) | (static_cast<uint32_t>(outline) << 5) |
                 (static_cast<uint32_t>(px) << 12) | (static_cast<uint32_t>(style.cjk) << 22);
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        ++hits_;
        it->second->lastUsed = frame_;
        return &it->second->picture;
    }
    ++misses_;
    auto entry = Render(text, style, px, wrap, outline);
    // Failures are not cached, so a text without a usable font counts as a miss and is tried again
    // on each call.
    if (!entry)
        return nullptr;
    entry->lastUsed = frame_;
    auto [it, inserted] = pictures_.emplace(std::move(key), std::move(entry));
    return &it->second->picture;
}

// Normally sweeps every 60th frame and drops pictures unused for more than 600: one last used in
// frame 0 passes the sweep at 600 and goes at 660. Above 256 pictures it sweeps each frame with a
// limit of 2, so one last used in frame 100 goes at 103. Pictures in steady use stay even above
// the cap.
void SdlText::EndFrame() {
    ++frame_;
    const bool overCap = pictures_.size() > kPictureSoftCap;
    if (!overCap && frame_ % 60 != 0)
        return;
    const int64_t maxAge = overCap ? 2 : kPictureMaxAge;
    std::erase_if(pictures_, [&](const auto& kv) { return frame_ - kv.second->lastUsed > maxAge; });
}

} // namespace engine::sdl
