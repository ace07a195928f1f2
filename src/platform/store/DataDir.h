#pragma once
// The folder where the game keeps its preferences and other player files.
//
// Order: the "--data-dir DIR" (or "--data-dir=DIR") flag, else the BUBBLEBAY_DATA_DIR environment
// variable, else the user's per-application folder from SDL. The folder is created when missing.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class DataDir {
public:
    // Empty when no folder can be found or created (logged); the game then keeps preferences in memory.
    static std::optional<std::filesystem::path> Resolve(int argc, const char* const* argv);

    // The same, with every source given: for tests and tools.
    struct Sources {
        std::vector<std::string> args;                          // without the program name
        std::optional<std::string> env;                         // value of BUBBLEBAY_DATA_DIR, if set
        std::function<std::optional<std::string>()> userFolder; // the platform's per-user folder
    };
    static std::optional<std::filesystem::path> Resolve(const Sources& sources);

    // The value of the --data-dir flag, if present and not empty.
    static std::optional<std::string> FromArgs(const std::vector<std::string>& args);
    // SDL's per-user folder for this game (created by SDL).
    static std::optional<std::string> UserFolder();
};

} // namespace platform
