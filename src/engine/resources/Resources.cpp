/*
 * Finds and loads assets by resource path, from in-memory fixtures and from one assets folder on
 * disk. A request is split into components, walked folder by folder through cached listings,
 * matched on its last component and then read; LoadText and LoadBytes keep the outcome, even a
 * failed one, for the next request. All of this lives in a single State behind one mutex, which
 * the public functions that use it lock first, because State's own methods take no lock. The root
 * folder is chosen at first use, and changing it or the fixtures drops the content cached so far.
 */
#include "engine/resources/Resources.h"

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/resources/ResourcePath.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string name;
    bool isDir = false;
};
using Listing = std::vector<Entry>; // sorted by name

// One place files can come from: the fixtures or the assets folder. Listings are read once per folder
// and kept, sorted by name, until Changed().
class Source {
public:
    virtual ~Source() = default;
    const Listing& List(const std::string& dir) {
        // The empty listing is inserted first and filled in place. Map nodes do not move, so a
        // returned reference survives listing further folders.
        auto [it, fresh] = mListings.try_emplace(dir);
        if (fresh) {
            Read(dir, it->second);
            // Where several names match a request, the first in the list wins; sorting makes that
            // choice independent of the order the folder is read in.
            std::sort(it->second.begin(), it->second.end(),
                      [](const Entry& a, const Entry& b) { return a.name < b.name; });
        }
        return it->second;
    }
    // Ends the life of every reference List has returned and of the Entry pointers taken from
    // them.
    void Changed() { mListings.clear(); }

protected:
    // Fills `out` with the entries of `dir`, in any order.
    virtual void Read(const std::string& dir, Listing& out) = 0;

private:
    std::map<std::string, Listing> mListings;
};

// In-memory files keyed by their joined path. Folders are not stored; they exist only as prefixes
// of those keys.
class FixtureSource final : public Source {
public:
    std::map<std::string, std::shared_ptr<const ResourceBytes>> files;

protected:
    void Read(const std::string& dir, Listing& out) override {
        const std::string prefix = dir.empty() ? "" : dir + "/";
        for (const auto& [path, bytes] : files) {
            if (!path.starts_with(prefix))
                continue;
            // For the key "audio/se/Click.wav" and dir "audio" the rest is "se/Click.wav", giving
            // the folder entry "se"; for dir "audio/se" it is "Click.wav", a file.
            const std::string rest = path.substr(prefix.size());
            const std::size_t slash = rest.find('/');
            Entry entry{rest.substr(0, slash), slash != std::string::npos};
            // A folder with several files below it turns up once per file but is listed once.
            if (std::none_of(out.begin(), out.end(), [&](const Entry& e) { return e.name == entry.name; }))
                out.push_back(entry);
        }
    }
};

class FolderSource final : public Source {
public:
    fs::path root;

protected:
    void Read(const std::string& dir, Listing& out) override {
        std::error_code ec;
        // The error_code forms make a missing or unreadable folder an empty listing instead of an
        // exception. List keeps that too, so a folder created later stays unseen until Changed().
        for (fs::directory_iterator i(dir.empty() ? root : root / dir, ec), end; !ec && i != end;
             i.increment(ec))
            out.push_back({i->path().filename().string(), i->is_directory(ec)});
    }
};

std::string JoinPath(const std::string& dir, const std::string& name) {
    return dir.empty() ? name : dir + "/" + name;
}

// Returns a pointer into `list`, or null. The exact spelling is tried over the whole list first,
// so "audio" is not taken for "Audio" when both exist.
const Entry* Pick(const Listing& list, const std::string& wanted, bool dir, bool ignoreCase) {
    for (const Entry& e : list)
        if (e.isDir == dir && e.name == wanted)
            return &e;
    if (!ignoreCase)
        return nullptr;
    for (const Entry& e : list)
        if (e.isDir == dir && ResourcePath::EqualsIgnoreCase(e.name, wanted))
            return &e;
    return nullptr;
}

