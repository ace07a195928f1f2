/*
 * Chooses the preference store for this run, installs it in engine::PlayerPrefs and returns the
 * same shared pointer. A resolved folder leads to the SQLite store, which falls back to memory by
 * itself when its file cannot be used; no folder leads straight to the in-memory store.
 */
#include "platform/store/PlayerPrefsSetup.h"

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace platform {

std::shared_ptr<engine::IPreferenceStore> InstallPlayerPrefs(const std::filesystem::path& dataDir) {
    std::shared_ptr<engine::IPreferenceStore> store =
        SqlitePreferenceStore::Open(dataDir / kPreferencesFileName);
    engine::PlayerPrefs::SetStore(store);
    return store;
}

std::shared_ptr<engine::IPreferenceStore> InstallPlayerPrefs(int argc, const char* const* argv) {
    if (std::optional<std::filesystem::path> dir = DataDir::Resolve(argc, argv))
        return InstallPlayerPrefs(*dir);
    auto store = std::make_shared<engine::MemoryPreferenceStore>();
    engine::PlayerPrefs::SetStore(store);
    return store;
}

} // namespace platform
