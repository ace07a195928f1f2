/*
 * Looks up font files by explicit path or through fontconfig, and returns one only if it can be
 * opened. Fontconfig answers a query with its nearest match, so FindIn and FindLangIn take that
 * match and then refuse it unless the family or language, and the weight, fit. Resolve loads one
 * configuration for all its lookups, fills regular and bold for the two main families, lets the
 * regular ones borrow from each other, then resolves the script faces by family and at last by
 * language. A bold face that is not found stays empty, and FontFiles::Get then answers with the
 * regular one.
 */
#include "platform/sdlcommon/FontLocator.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>

#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {

// Takes copies so that both names can be lowercased in place. The unsigned char parameter keeps
// std::tolower defined for bytes above 127, as in UTF-8 names.
bool SameName(std::string a, std::string b) {
    const auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    lower(a);
    lower(b);
    return a == b;
}

bool Readable(const std::string& path) {
    return !path.empty() && std::ifstream(path).good();
}

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};

// An explicit file is used as face 0, and its path stands in for the family name, which is not
// read from the file.
std::optional<FontFile> FromFile(const std::string& path, const char* what) {
    if (Readable(path))
        return FontFile{path, 0, path};
    Log::Warn("Fonts: {} font file \"{}\" cannot be read", what, path);
    return std::nullopt;
}

using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// fontconfig's best match for `pattern` in the weight asked for, upright (null when it has none).
PatternPtr MatchUpright(FcConfig* config, FcPattern* pattern, bool bold) {
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // FcFontMatch needs both substitutions done first: this one applies the configuration's rules,
    // the next fills in what is still unset. Weight and slant are added before them, so the
    // defaults leave those alone.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(config, pattern, &result));
}

// A bold request is met only by a face at least demi-bold.
bool WeightFits(FcPattern* match, bool bold) {
    // A match that states no weight counts as 0, which fails a bold request but passes a regular
    // one.
    int weight = 0;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    return !bold || weight >= FC_WEIGHT_DEMIBOLD;
}

std::optional<FontFile> FileOf(FcPattern* match) {
    // The strings fetched here belong to the pattern, so they are copied into the FontFile, which
    // may outlive it.
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcChar8* name = nullptr;
    std::string family;
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        family = reinterpret_cast<const char*>(name);
    FontFile out{reinterpret_cast<const char*>(file), index, family};
    if (!Readable(out.path))
        return std::nullopt;
    return out;
}

std::optional<FontFile> FindIn(FcConfig* config, const std::string& family, bool bold) {
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    PatternPtr match = MatchUpright(config, pattern.get(), bold);
    if (!match)
        return std::nullopt;

    // fontconfig always answers with something; accept it only if it really is the family asked for.
    bool sameFamily = false;
    FcChar8* name = nullptr;
    // A font can carry several family names, such as localised ones, so each is compared until the
    // index runs past the last.
    for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (SameName(reinterpret_cast<const char*>(name), family))
            sameFamily = true;
    }
    if (!sameFamily || !WeightFits(match.get(), bold))
        return std::nullopt;
    // FileOf reports the font's first listed name, which may be another of its names, so the one
    // asked for replaces it below.
    std::optional<FontFile> out = FileOf(match.get());
    if (out)
        out->family = family;
    return out;
}

std::optional<FontFile> FindLangIn(FcConfig* config, const std::string& lang, bool bold);

std::optional<FontFile> ResolveOne(FcConfig* config, const std::vector<std::string>& families,
                                   const std::string& path, const char* what, bool bold) {
    if (!path.empty()) {
        if (bold)
            return std::nullopt; // an explicit file has no separate bold face
        // An unreadable file has been logged by FromFile, and the search goes on with the
        // families.
        if (auto file = FromFile(path, what))
            return file;
    }
    for (std::size_t i = 0; i < families.size(); ++i) {
        if (auto file = config ? FindIn(config, families[i], bold) : std::nullopt) {
            // Only the regular pass reports a fallback, so the bold pass does not log the same one
            // again.
            if (i > 0 && !bold) {
                Log::Warn("Fonts: \"{}\" is not installed; {} text uses \"{}\"", families[0], what,
                          file->family);
            }
            return file;
        }
    }
    return std::nullopt;
}

std::optional<FontFile> FindLangIn(FcConfig* config, const std::string& lang, bool bold) {
    PatternPtr pattern(FcPatternCreate());
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(lang.c_str()));
    FcPatternAddLangSet(pattern.get(), FC_LANG, langs);
    // The pattern keeps its own copy of the language set, so this one can be freed at once.
    FcLangSetDestroy(langs);
    PatternPtr match = MatchUpright(config, pattern.get(), bold);
    if (!match)
        return std::nullopt;
    // Accept the answer only when the font really covers the language.
    FcLangSet* has = nullptr;
    // Only an exact answer counts: for "zh-tw", a font that covers just "zh-cn" differs in
    // territory and is refused.
    if (FcPatternGetLangSet(match.get(), FC_LANG, 0, &has) != FcResultMatch ||
        FcLangSetHasLang(has, reinterpret_cast<const FcChar8*>(lang.c_str())) != FcLangEqual)
        return std::nullopt;
    if (!WeightFits(match.get(), bold))
        return std::nullopt;
    return FileOf(match.get());
}