// Walks the folders, then tries the leaf as given and with each extension (any extension if none).
std::optional<std::string> ResolveIn(Source& source, const std::vector<std::string>& parts,
                                     const std::vector<std::string>& extensions, bool ignoreCase) {
    std::string dir;
    // Stops before the last part, which is the file. The path grows from the listed names, not the
    // requested ones, so the result carries the real spelling.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const Entry* next = Pick(source.List(dir), parts[i], true, ignoreCase);
        if (!next)
            return std::nullopt;
        dir = JoinPath(dir, next->name);
    }
    const Listing& files = source.List(dir);
    const std::string& leaf = parts.back();
    auto same = [ignoreCase](std::string_view a, std::string_view b) {
        return ignoreCase ? ResourcePath::EqualsIgnoreCase(a, b) : a == b;
    };
    // Every case pass first looks for the exact spelling, so "Click" beats "click" when both exist.
    for (bool exactOnly : {true, false}) {
        // The second pass differs from the first only when case is ignored.
        if (!exactOnly && !ignoreCase)
            break;
        auto match = [&](std::string_view a, std::string_view b) { return exactOnly ? a == b : same(a, b); };
        auto find = [&](const std::string& name) -> const Entry* {
            for (const Entry& e : files)
                if (!e.isDir && match(e.name, name))
                    return &e;
            return nullptr;
        };
        // The leaf as written comes before any added extension, so a request that already names
        // its extension finds that very file.
        if (const Entry* e = find(leaf))
            return JoinPath(dir, e->name);
        // The order of the extensions is their priority: with ".csv" before ".txt", "Level" finds
        // "Level.csv" even if "Level.txt" is there.
        for (const std::string& ext : extensions)
            if (const Entry* e = find(leaf + ext))
                return JoinPath(dir, e->name);
        // Without extensions, any file whose stem is the leaf will do, the first by name:
        // "Click.ogg" comes before "Click.wav".
        if (extensions.empty())
            for (const Entry& e : files)
                if (!e.isDir && match(ResourcePath::Stem(e.name), leaf))
                    return JoinPath(dir, e.name);
    }
    return std::nullopt;
}

std::optional<ResourceBytes> ReadFile(const fs::path& file, std::string& error) {
    FileReadResult read = ReadRegularFile(file, Resources::kMaxFileBytes);
    if (!read.bytes) {
        error = std::move(read.error);
        return std::nullopt;
    }
    return ResourceBytes(read.bytes->begin(), read.bytes->end());
}

// A resolved file. Either `fixture` holds its content or `info.file` holds its place on disk; Read
// relies on one of them being set.
struct Found {
    ResourceInfo info;
    std::shared_ptr<const ResourceBytes> fixture;
};

// The roots, both sources and the cached content. Its methods expect the caller to hold `mutex`,
// which is not recursive, so they must not call public functions that lock it.
struct State {
    std::mutex mutex;
    bool rootSet = false;
    bool rootGiven = false; // by SetRoot, which no default overrides
    fs::path installedRoot;
    FixtureSource fixtures;
    FolderSource folder;
    std::map<std::string, std::shared_ptr<const TextAsset>> texts;
    std::map<std::string, std::shared_ptr<const ResourceBytes>> bytes;

    void EnsureRoot() {
        if (rootSet)
            return;
        // Set even if the search below fails, so the search and its error message are not repeated
        // on every load.
        rootSet = true;
        const std::optional<fs::path> found = Resources::FirstFolder(Places());
        // With no folder at all every load fails and says so; the build's folder is the one to name.
        folder.root = found.value_or(fs::path(BB_ASSETS_DIR));
        if (found)
            Log::Info("Resources: assets from {}", found->string());
    }

    std::vector<AssetPlace> Places() const {
        // An empty variable counts as unset. Empty folders stay in the list so that FirstFolder
        // can report them as "not set".
        const char* env = std::getenv("BUBBLEBAY_ASSETS_DIR");
        // A folder named outright wins, as a data folder named outright does.
        return {{"BUBBLEBAY_ASSETS_DIR", (env && *env) ? fs::path(env) : fs::path()},
                {"installed with the program", installedRoot},
                {"the build tree", fs::path(BB_ASSETS_DIR)}};
    }

    // Also forgets remembered failures. Callers that still hold a shared pointer keep their
    // content.
    void ForgetContent() {
        texts.clear();
        bytes.clear();
    }

