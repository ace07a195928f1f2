/*
 * Turns the command line into an AppOptions or an error text, and can move the start of the game's
 * calendar. ParseAppArgs walks the arguments once: bare switches set a field directly, flags of
 * another part go to the ExtraFlags callbacks, and the rest must be listed in ValueFlags before
 * Apply checks and stores their value. The small parsers answer nullopt for anything they do not
 * read completely, which Apply turns into a message quoting the value. InstallClock works on the
 * finished options, so it comes after parsing, and it reads BUBBLEBAY_CLOCK with the same
 * ParseClockText that serves --clock.
 */
#include "app/AppOptions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace bubblebay {

namespace {

// The game's language codes whose device form is not simply the code in lower case.
const std::map<std::string, std::string, std::less<>>& GameCodeTags() {
    // The transparent std::less<> lets find take a string_view without building a string. The
    // lookup is case-sensitive: "ZH" gives "zh-CN", while "zh" misses here and leaves
    // NormalizeLanguageTag as plain "zh".
    static const std::map<std::string, std::string, std::less<>> tags{
        {"ZH", "zh-CN"}, {"TW", "zh-TW"}, {"JP", "ja"}};
    return tags;
}

// The cast matters where char is signed: the <cctype> functions are undefined for negative values
// other than EOF, which bytes of non-ASCII text would be.
bool IsAlpha(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// True for an empty text, so callers check the length as well.
bool AllOf(std::string_view s, bool (*test)(char)) {
    for (char c : s) {
        if (!test(c))
            return false;
    }
    return true;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// from_chars skips no spaces and takes no "+", and the end pointer must reach the end of the text,
// so "12a" and " 12" are refused, as are 0 and numbers too big for int64_t.
std::optional<int64_t> ParseCount(std::string_view text) {
    int64_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < 1)
        return std::nullopt;
    return v;
}

// from_chars also reads "inf" and "nan" as floats, hence the isfinite test. Zero is allowed, and
// so is exponent form: "1e1" gives 10 seconds.
std::optional<float> ParseSeconds(std::string_view text) {
    float v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

// "WxH" with both sides in [kMinSide, kMaxSide].
std::optional<Size> ParseSize(std::string_view text) {
    // Splits at the first x only. "800x600x2" leaves "600x2" as the height, which does not read to
    // its end and is refused.
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto side = [](std::string_view t) -> std::optional<int> {
        int v = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || v < kMinSide || v > kMaxSide)
            return std::nullopt;
        return v;
    };
    const auto w = side(text.substr(0, x)), h = side(text.substr(x + 1));
    if (!w || !h)
        return std::nullopt;
    return Size{*w, *h};
}

// Flags that take a value.
const std::vector<std::string_view>& ValueFlags() {
    // Keep this list in step with the branches of Apply. A flag handled there but missing here is
    // reported as unknown; one listed here without a branch is accepted and has no effect.
    static const std::vector<std::string_view> flags{"--data-dir", "--frames", "--screenshot",
                                                     "--lang",     "--scene",  "--demo-open-dialog",
                                                     "--size",     "--seed",   "--clock"};
    return flags;
}

bool TakesValue(std::string_view flag) {
    for (std::string_view f : ValueFlags()) {
        if (f == flag)
            return true;
    }
    return false;
}

// Applies one flag with its value; returns an error text or nothing.
std::optional<std::string> Apply(AppOptions& o, std::string_view flag, const std::string& value) {
    // Each branch writes to the options only after its value has passed, so a refused value leaves
    // the field as it was. A flag given twice keeps the last value.
    if (flag == "--data-dir") {
        if (value.empty())
            return "--data-dir needs a folder";
        o.dataDir = value;
    } else if (flag == "--frames") {
        const auto n = ParseCount(value);
        if (!n)
            return "--frames needs a whole number of frames, 1 or more (got \"" + value + "\")";
        o.frames = *n;
    } else if (flag == "--screenshot") {
        if (value.empty())
            return "--screenshot needs a file name";
        o.screenshot = value;
    } else if (flag == "--lang") {
        const auto tag = NormalizeLanguageTag(value);
        // The normalised tag is stored, not the text as typed: "pt_br" is kept as "pt-BR".
        if (!tag)
            return "--lang needs a language such as en, zh-CN, zh-TW, fr or a game code such as EN, ZH "
                   "(got \"" +
                   value + "\")";
        o.lang = *tag;
    } else if (flag == "--scene") {
        if (value.empty())
            return "--scene needs a scene name";
        o.scene = value;
    } else if (flag == "--demo-open-dialog") {
        const auto s = ParseSeconds(value);
        if (!s)
            return "--demo-open-dialog needs a number of seconds, 0 or more (got \"" + value + "\")";
        o.demoOpenDialogAfter = *s;
    } else if (flag == "--size") {
        const auto size = ParseSize(value);
        if (!size)
            return "--size needs WIDTHxHEIGHT in pixels, each " + std::to_string(kMinSide) + " to " +
                   std::to_string(kMaxSide) + " (got \"" + value + "\")";
        o.size = *size;
    } else if (flag == "--seed") {
        int32_t seed = 0;
        // Negative seeds are fine; a number outside the int32_t range sets r.ec and is refused.
        const auto r = std::from_chars(value.data(), value.data() + value.size(), seed);
        if (value.empty() || r.ec != std::errc() || r.ptr != value.data() + value.size())
            return "--seed needs a whole number (got \"" + value + "\")";
        o.seed = seed;
    } else if (flag == "--clock") {
        const auto clock = ParseClockText(value);
        if (!clock)
            return "--clock needs a local date and time such as 2027-01-01T23:59:30 (got \"" + value + "\")";
        o.clock = *clock;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> NormalizeLanguageTag(std::string_view code) {
    // Game codes go first because they also fit the general pattern below: "JP" would otherwise
    // come out as "jp" instead of "ja".
    if (auto it = GameCodeTags().find(code); it != GameCodeTags().end())
        return it->second;
    // language[-Script][-REGION][-variant...], "_" accepted for "-".
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Running one step past the last character closes the final part, and the size test comes
    // first so that code[i] is not read there. Even an empty code yields one (empty) part, which
    // keeps parts.front() valid.
    for (size_t i = 0; i <= code.size(); ++i) {
        if (i == code.size() || code[i] == '-' || code[i] == '_') {
            parts.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    const std::string_view language = parts.front();
    // Only the shape is checked, not whether such a language exists.
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, IsAlpha))
        return std::nullopt;
    std::string tag = Lower(language);
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string_view p = parts[i];
        // The lower limit also refuses the empty parts left by a doubled or trailing separator, as
        // in "en-" or "en--US".
        if (p.size() < 2 || p.size() > 8 || !AllOf(p, IsAlnum))
            return std::nullopt;
        tag += '-';
        // The kind of a part is told by its length and letters, not its position: "zh_hant_tw"
        // becomes "zh-Hant-TW", while the digits of "es-419" fall through to the last case
        // unchanged.
        if (p.size() == 2 && AllOf(p, IsAlpha))
            tag += Upper(p); // region
        else if (p.size() == 4 && AllOf(p, IsAlpha))
            tag += Upper(p.substr(0, 1)) + Lower(p.substr(1)); // script
        else
            tag += Lower(p);
    }
    return tag;
}

// The length test must stay first: 16 characters is the form without seconds and 19 the one with
// them, and every fixed index used further down relies on it.
std::optional<engine::LocalDateTime> ParseClockText(std::string_view text) {
    // Fixed positions: 0123-56-89T12:45:78
    if (text.size() != 16 && text.size() != 19)
        return std::nullopt;
    // Reads exactly len characters. The digit test on the first one is needed because from_chars
    // accepts a minus sign, so "-5" would otherwise pass as a two-character minute.
    const auto number = [&](size_t at, size_t len) -> std::optional<int> {
        int v = 0;
        const char* begin = text.data() + at;
        const auto r = std::from_chars(begin, begin + len, v);
        if (r.ec != std::errc() || r.ptr != begin + len || !std::isdigit(static_cast<unsigned char>(*begin)))
            return std::nullopt;
        return v;
    };
    if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':' ||
        (text.size() == 19 && text[16] != ':'))
        return std::nullopt;
    const auto y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2), mi = number(14, 2);
    const auto sec = text.size() == 19 ? number(17, 2) : std::optional<int>(0);
    // Hours, minutes and seconds need only upper limits, since number lets no sign through. Month
    // and day are left to the comparison after Make.
    if (!y || !mo || !d || !h || !mi || !sec || *y < 1 || *h > 23 || *mi > 59 || *sec > 59)
        return std::nullopt;
    const engine::LocalDateTime t = engine::LocalDateTime::Make(*y, *mo, *d, *h, *mi, *sec);
    // Make normalises (02-30 becomes 03-02): a date that does not exist reads back differently.
    if (t.year != *y || t.month != *mo || t.day != *d)
        return std::nullopt;
    return t;
}

void InstallClock(const AppOptions& options) {
    // --clock wins, and the environment is not looked at when it is given.
    std::optional<engine::LocalDateTime> start = options.clock;
    if (!start) {
        const char* env = std::getenv("BUBBLEBAY_CLOCK");
        // Unset and empty mean the same: the current wall clock stays in place.
        if (!env || !*env)
            return;
        start = ParseClockText(env);
        // A bad environment value only warns and the game goes on, whereas a bad --clock is a
        // parse error.
        if (!start) {
            engine::Log::Warn("BUBBLEBAY_CLOCK=\"{}\" is not a date and time such as 2027-01-01T23:59:30; the "
                              "machine's clock is used",
                              env);
            return;
        }
    }
    engine::WallClock::Set(engine::ShiftedWallClock::StartingAt(*start));
    engine::Log::Info("The calendar starts at {:04}-{:02}-{:02} {:02}:{:02}:{:02}", start->year, start->month,
                      start->day, start->hour, start->minute, start->second);
}

// Stops at the first error, with the options read so far still filled in, so check ok() before
// using them.
ParsedArgs ParseAppArgs(const std::vector<std::string>& args, const ExtraFlags& extra) {
    ParsedArgs out;
    AppOptions& o = out.options;
    bool openDialogGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--software") {
            o.software = true;
            continue;
        }
        if (arg == "--gpu") {
            o.gpu = true;
            continue;
        }
        // Without "=", eq is npos and substr returns the whole argument; "--frames=120" gives
        // "--frames".
        const size_t eq = arg.find('=');
        const std::string_view flag = std::string_view(arg).substr(0, eq);
        // The bare switches were handled above, so one that gets here came with "=", as in
        // "--headless=1".
        if (flag == "--headless" || flag == "--software" || flag == "--gpu" || flag == "--help") {
            out.error = std::string(flag) + " takes no value";
            return out;
        }
        // Testing extra.has itself first covers the default ExtraFlags, since calling an empty
        // std::function throws. Whoever sets has must set apply too. These flags are asked before
        // the game's own value flags, so on a shared name the extra one wins.
        if (extra.has && extra.has(flag)) {
            const std::optional<std::string> value = engine::FlagValue(args, i);
            std::string error = value ? extra.apply(flag, *value) : std::string(flag) + " needs a value";
            if (!error.empty()) {
                out.error = std::move(error);
                return out;
            }
            continue;
        }
        // Checked before a value is fetched, so that a mistyped flag at the end of the line is
        // called unknown rather than short of a value.
        if (!TakesValue(flag)) {
            out.error = arg.rfind("-", 0) == 0 ? "unknown flag " + std::string(flag)
                                               : "unexpected argument \"" + arg + "\"";
            return out;
        }
        // The loop does not step over a separate value itself; i is handed to FlagValue for that,
        // as "120" after "--frames" would otherwise be refused as an unexpected argument.
        const std::optional<std::string> value = engine::FlagValue(args, i);
        if (!value) {
            out.error = std::string(flag) + " needs a value";
            return out;
        }
        if (auto error = Apply(o, flag, *value)) {
            out.error = *error;
            return out;
        }
        openDialogGiven = openDialogGiven || flag == "--demo-open-dialog";
    }
    // Tested after the loop so that the order of the two flags does not matter.
    if (o.software && o.gpu) {
        out.error = "--software and --gpu exclude each other";
        return out;
    }
    // Also waits for the end of the loop, because --headless may stand after --demo-open-dialog.
    // "--headless --demo-open-dialog 5" keeps 5; --headless alone gets kHeadlessDemoDialogDelay.
    if (o.headless && !openDialogGiven)
        o.demoOpenDialogAfter = kHeadlessDemoDialogDelay;
    return out;
}

