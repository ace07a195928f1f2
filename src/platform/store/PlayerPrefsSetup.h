#pragma once
// Start-up of the game's preferences: the data folder from the command line or environment, the SQLite
// file in it, installed behind engine::PlayerPrefs. Without a usable folder an in-memory store is installed.
#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <memory>

namespace platform {

inline constexpr const char* kPreferencesFileName = "prefs.db";

std::shared_ptr<engine::IPreferenceStore> InstallPlayerPrefs(int argc, const char* const* argv);
std::shared_ptr<engine::IPreferenceStore> InstallPlayerPrefs(const std::filesystem::path& dataDir);

} // namespace platform