    // Exact spelling in the fixtures, then in the folder; only then names that differ in case.
    std::optional<Found> Resolve(std::string_view path, const std::vector<std::string>& extensions,
                                 bool log) {
        EnsureRoot();
        std::string reason;
        std::optional<std::vector<std::string>> parts = ResourcePath::Split(path, reason);
        if (!parts) {
            if (log)
                Log::Error("Resources: path \"{}\" refused: {}", path, reason);
            return std::nullopt;
        }
        // With the fixture "click.csv" and the file "Click.csv", a text request for "Click" gets
        // the file: the exact round covers both sources before case is ignored.
        for (bool ignoreCase : {false, true}) {
            if (auto rel = ResolveIn(fixtures, *parts, extensions, ignoreCase)) {
                // at() finds the key because the listings are built from these keys and are
                // dropped whenever a fixture is added or cleared.
                return Found{{*rel, ResourcePath::Stem(*rel), std::nullopt}, fixtures.files.at(*rel)};
            }
            if (auto rel = ResolveIn(folder, *parts, extensions, ignoreCase)) {
                if (!InsideRoot(*rel)) {
                    if (log)
                        Log::Error("Resources: \"{}\" refused: it links outside {}", path,
                                   folder.root.string());
                    // A refused link ends the search; no differently cased name is tried in its
                    // place.
                    return std::nullopt;
                }
                return Found{{*rel, ResourcePath::Stem(*rel), folder.root / *rel}, nullptr};
            }
        }
        if (log)
            Log::Warn("Resources: \"{}\" not found in {}", path, folder.root.string());
        return std::nullopt;
    }

    // A link inside the assets folder may point anywhere; its target must stay inside too.
    bool InsideRoot(const std::string& rel) const {
        std::error_code ec;
        const fs::path root = fs::weakly_canonical(folder.root, ec);
        const fs::path target = fs::weakly_canonical(folder.root / rel, ec);
        if (ec)
            return false;
        // Compares whole path components, so "/data/assets2/x" does not count as inside
        // "/data/assets". The target is inside when every component of the root was matched.
        return std::mismatch(root.begin(), root.end(), target.begin(), target.end()).first == root.end();
    }

    // A fixture's bytes are shared, not copied. A file that cannot be read is logged and gives
    // null.
    std::shared_ptr<const ResourceBytes> Read(const Found& found, std::string_view path) {
        if (found.fixture)
            return found.fixture;
        std::string error;
        std::optional<ResourceBytes> content = ReadFile(*found.info.file, error);
        if (!content) {
            Log::Error("Resources: \"{}\" cannot be read from {}: {}", path, found.info.file->string(), error);
            return nullptr;
        }
        return std::make_shared<const ResourceBytes>(std::move(*content));
    }
};

State& TheState() {
    static State state;
    // A static initialiser, so the reset hook is registered once, on first use of the state.
    static const bool kept = ProcessState::Register(
        "engine::Resources",
        [] {
            // Each call takes the mutex itself. The empty root given last clears both root flags,
            // so the next lookup chooses a folder afresh.
            Resources::ClearFixtures();
            Resources::SetInstalledRoot({});
            Resources::SetRoot({});
        },
        ResetOrder::kEngine);
    (void)kept;
    return state;
}

// The extensions are part of the key because the same path can resolve to different files with
// different lists: "a" with ".x" and ".y" becomes "a", ".x" and ".y" on separate lines.
std::string CacheKey(std::string_view path, const std::vector<std::string>& extensions) {
    std::string key(path);
    for (const std::string& ext : extensions)
        key += '\n' + ext;
    return key;
}

} // namespace

const std::vector<std::string>& Resources::TextExtensions() {
    static const std::vector<std::string> extensions = {".csv", ".txt", ".json", ".bytes"};
    return extensions;
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    const std::string key(path);
    // A hit may be null, meaning an earlier load failed.
    if (auto it = s.texts.find(key); it != s.texts.end())
        return it->second;
    std::shared_ptr<const TextAsset> asset;
    if (std::optional<Found> found = s.Resolve(path, TextExtensions(), true)) {
        if (auto bytes = s.Read(*found, path)) {
            std::string text(bytes->begin(), bytes->end());
            // Drops a UTF-8 byte order mark, which would otherwise become part of the first word
            // or cell.
            if (text.starts_with("\xEF\xBB\xBF"))
                text.erase(0, 3);
            asset = std::make_shared<const TextAsset>(
                TextAsset{found->info.name, found->info.path, std::move(text)});
        }
    }
    // Null is stored as well, so a missing file is searched for and logged once, until something
    // calls ForgetContent.
    s.texts.emplace(key, asset);
    return asset;
}