// Only the default scene is filled in from its constant. The window size, the dialog delay and the
// language codes are written out by hand, so change them here when the defaults or flags change.
std::string UsageText() {
    return "usage: bubblebay [options]\n"
           "  --headless             run without a window: software surface, fixed 1/60 s steps\n"
           "  --software             draw the window without the GPU, at most 30 frames a second (taken by "
           "itself when the GPU's OpenGL draws on the CPU: llvmpipe, SwiftShader, ...)\n"
           "  --gpu                  draw the window through the GPU even when its OpenGL seems to draw on the "
           "CPU\n"
           "  --frames N             quit after N frames\n"
           "  --screenshot FILE      save the last frame as a PNG file\n"
           "  --data-dir DIR         keep preferences in DIR (default: BUBBLEBAY_DATA_DIR, else the user's "
           "folder)\n"
           "  --lang CODE            play in language CODE for this run, over the saved choice: a game code "
           "(EN ZH TW RU ES PT FR DE JP KO ID TH AR MA PH) or a locale (fr, zh-TW, ...); also leads the device "
           "languages\n"
           "  --scene NAME           start in scene NAME (default: " +
           std::string(kDefaultScene) +
           "; Editor opens the level editor)\n"
           "  --demo-open-dialog S   the demo scene opens its dialog after S seconds (headless default: 1)\n"
           "  --size WxH             window (or headless picture) size in pixels (default: 540x960)\n"
           "  --seed N               the same boards and looks on every run with the same N\n"
           "  --clock DATE           the calendar (sign-in, daily tasks) starts at this local time and runs on,\n"
           "                         e.g. 2027-01-01T23:59:30 (default: BUBBLEBAY_CLOCK, else the machine's)\n"
           "  --help                 show this help\n"
           "Assets: the folder BUBBLEBAY_ASSETS_DIR names, else those installed beside the program\n"
           "  (../share/bubblebay/assets), else the build tree's.\n"
           "Environment: BUBBLEBAY_ASSETS_DIR (as above), BUBBLEBAY_DATA_DIR, BUBBLEBAY_CLOCK (as above),\n"
           "  BUBBLEBAY_LOG (log level, e.g. debug).\n"
           "Keys: Esc does what the open dialog's close button does; with no dialog open it\n"
           "  pauses the level (outside a level it quits).\n";
}

} // namespace bubblebay
