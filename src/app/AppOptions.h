#pragma once
// The command line of `bubblebay`: what the player or a script asked for, checked before anything starts.
//
//   bubblebay [--headless | --software | --gpu] [--frames N] [--screenshot FILE] [--data-dir DIR] [--lang CODE]
//   [--scene NAME] [--size WxH] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--demo-open-dialog S]
//
// Every flag takes its value as the next argument or after "=" ("--frames=120").
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/WallClock.h"

namespace bubblebay {

inline constexpr const char* kDefaultScene = "Loading"; // the loading screen, which opens "Game"
inline constexpr const char* kDemoScene = "EngineDemo";
// Headless runs of the demo open its dialog by themselves this long after the start, so that a screenshot
// of a short run shows every part of the demo.
inline constexpr float kHeadlessDemoDialogDelay = 1.0f;

struct Size {
    int w = 0, h = 0;
};
inline constexpr int kMinSide = 160;  // a side of --size, in pixels
inline constexpr int kMaxSide = 4096;

struct AppOptions {
    std::optional<std::string> dataDir; // else BUBBLEBAY_DATA_DIR, else the user's folder
    bool headless = false;              // software surface, fixed 1/60 s steps, no window
    bool software = false;              // the window draws without the GPU, at most 30 frames a second
    bool gpu = false; // the window draws through the GPU even when its OpenGL draws on the CPU
    std::optional<int64_t> frames;      // quit after this many frames
    std::string screenshot;             // PNG of the last frame (empty: none)
    std::string lang; // stands in for the device language ("en", "zh-CN"); empty: the system's
    std::string scene = kDefaultScene;        // the scene to start in
    std::optional<float> demoOpenDialogAfter; // the demo scene opens its dialog after this many seconds
    std::optional<Size> size; // window (or headless surface) size in pixels; else 540x960
    std::optional<int32_t> seed; // every random draw repeats for it (else boards differ per run)
    // The local date and time the game's calendar starts at, running on from there (else
    // BUBBLEBAY_CLOCK, else the machine's clock).
    std::optional<engine::LocalDateTime> clock;
    bool help = false;
};

struct ParsedArgs {
    AppOptions options;
    std::string error; // empty when every argument was understood
    bool ok() const { return error.empty(); }
};

// Flags of another part of the game that the same command line takes (the SDK's), so that the game has
// one parser: `has` says whether a flag ("--cash") is one of them, `apply` takes its value and answers
// what is wrong with it ("" when understood).
struct ExtraFlags {
    std::function<bool(std::string_view)> has;
    std::function<std::string(std::string_view, const std::string&)> apply;
};

// `args` without the program name.
ParsedArgs ParseAppArgs(const std::vector<std::string>& args, const ExtraFlags& extra = {});
std::string UsageText();

// A language for --lang in the device's form: a language tag ("fr", "zh-TW", "pt_BR" becomes "pt-BR") or
// one of the game's language codes ("ZH" is simplified Chinese, "TW" traditional, "JP" Japanese).
// Nothing for anything else.
std::optional<std::string> NormalizeLanguageTag(std::string_view code);

// "YYYY-MM-DDTHH:MM[:SS]" (a space may stand for the "T") as a valid local date and time.
std::optional<engine::LocalDateTime> ParseClockText(std::string_view text);
// Makes the game's wall clock start at --clock (else at BUBBLEBAY_CLOCK when that is set and valid).
void InstallClock(const AppOptions& options);

} // namespace bubblebay
