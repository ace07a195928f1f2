#pragma once
// The game's key-value preferences (switches, language, saved records as JSON text).
//
//     PlayerPrefs::SetInt("_can_play_sound", 1);
//     int on = PlayerPrefs::GetInt("_can_play_sound", 1);
//     PlayerPrefs::Save();   // only needed where the game asks for an explicit flush
//
// One process-wide backend; until the platform installs the file store, an in-memory store is used so
// that reads and writes never fail. A key read as a type other than the one it was written with gives the
// default (and one log line). Calls may come from any thread.
#include "engine/prefs/PreferenceStore.h"

#include <memory>
#include <string>

namespace engine {

class MemoryPreferenceStore;

class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // Installs the backend (null installs a fresh in-memory store).
    static void SetStore(std::shared_ptr<IPreferenceStore> store);
    static std::shared_ptr<IPreferenceStore> Store();
    // Installs and returns a fresh in-memory store: the usual first line of a test.
    static std::shared_ptr<MemoryPreferenceStore> UseMemoryStore();

private:
    template <class T> static T GetTyped(const std::string& key, T defaultValue, const char* typeName);
};

} // namespace engine
