/*
 * Picks one folder from an ordered list of sources and turns it into an absolute path that exists
 * as a directory. The argc/argv overload only gathers the sources; the other Resolve tries them in
 * turn and stops at the first non-empty one. If that folder cannot be made, the result is nullopt
 * and the remaining sources are not tried.
 */
#include "platform/store/DataDir.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace Log = engine::Log;

namespace {
constexpr std::string_view kFlag = "--data-dir";
}

std::optional<std::string> DataDir::FromArgs(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<std::string> value;
        if (arg == kFlag) {
            if (i + 1 < args.size())
                value = args[i + 1];
        } else if (arg.starts_with(std::string(kFlag) + "=")) {
            // The + 1 skips the "=": "--data-dir=/tmp/a" gives "/tmp/a", while "--data-dir=" gives
            // an empty string, which is rejected below.
            value = arg.substr(kFlag.size() + 1);
        } else {
            continue;
        }
        if (value && !value->empty())
            return value;
        // The scan goes on after this, so a later flag with a value still counts.
        Log::Error("--data-dir needs a folder; ignored");
    }
    return std::nullopt;
}

std::optional<std::string> DataDir::UserFolder() {
    char* path = SDL_GetPrefPath("BubbleBay", "bubblebay");
    if (!path) {
        Log::Error("No per-user data folder: {}", SDL_GetError());
        return std::nullopt;
    }
    // SDL hands over ownership of the buffer, so it is copied before SDL_free.
    std::string result(path);
    SDL_free(path);
    return result;
}

std::optional<std::filesystem::path> DataDir::Resolve(const Sources& sources) {
    std::optional<std::string> chosen = FromArgs(sources.args);
    const char* from = "--data-dir";
    if (!chosen && sources.env && !sources.env->empty()) {
        chosen = sources.env;
        from = "BUBBLEBAY_DATA_DIR";
    }
    // Called only when flag and variable gave nothing, because SDL creates the folder as part of
    // the call.
    if (!chosen && sources.userFolder) {
        chosen = sources.userFolder();
        from = "user folder";
    }
    if (!chosen || chosen->empty()) {
        Log::Error("No data folder; preferences are kept in memory only");
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::absolute(std::filesystem::path(*chosen), ec);
    if (ec)
        dir = *chosen;
    dir = dir.lexically_normal();
    std::filesystem::create_directories(dir, ec);
    // create_directories also returns false for a folder that already exists, so success is judged
    // by ec and is_directory instead.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        Log::Error("Data folder {} ({}) cannot be created: {}", dir.string(), from,
                   ec ? ec.message() : "not a folder");
        return std::nullopt;
    }
    Log::Info("Data folder {} ({})", dir.string(), from);
    return dir;
}

std::optional<std::filesystem::path> DataDir::Resolve(int argc, const char* const* argv) {
    Sources sources;
    for (int i = 1; i < argc; ++i)
        sources.args.emplace_back(argv[i]);
    if (const char* env = std::getenv("BUBBLEBAY_DATA_DIR"))
        sources.env = env;
    sources.userFolder = &DataDir::UserFolder;
    return Resolve(sources);
}

} // namespace platform
