#pragma once
// Game resources by path from the assets folder: "CSVRoot/CSVLevel", "i18n/I18nConfig", "audio/se/Click".
//
//     auto table = Resources::LoadText("CSVRoot/CSVLevel");   // tries .csv .txt .json .bytes
//     if (!table) return;                                     // missing: logged once, null
//     Register(table->name, table->text);                     // name "CSVLevel"
//
// Paths are relative and never leave the assets folder ("..", absolute paths: refused and logged).
// When no file has the exact case, a file whose name differs only in case is used; with two such files
// ("Click.wav" and "click.wav") the exact case wins. Results are cached, misses too (logged once).
// Tests register in-memory fixtures, which are looked up before the folder.
//
// Only regular files of at most kMaxFileBytes are read; anything else is logged and treated as missing.
// Root: SetRoot(), else the first of these that is a folder: BUBBLEBAY_ASSETS_DIR, the installed game's
// assets (SetInstalledRoot, told by the platform from where the program runs), the build's assets folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using ResourceBytes = std::vector<std::uint8_t>;

struct TextAsset {
    std::string name; // file name without extension, as found ("CSVLevel")
    std::string path; // the resolved path with extension ("CSVRoot/CSVLevel.csv")
    std::string text; // content, a leading UTF-8 byte order mark removed
};

// A folder the assets may be in, and where that place comes from (for the message when none holds them).
struct AssetPlace {
    std::string what;
    std::filesystem::path folder; // empty: the place is not known (an environment variable not set)
};

struct ResourceInfo {
    std::string path;                          // resolved path with extension, relative to the root
    std::string name;                          // file name without extension
    std::optional<std::filesystem::path> file; // the file on disk; empty for a fixture
};

class Resources {
public:
    // Only regular files are read (a FIFO or device is refused without blocking), none larger than this.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    static std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    // `extensions` (".wav", ".ogg") are tried in order after the path as given; none given: any extension.
    static std::shared_ptr<const ResourceBytes> LoadBytes(std::string_view path,
                                                          const std::vector<std::string>& extensions = {});
    // Whether a file exists for the path with any extension (no log line when not).
    static bool Exists(std::string_view path);
    // Where a path resolves, for loaders that need the format or a file on disk. Logs when missing.
    static std::optional<ResourceInfo> Find(std::string_view path,
                                            const std::vector<std::string>& extensions = {});

    // The asset name of a path: its file name without extension.
    static std::string AssetName(std::string_view path);
    static const std::vector<std::string>& TextExtensions();

    // An empty path goes back to the default: the first of DefaultPlaces() that is a folder.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();
    // Where an installed game keeps its assets; looked at before the build's folder. Empty: none.
    static void SetInstalledRoot(std::filesystem::path folder);
    // The places the default root is looked for, in order.
    static std::vector<AssetPlace> DefaultPlaces();
    // The first place that is a folder; none: one error line naming every place looked at.
    static std::optional<std::filesystem::path> FirstFolder(const std::vector<AssetPlace>& places);

    // In-memory files for tests; the path carries the extension ("CSVRoot/CSVLevel.csv").
    static bool AddFixture(std::string_view path, std::string content);
    static void ClearFixtures();
    // Forgets cached content and folder listings (files changed on disk).
    static void ClearCache();
};

} // namespace engine