struct FaceRequest {
    FontFace face;
    // Refers into the FontChoice being resolved, so a request must not outlive it.
    const std::vector<std::string>& families;
    const char* lang; // fontconfig's language for the last resort
};

// A script face: its families in order, then whatever fontconfig declares for its language.
std::optional<FontFile> ResolveFace(FcConfig* config, const FaceRequest& request, bool bold) {
    if (auto file = ResolveOne(config, request.families, "", FontFaceName(request.face), bold))
        return file;
    // Without a configuration there is nothing to ask, so the face stays empty.
    auto byLang = config ? FindLangIn(config, request.lang, bold) : std::nullopt;
    if (byLang && !bold)
        Log::Warn("Fonts: no {} font of the usual families; using \"{}\" ({})", FontFaceName(request.face),
                  byLang->family, byLang->path);
    return byLang;
}

} // namespace

const char* FontFaceName(FontFace face) {
    switch (face) {
    case FontFace::Latin: return "Latin";
    case FontFace::CjkSC: return "Chinese";
    case FontFace::CjkTC: return "traditional Chinese";
    case FontFace::CjkJP: return "Japanese";
    case FontFace::CjkKR: return "Korean";
    case FontFace::Thai: return "Thai";
    case FontFace::Arabic: return "Arabic";
    }
    return "?";
}

FontFace FaceOf(FontFamily family, CjkVariant variant) {
    if (family == FontFamily::Latin)
        return FontFace::Latin;
    switch (variant) {
    case CjkVariant::TC: return FontFace::CjkTC;
    case CjkVariant::JP: return FontFace::CjkJP;
    case CjkVariant::KR: return FontFace::CjkKR;
    case CjkVariant::SC: break;
    }
    return FontFace::CjkSC;
}

// The reference points into this object, so it lives no longer than the FontFiles does. It can be
// empty: a missing bold gives the regular file, and that may be missing too.
const std::optional<FontFile>& FontFiles::Get(FontFamily family, bool bold) const {
    if (family == FontFamily::Cjk)
        return bold && cjkBold ? cjkBold : cjk;
    return bold && latinBold ? latinBold : latin;
}

const std::optional<FontFile>& FontFiles::Get(FontFace face, bool bold) const {
    if (face == FontFace::Latin)
        return Get(FontFamily::Latin, bold);
    if (face == FontFace::CjkSC)
        return Get(FontFamily::Cjk, bold);
    // The enum value is the array index, so CjkTC reads slot 2. Resolve leaves slots 0 and 1
    // empty, which is why Latin and CjkSC are sent to the named fields above.
    const auto i = static_cast<std::size_t>(face);
    return bold && boldFaces[i] ? boldFaces[i] : faces[i];
}

std::optional<FontFile> FontLocator::FindForLanguage(const std::string& lang, bool bold) {
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config)
        return std::nullopt;
    return FindLangIn(config.get(), lang, bold);
}

// Loads the configuration anew on each call and frees it on return; the result holds copies, so it
// stays valid.
std::optional<FontFile> FontLocator::Find(const std::string& family, bool bold) {
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config)
        return std::nullopt;
    return FindIn(config.get(), family, bold);
}

FontFiles FontLocator::Resolve(const FontChoice& choice) {
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    // No return here: with a null configuration, explicit font paths still work and only the
    // family and language lookups come back empty.
    if (!config)
        Log::Warn("Fonts: fontconfig could not load its configuration");
    FcConfig* c = config.get();
    FontFiles files;
    files.latin = ResolveOne(c, choice.latin, choice.latinPath, "Latin", false);
    files.cjk = ResolveOne(c, choice.cjk, choice.cjkPath, "Chinese", false);
    files.latinBold = ResolveOne(c, choice.latin, choice.latinPath, "Latin", true);
    files.cjkBold = ResolveOne(c, choice.cjk, choice.cjkPath, "Chinese", true);
    // A family without any font borrows the other one's, so text never vanishes silently.
    if (!files.latin && files.cjk) {
        Log::Warn("Fonts: no Latin font found; Latin text uses {}", files.cjk->path);
        files.latin = files.cjk;
    }
    if (!files.cjk && files.latin) {
        Log::Warn("Fonts: no Chinese font found; Chinese text uses {} (glyphs may be missing)",
                  files.latin->path);
        files.cjk = files.latin;
    }
    // After the borrowing above, an empty latin means that cjk is empty as well.
    if (!files.latin)
        Log::Error("Fonts: no usable font at all; text will not be drawn");
    if (!choice.scriptFaces)
        return files;
    const FaceRequest requests[] = {{FontFace::CjkTC, choice.cjkTC, "zh-tw"}, {FontFace::CjkJP, choice.cjkJP, "ja"},
                              {FontFace::CjkKR, choice.cjkKR, "ko"},    {FontFace::Thai, choice.thai, "th"},
                              {FontFace::Arabic, choice.arabic, "ar"}};
    for (const FaceRequest& request : requests) {
        const auto i = static_cast<std::size_t>(request.face);
        files.faces[i] = ResolveFace(c, request, false);
        files.boldFaces[i] = ResolveFace(c, request, true);
        if (!files.faces[i])
            Log::Warn("Fonts: no {} font installed; its text falls back to the other fonts",
                      FontFaceName(request.face));
    }
    return files;
}

} // namespace engine::sdl