std::shared_ptr<const ResourceBytes> Resources::LoadBytes(std::string_view path,
                                                          const std::vector<std::string>& extensions) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    const std::string key = CacheKey(path, extensions);
    if (auto it = s.bytes.find(key); it != s.bytes.end())
        return it->second;
    std::shared_ptr<const ResourceBytes> bytes;
    if (std::optional<Found> found = s.Resolve(path, extensions, true))
        bytes = s.Read(*found, path);
    // As in LoadText, a failure is remembered; adding a file on disk has no effect on this key
    // before ClearCache or a change of root or fixtures.
    s.bytes.emplace(key, bytes);
    return bytes;
}

bool Resources::Exists(std::string_view path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // With no extensions given, a file of any extension counts, but a folder does not. A miss is
    // not logged, and nothing is read or added to the content caches.
    return s.Resolve(path, {}, false).has_value();
}

std::optional<ResourceInfo> Resources::Find(std::string_view path,
                                            const std::vector<std::string>& extensions) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Resolves without reading, so a file that is found may still fail to load. For a fixture the
    // returned info has no disk path.
    std::optional<Found> found = s.Resolve(path, extensions, true);
    if (!found)
        return std::nullopt;
    return found->info;
}

std::string Resources::AssetName(std::string_view path) {
    return ResourcePath::Stem(path);
}

void Resources::SetRoot(fs::path root) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // An empty root means going back to the default places, which EnsureRoot searches at the next
    // lookup.
    s.rootSet = !root.empty();
    s.rootGiven = s.rootSet;
    s.folder.root = std::move(root);
    // The listings are keyed by folders relative to the root, so those of the old root would be
    // mistaken for the new one's. Fixtures do not depend on it and keep theirs.
    s.folder.Changed();
    s.ForgetContent();
}

fs::path Resources::Root() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Makes the choice now if no lookup has done so; the result can be a folder that does not
    // exist if none was found.
    s.EnsureRoot();
    return s.folder.root;
}

void Resources::SetInstalledRoot(fs::path folder) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Setting the same folder again keeps the listings and the loaded content.
    if (folder == s.installedRoot)
        return;
    s.installedRoot = std::move(folder);
    // A root given through SetRoot stays in force; the installed folder is only remembered until
    // that root is cleared.
    if (!s.rootGiven) {
        s.rootSet = false;
        s.folder.Changed();
        s.ForgetContent();
    }
}

std::vector<AssetPlace> Resources::DefaultPlaces() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.Places();
}

// Takes the first place that is an existing folder, in the order given. It must not lock the
// state's mutex, because EnsureRoot calls it with the mutex held.
std::optional<fs::path> Resources::FirstFolder(const std::vector<AssetPlace>& places) {
    std::string looked;
    for (const AssetPlace& place : places) {
        std::error_code ec;
        if (!place.folder.empty() && fs::is_directory(place.folder, ec))
            return place.folder;
        looked += looked.empty() ? "" : "; ";
        looked += place.what + ": " + (place.folder.empty() ? "not set" : place.folder.string());
    }
    Log::Error("Resources: no assets folder found (looked at {})", looked);
    return std::nullopt;
}

bool Resources::AddFixture(std::string_view path, std::string content) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    std::string reason;
    std::optional<std::vector<std::string>> parts = ResourcePath::Split(path, reason);
    if (!parts) {
        Log::Error("Resources: fixture \"{}\" refused: {}", path, reason);
        return false;
    }
    // Stored under the cleaned path, so "a//b" and "a/./b" are the same fixture and the later one
    // replaces the earlier.
    s.fixtures.files[ResourcePath::Join(*parts)] =
        std::make_shared<const ResourceBytes>(content.begin(), content.end());
    s.fixtures.Changed();
    // The new fixture may shadow a file already loaded or supply one remembered as missing, so
    // both kinds of result must go.
    s.ForgetContent();
    return true;
}

void Resources::ClearFixtures() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.fixtures.files.clear();
    s.fixtures.Changed();
    s.ForgetContent();
}

void Resources::ClearCache() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Drops listings and content but keeps the chosen root and the fixtures themselves, so the
    // next load sees the folder as it is by then.
    s.folder.Changed();
    s.fixtures.Changed();
    s.ForgetContent();
}

} // namespace engine
